#include "station/core/PipeQueue.h"

#include "station/core/RegisteredMessage.h"

#include <algorithm>
#include <cstring>

void CPipeQueue::Create()
{
    {
        std::lock_guard guard(m_mxData);
        m_abyRing.assign(kCapacity, 0);
        m_nHead = 0;
        m_nUsed = 0;
        m_bOpen = true;
    }
    m_pNotifyWindow = nullptr;
    m_nNotifyMessage = 0;
    m_fnNotify = nullptr;
    m_nUserValue = 0;
    m_bFlag = false;
}

void CPipeQueue::Destroy()
{
    {
        std::lock_guard guard(m_mxData);
        if (!m_bOpen)
            return;
        m_bOpen = false;
        m_abyRing.clear();
        m_abyRing.shrink_to_fit();
        m_nHead = 0;
        m_nUsed = 0;
    }
    m_cvRoom.notify_all();
}

int CPipeQueue::Write(const void* pData, int nCount)
{
    if (nCount <= 0 || !pData)
        return 0;
    const char* pSource = static_cast<const char*>(pData);
    int nWritten = 0;
    {
        std::unique_lock lock(m_mxData);
        while (nWritten < nCount) {
            m_cvRoom.wait(lock, [this] { return !m_bOpen || m_nUsed < m_abyRing.size(); });
            if (!m_bOpen)
                break;
            const size_t nSize = m_abyRing.size();
            const size_t nTail = (m_nHead + m_nUsed) % nSize;
            const size_t nChunk =
                std::min({static_cast<size_t>(nCount - nWritten), nSize - m_nUsed, nSize - nTail});
            std::memcpy(m_abyRing.data() + nTail, pSource + nWritten, nChunk);
            m_nUsed += nChunk;
            nWritten += static_cast<int>(nChunk);
        }
    }
    if (nWritten > 0) {
        if (QObject* pWindow = m_pNotifyWindow.data())
            PostRegisteredMessage(pWindow, m_nNotifyMessage, static_cast<uintptr_t>(nWritten),
                                  static_cast<intptr_t>(m_nUserValue));
        if (m_fnNotify)
            m_fnNotify(nWritten, m_nUserValue);
    }
    return nWritten;
}

int CPipeQueue::CopyOut(void* pBuffer, int nSize, bool bRemove)
{
    if (!pBuffer || nSize <= 0)
        return 0;
    size_t nTaken = 0;
    {
        std::lock_guard guard(m_mxData);
        if (!m_bOpen || m_nUsed == 0)
            return 0;
        const size_t nRing = m_abyRing.size();
        nTaken = std::min(static_cast<size_t>(nSize), m_nUsed);
        const size_t nFirst = std::min(nTaken, nRing - m_nHead);
        std::memcpy(pBuffer, m_abyRing.data() + m_nHead, nFirst);
        std::memcpy(static_cast<char*>(pBuffer) + nFirst, m_abyRing.data(), nTaken - nFirst);
        if (bRemove) {
            m_nHead = (m_nHead + nTaken) % nRing;
            m_nUsed -= nTaken;
        }
    }
    if (bRemove)
        m_cvRoom.notify_all();
    return static_cast<int>(nTaken);
}

int CPipeQueue::Read(void* pBuffer, int nSize)
{
    return CopyOut(pBuffer, nSize, true);
}

int CPipeQueue::Peek(void* pBuffer, int nSize)
{
    return CopyOut(pBuffer, nSize, false);
}

int CPipeQueue::Available()
{
    std::lock_guard guard(m_mxData);
    return m_bOpen ? static_cast<int>(m_nUsed) : 0;
}

void CPipeQueue::Discard()
{
    {
        std::lock_guard guard(m_mxData);
        if (!m_bOpen || m_nUsed == 0)
            return;
        m_nHead = (m_nHead + m_nUsed) % m_abyRing.size();
        m_nUsed = 0;
    }
    m_cvRoom.notify_all();
}
