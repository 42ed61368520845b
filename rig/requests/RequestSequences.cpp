// The two requests that carry whole sequences: a macro's steps (1019) and a list of raw
// commands in the radio's own framing (1020).

#include "rig/cat/Connection.h"
#include "rig/cat/ConnectionLock.h"
#include "rig/requests/DropdownTables.h"
#include "rig/requests/RequestDispatcher.h"
#include "rig/requests/RequestRoutines.h"
#include "rig/requests/SliderTables.h"

#include <QThread>

namespace {

void Sleep(int nMs)
{
    if (nMs > 0)
        QThread::msleep(static_cast<unsigned long>(nMs));
}

// One "-"-separated byte field: its first two characters, padded on the left with "0";
// false when a character is not a hexadecimal digit.
bool ParseHexField(const QString& strField, uint8_t& nByte)
{
    QString strDigits = strField.left(2);
    while (strDigits.size() < 2)
        strDigits.prepend(u'0');
    bool bOk = false;
    const uint nValue = strDigits.toUInt(&bOk, 16);
    if (!bOk || !strDigits[0].isLetterOrNumber() || !strDigits[1].isLetterOrNumber())
        return false;
    nByte = static_cast<uint8_t>(nValue);
    return true;
}

void RunMacroStep(const CRefreshData& request, CConnection& connection, int nKind, const QString& strName,
                  const QString& strValue)
{
    const QString& strModel = request.m_strModel;
    switch (nKind) {
    case 0: {
        QString strDigits = strValue;
        strDigits.remove(u'.');
        connection.SetFrequency(strName.toInt(), strDigits.toUInt());
        break;
    }
    case 2:
        if (PressIcomMemoryButton(strModel, strName, &connection))
            break;
        if (PressVfoButton(strModel, strName, &connection))
            break;
        PressButton(strModel, strName, strValue.compare(QLatin1String("on"), Qt::CaseInsensitive) == 0 ? 1 : 0,
                    &connection);
        break;
    case 3: {
        const qsizetype nSplit = strValue.indexOf(QLatin1String(" : "));
        if (nSplit < 0)
            break;
        const QString strDropdown = strValue.left(nSplit);
        const QString strOption = strValue.mid(nSplit + 3);
        QStringList lstOptions;
        GetDropdownOptions(strModel, strDropdown, lstOptions);
        for (qsizetype i = 0; i < lstOptions.size(); ++i) {
            if (lstOptions[i].compare(strOption, Qt::CaseInsensitive) == 0) {
                SetDropdownOption(strModel, strDropdown, static_cast<int>(i), &connection);
                break;
            }
        }
        break;
    }
    case 4: {
        const int nRow = FindSliderDefinition(strModel, strName);
        if (nRow < 0)
            break;
        const int nWanted = strValue.toInt();
        if (ReadSliderValue(strModel, nRow, &connection) != nWanted)
            SetSliderValue(nWanted, strModel, nRow, &connection);
        break;
    }
    case 5:
        Sleep(strValue.toInt());
        break;
    default:
        break;
    }
}

// Sends one raw command in the radio's framing; false ends the request (a bad byte field).
bool SendRawCommand(CConnection& connection, const QString& strCommand)
{
    switch (connection.m_nFamily) {
    case FamilyIcom: {
        const QStringList lstFields = strCommand.split(u'-');
        if (lstFields.size() > 98)
            return false;  // more than a frame holds: refused whole
        QByteArray abyFrame;
        abyFrame.append(static_cast<char>(connection.m_nCivAddress));
        abyFrame.append(static_cast<char>(connection.m_nCivController));
        for (const QString& strField : lstFields) {
            uint8_t nByte = 0;
            if (!ParseHexField(strField, nByte))
                return false;
            abyFrame.append(static_cast<char>(nByte));
        }
        CConnection::CExchangeLock lock(connection);
        connection.SendCivCommand(abyFrame, QStringLiteral("Command Tester send buffer"));
        return true;
    }
    case FamilyElecraft:
    case FamilyKenwood:
    case FamilySienna: {
        QByteArray abyText = strCommand.toLatin1();
        if (!abyText.endsWith(';'))
            abyText.append(';');
        if (abyText.size() > 511)
            return true;  // too long for the exchange buffer: not sent
        CConnection::CExchangeLock lock(connection);
        connection.WritePort(abyText);
        char achReply[512];
        int nCount = 0;
        connection.ReadPortUntil(achReply, sizeof(achReply), nCount, ';');
        return true;
    }
    case FamilyYaesu: {
        const QStringList lstFields = strCommand.split(u'-');
        uint8_t anBytes[5] = {};
        for (int i = 0; i < 5 && i < lstFields.size(); ++i)
            if (!ParseHexField(lstFields[i], anBytes[i]))
                return false;
        CConnection::CExchangeLock lock(connection);
        // Table notation: opcode first; the connection puts it last on the wire.
        connection.SendYaesuCommand(anBytes[1], anBytes[2], anBytes[3], anBytes[4], anBytes[0]);
        char ch = 0;
        for (int n = 0; n < 255; ++n) {
            int nRead = 0;
            if (!connection.ReadExact(&ch, 1, nRead) || nRead == 0)
                break;
        }
        return true;
    }
    case FamilyTenTec: {
        CConnection::CExchangeLock lock(connection);
        connection.SendTenTecCommand(strCommand);
        return true;
    }
    default:
        return true;
    }
}

}  // namespace

void RunMacroRequest(const CRefreshData& request)
{
    if (!request.m_pConnection)
        return;
    const QStringList lstLines = request.m_strArgument.split(u'\n');
    for (const QString& strLine : lstLines) {
        const QStringList lstFields = strLine.split(u'@');
        if (lstFields.size() < 4)
            continue;
        bool bKind = false;
        const int nKind = lstFields[1].trimmed().toInt(&bKind);
        RunMacroStep(request, *request.m_pConnection, bKind ? nKind : -1, lstFields[2], lstFields[3]);
        Sleep(50);
    }
}

void RunRawCommandsRequest(const CRefreshData& request)
{
    if (!request.m_pConnection)
        return;
    for (QString strCommand : request.m_strArgument.split(u',')) {
        while (!strCommand.isEmpty() && strCommand.back().isSpace())
            strCommand.chop(1);
        if (strCommand.startsWith(u'#'))
            continue;
        if (strCommand.startsWith(u'@')) {
            Sleep(strCommand.mid(2).toInt());
            continue;
        }
        if (!SendRawCommand(*request.m_pConnection, strCommand))
            return;
    }
}
