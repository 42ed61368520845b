// Ten-Tec protocol: commands "*..." and queries "?..." ended by CR, some with binary data
// bytes after their text. The radios answer in three ways (reply groups, by model):
//
//   at-sign  TT-Orion, TT-Eagle        "@" + the query without its "?" + parameters + CR
//   echo     TT-OMNI VII (Radio)       the query without its "?" + parameters + CR
//   letter   every other model         the query's second character + parameters + CR;
//                                      "G" CR acknowledges, a reply beginning "Z" is an error
//
// Command texts of the callers: plain text ("?M", "*RMM3"); a send with binary data as
// prefix + "x" + hexadecimal pairs ("*Ax00D97010": "*A", four bytes, CR); a query with a
// binary reply as query + "x" + the decimal byte count ("?Ax4"), answered as hexadecimal
// text, two digits per byte.
#include "rig/cat/Connection.h"
#include "rig/cat/ConnectionHelpers.h"
#include "rig/cat/ConnectionLock.h"

#include "platform/CodePage.h"

#include <QThread>

#include <cstring>

namespace {

constexpr char kCr = '\r';
constexpr int kReplyCapacity = 256;
constexpr int kMaxPrefix = 31;

enum class TenTecModelGroup { AtSign, Echo, Letter };

TenTecModelGroup TenTecGroupOf(const QString& strModel)
{
    if (HasModelTrait(strModel, TraitTenTecAtSign))
        return TenTecModelGroup::AtSign;
    if (TenTecDialectOf(strModel) == TenTecOmni7Radio)
        return TenTecModelGroup::Echo;
    return TenTecModelGroup::Letter;
}

QString HexText(const QByteArray& aby)
{
    QString str;
    for (char ch : aby)
        str += QString::asprintf("%02X", static_cast<uint8_t>(ch));
    return str;
}

// Hexadecimal digit pairs as bytes ("0x" pairs skipped); empty optional when a pair is not
// hexadecimal or a digit is left over.
std::optional<QByteArray> BytesFromHexPairs(const QString& strHex)
{
    QByteArray aby;
    for (qsizetype i = 0; i < strHex.size(); i += 2) {
        if (i + 1 >= strHex.size())
            return std::nullopt;
        const QString strPair = strHex.mid(i, 2);
        if (strPair.compare("0x", Qt::CaseInsensitive) == 0)
            continue;
        bool bOk = false;
        const uint n = strPair.toUInt(&bOk, 16);
        if (!bOk)
            return std::nullopt;
        aby.append(static_cast<char>(n));
    }
    return aby;
}

uint32_t DecimalOrZero(const QString& str)
{
    bool bOk = false;
    const uint n = str.toUInt(&bOk, 10);
    return bOk ? n : 0;
}

}  // namespace

bool CConnection::ReadTenTecReply(QByteArray& abyReply, int nCapacity)
{
    char abyBuffer[kReplyCapacity] = {};
    int nCount = 0;
    const bool bTerminated = ReadPortUntil(abyBuffer, std::min(nCapacity, kReplyCapacity), nCount, kCr);
    abyReply = QByteArray(abyBuffer, nCount);
    return bTerminated;
}

bool CConnection::SendTenTecText(const QString& strText)
{
    CExchangeLock lock(*this);
    if (m_bDemo)
        return SimulateTenTecCommand(strText);
    QByteArray aby = platform::StringToAnsi(strText.left(254));
    aby.append(kCr);
    return WritePort(aby);
}

bool CConnection::SendTenTecBinary(const QString& strPrefix, const QString& strHexData)
{
    CExchangeLock lock(*this);
    if (m_bDemo) {
        QString strKey = strPrefix.left(2);
        if (strKey.startsWith('*') || strKey.startsWith('#'))
            strKey[0] = '?';
        std::lock_guard<std::mutex> guard(m_lockMaps);
        m_mapDemoReplies.insert(strKey, strHexData);
        return true;
    }
    // A message the notation cannot hold is not sent at all rather than sent cut.
    if (strPrefix.isEmpty() || strPrefix.size() > kMaxPrefix)
        return false;
    const std::optional<QByteArray> abyData = BytesFromHexPairs(strHexData);
    if (!abyData)
        return false;
    QByteArray aby = platform::StringToAnsi(strPrefix) + *abyData;
    aby.append(kCr);
    if (aby.size() > 255)
        return false;
    return WritePort(aby);
}

void CConnection::SendTenTecCommand(const QString& strCommand)
{
    CExchangeLock lock(*this);
    const qsizetype nX = strCommand.indexOf('x', 1);
    if (nX >= 1)
        SendTenTecBinary(strCommand.left(nX), strCommand.mid(nX + 1));
    else
        SendTenTecText(strCommand);
    if (TenTecDialectOf(m_strModel) == TenTecArgonaut && !m_bDemo) {
        QByteArray abyDiscard;
        ReadTenTecReply(abyDiscard, 32);
    }
}

QString CConnection::QueryTenTecCommand(const QString& strQuery)
{
    CExchangeLock lock(*this);
    if (m_bDemo) {
        if (strQuery == "?G")
            return {};
        std::lock_guard<std::mutex> guard(m_lockMaps);
        return m_mapDemoReplies.value(strQuery);
    }

    const qsizetype nX = strQuery.indexOf('x');
    if (nX >= 0) {
        const int nCount = static_cast<int>(DecimalOrZero(strQuery.mid(nX + 1)));
        const QString strBinaryQuery = strQuery.left(nX);
        QString strResult = QueryTenTecBinary(strBinaryQuery, nCount);
        if (TenTecDialectOf(m_strModel) == TenTecArgonaut && strBinaryQuery == "?C") {
            bool bOk = false;
            const uint nValue = strResult.toUInt(&bOk, 16);
            strResult = bOk && (nValue & 1) ? "1" : "0";
        }
        return strResult;
    }

    const QByteArray abyQuery = platform::StringToAnsi(strQuery.left(4095));
    const int nLength = static_cast<int>(abyQuery.size());
    const TenTecModelGroup eGroup = TenTecGroupOf(m_strModel);
    const QByteArray abyEcho = abyQuery.mid(1);  // the query's characters 1 to L-1
    for (int nAttempt = 0; nAttempt < 5; ++nAttempt) {
        if (IsAbortRequested())
            break;  // the radio's window is closing
        if (nAttempt >= 2)
            QThread::msleep(200);
        SendTenTecText(strQuery);
        QByteArray abyReply;
        const bool bTerminated = ReadTenTecReply(abyReply, kReplyCapacity);
        int nResultAt = -1;
        if (eGroup == TenTecModelGroup::AtSign) {
            if (!abyReply.startsWith('@'))
                continue;
            if (abyReply.mid(1, nLength - 1) == abyEcho)
                nResultAt = nLength;
        } else if (eGroup == TenTecModelGroup::Echo) {
            if (abyReply.left(nLength - 1) == abyEcho)
                nResultAt = nLength - 1;
        } else {
            if (abyReply == QByteArray("G\r"))
                continue;
            if (!abyReply.startsWith('Z') && nLength >= 2 && !abyReply.isEmpty() && abyReply.at(0) == abyQuery.at(1))
                nResultAt = 1;
        }
        // Only a whole reply (up to its CR) is an answer.
        if (nResultAt >= 0 && bTerminated && abyReply.size() > nResultAt - 1) {
            QByteArray abyResult = abyReply.mid(nResultAt);
            if (abyResult.endsWith(kCr))
                abyResult.chop(1);
            return platform::AnsiToString(abyResult);
        }
        m_transport.Purge(m_hPort, remote::purge::kAll);
    }
    return {};
}

QString CConnection::QueryTenTecBinary(const QString& strQuery, int nCount)
{
    CExchangeLock lock(*this);
    // The query as 8-bit characters (each character's low byte).
    QByteArray abyQuery;
    for (QChar ch : strQuery.left(255))
        abyQuery.append(static_cast<char>(ch.unicode() & 0xFF));
    // The model stays as this connection holds it: the stored "Radio" setting names only
    // the radio chosen last, which is another one when two radios are connected, and the
    // demonstration model's entry name.
    if (m_bDemo)
        return SimulateTenTecBinaryQuery(abyQuery, nCount);
    if (nCount <= 0 || nCount > kReplyCapacity)
        return {};

    const int nLength = static_cast<int>(abyQuery.size());
    const TenTecModelGroup eGroup = TenTecGroupOf(m_strModel);
    const QByteArray abyEcho = abyQuery.mid(1);
    for (int nAttempt = 0; nAttempt < 5; ++nAttempt) {
        if (IsAbortRequested())
            break;  // the radio's window is closing
        if (nAttempt >= 2)
            QThread::msleep(200);
        SendTenTecText(QString::fromLatin1(abyQuery));
        QByteArray abyReply;
        ReadTenTecReply(abyReply, kReplyCapacity);
        const auto At = [&abyReply](int i) { return i >= 0 && i < abyReply.size() ? abyReply.at(i) : '\0'; };

        // A frequency byte equal to CR ends the first read early: the rest follows.
        if (TenTecDialectOf(m_strModel) == TenTecOmni7Radio && nLength >= 2 && abyQuery.at(1) == 'A' && At(0) == 'A' &&
            At(5) != kCr) {
            QByteArray abyMore;
            ReadTenTecReply(abyMore, kReplyCapacity);
            abyReply += abyMore.left(5);
        }
        if (abyReply == QByteArray("G\r"))
            continue;
        if (abyReply.startsWith('Z')) {
            m_transport.Purge(m_hPort, remote::purge::kAll);
            continue;
        }

        QByteArray abyData;
        bool bValid = false;
        if (eGroup == TenTecModelGroup::AtSign) {
            if (!abyReply.startsWith('@'))
                continue;
            const bool bEagle = TenTecDialectOf(m_strModel) == TenTecEagle;
            bValid = abyReply.mid(1, nLength - 1) == abyEcho && At(nLength + nCount + (bEagle ? 3 : 0)) == kCr;
            abyData = abyReply.mid(nLength, nCount);
            if (bValid && bEagle) {
                // The TT-Eagle's data bytes come back as characters (each byte a signed value).
                QString str;
                for (char ch : abyData)
                    str += QChar(static_cast<char16_t>(static_cast<int16_t>(static_cast<signed char>(ch))));
                return str;
            }
        } else if (eGroup == TenTecModelGroup::Echo) {
            bValid = nLength >= 1 && abyReply.left(nLength - 1) == abyEcho && At(nLength - 1 + nCount) == kCr;
            abyData = abyReply.mid(nLength - 1, nCount);
        } else {
            bValid = nLength >= 2 && At(0) == abyQuery.at(1) && At(nCount + 1) == kCr;
            abyData = abyReply.mid(1, nCount);
        }
        if (bValid && abyData.size() == nCount)
            return HexText(abyData);
        m_transport.Purge(m_hPort, remote::purge::kAll);
    }
    return {};
}

uint32_t CConnection::QueryTenTecHex(const QString& strQuery, int nCount)
{
    CExchangeLock lock(*this);
    QString str = QueryTenTecBinary(strQuery, nCount);
    if (str.startsWith("0x", Qt::CaseInsensitive))
        str = str.mid(2);
    bool bOk = false;
    const uint n = str.toUInt(&bOk, 16);
    return bOk ? n : 0;
}

uint32_t CConnection::ReadTenTecSMeter()
{
    CExchangeLock lock(*this);
    if (TenTecDialectOf(m_strModel) == TenTecOrion) {
        const QString strReply = QueryTenTecCommand("?S");
        if (!strReply.startsWith("RM"))
            return 0;
        const QString strRest = strReply.mid(2);
        const qsizetype nS = strRest.indexOf('S', 1);
        if (nS < 1)
            return 0;
        const int nMain = static_cast<int>(DecimalOrZero(strRest.left(nS)));
        const int nSub = static_cast<int>(DecimalOrZero(strRest.mid(nS + 1)));
        return (static_cast<uint32_t>(nSub / 8) << 16) | (static_cast<uint32_t>(nMain / 8) & 0xFFFF);
    }
    if (TenTecDialectOf(m_strModel) == TenTecEagle) {
        const QString strReply = QueryTenTecCommand("?S");
        return strReply.startsWith("RM") ? DecimalOrZero(strReply.mid(2)) / 8 : 0;
    }
    if (TenTecDialectOf(m_strModel) == TenTecArgonaut) {
        const uint32_t nValue = QueryTenTecHex("?S", 2);
        return ((nValue >> 8) & 0xFF) + ((nValue & 0xFF) != 0 ? 1 : 0);
    }
    const QString strReply = QueryTenTecCommand("?S");
    if (TenTecDialectOf(m_strModel) == TenTecOmni7Radio || TenTecDialectOf(m_strModel) == TenTecOmni7Remote) {
        if (strReply.size() != 4 || !rigcat::IsAllDigits(strReply))
            return 0;
        const uint32_t nUnits = std::min(DecimalOrZero(strReply.left(2)), 9u);
        return 6 * nUnits + DecimalOrZero(strReply.mid(2));
    }
    bool bWhole = false;
    bool bFraction = false;
    const uint nWhole = strReply.left(2).toUInt(&bWhole, 16);
    const uint nFraction = strReply.mid(2).toUInt(&bFraction, 16);
    if (!bWhole)
        return 0;
    return nWhole + (bFraction && nFraction != 0 ? 1 : 0);
}

bool CConnection::ReadTenTecRawSMeter(char* pBuffer256)
{
    CExchangeLock lock(*this);
    std::memset(pBuffer256, 0, 4);
    SendTenTecText("?S");
    int nCount = 0;
    ReadPortUntil(pBuffer256, kReplyCapacity, nCount, kCr);
    return nCount >= 1;
}

bool CConnection::SetTenTecFrequency(int nVfo, uint32_t nHz)
{
    CExchangeLock lock(*this);
    bool bSent = false;
    if (TenTecDialectOf(m_strModel) != TenTecEagle)
        bSent = SendTenTecBinary(nVfo == 1 ? "*B" : "*A", QString::asprintf("%08X", nHz));
    else
        bSent = SendTenTecText(QString::asprintf("*%s%u", nVfo == 1 ? "BF" : "AF", nHz));
    if (m_bDemo) {
        std::lock_guard<std::mutex> guard(m_lockMaps);
        MoveTenTecDemoSMeter();
    } else if (TenTecDialectOf(m_strModel) == TenTecArgonaut) {
        QByteArray abyDiscard;
        ReadTenTecReply(abyDiscard, 32);
    }
    return bSent;
}

bool CConnection::SetTenTecMode(uint8_t nMode)
{
    CExchangeLock lock(*this);
    const bool bVfoA = GetButtonState("VFO A") != 0;
    QString strModes = QueryText("?M");
    if (strModes.size() < 2)
        strModes += "11";
    if (bVfoA)
        SendTenTecCommand(QString("*M%1%2").arg(nMode).arg(strModes[1]));
    else
        SendTenTecCommand(QString("*M%1%2").arg(strModes[0]).arg(nMode));
    return true;
}
