// VFO buttons (A, B, swap, copy, main and sub receiver, transmit VFO) and the Icom memory
// buttons: pressing them and reading which are lit.
#include "rig/requests/ButtonRequestsCommon.h"
#include "rig/requests/RequestRoutines.h"

#include "rig/cat/Connection.h"
#include "rig/cat/ConnectionLock.h"
#include "rig/cat/ICOMVFOInfo.h"
#include "rig/requests/ButtonTables.h"
#include "rig/requests/CatReplyText.h"
#include "rig/requests/RadioTableRows.h"
#include "rig/requests/TableText.h"

#include <QThread>

using namespace buttonreq;

namespace {

const CICOMVFOInfo* FindIcomVfoOperation(const QString& strModel, const QString& strButton)
{
    const VfoInfoGroup* pGroup = FindICOMVFOInfo(strModel);
    if (!pGroup)
        return nullptr;
    for (const auto& pItem : pGroup->Items()) {
        if (pItem->Name() == strButton)
            return pItem.get();
    }
    return nullptr;
}

// Exchanges the two VFO frequencies when both are known and differ (modes stay).
void SwapVfos(CConnection& connection)
{
    CConnection::CExchangeLock lock(connection);
    uint32_t nA = 0, nB = 0;
    QString strA, strB;
    connection.ReadFrequencyText(0, nA, strA);
    connection.ReadFrequencyText(1, nB, strB);
    if (nA == 0 || nB == 0 || nA == nB)
        return;
    connection.SetFrequency(0, nB);
    connection.SetFrequency(1, nA);
}

// Copies one VFO's frequency to the other, then the current mode onto VFO B and VFO A
// selected again.
void CopyTextVfo(CConnection& connection, int nFrom)
{
    CConnection::CExchangeLock lock(connection);
    uint32_t nHz = 0;
    const bool bRead = connection.ReadFrequency(nFrom, nHz);
    if (bRead && nHz != 0)
        connection.SetFrequency(nFrom == 0 ? 1 : 0, nHz);
    const uint8_t nMode = connection.ReadMode();
    connection.SelectVfo(1, 0);
    connection.SetMode(nMode);
    connection.SelectVfo(0, 0);
}

void CopyTenTecVfo(CConnection& connection, int nFrom)
{
    CConnection::CExchangeLock lock(connection);
    uint32_t nHz = 0;
    if (connection.ReadFrequency(nFrom, nHz) && nHz != 0)
        connection.SetFrequency(nFrom == 0 ? 1 : 0, nHz);
}

// Replaces each '*' of the command from position 1 on by the radio's own letter: the state
// query followed by its reply lines up with the command. False when the reply does not fit
// (the command would go out with place holders).
bool FillFromQuery(CConnection& connection, const QString& strQuery, QString& strCommand)
{
    const QString strKnown = strQuery + connection.QueryTenTecCommand(strQuery);
    if (strKnown.size() != strCommand.size() || strKnown.size() <= 1)
        return false;
    for (qsizetype i = 1; i < strCommand.size(); ++i) {
        if (strCommand[i] == '*')
            strCommand[i] = strKnown[i];
    }
    return true;
}

void Wait()
{
    QThread::msleep(100);
}

bool ToggleYaesuVfo(CConnection& connection)
{
    return connection.SendYaesuCommandAndRefresh(0x81, 0, 0, 0, 0);
}

void PressYaesuToken(CConnection& connection, const QString& strToken)
{
    CConnection::CExchangeLock lock(connection);
    if (strToken == "YS_AB") {
        uint32_t f1 = 0, f2 = 0;
        connection.ReadYaesuFrequency(0, f1);
        Wait();
        ToggleYaesuVfo(connection);
        Wait();
        connection.ReadYaesuFrequency(0, f2);
        ToggleYaesuVfo(connection);
        Wait();
        if (f1 != 0 && f2 != 0 && f1 != f2) {
            connection.SetYaesuFrequency(0, f2);
            Wait();
            ToggleYaesuVfo(connection);
            Wait();
            connection.SetYaesuFrequency(0, f1);
            ToggleYaesuVfo(connection);
        }
    } else if (strToken == "YS_A_EQ_B" || strToken == "YS_B_EQ_A") {
        // Writes what was read into the VFO now selected, then goes back to the first one.
        const auto CopyToOtherVfo = [&](uint32_t f, uint8_t m) {
            if (f == 0 || m == CConnection::kYaesuModeUnknown)
                return;
            connection.SetYaesuFrequency(0, f);
            Wait();
            connection.SetYaesuMode(m);
            Wait();
            ToggleYaesuVfo(connection);
        };
        if (strToken == "YS_A_EQ_B") {
            uint32_t f = 0;
            connection.ReadYaesuFrequency(0, f);
            Wait();
            const uint8_t m = connection.ReadYaesuMode(0);
            ToggleYaesuVfo(connection);
            Wait();
            CopyToOtherVfo(f, m);
        } else {
            ToggleYaesuVfo(connection);
            Wait();
            const uint8_t m = connection.ReadYaesuMode(0);
            Wait();
            uint32_t f = 0;
            connection.ReadYaesuFrequency(0, f);
            Wait();
            ToggleYaesuVfo(connection);
            Wait();
            CopyToOtherVfo(f, m);
        }
    }
}

bool SendsYaesuVfoCommand(const QString& strModel)
{
    static const char* const apsz[] = {"FT-600", "FT-900", "FT-920", "FT-990", "FT-100", "FT-1000MP MkV", "FT-767GX",
                                       "FT-1000D"};
    for (const char* psz : apsz) {
        if (strModel == QLatin1String(psz))
            return true;
    }
    return false;
}

}  // namespace

bool PressIcomMemoryButton(const QString& strModel, const QString& strButton, CConnection* pConnection)
{
    if (!pConnection)
        return false;
    CConnection& connection = *pConnection;
    const IcomMemoryButtonRow* pRow = FindRow(IcomMemoryButtonTable(), strModel, strButton);
    if (!pRow)
        return false;
    connection.SelectMemory(static_cast<uint8_t>(pRow->nCommand), static_cast<uint8_t>(pRow->nSubCommand));
    return true;
}

bool PressVfoButton(const QString& strModel, const QString& strButton, CConnection* pConnection)
{
    if (!pConnection)
        return false;
    CConnection& connection = *pConnection;
    if (const CICOMVFOInfo* pOperation = FindIcomVfoOperation(strModel, strButton)) {
        connection.SelectVfo(pOperation->m_nCmd, pOperation->m_nSubCmd);
        return true;
    }
    if (const TextVfoRow* pRow = FindRow(AlincoVfoTable(), strModel, strButton)) {
        const QString strPress = TableText(pRow->pszPress);
        return !strPress.isEmpty() && connection.SendAlincoCommand(strPress + "\r\n");
    }
    if (const TextVfoRow* pRow = FindRow(ElecraftVfoTable(), strModel, strButton)) {
        const QString strPress = TableText(pRow->pszPress);
        if (strPress == "ELECRAFT_A_B")
            SwapVfos(connection);
        else if (!strPress.isEmpty())
            connection.SendElecraftCommand(strPress);
        return true;
    }
    if (const TextVfoRow* pRow = FindRow(TextVfoTable(), strModel, strButton)) {
        const QString strPress = TableText(pRow->pszPress);
        if (strPress == "KW_A_B")
            SwapVfos(connection);
        else if (strPress == "KW_B_EQ_A")
            CopyTextVfo(connection, 0);
        else if (strPress == "KW_A_EQ_B")
            CopyTextVfo(connection, 1);
        else if (!strPress.isEmpty())
            connection.SendTextCommand(strPress);
        return true;
    }
    if (const TextVfoRow* pRow = FindRow(TenTecVfoTable(), strModel, strButton)) {
        const QString strPress = TableText(pRow->pszPress);
        if (strPress == "TT_AB") {
            SwapVfos(connection);
        } else if (strPress == "TT_A_EQ_B") {
            CopyTenTecVfo(connection, 1);
        } else if (strPress == "TT_B_EQ_A") {
            CopyTenTecVfo(connection, 0);
        } else if (strPress.lastIndexOf('*') >= 1) {
            CConnection::CExchangeLock lock(connection);
            QString strCommand = strPress;
            // Only the button's own letter is new; the others come from the radio. A reply
            // that does not line up leaves place holders, which the radio would refuse or
            // misread: nothing is sent then.
            if (FillFromQuery(connection, TableText(pRow->pszQuery), strCommand))
                connection.SendTenTecCommand(strCommand);
        } else if (!strPress.isEmpty()) {
            connection.SendTenTecCommand(strPress);
        }
        return true;
    }
    if (const YaesuBinaryVfoRow* pRow = FindRow(YaesuBinaryVfoTable(), strModel, strButton)) {
        const QString strPress = TableText(pRow->pszPress);
        PressYaesuToken(connection, strPress);
        if (SendsYaesuVfoCommand(strModel) && !strPress.isEmpty() && !strPress.startsWith("YS_"))
            SendYaesuText(connection, strPress);
        return true;
    }
    return false;
}

int ReadVfoButtonState(const QString& strModel, const QString& strButton, CConnection* pConnection)
{
    if (!pConnection)
        return 0;
    CConnection& connection = *pConnection;
    if (FindICOMVFOInfo(strModel))
        return 0;
    if (const TextVfoRow* pRow = FindRow(AlincoVfoTable(), strModel, strButton)) {
        const QString strQuery = TableText(pRow->pszQuery);
        if (strQuery.isEmpty())
            return 0;
        const QString strReply = connection.QueryAlincoText(strQuery + "\r\n").trimmed();
        return strReply.isEmpty() ? -1 : (strReply == TableText(pRow->pszExpected) ? 1 : 0);
    }
    if (const TextVfoRow* pRow = FindRow(ElecraftVfoTable(), strModel, strButton)) {
        const QString strQuery = TableText(pRow->pszQuery);
        if (strQuery.isEmpty())
            return 0;
        const QString strReply = connection.QueryElecraftCommand(strQuery);
        return strReply.isEmpty() ? -1 : (strReply == TableText(pRow->pszExpected) ? 1 : 0);
    }
    if (const TextVfoRow* pRow = FindRow(TextVfoTable(), strModel, strButton)) {
        const QString strQuery = TableText(pRow->pszQuery);
        if (strQuery.isEmpty())
            return 0;
        if (strQuery.startsWith("IF")) {
            const QString strPayload = connection.QueryTextCommand("IF");
            if (strPayload.isEmpty())
                return -1;
            const int nStart = strQuery.mid(3, 2).toInt();
            const int nCount = strQuery.mid(6, 2).toInt();
            if (strPayload.size() < nStart)
                return 0;
            return strPayload.mid(nStart, nCount) == TableText(pRow->pszExpected) ? 1 : 0;
        }
        const QString strReply = connection.QueryTextCommand(strQuery);
        return strReply.isEmpty() ? -1 : (strReply == TableText(pRow->pszExpected) ? 1 : 0);
    }
    if (const TextVfoRow* pRow = FindRow(TenTecVfoTable(), strModel, strButton)) {
        const QString strQuery = TableText(pRow->pszQuery);
        if (strQuery.isEmpty())
            return 0;
        QString strReply = connection.QueryTenTecCommand(strQuery);
        if (strReply.isEmpty())
            return -1;
        const QString strExpected = TableText(pRow->pszExpected);
        if (strReply.size() == strExpected.size()) {
            for (qsizetype i = 0; i < strExpected.size(); ++i) {
                if (strExpected[i] == '*')
                    strReply[i] = '*';
            }
        }
        return strReply == strExpected ? 1 : 0;
    }
    if (const YaesuBinaryVfoRow* pRow = FindRow(YaesuBinaryVfoTable(), strModel, strButton)) {
        if (pRow->nStateIndex == -1)
            return 0;
        return connection.TestYaesuStatusBit(strModel, pRow->nStateIndex, static_cast<uint8_t>(pRow->nMaskValue & 0xFF),
                                             static_cast<uint8_t>((pRow->nMaskValue >> 8) & 0xFF))
                   ? 1
                   : 0;
    }
    return 0;
}

bool ReadVfoButtonStates(const QString& strModel, const QString& strButton, CConnection* pConnection,
                         QStringList& lstNames, QList<int>& lstStates)
{
    lstNames.clear();
    lstStates.clear();
    if (!pConnection)
        return true;
    CConnection& connection = *pConnection;
    QStringList lstAll;
    GetVfoButtonNames(strModel, lstAll);
    if (!strButton.isEmpty()) {
        if (!lstAll.contains(strButton))
            return true;
        lstNames = QStringList{strButton};
    } else {
        lstNames = lstAll;
    }
    lstStates = QList<int>(lstNames.size(), 0);
    for (qsizetype i = 0; i < lstNames.size(); ++i) {
        if (TakeSetPending(connection)) {
            lstNames.resize(i);
            lstStates.resize(i);
            return true;
        }
        lstStates[i] = ReadVfoButtonState(strModel, lstNames[i], pConnection);
    }
    StoreKnownStates(connection, lstNames, lstStates);
    return true;
}
