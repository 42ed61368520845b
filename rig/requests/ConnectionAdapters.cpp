#include "rig/requests/ConnectionAdapters.h"

#include "rig/cat/Connection.h"

namespace RequestIo {

uint32_t ReadValue(CConnection& connection, const QString& strQuery, const QString& strName)
{
    if (connection.m_nFamily == FamilyYaesu)
        return connection.ReadValue(strQuery.isEmpty() ? strName : strQuery);
    return connection.ReadValue(strQuery);
}

QString QueryReply(CConnection& connection, const QString& strQuery)
{
    if (strQuery.isEmpty())
        return {};
    return connection.QueryText(strQuery);
}

uint32_t QueryHexValue(CConnection& connection, const QString& strQuery)
{
    if (strQuery.isEmpty())
        return 0;
    return connection.QueryTenTecHex(strQuery, 1);
}

bool SendSetCommand(CConnection& connection, const QString& strCommand)
{
    if (strCommand.isEmpty())
        return false;
    if (connection.m_nFamily == FamilyYaesu && !strCommand.startsWith(QLatin1String("I-"))) {
        QStringList lstBytes = strCommand.split(u'-');
        if (lstBytes.size() > 5)
            return false;
        while (lstBytes.size() < 5)
            lstBytes.append(QStringLiteral("00"));
        // Table order is opcode first; the connection takes P1-P2-P3-P4-opcode.
        lstBytes.append(lstBytes.takeFirst());
        return connection.SetValue(lstBytes.join(u'-'));
    }
    return connection.SetValue(strCommand);
}

int DecimalValue(const QString& strText)
{
    qsizetype i = 0;
    while (i < strText.size() && strText[i] == u' ')
        ++i;
    bool bNegative = false;
    if (i < strText.size() && (strText[i] == u'-' || strText[i] == u'+')) {
        bNegative = strText[i] == u'-';
        ++i;
    }
    int64_t nValue = 0;
    for (; i < strText.size() && strText[i].isDigit() && strText[i].unicode() < 128; ++i) {
        nValue = nValue * 10 + (strText[i].unicode() - u'0');
        if (nValue > INT32_MAX)
            nValue = INT32_MAX;
    }
    return static_cast<int>(bNegative ? -nValue : nValue);
}

}  // namespace RequestIo
