#pragma once

// The application framework's own exceptions that the station library raises besides its
// ifc:: family: archive errors, invalid arguments and COM status failures. Thrown by
// value, caught by const reference.

#include <cstdint>
#include <exception>

// An archive (serialisation) failure; the loaders raise it with EndOfFile when the data
// end early.
class CArchiveException : public std::exception {
public:
    enum Cause { None = 0, Generic = 1, ReadOnly = 2, EndOfFile = 3, WriteOnly = 4, BadIndex = 5, BadClass = 6, BadSchema = 7 };

    explicit CArchiveException(Cause eCause = Generic) : m_cause(eCause) {}
    const char* what() const noexcept override;

    Cause m_cause;
};

// An argument outside the range an operation accepts (an index, a negative size).
class CInvalidArgException : public std::exception {
public:
    const char* what() const noexcept override { return "Invalid argument."; }
};

// A COM status failure with its HRESULT.
class COleException : public std::exception {
public:
    explicit COleException(int32_t nStatus) : m_sc(nStatus) {}
    const char* what() const noexcept override { return "OLE error."; }

    int32_t m_sc;
};

namespace HResult {
constexpr int32_t Fail = static_cast<int32_t>(0x80004005);        // E_FAIL
constexpr int32_t InvalidArg = static_cast<int32_t>(0x80070057);  // E_INVALIDARG
}  // namespace HResult
