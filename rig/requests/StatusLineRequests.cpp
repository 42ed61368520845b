// The radio's status pane: one display line and one on/off mark per status item of the model,
// read from the status table of its family.

#include "rig/cat/CIVStatusText.h"
#include "rig/cat/Connection.h"
#include "rig/cat/ConnectionLock.h"
#include "rig/cat/RadioModelTable.h"
#include "rig/requests/ConnectionAdapters.h"
#include "rig/requests/PanelTables.h"
#include "rig/requests/RadioTableRows.h"
#include "rig/requests/RequestRoutines.h"
#include "rig/requests/TableText.h"
#include "protocol/YaesuFrame.h"

#include <optional>

namespace {

using RequestIo::DecimalValue;

bool Is(const QString& strModel, std::initializer_list<const char*> lstNames)
{
    for (const char* pszName : lstNames)
        if (strModel == QLatin1String(pszName))
            return true;
    return false;
}

// Whether the characters at the offset and width read as a non-zero number; false when the
// reply is too short for them.
bool FlagAt(const QString& strReply, int nOffset, int nWidth)
{
    if (nOffset < 0 || nWidth <= 0 || strReply.size() < nOffset + nWidth)
        return false;
    return DecimalValue(strReply.mid(nOffset, nWidth)) != 0;
}

QString TextAt(const QString& strReply, int nOffset, int nWidth)
{
    if (nOffset < 0 || nWidth <= 0 || strReply.size() < nOffset + nWidth)
        return {};
    return strReply.mid(nOffset, nWidth);
}

// Stops the reading when a set request was queued meanwhile (the flag is cleared).
// A query of the table; a row without one asks the radio nothing and reads as empty.
QString Ask(CConnection& connection, const QString& strQuery, QString (CConnection::*pfnQuery)(const QString&))
{
    return strQuery.isEmpty() ? QString() : (connection.*pfnQuery)(strQuery);
}

bool SetPending(CConnection& connection)
{
    return connection.m_bSetPending.exchange(false);
}

// The characters of a display reply: bit 7 puts a "." first; some codes stand for letters.
QString DisplayText(const QString& strReply)
{
    QString strText;
    bool bReverse = false;
    for (qsizetype i = 0; i < strReply.size() && i < 8; ++i) {
        const uint nCode = strReply[i].unicode() & 0xFF;
        if (nCode & 0x80)
            strText += u'.';
        char16_t ch = static_cast<char16_t>(nCode & 0x7F);
        switch (ch) {
        case 0x3C: ch = u'L'; break;
        case 0x3E: ch = u'-'; break;
        case 0x40: ch = u' '; break;
        case 0x4B: ch = u'H'; break;
        case 0x4D: ch = u'N'; break;
        case 0x51: ch = u'O'; break;
        case 0x56: ch = u'U'; break;
        case 0x57: ch = u'I'; break;
        case 0x58: ch = u'C'; bReverse = true; break;
        case 0x5A: ch = u'X'; break;
        case 0x5B: ch = u'R'; bReverse = true; break;
        default: break;
        }
        strText += QChar(ch);
    }
    while (strText.endsWith(u' '))
        strText.chop(1);
    if (bReverse)
        strText += QStringLiteral("-R");
    return strText;
}

void ReadElecraftLines(const QString& strModel, CConnection& connection, bool bSienna, QStringList& lstNames,
                       QList<int>& lstValues)
{
    const auto rows = bSienna ? SiennaStatusTable() : ElecraftStatusTable();
    QString strFw;
    QString strNb;
    QString strIf;
    const bool bOnce = bSienna || strModel == QLatin1String("K2");
    if (bOnce) {
        strFw = connection.QueryElecraftCommand(QStringLiteral("FW"));
        strNb = connection.QueryElecraftCommand(QStringLiteral("NB"));
        strIf = connection.QueryElecraftCommand(QStringLiteral("IF"));
    }
    auto append = [&](const QString& strLine, int nValue) {
        lstNames.append(strLine);
        lstValues.append(nValue);
    };
    for (const ElecraftStatusRow& row : rows) {
        if (strModel != QStringView(row.pszModel))
            continue;
        if (SetPending(connection))
            return;
        const QString strLabel = TableText(row.pszLabel);
        const QString strSuffix = TableText(row.pszSuffix);
        const QString strQuery = TableText(row.pszQuery);
        if (strQuery == QLatin1String("OM")) {
            append(strLabel + Ask(connection, strQuery, &CConnection::QueryElecraftCommand), 1);
        } else if (strQuery == QLatin1String("DS") || strQuery == QLatin1String("DB")) {
            append(strLabel + DisplayText(Ask(connection, strQuery, &CConnection::QueryElecraftCommand)) + strSuffix, 1);
        } else if (strQuery == QLatin1String("IF")) {
            if (!bOnce && strIf.isEmpty())
                strIf = connection.QueryElecraftCommand(QStringLiteral("IF"));
            QString strText = TextAt(strIf, row.nTextOffset, row.nTextWidth);
            if (!strText.isEmpty() && strLabel.startsWith(QLatin1String("Offset")))
                strText = QString::number(DecimalValue(strText));
            append(strLabel + strText + strSuffix, FlagAt(strIf, row.nFlagOffset, row.nFlagWidth) ? 1 : 0);
        } else if (strQuery == QLatin1String("FW") && bOnce) {
            const QString strPadded = strFw.leftJustified(5, u' ');
            append(QStringLiteral("Filter %1 = %2 Hz").arg(strPadded[4]).arg(DecimalValue(strPadded.left(4))), 1);
            append(strFw.size() < 6 || strFw[5] == u'0' ? QStringLiteral("AFIL Off")
                                                         : QStringLiteral("AFIL ") + strFw[5],
                   1);
        } else if (strQuery == QLatin1String("NB") && bOnce) {
            const QString strPadded = strNb.leftJustified(2, u' ');
            const QChar c0 = strPadded[0];
            const QChar c1 = strPadded[1];
            const QString strFirst = c0 == u'0' ? QStringLiteral("OFF")
                                     : c0 == u'1' ? QStringLiteral("NB1")
                                     : c0 == u'2' ? QStringLiteral("NB2")
                                                  : QStringLiteral("?");
            const QString strSecond = c1 == u'0' ? QStringLiteral("High") : c1 == u'1' ? QStringLiteral("Low") : QStringLiteral("?");
            append(strLabel + strFirst + QStringLiteral(", ") + strSecond, 1);
        } else {
            QString strReply = Ask(connection, strQuery, &CConnection::QueryElecraftCommand);
            if (strReply == QLatin1String("99.99"))
                strReply = QStringLiteral("--.--");
            append(strLabel + strReply, 1);
        }
    }
}

void ReadTextLines(const QString& strModel, CConnection& connection, QStringList& lstNames, QList<int>& lstValues)
{
    std::optional<QString> strIf;
    std::optional<QString> strBy;
    bool bFilterDone = false;
    bool bFilterRead = false;
    QString strFw;
    auto append = [&](const QString& strLine, int nValue) {
        lstNames.append(strLine);
        lstValues.append(nValue);
    };
    for (const TextStatusRow& row : TextStatusTable()) {
        if (strModel != QStringView(row.pszModel))
            continue;
        if (SetPending(connection))
            return;
        const QString strLabel = TableText(row.pszLabel);
        const QString strQuery = TableText(row.pszQuery);
        const QString strExtra = TableText(row.pszExtra);
        const bool bAlwaysOn = row.nFlagOffset == -1 && row.nFlagWidth == -1;
        if (strQuery == QLatin1String("IF")) {
            if (!strIf)
                strIf = connection.QueryTextCommand(QStringLiteral("IF"));
            QString strText = TextAt(*strIf, row.nTextOffset, row.nTextWidth);
            if (row.nInsertPosition >= 0 && row.nInsertPosition <= strText.size())
                strText.insert(row.nInsertPosition, strExtra);
            append(strLabel + strText, bAlwaysOn || FlagAt(*strIf, row.nFlagOffset, row.nFlagWidth) ? 1 : 0);
        } else if (strQuery == QLatin1String("BY")) {
            if (!strBy)
                strBy = connection.QueryTextCommand(QStringLiteral("BY")).leftJustified(2, u'0');
            append(strLabel, FlagAt(*strBy, row.nFlagOffset, row.nFlagWidth) ? 1 : 0);
        } else if (strQuery == QLatin1String("FW")) {
            if (!bFilterDone) {
                bFilterDone = true;
                const QString strMd = connection.QueryTextCommand(QStringLiteral("MD"));
                const bool bSideband = strMd.startsWith(u'1') || strMd.startsWith(u'2');
                bFilterRead = strModel != QLatin1String("TS-990") && (strModel == QLatin1String("TS-480") || !bSideband);
                if (bFilterRead)
                    strFw = connection.QueryTextCommand(QStringLiteral("FW")).leftJustified(4, u'0');
            }
            if (!bFilterRead) {
                append(strLabel, 0);
                continue;
            }
            QString strText;
            const QString strMode = connection.GetCurrentMode();
            const bool bVoice = Is(strMode, {"LSB", "USB", "AM", "FM"});
            if (bVoice && strModel == QLatin1String("TS-480") && strFw.startsWith(QLatin1String("000")) &&
                strFw.size() == 4 && strFw[3] >= u'0' && strFw[3] <= u'2')
                strText = strFw == QLatin1String("0000") ? QStringLiteral("Normal")
                          : strFw == QLatin1String("0001") ? QStringLiteral("Nar 1")
                                                           : QStringLiteral("Nar 2");
            else if (bVoice && strModel != QLatin1String("TS-480") && strFw == QLatin1String("0000"))
                strText = QStringLiteral("Narrow");
            else if (bVoice && strModel != QLatin1String("TS-480") && strFw == QLatin1String("0001"))
                strText = QStringLiteral("Wide");
            else
                strText = QStringLiteral("%1 Hz").arg(DecimalValue(strFw.left(4)));
            while (strText.startsWith(u'0'))
                strText.remove(0, 1);
            append(strLabel + strText, 1);
        } else if (strQuery == QLatin1String("CN") || strQuery == QLatin1String("CN00") || strQuery == QLatin1String("TN")) {
            const QString strReply = Ask(connection, strQuery, &CConnection::QueryTextCommand);
            const bool bCtcss = strQuery != QLatin1String("TN");
            const QString strTone = GetToneText(strModel, bCtcss, DecimalValue(strReply));
            const QString strText = strTone.isEmpty() ? strReply : strTone + QStringLiteral(" Hz");
            const QString strSwitch = strQuery == QLatin1String("CN") ? QStringLiteral("CT")
                                      : strQuery == QLatin1String("CN00") ? QStringLiteral("CT0")
                                                                          : QStringLiteral("TO");
            append(QStringLiteral("%1 %2").arg(strLabel, strText),
                   connection.QueryTextCommand(strSwitch) == QLatin1String("1") ? 1 : 0);
        } else if (strQuery == QLatin1String("FD") && Is(strModel, {"TS-2000", "TS-990"})) {
            const uint32_t nBits = connection.QueryTextCommand(strQuery).toUInt(nullptr, 16);
            QString strText;
            for (int nBit = 31; nBit >= 2; --nBit)
                strText += (nBits >> nBit) & 1 ? u'|' : u'.';
            append(QStringLiteral("%1 %2").arg(strLabel, strText), 1);
        } else {
            const QString strReply = Ask(connection, strQuery, &CConnection::QueryTextCommand);
            QString strText = strReply.mid(std::max(row.nTextOffset, 0), std::max(row.nTextWidth, 0));
            int nValue = 0;
            bool bValueSet = false;
            if (strModel == QLatin1String("PowerSDR") && strQuery.startsWith(QLatin1String("ZZVN"))) {
                while (strText.startsWith(u'0'))
                    strText.remove(0, 1);
                while (strText.endsWith(u' '))
                    strText.chop(1);
            }
            if (Is(strModel, {"FTDX-9000", "FTDX-5000"})) {
                bValueSet = true;
                const int n = DecimalValue(strReply);
                if (strQuery == QLatin1String("FR") && strExtra.size() >= 2) {
                    const int nWidth = strExtra[0].digitValue();
                    const int nCount = strExtra[1].digitValue();
                    if (nWidth > 0 && n >= 0 && n < nCount) {
                        strText = strExtra.mid(2 + n * nWidth, nWidth);
                        while (strText.endsWith(u' '))
                            strText.chop(1);
                        nValue = 1;
                    }
                } else if (strQuery == QLatin1String("FT")) {
                    nValue = strReply == strExtra ? 1 : 0;
                } else if (Is(strQuery, {"AN0", "AN1", "AN2"})) {
                    const QStringList lstItems = strExtra.split(u'*');
                    if (n >= 0 && n < lstItems.size()) {
                        strText = lstItems[n];
                        nValue = 1;
                    }
                }
            } else if (Is(strModel, {"FT-450", "FT-950", "FTDX-3000", "FT-991", "FT-991A", "FT-891", "FTDX-1200",
                                     "FT-2000", "FTDX-101D-MP", "FTDX-10"}) &&
                       Is(strQuery, {"MS", "RS", "RF0"})) {
                const QStringList lstItems = strExtra.split(u',');
                const int n = DecimalValue(strReply);
                strText = n >= 0 && n < lstItems.size() ? lstItems[n] : QString();
                nValue = 1;
                bValueSet = true;
            }
            if (!bValueSet) {
                if (strModel == QLatin1String("PowerSDR"))
                    nValue = strText.isEmpty() ? 0 : 1;
                else
                    nValue = bAlwaysOn || FlagAt(strReply, row.nFlagOffset, row.nFlagWidth) ? 1 : 0;
            }
            append(QStringLiteral("%1 %2").arg(strLabel, strText), nValue);
        }
    }
}

void ReadYaesuBinaryLines(const QString& strModel, CConnection& connection, QStringList& lstNames,
                          QList<int>& lstValues)
{
    for (const YaesuBinaryStatusRow& row : YaesuBinaryStatusTable()) {
        if (strModel != QStringView(row.pszModel))
            continue;
        if (SetPending(connection))
            return;
        const QString strLabel = TableText(row.pszLabel);
        const QString strSource = TableText(row.pszSource);
        if (strModel == QLatin1String("FT-1000MP MkV") && (strSource == QLatin1String("FA") || strSource == QLatin1String("FB"))) {
            lstNames.append(QStringLiteral("%1: %2").arg(strLabel, connection.GetFT1000FilterText(strSource == QLatin1String("FB"))));
            lstValues.append(1);
            continue;
        }
        lstNames.append(strLabel);
        const QString strModes = TableText(row.pszModes);
        const QString strMode = connection.GetCurrentMode();
        if (!strModes.isEmpty() && !strModes.split(u' ', Qt::SkipEmptyParts).contains(strMode)) {
            lstValues.append(0);
            continue;
        }
        const uint8_t nMask = static_cast<uint8_t>(row.nMaskValue & 0xFF);
        const uint8_t nExpected = static_cast<uint8_t>((row.nMaskValue >> 8) & 0xFF);
        int nValue = 0;
        if (strSource == QLatin1String("RX") || strSource == QLatin1String("TX")) {
            const uint8_t nStatus = connection.ReadYaesuStatusByte(strSource == QLatin1String("TX"));
            nValue = nStatus != 0xFF && (nStatus & nMask) == nExpected ? 1 : 0;
        } else if (strSource == QLatin1String("SF")) {
            nValue = connection.TestYaesuStatusBit(strModel, row.nByteIndex, nMask, nExpected) ? 1 : 0;
        }
        lstValues.append(nValue);
    }
}

void ReadTenTecLines(const QString& strModel, CConnection& connection, QStringList& lstNames, QList<int>& lstValues)
{
    for (const TenTecStatusRow& row : TenTecStatusTable()) {
        if (strModel != QStringView(row.pszModel))
            continue;
        if (SetPending(connection))
            return;
        const QString strQuery = TableText(row.pszQuery);
        QString strReply = Ask(connection, strQuery, &CConnection::QueryTenTecCommand);
        if (strQuery == QLatin1String("?T")) {
            strReply.truncate(12);
            for (qsizetype nPos = 2; nPos < strReply.size(); nPos += 3)
                strReply.insert(nPos, u'-');
            strReply.prepend(QStringLiteral("MAC "));
        }
        lstNames.append(TableText(row.pszLabel) + strReply);
        lstValues.append(1);
    }
}

void ReadPcrLines(const QString& strModel, CConnection& connection, QStringList& lstNames, QList<int>& lstValues)
{
    for (const Pcr1000StatusRow& row : Pcr1000StatusTable()) {
        if (strModel != QStringView(row.pszModel))
            continue;
        if (SetPending(connection))
            return;
        const QString strReply = connection.m_nFamily == FamilyPcr1000 ? connection.GetPcrValue(TableText(row.pszQuery)) : QString();
        const QString strCodes = TableText(row.pszReplyCodes);
        QString strText = strReply;
        int nValue = 1;
        if (!strCodes.isEmpty()) {
            const QStringList lstCodes = strCodes.split(u',');
            const QStringList lstLabels = TableText(row.pszCodeLabels).split(u',');
            const QString strDigits = TableText(row.pszOnDigits);
            const qsizetype nIndex = lstCodes.indexOf(strReply);
            if (nIndex >= 0) {
                strText = lstLabels.value(nIndex);
                if (!strDigits.isEmpty())
                    nValue = nIndex < strDigits.size() && strDigits[nIndex] == u'1' ? 1 : 0;
            }
        }
        lstNames.append(TableText(row.pszLabel) + strText);
        lstValues.append(nValue);
    }
}

}  // namespace

void ReadRadioStatusLines(const QString& strModel, CConnection* pConnection, QStringList& lstNames,
                          QList<int>& lstValues)
{
    if (!pConnection)
        return;
    CConnection& connection = *pConnection;
    switch (GetRadioFamily(strModel)) {
    case FamilyIcom:
    case FamilyPerseus:
        if (const StatusTextGroup* pGroup = FindCIVStatusTexts(strModel)) {
            for (const auto& pItem : pGroup->Items()) {
                if (SetPending(connection))
                    return;
                QString strText;
                int nFlag = 0;
                pItem->Evaluate(connection, strText, nFlag);
                lstNames.append(strText);
                lstValues.append(nFlag ? 1 : 0);
            }
        }
        break;
    case FamilyElecraft:
        ReadElecraftLines(strModel, connection, false, lstNames, lstValues);
        break;
    case FamilySienna:
        ReadElecraftLines(strModel, connection, true, lstNames, lstValues);
        break;
    case FamilyKenwood:
    case FamilyPowerSdr:
    case FamilyYaesuText:
    case FamilySdrRadio:
        ReadTextLines(strModel, connection, lstNames, lstValues);
        break;
    case FamilyYaesu:
        ReadYaesuBinaryLines(strModel, connection, lstNames, lstValues);
        break;
    case FamilyTenTec:
        ReadTenTecLines(strModel, connection, lstNames, lstValues);
        break;
    case FamilyPcr1000:
        ReadPcrLines(strModel, connection, lstNames, lstValues);
        break;
    default:
        break;
    }
}

void LoadYaesuStatusOpcodes(const QString& strModel, CConnection* pConnection)
{
    if (!pConnection || pConnection->m_nFamily != FamilyYaesu)
        return;
    struct OpcodeRow {
        const char* pszModel;
        uint8_t anBytes[5];
    };
    static const OpcodeRow kRows[] = {
        {"FT-817", {0x03, 0x00, 0x00, 0xE7, 0xF7}},   {"FT-767GX", {0x01, 0x00, 0x00, 0x00, 0x00}},
        {"FT-847", {0x03, 0x13, 0x23, 0xE7, 0xF7}},   {"FT-857", {0x03, 0x00, 0x00, 0xE7, 0xF7}},
        {"FT-897", {0x03, 0x00, 0x00, 0xE7, 0xF7}},
    };
    for (const OpcodeRow& row : kRows) {
        if (strModel != QLatin1String(row.pszModel))
            continue;
        CConnection& connection = *pConnection;
        CConnection::CExchangeLock lock(connection);
        connection.m_nYaesuReadOp = row.anBytes[0];
        connection.m_nYaesuSatRxReadOp = row.anBytes[1];
        connection.m_nYaesuSatTxReadOp = row.anBytes[2];
        connection.m_nYaesuRxStatusOp = row.anBytes[3];
        connection.m_nYaesuTxStatusOp = row.anBytes[4];
        connection.m_bYaesuRxStatusFresh = connection.m_bYaesuTxStatusFresh = false;
        connection.m_bYaesuMainFresh = connection.m_bYaesuSatRxFresh = connection.m_bYaesuSatTxFresh = false;
        return;
    }
}
