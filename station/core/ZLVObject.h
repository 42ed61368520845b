#pragma once

// Common base of the station library's classes. It adds no members; it exists so the
// library's classes share one root and can be held and deleted through it.
class CZLVObject {
public:
    CZLVObject() = default;
    virtual ~CZLVObject() = default;
    CZLVObject(const CZLVObject&) = default;
    CZLVObject& operator=(const CZLVObject&) = default;
};
