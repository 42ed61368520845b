#pragma once

#include "station/core/ZLVObject.h"

#include <cstdint>

namespace ifc {

// An abstract byte stream. Read and Write return the bytes transferred; Seek takes an
// origin of 0 (from the start), 1 (from the current position) or 2 (from the end) and
// returns the new position, -1 on error.
class CStream : public CZLVObject {
public:
    enum SeekOrigin { FromBeginning = 0, FromCurrent = 1, FromEnd = 2 };

    virtual int Read(void* pBuffer, int nCount) = 0;
    virtual int Write(const void* pBuffer, int nCount) = 0;
    virtual int64_t Seek(int64_t nOffset, int nOrigin) = 0;

    // The size: remembers the position, seeks to the end and back.
    virtual int64_t GetSize();
    // Does nothing in the base.
    virtual void SetSize(int64_t nSize);
};

}  // namespace ifc
