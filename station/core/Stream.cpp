#include "station/core/Stream.h"

namespace ifc {

int64_t CStream::GetSize()
{
    const int64_t nPosition = Seek(0, FromCurrent);
    const int64_t nSize = Seek(0, FromEnd);
    Seek(nPosition, FromBeginning);
    return nSize;
}

void CStream::SetSize(int64_t)
{
}

}  // namespace ifc
