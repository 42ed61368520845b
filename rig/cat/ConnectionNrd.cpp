// NRD-535 receiver: ASCII commands ended by CR; the queries "I1" (status line) and "M"
// (S-meter) are answered by one line ended by CR. On the NRD-535 itself every command is
// wrapped: "H1" CR (remote control on) before it and "H0" CR after it.
//
// Status line, 13 characters: "I", attenuator, bandwidth, mode, frequency (8 digits, Hz), AGC.
//
// A per-connection cache keeps every item's last value. The local item "tr" (tracking)
// decides how often the receiver is asked: while it is not 0 the status line and the
// S-meter are read at every lookup; after "TR0" the status line is read once after each
// command sent (refresh counter) and the S-meter comes from the cache.
#include "rig/cat/Connection.h"
#include "rig/cat/ConnectionHelpers.h"
#include "rig/cat/ConnectionLock.h"

#include "platform/CodePage.h"

#include <QThread>

namespace {

constexpr char kCr = '\r';

enum NrdLookupKind { NrdFromStatus = 0, NrdCacheOnly = 1, NrdQueried = 2 };

struct NrdItemRow {
    const char* pszItem;
    const char* pszValue;
    int nKind;
};

const NrdItemRow g_aNrdItemTable[] = {
    {"freq", "00000000", NrdFromStatus}, {"att", "0", NrdCacheOnly}, {"agc", "0", NrdCacheOnly},
    {"bw", "0", NrdCacheOnly},           {"mode", "2", NrdCacheOnly}, {"a", "0", NrdCacheOnly},
    {"g", "0", NrdCacheOnly},            {"n", "0", NrdCacheOnly},    {"o", "0", NrdCacheOnly},
    {"t", "0", NrdCacheOnly},            {"m", "000", NrdQueried},    {"u4", "", NrdCacheOnly},
    {"u6", "", NrdCacheOnly},            {"u7", "", NrdCacheOnly},    {"u8", "", NrdCacheOnly},
    {"u9", "", NrdCacheOnly},            {"v", "", NrdCacheOnly},     {"tr", "1", NrdCacheOnly},
    {"w", "2400", NrdCacheOnly},         {"p", "+0000", NrdCacheOnly},
};

// Items whose value a sent command updates, in the order they are matched.
const char* const g_apszSentItems[] = {"n", "o", "p", "tr", "t", "w"};


}  // namespace

void CConnection::InitNrd()
{
    CExchangeLock lock(*this);
    m_mapNrdValues.clear();
    m_mapNrdKinds.clear();
    for (const NrdItemRow& row : g_aNrdItemTable) {
        m_mapNrdValues.insert(row.pszItem, row.pszValue);
        m_mapNrdKinds.insert(row.pszItem, row.nKind);
    }
    m_bNrdWrapped = m_strModel == "NRD-535";
    m_nNrdRefresh = 0;
    for (int i = 0; i < 3; ++i) {
        QThread::msleep(100);
        SendNrdCommand("I0");
    }
}

int CConnection::IsNrdTracking() const
{
    return m_mapNrdValues.value("tr").toInt();
}

bool CConnection::WriteNrdWrapped(const QByteArray& abyCommand, bool bCloseWrap)
{
    static const QByteArray abyOn = QByteArray("H1") + kCr;
    static const QByteArray abyOff = QByteArray("H0") + kCr;
    if (m_bNrdWrapped)
        WritePort(abyOn);
    const bool bWritten = WritePort(abyCommand);
    if (m_bNrdWrapped && bCloseWrap)
        WritePort(abyOff);
    return bWritten;
}

QString CConnection::QueryNrdCommand(const QString& strCommand)
{
    CExchangeLock lock(*this);
    QByteArray abyCommand = platform::StringToAnsi(strCommand);
    if (abyCommand.size() > 255)
        abyCommand.truncate(255);
    if (abyCommand.isEmpty())
        return {};
    const char chFirst = abyCommand.at(0);
    abyCommand.append(kCr);

    QString strLine;
    if (WriteNrdWrapped(abyCommand, false)) {
        for (int nRead = 0; nRead < 3; ++nRead) {
            char abyBuffer[256] = {};
            int nCount = 0;
            const bool bTerminated = ReadPortUntil(abyBuffer, sizeof(abyBuffer), nCount, kCr);
            QByteArray abyLine(abyBuffer, nCount);
            if (abyLine.endsWith(kCr))
                abyLine.chop(1);
            // A whole line that answers this command; anything else is cleared away.
            if (bTerminated && !abyLine.isEmpty() && abyLine.at(0) == chFirst) {
                strLine = platform::AnsiToString(abyLine);
                break;
            }
            m_transport.Purge(m_hPort, remote::purge::kAll);
        }
    }
    if (m_bNrdWrapped)
        WritePort(QByteArray("H0") + kCr);
    return strLine;
}

bool CConnection::SendNrdCommand(const QString& strCommand)
{
    CExchangeLock lock(*this);
    bool bResult = true;
    if (!strCommand.startsWith("TR")) {
        QByteArray abyCommand = platform::StringToAnsi(strCommand);
        abyCommand.append(kCr);
        bResult = WriteNrdWrapped(abyCommand, true);
    }
    if (bResult) {
        const QString strLower = strCommand.toLower();
        for (const char* pszItem : g_apszSentItems) {
            if (strLower.startsWith(QLatin1String(pszItem))) {
                m_mapNrdValues.insert(pszItem, strCommand.mid(static_cast<int>(qstrlen(pszItem))));
                break;
            }
        }
        m_nNrdRefresh = 1;
    }
    if (strCommand.startsWith("TR1"))
        SendNrdCommand("I0");
    return bResult;
}

QString CConnection::GetNrdValue(const QString& strItem)
{
    bool bReadFailed = false;
    return GetNrdValue(strItem, bReadFailed);
}

QString CConnection::GetNrdValue(const QString& strItem, bool& bReadFailed)
{
    bReadFailed = false;
    const QString strName = strItem.toLower();
    if (strName.isEmpty() || !m_mapNrdValues.contains(strName))
        return {};
    const bool bTracking = IsNrdTracking() != 0;
    if (strName == "freq") {
        if (bTracking || m_nNrdRefresh > 0) {
            const QString strStatus = QueryNrdCommand("I1");
            // "I", attenuator, bandwidth, mode, 8 frequency digits, AGC.
            if (strStatus.size() == 13 && rigcat::IsAllDigits(strStatus.mid(4, 8))) {
                m_mapNrdValues.insert("att", strStatus.mid(1, 1));
                m_mapNrdValues.insert("bw", strStatus.mid(2, 1));
                m_mapNrdValues.insert("mode", strStatus.mid(3, 1));
                m_mapNrdValues.insert("freq", strStatus.mid(4, 8));
                m_mapNrdValues.insert("agc", strStatus.mid(12, 1));
            } else {
                bReadFailed = true;
            }
            if (m_nNrdRefresh > 0)
                --m_nNrdRefresh;
        }
    } else if (strName == "m") {
        if (bTracking) {
            const QString strReply = QueryNrdCommand("M");
            if (!strReply.isEmpty())
                m_mapNrdValues.insert("m", strReply.mid(1));
            else
                bReadFailed = true;
        }
    }
    return m_mapNrdValues.value(strName);
}
