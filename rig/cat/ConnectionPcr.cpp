// PCR-1000 receiver: short ASCII commands ended by LF, each acknowledged "G000"; a query
// "<item>?" is answered by the item code and its value. The receiver always takes
// frequency, mode and filter together in one "K0" command:
//
//   K0 <frequency, 10 digits, Hz> <mode, 2> <filter, 2> 00      e.g. K00014250000010000
//
// Every answer arrives as LF, the line, CR, LF.
//
// A process-wide cache keeps each item's last value (shared by every PCR-1000 connection),
// with item flags that say how a lookup and a setting treat the item. The last frequency,
// mode and filter are stored as defaults in the program's options
// ("pcr-1000-default-freq" ...).
#include "rig/cat/Connection.h"
#include "rig/cat/ConnectionLock.h"

#include "platform/CodePage.h"
#include "rig/cat/RigOptions.h"

#include <mutex>

namespace {

enum PcrItemFlags : int {
    PcrReadAlways = 2,       // read on every lookup; the cache keeps the last value read
    PcrSendAsGiven = 4,      // set by sending the caller's text itself
    PcrFrequencyPart = 8,    // part of the K0 command; a set is also stored as a default
    PcrBandScope = 16,       // j81, j82, j83
    PcrReadNoFallback = 32,  // read on every lookup, no fallback to the cache
};

struct PcrItemRow {
    const char* pszItem;
    const char* pszValue;
    int nFlags;
};

const QList<PcrItemRow>& PcrItemTable()
{
    static const QList<PcrItemRow> lst = [] {
        QList<PcrItemRow> l = {
            {"init", "", 8},   {"freq", "0014225000", 8}, {"mode", "01", 8}, {"filter", "00", 8},
            {"i0", "04", 2},   {"i1", "4D", 2},           {"i2", "80", 2},   {"i3", "00", 2},
            {"h1", "00", 36},  {"j40", "00", 4},          {"j41", "00", 4},  {"j45", "00", 4},
            {"j46", "00", 4},  {"j47", "00", 4},          {"j50", "00", 4},  {"j51", "00", 4},
            {"j43", "80", 4},  {"j4a", "80", 4},          {"gd", "00", 2},   {"g1", "00", 6},
            {"g3", "00", 6},   {"g4", "00", 2},           {"ge", "00", 2},   {"j80", "01", 4},
            {"j81", "00", 16}, {"j82", "00", 16},         {"j83", "00", 16}, {"me", "", 4},
        };
        static const char* const apszNe[] = {"ne100", "ne110", "ne120", "ne130", "ne140", "ne150", "ne160", "ne170",
                                             "ne180", "ne190", "ne1a0", "ne1b0", "ne1c0", "ne1d0", "ne1e0", "ne1f0"};
        for (const char* psz : apszNe)
            l.append({psz, "00000000000000000000000000000000", 2});
        return l;
    }();
    return lst;
}

// Items a setting text may name, in the order they are matched.
const char* const g_apszSettableItems[] = {"init", "freq", "mode", "filter", "h1",  "g1",  "g3",
                                           "j40",  "j41",  "j43",  "j45",    "j46", "j47", "j4a",
                                           "j50",  "j51",  "j80",  "j81",    "j82", "j83", "me"};

// The shared cache and flag table. Connections on the user-interface thread and on the
// communications worker use them at once, so every access holds the lock.
std::mutex g_lockPcr;
QHash<QString, QString> g_mapPcrValues;
QHash<QString, int> g_mapPcrFlags;

QString PcrValue(const QString& strItem)
{
    std::lock_guard<std::mutex> guard(g_lockPcr);
    return g_mapPcrValues.value(strItem);
}

int PcrFlags(const QString& strItem)
{
    std::lock_guard<std::mutex> guard(g_lockPcr);
    return g_mapPcrFlags.value(strItem, 0);
}

void SetPcrCacheValue(const QString& strItem, const QString& strValue)
{
    std::lock_guard<std::mutex> guard(g_lockPcr);
    g_mapPcrValues.insert(strItem, strValue);
}

QString ItemName(const QString& strItem)
{
    QString str = strItem.toLower();
    str.remove('?');
    return str;
}

// The answer line: the bytes before the first CR, LF or NUL.
QByteArray AnswerLine(const char* pBuffer, int nCount)
{
    QByteArray aby(pBuffer, nCount);
    for (qsizetype i = 0; i < aby.size(); ++i) {
        if (aby.at(i) == '\r' || aby.at(i) == '\n' || aby.at(i) == '\0')
            return aby.left(i);
    }
    return aby;
}

}  // namespace

bool CConnection::InitPcrStateTable()
{
    std::lock_guard<std::mutex> guard(g_lockPcr);
    for (const PcrItemRow& row : PcrItemTable()) {
        g_mapPcrValues.insert(row.pszItem, row.pszValue);
        g_mapPcrFlags.insert(row.pszItem, row.nFlags);
    }
    return true;
}

QString CConnection::PcrCacheValue(const QString& strItem)
{
    return PcrValue(ItemName(strItem));
}

bool CConnection::ExchangePcr(const QByteArray& abyCommand, int nCapacity, QByteArray& abyLine)
{
    abyLine.clear();
    if (!WritePort(abyCommand))
        return false;
    QByteArray abyBuffer(nCapacity, '\0');
    int nCount = 0;
    // The line feed that opens every answer, the answer up to CR, then its closing LF.
    char chLead = 0;
    ReadPortUntil(&chLead, 1, nCount, '\r');
    if (nCount == 0)
        return false;
    const bool bTerminated = ReadPortUntil(abyBuffer.data(), nCapacity, nCount, '\r');
    abyLine = AnswerLine(abyBuffer.constData(), nCount);
    char abyTail[64] = {};
    int nTail = 0;
    ReadPortUntil(abyTail, sizeof(abyTail), nTail, '\n');
    // A line cut off by a time-out is no answer.
    return bTerminated;
}

bool CConnection::SendPcrCommand(const QString& strCommand)
{
    CExchangeLock lock(*this);
    QByteArray aby = platform::StringToAnsi(strCommand.toUpper());
    aby.append('\n');
    QByteArray abyLine;
    return ExchangePcr(aby, 64, abyLine) && abyLine == "G000";
}

bool CConnection::ReadPcrValue(const QString& strItem, QString& strValue)
{
    CExchangeLock lock(*this);
    strValue.clear();
    QString strCode = strItem.toUpper();
    strCode.remove('?');
    const QByteArray abyCode = platform::StringToAnsi(strCode);
    QByteArray abyLine;
    if (!ExchangePcr(abyCode + "?\n", 1024, abyLine) || abyCode.isEmpty() || !abyLine.startsWith(abyCode))
        return false;
    strValue = platform::AnsiToString(abyLine.mid(abyCode.size()));
    return true;
}

QString CConnection::LookupPcrValue(const QString& strItem)
{
    const QString strName = ItemName(strItem);
    const int nFlags = PcrFlags(strName);
    if (nFlags & PcrReadAlways) {
        QString strValue;
        if (ReadPcrValue(strName, strValue))
            SetPcrCacheValue(strName, strValue);
        return PcrValue(strName);
    }
    if (nFlags & PcrReadNoFallback) {
        QString strValue;
        if (!ReadPcrValue(strName, strValue))
            return {};
        SetPcrCacheValue(strName, strValue);
        return strValue;
    }
    return PcrValue(strName);
}

QString CConnection::GetPcrValue(const QString& strItem)
{
    CExchangeLock lock(*this);
    return m_nModelFlags == 1 ? LookupPcrValue(strItem) : QString();
}

bool CConnection::SetPcrValue(const QString& strSetting)
{
    CExchangeLock lock(*this);
    const QString strLower = strSetting.toLower();
    QString strItem;
    for (const char* psz : g_apszSettableItems) {
        if (strLower.startsWith(QLatin1String(psz))) {
            strItem = psz;
            break;
        }
    }
    if (strItem.isEmpty())
        return false;
    const QString strValue = strLower.mid(strItem.size());
    const int nFlags = PcrFlags(strItem);

    QString strCommand;
    if (nFlags & PcrFrequencyPart) {
        QString strFreq = PcrValue("freq");
        QString strMode = PcrValue("mode");
        QString strFilter = PcrValue("filter");
        if (strItem == "freq")
            strFreq = strValue;
        else if (strItem == "mode")
            strMode = strValue;
        else if (strItem == "filter")
            strFilter = strValue;
        strCommand = "K0" + strFreq + strMode + strFilter + "00";
    } else if (nFlags & PcrBandScope) {
        if ((strItem == "j82" || strItem == "j83") && PcrValue("j81") != "01") {
            // The band scope must be on before its other settings take.
            SendPcrCommand("j8101");
            SavePcrDefault("j81", "01");
            SetPcrCacheValue("j81", "01");
        }
        if (strItem == "j81" && strValue == "00") {
            SavePcrDefault("j82", "00");
            SavePcrDefault("j83", "00");
            SetPcrCacheValue("j82", "00");
            SetPcrCacheValue("j83", "00");
        }
        strCommand = strItem + strValue;
    } else {
        strCommand = strSetting;
    }

    if (!SendPcrCommand(strCommand))
        return false;
    if (nFlags & PcrFrequencyPart)
        SavePcrDefault(strItem, strValue);
    SetPcrCacheValue(strItem, strValue);
    return true;
}

QString CConnection::LoadPcrDefault(const QString& strItem) const
{
    return ReadRigOptionString(QString("%1-default-%2").arg(m_strModel, strItem).toLower());
}

void CConnection::SavePcrDefault(const QString& strItem, const QString& strValue) const
{
    WriteRigOptionString(QString("%1-default-%2").arg(m_strModel, strItem).toLower(), strValue);
}

bool CConnection::StartPcr()
{
    CExchangeLock lock(*this);
    SetPcrValue("init");
    const QString strFreq = LoadPcrDefault("freq");
    const QString strMode = LoadPcrDefault("mode");
    const QString strFilter = LoadPcrDefault("filter");
    if (!strFreq.isEmpty())
        SetPcrValue("freq" + strFreq);
    if (!strMode.isEmpty())
        SetPcrValue("mode" + strMode);
    if (!strFilter.isEmpty())
        SetPcrValue("filter" + strFilter);
    SetPcrValue("j8001");
    return true;
}
