#include "station/core/Buffer.h"

#include "station/core/IfcException.h"

#include <cstring>

namespace ifc {

CBuffer::CBuffer(int nSize)
{
    SetSize(nSize, false);
}

void CBuffer::Set(const void* pData, int nSize)
{
    SetSize(nSize, false);
    if (m_nSize > 0 && pData)
        std::memcpy(m_pData.get(), pData, static_cast<size_t>(m_nSize));
}

void CBuffer::SetSize(int nSize, bool bZeroFill)
{
    if (nSize <= 0) {
        m_pData.reset();
        m_nSize = 0;
        return;
    }
    if (nSize == m_nSize)
        return;
    // realloc keeps the old bytes and leaves the old block alone when it fails.
    void* pNew = std::realloc(m_pData.get(), static_cast<size_t>(nSize) + 1);
    if (!pNew)
        ThrowMemoryException();
    (void)m_pData.release();
    m_pData.reset(static_cast<char*>(pNew));
    if (bZeroFill && nSize > m_nSize)
        std::memset(m_pData.get() + m_nSize, 0, static_cast<size_t>(nSize - m_nSize));
    m_nSize = nSize;
}

}  // namespace ifc
