#include "rig/requests/CatReplyText.h"

#include "protocol/CivFrame.h"
#include "rig/cat/Connection.h"
#include "rig/cat/ConnectionLock.h"

#include <QStringList>

namespace catreply {

int Decimal(const QString& str)
{
    qsizetype i = 0;
    while (i < str.size() && str[i] == ' ')
        ++i;
    bool bNegative = false;
    if (i < str.size() && (str[i] == '-' || str[i] == '+')) {
        bNegative = str[i] == '-';
        ++i;
    }
    long long n = 0;
    for (; i < str.size() && str[i] >= '0' && str[i] <= '9'; ++i) {
        n = n * 10 + (str[i].unicode() - '0');
        if (n > 0x7FFFFFFF)
            n = 0x7FFFFFFF;
    }
    return static_cast<int>(bNegative ? -n : n);
}

std::optional<uint32_t> Hex(const QString& str)
{
    QString strDigits = str.trimmed();
    if (strDigits.startsWith("0x", Qt::CaseInsensitive))
        strDigits = strDigits.mid(2);
    bool bOk = false;
    const uint n = strDigits.toUInt(&bOk, 16);
    if (!bOk)
        return std::nullopt;
    return n;
}

bool IsNumber(const QString& str)
{
    qsizetype i = 0;
    while (i < str.size() && str[i] == ' ')
        ++i;
    if (i < str.size() && (str[i] == '-' || str[i] == '+'))
        ++i;
    if (i >= str.size())
        return false;
    for (; i < str.size(); ++i) {
        if (str[i] < '0' || str[i] > '9')
            return false;
    }
    return true;
}

bool MatchesValueStartCount(const QString& strReply, const QString& strExpected)
{
    const QStringList lst = strExpected.split('-');
    const QString strValue = lst.value(0);
    const int nStart = lst.value(1).toInt();
    const int nCount = lst.value(2).toInt();
    if (nStart < 0 || nStart > strReply.size())
        return false;
    return strReply.mid(nStart, nCount) == strValue;
}

std::optional<uint32_t> ReadCivLevel(CConnection& connection, const QByteArray& abyAddress)
{
    if (abyAddress.isEmpty())
        return std::nullopt;
    CConnection::CExchangeLock lock(connection);
    connection.SendCivFrame(abyAddress);
    const uint8_t nCmd = static_cast<uint8_t>(abyAddress.at(0));
    const uint8_t nSub = abyAddress.size() > 1 ? static_cast<uint8_t>(abyAddress.at(1)) : 0xFF;
    QByteArray abyReply;
    if (!connection.ReadCivReply(nCmd, nSub, abyReply))
        return std::nullopt;
    // FE FE controller radio address... data FD
    const qsizetype nHeader = 4 + abyAddress.size();
    if (abyReply.size() < nHeader + 2 || static_cast<uint8_t>(abyReply.at(2)) != connection.m_nCivController ||
        abyReply.mid(4, abyAddress.size()) != abyAddress || static_cast<uint8_t>(abyReply.back()) != civ::kEnd)
        return std::nullopt;
    const QByteArray abyData = abyReply.mid(nHeader, abyReply.size() - nHeader - 1);
    if (abyData.size() != 1 && abyData.size() != 2)
        return std::nullopt;
    const std::optional<unsigned int> nValue = civ::DecodeBcdValue(abyData);
    if (!nValue)
        return std::nullopt;
    return static_cast<uint32_t>(*nValue);
}

QByteArray CivLevelAddress(const QString& strCommand)
{
    const QByteArray abyFields = CivFields(strCommand, 3);
    QByteArray aby = abyFields.left(1);
    if (abyFields.size() > 1 && abyFields.at(1) != 0) {
        aby.append(abyFields.at(1));
        if (abyFields.size() > 2 && abyFields.at(2) != 0)
            aby.append(abyFields.at(2));
    }
    return aby;
}

QByteArray CivFields(const QString& strCommand, int nMaxFields)
{
    QByteArray aby;
    const QStringList lst = strCommand.split('-');
    for (int i = 0; i < nMaxFields && i < lst.size(); ++i) {
        QString strField = lst[i].trimmed();
        if (strField.startsWith("0x", Qt::CaseInsensitive))
            strField = strField.mid(2);
        bool bOk = false;
        const uint n = strField.toUInt(&bOk, 16);
        aby.append(static_cast<char>(bOk ? (n & 0xFF) : 0));
    }
    return aby;
}

}  // namespace catreply
