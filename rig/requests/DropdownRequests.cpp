// Reading and setting a radio's dropdowns (mode, filters, AGC and every other multi-choice
// setting of the dropdown table) through its connection.

#include "rig/cat/Connection.h"
#include "rig/cat/ConnectionLock.h"
#include "rig/requests/ConnectionAdapters.h"
#include "rig/requests/DropdownTables.h"
#include "rig/requests/ModeTables.h"
#include "rig/requests/RadioTableRows.h"
#include "rig/requests/RequestRoutines.h"
#include "rig/requests/TableText.h"

#include <QThread>

namespace {

QStringList Items(const char16_t* psz)
{
    return TableText(psz).split(u',');
}

QString Hex(uint32_t nValue, bool bLower = false)
{
    QString str = QString::number(nValue, 16).rightJustified(2, u'0');
    return bLower ? str : str.toUpper();
}

int TwoDigits(const QString& strText, int nOffset)
{
    return strText.mid(nOffset, 2).toInt();
}

// The option index of a reading among the reply values: with "*" in the list, the first item
// of the reading's length that agrees at every position without "*"; else the first item
// equal to the reading ignoring case; -1 when none.
int MatchReading(const QString& strReading, const QString& strReplies)
{
    if (strReplies.isEmpty())
        return -1;  // a row without reply values matches nothing
    const QStringList lstReplies = strReplies.split(u',');
    const bool bWild = strReplies.contains(u'*');
    for (qsizetype i = 0; i < lstReplies.size(); ++i) {
        const QString& strItem = lstReplies[i];
        if (bWild) {
            if (strItem.size() != strReading.size())
                continue;
            bool bMatch = true;
            for (qsizetype c = 0; c < strItem.size() && bMatch; ++c)
                bMatch = strItem[c] == u'*' || strItem[c] == strReading[c];
            if (bMatch)
                return static_cast<int>(i);
        } else if (strItem.compare(strReading, Qt::CaseInsensitive) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The cached filter flag of an FT-920 or FT-1000D VFO (kind 15).
uint32_t YaesuFilterNumber(CConnection& connection, const QString& strName)
{
    const bool bA = strName.contains(QLatin1String("-A"));
    CConnection::CExchangeLock lock(connection);
    if (connection.m_strModel == QLatin1String("FT-920")) {
        // Flag bytes of VFO A and B in the status update (one record per VFO of 14 bytes).
        const uint8_t nA = connection.m_ft920Update[7];
        const uint8_t nB = connection.m_ft920Update[21];
        return bA ? ((nA >> 7) & 1) : 0x80u + ((nB >> 7) & 1);
    }
    if (connection.m_strModel == QLatin1String("FT-1000D"))
        return (bA ? connection.m_ft1000Update[8] : connection.m_ft1000Update[24]) & 0x0F;
    return 0;
}

const DropdownRow* FindRow(const QString& strModel, const QString& strName, Qt::CaseSensitivity eCase)
{
    for (const DropdownRow& row : DropdownTable())
        if (strModel == QStringView(row.pszModel) && TableText(row.pszName).compare(strName, eCase) == 0)
            return &row;
    return nullptr;
}

}  // namespace

void ReadDropdownValues(const QString& strModel, CConnection* pConnection, QStringList& lstNames,
                        QStringList& lstValues)
{
    lstNames.clear();
    lstValues.clear();
    if (!pConnection)
        return;
    CConnection& connection = *pConnection;
    for (const DropdownRow& row : DropdownTable()) {
        if (strModel != QStringView(row.pszModel))
            continue;
        if (connection.m_bSetPending.exchange(false))
            break;
        if (!row.pszReplies)
            continue;
        const QString strName = TableText(row.pszName);
        const QString strQuery = TableText(row.pszQuery);
        const QString strReplies = TableText(row.pszReplies);
        QString strMissing;
        QString strReading;
        uint32_t nNumber = 0;
        bool bTextOnly = false;
        const int nKind = row.nKind;
        const bool bDivide = row.nDivisor != 0 && row.nModulus != 0;

        if ((strModel == QLatin1String("DXS-R8 or R9") || strModel == QLatin1String("DX-77")) && nKind == 16) {
            nNumber = connection.ReadMode();
            strReading = Hex(nNumber);
        } else if ((strModel == QLatin1String("FT-817") || strModel == QLatin1String("FT-857") ||
                    strModel == QLatin1String("FT-857D")) &&
                   strQuery.startsWith(QLatin1String("I-"))) {
            nNumber = connection.ReadYaesuEepromSpec(strQuery);
            strReading = Hex(nNumber);
        } else if (nKind == 12 || nKind == 13 || nKind == 14) {
            nNumber = connection.ReadYaesuMode(nKind == 14 ? 1 : 0);
            // A failed read leaves the dropdown empty rather than showing mode 0.
            if (nNumber != CConnection::kYaesuModeUnknown)
                strReading = Hex(nNumber);
        } else if (nKind == 9) {
            const QString strReply = connection.QueryTextCommand(QStringLiteral("IF"));
            const int nStart = TwoDigits(strQuery, 3);
            const int nLength = TwoDigits(strQuery, 6);
            if (strReply.size() >= nStart)
                strReading = strReply.mid(nStart, nLength);
        } else if (nKind == 10) {
            QString strGroup = connection.GetCurrentMode().left(3);
            strGroup.remove(u'-');
            strGroup.replace(QLatin1String("LSB"), QLatin1String("SSB"));
            strGroup.replace(QLatin1String("USB"), QLatin1String("SSB"));
            strReading = strGroup + RequestIo::QueryReply(connection, strQuery);
            bTextOnly = true;
        } else if (nKind == 3) {
            const QString strReply = RequestIo::QueryReply(connection, strQuery);
            strReading = strReply.mid(strName == QLatin1String("Mode B") ? 1 : 0, 1);
        } else if (nKind == 6 || nKind == 8) {
            nNumber = RequestIo::QueryHexValue(connection, strQuery);
            strReading = QString::number(nNumber);
            if (nKind == 8)
                strMissing = QStringLiteral("- - -");
        } else if (nKind == 15) {
            nNumber = YaesuFilterNumber(connection, strName);
            strReading = Hex(nNumber, true);
        } else if (nKind == 18) {
            const QString strReply = RequestIo::QueryReply(connection, strQuery);
            const QStringList lstLabels = Items(row.pszLabels);
            for (const QString& strPair : strReplies.split(u',')) {
                const qsizetype nEquals = strPair.indexOf(u'=');
                if (strPair.isEmpty() || nEquals < 0 || strPair.left(nEquals) != strReply)
                    continue;
                bool bOk = false;
                const int nIndex = strPair.mid(nEquals + 1).toInt(&bOk);
                if (bOk && nIndex >= 0 && nIndex < lstLabels.size()) {
                    lstNames.append(strName);
                    lstValues.append(lstLabels[nIndex]);
                }
                break;
            }
            continue;
        } else if (!bDivide) {
            strReading = RequestIo::QueryReply(connection, strQuery);
        } else {
            nNumber = RequestIo::ReadValue(connection, strQuery, strName);
        }

        if (!bTextOnly && bDivide) {
            const uint32_t nReduced = (nNumber / static_cast<uint32_t>(row.nDivisor)) % static_cast<uint32_t>(row.nModulus);
            strReading = nReduced <= 255 ? Hex(nReduced) : QString::number(nReduced, 16).rightJustified(4, u'0').toUpper();
        }
        const int nIndex = MatchReading(strReading, strReplies);
        const QStringList lstLabels = Items(row.pszLabels);
        lstNames.append(strName);
        lstValues.append(nIndex >= 0 && nIndex < lstLabels.size() ? lstLabels[nIndex] : strMissing);
        if (nIndex >= 0 && strName.compare(QLatin1String("mode"), Qt::CaseInsensitive) == 0)
            connection.SetCurrentMode(lstValues.back());
    }
    for (qsizetype i = 0; i < lstNames.size(); ++i)
        connection.SetDropdownValue(lstNames[i], lstValues[i]);
}

bool SetDropdownOption(const QString& strModel, const QString& strName, int nIndex, CConnection* pConnection)
{
    if (!pConnection)
        return false;
    const DropdownRow* pRow = FindRow(strModel, strName, Qt::CaseInsensitive);
    if (!pRow)
        return false;
    const QStringList lstCommands = Items(pRow->pszCommands);
    if (nIndex < 0 || nIndex >= lstCommands.size())
        return false;
    const QString strCommand = lstCommands[nIndex];
    CConnection& connection = *pConnection;
    const int nKind = pRow->nKind;
    if (nKind == 0) {
        if (strCommand.isEmpty())
            return false;
        const bool bSent = RequestIo::SendSetCommand(connection, strCommand);
        if (strModel == QLatin1String("K2"))
            QThread::msleep(250);
        return bSent;
    }
    if (nKind == 9 || nKind == 10 || (nKind >= 12 && nKind <= 15))
        return RequestIo::SendSetCommand(connection, strCommand);

    CConnection::CExchangeLock lock(connection);
    bool bOk = false;
    switch (nKind) {
    case 1:
    case 2: {
        const uint nByte = strCommand.toUInt(&bOk, 16);
        if (!bOk || nByte > 0xFF)
            return false;
        return nKind == 1 ? connection.SetCivMode(static_cast<uint8_t>(nByte))
                          : connection.SetCivFilter(static_cast<uint8_t>(nByte));
    }
    case 3: {
        QString strReply = connection.QueryText(QStringLiteral("?M"));
        if (strReply.size() < 2)
            strReply = QStringLiteral("11");
        const QString strText = strName == QLatin1String("Mode B") ? QStringLiteral("*M") + strReply[0] + strCommand
                                                                    : QStringLiteral("*M") + strCommand + strReply[1];
        connection.SendTenTecCommand(strText);
        return true;
    }
    case 4:
    case 5:
        connection.SendTenTecCommand((nKind == 4 ? QStringLiteral("*RMM") : QStringLiteral("*RSM")) + strCommand);
        return true;
    case 6:
    case 7:
    case 8:
        connection.SendTenTecCommand(strCommand);
        return true;
    case 11: {
        bool bSent = false;
        for (const QString& strPart : strCommand.split(u';'))
            if (!strPart.isEmpty())
                bSent = RequestIo::SendSetCommand(connection, strPart) || bSent;
        return bSent;
    }
    case 16:
    case 17:
        return connection.SendAlincoCommand(strCommand + QStringLiteral("\r\n"));
    case 18:
        return RequestIo::SendSetCommand(connection, strCommand);
    default:
        return false;
    }
}

bool SetModeByCode(const QString& strModel, int nModeCode, CConnection* pConnection)
{
    QString strLabel = GetModeLabel(strModel, nModeCode);
    if (strLabel.isEmpty())
        strLabel = GetModeLabel(strModel, ModeLsb);
    const DropdownRow* pRow = nullptr;
    for (const DropdownRow& row : DropdownTable()) {
        if (strModel != QStringView(row.pszModel))
            continue;
        const QStringView name(row.pszName);
        if (name == u"Mode" || name == u"Mode A" || name == u"Main Mode") {
            pRow = &row;
            break;
        }
    }
    if (!pRow)
        return false;
    const int nIndex = static_cast<int>(Items(pRow->pszLabels).indexOf(strLabel));
    // The outcome is whether a command actually went to the radio.
    return SetDropdownOption(strModel, TableText(pRow->pszName), nIndex, pConnection);
}

bool StepModeOption(const QString& strModel, CConnection* pConnection)
{
    if (!pConnection)
        return false;
    QString strCurrent;
    QString strName;
    for (const char* pszName : {"Mode", "Main Mode", "Mode A", "Sat Rx", "Sat Tx"}) {
        strCurrent = pConnection->GetDropdownValue(QLatin1String(pszName));
        if (!strCurrent.isEmpty()) {
            strName = QLatin1String(pszName);
            break;
        }
    }
    if (strCurrent.isEmpty())
        return false;
    const DropdownRow* pRow = FindRow(strModel, strName, Qt::CaseSensitive);
    if (!pRow)
        return false;
    const QStringList lstLabels = Items(pRow->pszLabels);
    const int nIndex = static_cast<int>(lstLabels.indexOf(strCurrent));
    const int nNext = nIndex + 1 == lstLabels.size() ? 0 : nIndex + 1;
    return SetDropdownOption(strModel, strName, nNext, pConnection);
}
