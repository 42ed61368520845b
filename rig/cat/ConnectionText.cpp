// The text CAT command layer: ";"-terminated ASCII commands and queries on the Elecraft path
// (Elecraft and SIENNA families) and the Kenwood path (Kenwood text family, which also runs
// the Yaesu text models and the SDR programs), over the two byte-level primitives.
#include "rig/cat/Connection.h"
#include "rig/cat/ConnectionLock.h"

#include "platform/CodePage.h"
#include "platform/DebugOutput.h"
#include "rig/cat/ConnectionHelpers.h"
#include "protocol/TextCatFrame.h"

#include <QThread>

namespace {

bool IsYaesuAgcModel(const QString& strModel)
{
    return HasModelTrait(strModel, TraitTextAgcAutoIsFour);
}

}  // namespace

uint32_t TextReplyNumber(const QString& strReply)
{
    int i = 0;
    while (i < strReply.size() && (strReply[i] == ' ' || strReply[i] == '0'))
        ++i;
    uint64_t nValue = 0;
    for (; i < strReply.size() && strReply[i] >= '0' && strReply[i] <= '9'; ++i) {
        nValue = nValue * 10 + static_cast<uint64_t>(strReply[i].unicode() - '0');
        if (nValue > 0xFFFFFFFFu)
            return 0xFFFFFFFFu;
    }
    return static_cast<uint32_t>(nValue);
}

uint32_t DigitsReplyNumber(const QString& strReply)
{
    const QString str = strReply.trimmed();
    return rigcat::IsAllDigits(str) ? TextReplyNumber(str) : 0;
}

QString FormatFrequencyText(const QString& strDigits)
{
    QString str = strDigits;
    if (str.size() > 3)
        str.insert(str.size() - 3, '.');
    if (str.size() > 7)
        str.insert(str.size() - 7, '.');
    return str;
}

bool CConnection::WritePort(const char* pData, int nLength)
{
    CExchangeLock lock(*this);
    if (!IsPortOpen()) {
        platform::OutputDebugText("Write Warning.  Port is NOT open!\r\n");
        return false;
    }
    int nWritten = 0;
    const bool bOk = m_transport.Write(m_hPort, pData, nLength, nWritten);
    return bOk && nWritten == nLength;
}

bool CConnection::ReadPortUntil(char* pBuffer, int nCapacity, int& nCount, char chTerminator)
{
    CExchangeLock lock(*this);
    nCount = 0;
    if (!IsPortOpen()) {
        platform::OutputDebugText("Read Warning.  Port is NOT open!\r\n");
        return false;
    }
    m_transport.ReadUntil(m_hPort, pBuffer, nCapacity, nCount, chTerminator);
    return nCount > 0 && pBuffer[nCount - 1] == chTerminator;
}

void CConnection::AddScopeListener(CScopeDataListener* pListener)
{
    std::lock_guard<std::mutex> guard(m_lockMaps);
    m_scopeListeners.insert(pListener);
}

void CConnection::RemoveScopeListener(CScopeDataListener* pListener)
{
    std::lock_guard<std::mutex> guard(m_lockMaps);
    m_scopeListeners.erase(pListener);
}

// ---- Elecraft path ------------------------------------------------------------------------

bool CConnection::SendElecraftCommand(const QString& strCommand)
{
    CExchangeLock lock(*this);
    if (m_bDemo)
        return SimulateElecraftCommand(strCommand);
    QByteArray aby = textcat::BuildCommand(platform::StringToAnsi(strCommand));
    if (aby.size() > 255)
        aby.truncate(255);
    return WritePort(aby);
}

QString CConnection::QueryElecraftCommand(const QString& strCommand)
{
    CExchangeLock lock(*this);
    if (m_bDemo)
        return SimulateElecraftQuery(strCommand);
    QByteArray abyCommand = platform::StringToAnsi(strCommand.left(4095));
    for (int nAttempt = 0; nAttempt < 5; ++nAttempt) {
        if (IsAbortRequested())
            break;  // the radio's window is closing
        if (nAttempt >= 2)
            QThread::msleep(500);
        SendElecraftCommand(strCommand);
        char abyBuffer[256] = {};
        int nCount = 0;
        const bool bTerminated = ReadPortUntil(abyBuffer, sizeof(abyBuffer), nCount, textcat::kTerminator);
        const QByteArray abyReply(abyBuffer, nCount);
        if (bTerminated && abyReply.mid(abyCommand.size(), 2) != "?;") {
            if (const std::optional<QByteArray> abyParameters = textcat::ReplyParameters(abyReply, abyCommand))
                return platform::AnsiToString(*abyParameters);
        }
        m_transport.Purge(m_hPort, remote::purge::kAll);
    }
    return {};
}

bool CConnection::SendElecraftNumber(const QString& strPrefix, int nDigits, uint32_t nValue)
{
    CExchangeLock lock(*this);
    return SendElecraftCommand(strPrefix + QString::fromLatin1(textcat::FormatNumber(nDigits, nValue)));
}

// ---- Kenwood path -------------------------------------------------------------------------

bool CConnection::SendTextCommand(const QString& strCommand)
{
    CExchangeLock lock(*this);
    QString strSend = strCommand;
    // These Yaesu models take AGC 4 (auto) where others take 5 and 6.
    if (IsYaesuAgcModel(m_strModel) && strSend.startsWith("GT") && strSend.size() > 3 &&
        (strSend[3] == '5' || strSend[3] == '6'))
        strSend[3] = '4';
    if (m_bDemo)
        return SimulateTextCommand(strCommand);
    const bool bWritten = WritePort(textcat::BuildCommand(platform::StringToAnsi(strSend)));
    m_timerLastCommand.restart();
    if (HasModelTrait(m_strModel, TraitTextPauseAfterSv) && strSend.startsWith("SV"))
        QThread::msleep(100);
    return bWritten;
}

QString CConnection::QueryTextCommand(const QString& strCommand)
{
    CExchangeLock lock(*this);
    if (m_bDemo)
        return SimulateTextQuery(strCommand);
    std::lock_guard<std::recursive_mutex> lockQuery(m_csTextQuery);

    QByteArray abyEcho = platform::StringToAnsi(strCommand);
    if (abyEcho.endsWith(textcat::kTerminator))
        abyEcho.chop(1);
    const bool bReadPastRefusal = abyEcho.startsWith("FA") || abyEcho.startsWith("FB") || abyEcho.startsWith("IF");
    const auto RefusedAfterEcho = [&](const QByteArray& abyReply) {
        return abyReply.startsWith(abyEcho) && abyReply.mid(abyEcho.size()).startsWith("?;");
    };

    for (int nAttempt = 0; nAttempt < 3; ++nAttempt) {
        if (IsAbortRequested())
            break;  // the radio's window is closing
        if (nAttempt == 2)
            QThread::msleep(200);
        SendTextCommand(strCommand);

        // The last reply read, and whether it was a whole one (ending with ";").
        QByteArray abyLast;
        bool bWhole = false;
        int nReads = 0;
        while (nReads < 5) {
            char abyBuffer[1024] = {};
            int nCount = 0;
            const bool bTerminated = ReadPortUntil(abyBuffer, sizeof(abyBuffer), nCount, textcat::kTerminator);
            if (nCount == 0) {
                abyLast.clear();
                bWhole = false;
                break;
            }
            const QByteArray abyReply(abyBuffer, nCount);
            if (bTerminated && abyReply.startsWith("DD4")) {
                std::set<CScopeDataListener*> setListeners;
                {
                    std::lock_guard<std::mutex> guard(m_lockMaps);
                    setListeners = m_scopeListeners;
                }
                for (CScopeDataListener* pListener : setListeners)
                    pListener->OnTextScopeData(abyBuffer, nCount);
                continue;
            }
            ++nReads;
            abyLast = abyReply;
            bWhole = bTerminated;
            if (!bTerminated)
                continue;  // a cut-off reply is never an answer
            if (abyReply.startsWith("?;") || RefusedAfterEcho(abyReply)) {
                if (bReadPastRefusal)
                    continue;
                break;
            }
            if (abyReply.startsWith("E;") || abyReply.startsWith("O;") ||
                (abyReply.startsWith(abyEcho) && abyReply.mid(abyEcho.size()).startsWith("O;")))
                continue;
            if (abyReply.startsWith(abyEcho))
                break;
        }
        if (bWhole) {
            if (abyLast.startsWith("?;") || RefusedAfterEcho(abyLast))
                return {};
            if (const std::optional<QByteArray> abyParameters = textcat::ReplyParameters(abyLast, abyEcho))
                return platform::AnsiToString(*abyParameters);
        }
        m_transport.Purge(m_hPort, remote::purge::kAll);
    }
    return {};
}

bool CConnection::SendTextNumber(const QString& strPrefix, int nDigits, uint32_t nValue)
{
    CExchangeLock lock(*this);
    return SendTextCommand(strPrefix + QString::fromLatin1(textcat::FormatNumber(nDigits, nValue)));
}

uint32_t CConnection::QueryTextNumber(const QString& strCommand)
{
    CExchangeLock lock(*this);
    return TextReplyNumber(QueryTextCommand(strCommand));
}
