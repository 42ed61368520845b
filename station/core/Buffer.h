#pragma once

#include "station/core/ZLVObject.h"

#include <cstdlib>
#include <memory>

namespace ifc {

// A resizable block of bytes. The block always has one spare byte after the data (not
// initialised), so a text of m_nSize bytes can be terminated in place; there is no block
// while the size is 0. Allocation failure throws CIfcMemoryException ("Out of memory.")
// and leaves the buffer as it was.
class CBuffer : public CZLVObject {
public:
    explicit CBuffer(int nSize = 0);
    ~CBuffer() override = default;
    CBuffer(const CBuffer&) = delete;
    CBuffer& operator=(const CBuffer&) = delete;

    // Resizes to nSize bytes (no zero fill) and copies nSize bytes from pData.
    virtual void Set(const void* pData, int nSize);
    // 0 or less frees the block; the same size does nothing; otherwise the block is
    // reallocated keeping the old bytes, and with bZeroFill the bytes added are zeroed.
    virtual void SetSize(int nSize, bool bZeroFill);
    virtual int GetSize() const { return m_nSize; }

    // The data (none while the size is 0).
    char* GetData() { return m_pData.get(); }
    const char* GetData() const { return m_pData.get(); }

private:
    struct CFreeDeleter {
        void operator()(char* p) const { std::free(p); }
    };

    std::unique_ptr<char, CFreeDeleter> m_pData;
    int m_nSize = 0;
};

}  // namespace ifc
