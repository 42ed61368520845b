// On/off buttons of every family: reading which of a model's buttons are on, and pressing
// one (sending the model's command for its new state). Table-driven: each family's button
// table (RadioTableRows.h) and the text on/off buttons (KenwoodOnOffButton.h) say how.
//
// A state is 1 (on), 0 (off) or -1 when the radio gave no usable answer (no reply, a
// refusal, a reply of another command): a silent radio never reads as "off".
#include "rig/requests/ButtonRequestsCommon.h"
#include "rig/requests/RequestRoutines.h"

#include "protocol/RemoteFrame.h"
#include "protocol/YaesuFrame.h"
#include "rig/cat/Connection.h"
#include "rig/cat/ConnectionLock.h"
#include "rig/cat/KenwoodOnOffButton.h"
#include "rig/requests/ButtonTables.h"
#include "rig/requests/CatReplyText.h"
#include "rig/requests/RadioTableRows.h"
#include "rig/requests/TableText.h"

#include <QDateTime>
#include <QHash>
#include <QThread>

using namespace buttonreq;

namespace {

// ---- reading --------------------------------------------------------------------------------

// The Yaesu binary transmit status byte: read from the radio once, then held by the
// connection until the dispatcher clears it. nullopt when the read failed (not held then).
std::optional<uint8_t> YaesuTransmitStatus(CConnection& connection)
{
    CConnection::CExchangeLock lock(connection);
    if (!connection.m_bYaesuTxStatusFresh) {
        uint8_t nByte = 0;
        int nRead = 0;
        const bool bOk = connection.ExchangeYaesu(yaesu::BuildCommand(0, 0, 0, 0, connection.m_nYaesuTxStatusOp),
                                                  &nByte, 1, "Read TX status", &nRead);
        if (!bOk || nRead != 1)
            return std::nullopt;
        connection.m_nYaesuTxStatus = nByte;
        connection.m_bYaesuTxStatusFresh = true;
    }
    return connection.m_nYaesuTxStatus;
}

// The VFO A data block of the model's last status read, or empty.
QByteArray YaesuVfoABlock(const CConnection& connection, const QString& strModel)
{
    const auto Block = [](const uint8_t* p, int n) { return QByteArray(reinterpret_cast<const char*>(p), n); };
    switch (YaesuDialectOf(strModel)) {
    case YaesuFt900:
        return Block(connection.m_ft900Update, 9);
    case YaesuFt920:
        return Block(connection.m_ft920Update, 14);
    case YaesuFt990:
        return Block(connection.m_ft990Update, 16);
    case YaesuFt100:
        return Block(connection.m_ft100Update, 16);
    case YaesuFt1000MkV:
    case YaesuFt1000D:
        return Block(connection.m_ft1000Update, 16);
    default:
        return {};
    }
}

// A hexadecimal byte of a table item; an item "ii-mm" gives its part after the "-".
uint8_t HexItem(const QString& strItem)
{
    const qsizetype nDash = strItem.lastIndexOf('-');
    return static_cast<uint8_t>(catreply::Hex(nDash >= 0 ? strItem.mid(nDash + 1) : strItem).value_or(0) & 0xFF);
}

// Step A: the Yaesu binary table. Returns true when a row names the button.
bool ReadYaesuBinaryState(const QString& strModel, const QString& strButton, CConnection& connection, int& nState)
{
    bool bFound = false;
    for (const YaesuBinaryButtonRow& row : YaesuBinaryButtonTable()) {
        if (TableText(row.pszModel) != strModel)
            continue;
        const QStringList lstNames = TableText(row.pszNames).split(',');
        qsizetype i = -1;
        for (qsizetype n = 0; n < lstNames.size(); ++n) {
            if (lstNames[n].compare(strButton, Qt::CaseInsensitive) == 0) {
                i = n;
                break;
            }
        }
        if (i < 0)
            continue;
        bFound = true;
        if (strModel == "FT-847" && strButton.compare("SAT", Qt::CaseInsensitive) == 0) {
            nState = connection.m_nFT847Satellite == 1 ? 1 : 0;
            continue;
        }
        if (strModel == "FT-920" || strModel == "FT-767GX")
            continue;
        const QString strSource = TableText(row.pszSources).split(',').value(i);
        const QString strIndexMask = TableText(row.pszIndexMasks).split(',').value(i);
        const uint8_t nExpected = static_cast<uint8_t>(catreply::Hex(TableText(row.pszExpected).split(',').value(i)).value_or(0));
        if (strSource == "TX") {
            const std::optional<uint8_t> nByte = YaesuTransmitStatus(connection);
            if (!nByte)
                nState = -1;
            else
                nState = *nByte != 0xFF && (*nByte & HexItem(strIndexMask)) == nExpected ? 1 : 0;
        } else if (strSource == "SF") {
            const int nIndex = catreply::Decimal(strIndexMask.left(2));
            const uint8_t nMask = static_cast<uint8_t>(catreply::Hex(strIndexMask.right(2)).value_or(0));
            nState = connection.TestYaesuStatusBit(strModel, nIndex, nMask, nExpected) ? 1 : 0;
        } else if (strSource == "VFOA") {
            const qsizetype nDash = strIndexMask.indexOf('-');
            if (nDash < 0) {
                nState = 0;
                continue;
            }
            const int nIndex = catreply::Decimal(strIndexMask.left(nDash));
            const uint8_t nMask = HexItem(strIndexMask);
            const QByteArray abyBlock = YaesuVfoABlock(connection, strModel);
            nState = nIndex >= 0 && nIndex < abyBlock.size() &&
                             (static_cast<uint8_t>(abyBlock.at(nIndex)) & nMask) == nExpected
                         ? 1
                         : 0;
        } else {
            nState = 0;
        }
    }
    return bFound;
}

// Plain equality or the value-start-count form.
int CompareReply(const QString& strReply, const QString& strExpected)
{
    if (strReply.isEmpty())
        return -1;
    if (strExpected.contains('-'))
        return catreply::MatchesValueStartCount(strReply, strExpected) ? 1 : 0;
    return strReply == strExpected ? 1 : 0;
}

QString StripSpacesAndZeros(const QString& str)
{
    qsizetype i = 0;
    while (i < str.size() && (str[i] == ' ' || str[i] == '0'))
        ++i;
    return str.mid(i);
}

bool IsOmni7(const QString& strModel)
{
    return strModel == "TT-OMNI VII (Remote)" || strModel == "TT-OMNI VII (Radio)";
}

// One binary byte of a Ten-Tec reply; nullopt when the radio did not answer.
std::optional<uint32_t> TenTecHexValue(CConnection& connection, const QString& strQuery)
{
    const QString strReply = connection.QueryTenTecBinary(strQuery, 1);
    if (strReply.isEmpty())
        return std::nullopt;
    return catreply::Hex(strReply);
}

// The NRD-535 answers no query per setting: its settings come in its status line
// ("I1": "I", attenuator, bandwidth, mode, 8 frequency digits, AGC), read fresh for each
// state. Other queries go to the radio as they are. Empty when the radio did not answer.
QString NrdStateReply(CConnection& connection, const QString& strQuery)
{
    static const QHash<QString, int> s_mapStatusPositions = {{"ATT", 1}, {"BW", 2}, {"MODE", 3}, {"AGC", 12}};
    const auto it = s_mapStatusPositions.constFind(strQuery.toUpper());
    if (it == s_mapStatusPositions.constEnd())
        return connection.QueryNrdCommand(strQuery);
    const QString strStatus = connection.QueryNrdCommand("I1");
    if (strStatus.size() != 13 || !strStatus.startsWith('I'))
        return {};
    return strStatus.mid(it.value(), 1);
}

// Step H: the Ten-Tec table.
int ReadTenTecState(const QString& strModel, const QString& strButton, const TextButtonRow& row, CConnection& connection)
{
    const QString strQuery = TableText(row.pszQuery);
    const QString strExpected = TableText(row.pszExpected);
    if (strQuery.isEmpty())
        return 0;
    QString strReply;
    const bool bOmni7 = IsOmni7(strModel);
    const bool bJupiterGroup = strModel == "TT-Jupiter" || strModel == "TT-OMNI VII (Radio)" || strModel == "TT-RX-350";
    if (bOmni7 && strQuery == "?TX") {
        char abyStatus[256] = {};
        if (!connection.ReadTenTecRawSMeter(abyStatus))
            return -1;
        strReply = abyStatus[0] == 'S' && abyStatus[3] == '\r' ? "1" : "";
    } else if (bOmni7 && (strQuery.startsWith("?C1") || strQuery.startsWith("?C2")) && !strQuery.startsWith("?C2N") &&
               !strQuery.startsWith("?C2O")) {
        const std::optional<uint32_t> n = TenTecHexValue(connection, strQuery);
        if (!n)
            return -1;
        strReply = *n <= 3 ? QString::number(*n) : QString();
    } else if (bOmni7 && (strQuery.startsWith("?C2N") || strQuery.startsWith("?C2O"))) {
        strReply = connection.QueryTenTecCommand(strQuery);
        if (strReply.isEmpty())
            return -1;
    } else if (bJupiterGroup && strQuery == "?J") {
        const std::optional<uint32_t> n = TenTecHexValue(connection, strQuery);
        if (!n)
            return -1;
        strReply = *n == 0 ? "0" : "1";
    } else if (((bOmni7 || bJupiterGroup) && strQuery == "?G") || (strModel == "TT-OMNI VII (Remote)" && strQuery == "?J")) {
        const std::optional<uint32_t> n = TenTecHexValue(connection, strQuery);
        if (!n)
            return -1;
        const uint32_t v = *n >= '1' && *n <= '3' ? *n - '0' : *n;
        strReply = v >= 1 && v <= 3 ? QString::number(v) : "0";
    } else {
        strReply = connection.QueryTenTecCommand(strQuery);
        if (strReply.isEmpty())
            return -1;
        const bool bOrion = strModel == "TT-Orion" || strModel == "TT-Eagle";
        if ((bOmni7 || bJupiterGroup) && strQuery.startsWith("?K")) {
            if (strButton == "NR")
                strReply = strReply.mid(2, 2);
            else if (strButton == "Notch")
                strReply = strReply.mid(4, 2);
        } else if (bOrion && strQuery.startsWith("?S")) {
            if (strReply.startsWith(strExpected))
                strReply = strExpected;
        } else if (bOrion && strReply.size() == strExpected.size() && !strExpected.isEmpty()) {
            for (qsizetype i = 0; i < strExpected.size(); ++i) {
                if (strExpected[i] == '*')
                    strReply[i] = '*';
            }
        }
    }
    return strReply == strExpected ? 1 : 0;
}

// The Icom level read that decides a button; -1 when it failed.
int IcomValue(CConnection& connection, const QByteArray& abyAddress)
{
    const std::optional<uint32_t> n = catreply::ReadCivLevel(connection, abyAddress);
    return n ? static_cast<int>(*n) : -1;
}

QByteArray Bytes(std::initializer_list<int> lst)
{
    QByteArray aby;
    for (int n : lst)
        aby.append(static_cast<char>(n & 0xFF));
    return aby;
}

// Steps A to K for one button: what every table with a row for the pair says, the later
// table overriding the earlier.
int ReadOneButtonState(const QString& strModel, const QString& strButton, CConnection& connection)
{
    int nState = 0;
    ReadYaesuBinaryState(strModel, strButton, connection, nState);

    for (const TextButtonRow& row : Pcr1000ButtonTable()) {
        if (TableText(row.pszModel) != strModel || TableText(row.pszName) != strButton || TableText(row.pszQuery).isEmpty())
            continue;
        const QString strReply = connection.GetPcrValue(TableText(row.pszQuery));
        nState = strReply.isEmpty() ? -1 : (strReply == TableText(row.pszExpected) ? 1 : 0);
    }
    for (const TextButtonRow& row : Nrd535ButtonTable()) {
        if (TableText(row.pszModel) != strModel || TableText(row.pszName) != strButton || TableText(row.pszQuery).isEmpty())
            continue;
        const QString strReply = NrdStateReply(connection, TableText(row.pszQuery));
        nState = strReply.isEmpty() ? -1 : (strReply == TableText(row.pszExpected) ? 1 : 0);
    }
    if (const TextButtonRow* pRow = FindRow(SiennaButtonTable(), strModel, strButton)) {
        const QString strQuery = TableText(pRow->pszQuery);
        nState = strQuery.isEmpty() ? 0 : CompareReply(connection.QueryElecraftCommand(strQuery), TableText(pRow->pszExpected));
    }
    if (const TextButtonRow* pRow = FindRow(AlincoButtonTable(), strModel, strButton)) {
        const QString strQuery = TableText(pRow->pszQuery);
        if (strQuery.isEmpty()) {
            nState = 0;
        } else {
            const QString strReply = connection.QueryAlincoText(strQuery + "\r\n");
            if (strReply.trimmed().isEmpty())
                nState = -1;
            else
                nState = StripSpacesAndZeros(strReply.trimmed()) == StripSpacesAndZeros(TableText(pRow->pszExpected)) ? 1 : 0;
        }
    }
    if (const TextButtonRow* pRow = FindRow(ElecraftButtonTable(), strModel, strButton)) {
        const QString strQuery = TableText(pRow->pszQuery);
        const QString strExpected = TableText(pRow->pszExpected);
        if (strQuery.isEmpty()) {
            nState = 0;
        } else {
            const QString strReply = connection.QueryElecraftCommand(strQuery);
            if (strReply.isEmpty())
                nState = -1;
            else if (strExpected.contains('-'))
                nState = catreply::MatchesValueStartCount(strReply, strExpected) ? 1 : 0;
            else if (strReply.size() == 1 && strExpected.size() == 2 && strExpected[0].isDigit() &&
                     strExpected[1].isDigit())
                // A radio that answers one digit where the table has two: the units digit.
                nState = strReply[0] == strExpected[1] ? 1 : 0;
            else
                nState = strReply == strExpected ? 1 : 0;
        }
    }
    if (const std::shared_ptr<const CKenwoodOnOffButton> pButton = FindKenwoodOnOffButton(strModel, strButton)) {
        const QString strQuery = pButton->Get();
        if (strQuery.isEmpty()) {
            nState = 0;
        } else {
            const QString strReply = connection.QueryTextCommand(strQuery);
            nState = strReply.isEmpty() ? -1 : (pButton->IsOnState(strReply, strModel, &connection) ? 1 : 0);
        }
    }
    if (const TextButtonRow* pRow = FindRow(TenTecButtonTable(), strModel, strButton))
        nState = ReadTenTecState(strModel, strButton, *pRow, connection);
    if (const IcomButtonRowA* pRow = FindRow(IcomButtonTableA(), strModel, strButton)) {
        if (!pRow->bReadable || !pRow->Known()) {
            nState = 0;
        } else if (pRow->nCommand == 0x06) {
            const int n = IcomValue(connection, Bytes({0x04}));
            nState = n < 0 ? -1 : ((n / 100) % 10 == pRow->nThird ? 1 : 0);
        } else {
            const int n = IcomValue(connection, Bytes({pRow->nCommand}));
            nState = n < 0 ? -1 : (n == pRow->nThird ? 1 : 0);
        }
    }
    if (const IcomButtonRowB* pRow = FindRow(IcomButtonTableB(), strModel, strButton)) {
        if (!pRow->Known()) {
            nState = 0;
        } else if (pRow->nCommand == 0 && pRow->nSubCommand == 0) {
            nState = connection.m_nPttState == pRow->nExpected ? 1 : 0;
        } else {
            QByteArray abyAddress = Bytes({pRow->nCommand});
            if (pRow->nSubCommand != 0xFF)
                abyAddress.append(static_cast<char>(pRow->nSubCommand));
            if (pRow->nSubCommand2 != 0xFF)
                abyAddress.append(static_cast<char>(pRow->nSubCommand2));
            int n = IcomValue(connection, abyAddress);
            if (n >= 0) {
                if (pRow->nDivisor != -1 && pRow->nDivisor != 0)
                    n /= pRow->nDivisor;
                if (pRow->nModulus != -1 && pRow->nModulus != 0)
                    n %= pRow->nModulus;
                nState = n == pRow->nExpected ? 1 : 0;
            } else {
                nState = -1;
            }
        }
    }
    if (const IcomButtonRowC* pRow = FindRow(IcomButtonTableC(), strModel, strButton)) {
        if (pRow->nCommand < 0 || pRow->nThird < 0) {
            nState = 0;
        } else {
            const int n = IcomValue(connection, Bytes({pRow->nCommand}));
            nState = n < 0 ? -1 : (n == pRow->nThird ? 1 : 0);
        }
    }
    return nState;
}

// ---- pressing -------------------------------------------------------------------------------

bool PressYaesuBinary(const QString& strModel, const QString& strButton, int nValue, CConnection& connection,
                      bool& bHandled)
{
    for (const YaesuBinaryButtonRow& row : YaesuBinaryButtonTable()) {
        if (TableText(row.pszModel) != strModel)
            continue;
        const qsizetype i = TableText(row.pszNames).split(',').indexOf(strButton);
        if (i < 0)
            continue;
        bHandled = true;
        const QString strOn = TableText(row.pszOnCommands).split(',').value(i);
        const QString strOff = TableText(row.pszOffCommands).split(',').value(i);
        bool bSent = false;
        static const char* const apszFiveByte[] = {"FT-600", "FT-900", "FT-920", "FT-990", "FT-100", "FT-1000MP MkV",
                                                   "FT-1000D"};
        bool bFiveByte = false;
        for (const char* psz : apszFiveByte)
            bFiveByte = bFiveByte || strModel == QLatin1String(psz);
        if (bFiveByte || strModel == "FT-767GX") {
            const QString strCommand = bFiveByte ? (nValue != 0 ? strOn : strOff) : strOn;
            if (!strCommand.isEmpty())
                bSent = SendYaesuText(connection, strCommand);
        } else {
            const QString strCommand = nValue != 0 ? strOn : strOff;
            // The opcode is the first byte of the item ("08" or "08-00-00-00-00").
            const std::optional<uint32_t> nOpcode = catreply::Hex(strCommand.section('-', 0, 0));
            if (!strCommand.isEmpty() && nOpcode)
                bSent = connection.SendYaesuCommandAndRefresh(static_cast<uint8_t>(*nOpcode), 0, 0, 0, 0);
        }
        if (strModel == "FT-847") {
            if (strButton.compare("SAT", Qt::CaseInsensitive) == 0)
                connection.m_nFT847Satellite = nValue != 0 ? 1 : 2;
            else
                connection.m_nFT847Satellite = 0;
        }
        return bSent;
    }
    return false;
}

// "*Dx" + month, day, year - 2000, then "*Cx" + hour, minute, second (two hex digits each).
void SetTenTecClock(CConnection& connection)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    connection.SendTenTecCommand(QString::asprintf("*Dx%02X%02X%02X", date.month(), date.day(), date.year() - 2000));
    QThread::msleep(250);
    connection.SendTenTecCommand(QString::asprintf("*Cx%02X%02X%02X", time.hour(), time.minute(), time.second()));
}

bool PressTenTec(const QString& strModel, const QString& strButton, int nValue, const TextButtonRow& row,
                 CConnection& connection)
{
    const QString strOn = TableText(row.pszOn);
    const QString strOff = TableText(row.pszOff);
    const QString strQuery = TableText(row.pszQuery);
    const bool bKGroup = IsOmni7(strModel) || strModel == "TT-Jupiter" || strModel == "TT-RX-350";
    if (strModel == "TT-RX-350" && strOn == "*SY") {
        SetTenTecClock(connection);
        return true;
    }
    if (bKGroup && strQuery.startsWith("?K")) {
        CConnection::CExchangeLock lock(connection);
        const QString strReply = connection.QueryTenTecCommand(strQuery);
        // The other two settings that share the command go back as the radio reported
        // them; without their values nothing is sent.
        if (strReply.size() < 6)
            return false;
        QString a = strReply.mid(0, 2), b = strReply.mid(2, 2), c = strReply.mid(4, 2);
        const QString strNew = nValue != 0 ? strOn : strOff;
        if (strButton == "NR")
            b = strNew;
        else if (strButton == "Notch")
            c = strNew;
        connection.SendTenTecCommand("*Kx" + a + b + c);
        return true;
    }
    if ((strModel == "TT-Orion" || strModel == "TT-Eagle") && strOn.lastIndexOf('*') >= 1) {
        CConnection::CExchangeLock lock(connection);
        QString strCommand = strOn;
        const QString strKnown = strQuery + connection.QueryTenTecCommand(strQuery);
        if (strKnown.size() == strCommand.size() && strKnown.size() > 1) {
            for (qsizetype i = 1; i < strCommand.size(); ++i) {
                if (strCommand[i] == '*')
                    strCommand[i] = strKnown[i];
            }
        } else {
            // Without the radio's other letters the command would carry place holders.
            return false;
        }
        connection.SendTenTecCommand(strCommand);
        return true;
    }
    const QString strCommand = nValue != 0 ? strOn : strOff;
    if (strCommand.isEmpty())
        return false;
    connection.SendTenTecCommand(strCommand);
    return true;
}

bool IsNewerIcomPressModel(const QString& strModel)
{
    static const char* const apsz[] = {"IC-7600", "IC-7100-V2", "IC-7700-V2", "IC-7300", "IC-705", "IC-7800-V2",
                                       "IC-7610"};
    for (const char* psz : apsz) {
        if (strModel == QLatin1String(psz))
            return true;
    }
    return false;
}

uint8_t BcdBelowA0(int nData)
{
    return nData < 0xA0 ? static_cast<uint8_t>(((nData / 10) << 4) | (nData % 10)) : static_cast<uint8_t>(nData);
}

bool SendIcomToggle(CConnection& connection, uint8_t nCommand, uint8_t nData, const std::optional<uint8_t>& nData2 = {})
{
    QByteArray aby = Bytes({connection.m_nCivAddress, connection.m_nCivController, nCommand, nData});
    if (nData2)
        aby.append(static_cast<char>(*nData2));
    return connection.SendCivCommand(aby, "Toggle State");
}

}  // namespace

namespace buttonreq {

bool SendYaesuText(CConnection& connection, const QString& strCommand)
{
    const QStringList lst = strCommand.split('-');
    uint8_t an[5] = {};
    for (int i = 0; i < 5; ++i)
        an[i] = static_cast<uint8_t>(catreply::Hex(lst.value(i)).value_or(0));
    // Opcode first in the text; the connection puts it last on the wire and takes the
    // model's answer (the one-byte acknowledgement, or the status read), so that the next
    // read does not find it waiting.
    return connection.SendYaesuCommandAndRefresh(an[0], an[1], an[2], an[3], an[4]);
}

void StoreKnownStates(CConnection& connection, const QStringList& lstNames, const QList<int>& lstStates)
{
    QStringList lstKnownNames;
    QList<int> lstKnownStates;
    for (qsizetype i = 0; i < lstNames.size() && i < lstStates.size(); ++i) {
        if (lstStates[i] < 0)
            continue;
        lstKnownNames.append(lstNames[i]);
        lstKnownStates.append(lstStates[i]);
    }
    if (!lstKnownNames.isEmpty())
        connection.SetButtonStates(lstKnownNames, lstKnownStates);
}

bool TakeSetPending(CConnection& connection)
{
    return connection.m_bSetPending.exchange(false);
}

}  // namespace buttonreq

bool ReadOnOffButtonStates(const QString& strModel, CConnection* pConnection, QStringList& lstNames,
                           QList<int>& lstStates)
{
    lstStates.clear();
    if (!pConnection) {
        lstNames.clear();
        return true;
    }
    CConnection& connection = *pConnection;
    lstStates = QList<int>(lstNames.size(), 0);
    for (qsizetype i = 0; i < lstNames.size(); ++i) {
        const QString& strName = lstNames[i];
        if (strName == "TX" && connection.m_bRemote && !connection.m_transport.m_strPttPort.isEmpty()) {
            lstStates[i] = connection.m_nPttState;
            continue;
        }
        if (TakeSetPending(connection)) {
            lstNames.resize(i);
            lstStates.resize(i);
            return true;
        }
        lstStates[i] = ReadOneButtonState(strModel, strName, connection);
    }
    StoreKnownStates(connection, lstNames, lstStates);
    return true;
}

bool ReadButtonStatesInRange(const QString& strModel, const QString& strButton, int nFirst, int nCount,
                             CConnection* pConnection, QStringList& lstNames, QList<int>& lstStates)
{
    lstNames.clear();
    lstStates.clear();
    QStringList lstAll;
    ButtonTable::GetButtonNames(GetButtonTable(), strModel, lstAll);
    if (!strButton.isEmpty()) {
        if (!lstAll.contains(strButton))
            return true;
        lstAll = QStringList{strButton};
    }
    if (nFirst >= 0 && nCount >= 0) {
        for (qsizetype i = nFirst; i < lstAll.size() && i < qsizetype(nFirst) + nCount; ++i)
            lstNames.append(lstAll[i]);
    } else {
        lstNames = lstAll;
    }
    return ReadOnOffButtonStates(strModel, pConnection, lstNames, lstStates);
}

bool ReadButtonStates(const QString& strModel, const QString& strButton, CConnection* pConnection,
                      QStringList& lstNames, QList<int>& lstStates)
{
    return ReadButtonStatesInRange(strModel, strButton, -1, -1, pConnection, lstNames, lstStates);
}

void PressButton(const QString& strModel, const QString& strButton, int nValue, CConnection* pConnection)
{
    if (pConnection)
        PressOnOffButton(strModel, strButton, nValue, *pConnection);
}

bool buttonreq::PressOnOffButton(const QString& strModel, const QString& strButton, int nValue, CConnection& connection)
{
    const bool bOn = nValue != 0;
    // 1. A transmitter keyed by a line of the remote server's PTT port.
    if (strButton == "TX" && connection.m_bRemote && !connection.m_transport.m_strPttPort.isEmpty()) {
        if (connection.m_transport.m_bPttDtr)
            connection.m_transport.Escape(connection.m_hPttPort, bOn ? remote::escape::kSetDtr : remote::escape::kClrDtr);
        if (connection.m_transport.m_bPttRts)
            connection.m_transport.Escape(connection.m_hPttPort, bOn ? remote::escape::kSetRts : remote::escape::kClrRts);
        connection.m_nPttState = nValue;
        return true;
    }
    // 2. Yaesu binary.
    bool bHandled = false;
    const bool bYaesu = PressYaesuBinary(strModel, strButton, nValue, connection, bHandled);
    if (bHandled)
        return bYaesu;
    // 3. Alinco.
    if (const TextButtonRow* pRow = FindRow(AlincoButtonTable(), strModel, strButton)) {
        const QString strCommand = TableText(pRow->pszOff).isEmpty() || bOn ? TableText(pRow->pszOn) : TableText(pRow->pszOff);
        return !strCommand.isEmpty() && connection.SendAlincoCommand(strCommand + "\r\n");
    }
    // 4, 5. Elecraft and SIENNA: a "Menu" row of the model stops the press.
    for (const auto rows : {ElecraftButtonTable(), SiennaButtonTable()}) {
        bool bModelSeen = false;
        for (const TextButtonRow& row : rows) {
            if (TableText(row.pszModel) != strModel)
                continue;
            if (!bModelSeen && strButton == "Menu")
                return false;
            bModelSeen = true;
            if (TableText(row.pszName) != strButton)
                continue;
            const QString strCommand = TableText(row.pszOff).isEmpty() || bOn ? TableText(row.pszOn) : TableText(row.pszOff);
            return !strCommand.isEmpty() && connection.SendElecraftCommand(strCommand);
        }
    }
    // 6. PCR-1000 (only on a connection opened for it).
    if (const TextButtonRow* pRow = FindRow(Pcr1000ButtonTable(), strModel, strButton)) {
        const QString strCommand = bOn ? TableText(pRow->pszOn) : TableText(pRow->pszOff);
        // Sent through the connection's settings path, which also keeps the value the state
        // read takes (the radio's latest status for that setting).
        return connection.m_nModelFlags == 1 && !strCommand.isEmpty() && connection.SetPcrValue(strCommand);
    }
    // 7. NRD-535.
    if (const TextButtonRow* pRow = FindRow(Nrd535ButtonTable(), strModel, strButton)) {
        const QString strCommand = bOn ? TableText(pRow->pszOn) : TableText(pRow->pszOff);
        return !strCommand.isEmpty() && connection.SendNrdCommand(strCommand);
    }
    // 8. Kenwood text and Yaesu text.
    if (connection.m_nFamily == FamilyKenwood || connection.m_nFamily == FamilyYaesuText) {
        const std::shared_ptr<const CKenwoodOnOffButton> pButton = FindKenwoodOnOffButton(strModel, strButton);
        if (!pButton)
            return false;
        CConnection::CExchangeLock lock(connection);
        QString strCommand = pButton->ChooseCommand(bOn);
        if (strCommand.isEmpty())
            return false;
        if (strCommand.contains('*')) {
            const QString strReply = connection.QueryTextCommand(pButton->Get());
            // The place holders stand for the radio's other settings: without them the
            // command is not sent.
            if (strReply.isEmpty())
                return false;
            strCommand = CKenwoodOnOffButton::FillPlaceholders(strCommand, strReply);
            if (strCommand.mid(2).contains('*'))
                return false;
        }
        return connection.SendTextCommand(strCommand);
    }
    // 9. Ten-Tec.
    if (const TextButtonRow* pRow = FindRow(TenTecButtonTable(), strModel, strButton))
        return PressTenTec(strModel, strButton, nValue, *pRow, connection);
    // 10. Icom.
    if (connection.m_nFamily == FamilyIcom) {
        if (const IcomButtonRowA* pRow = FindRow(IcomButtonTableA(), strModel, strButton)) {
            if (!pRow->Known())
                return false;
            if (IsNewerIcomPressModel(strModel))
                return SendIcomToggle(connection, static_cast<uint8_t>(pRow->nCommand),
                                      static_cast<uint8_t>(pRow->nThird / 100), static_cast<uint8_t>(pRow->nSecond % 100));
            return SendIcomToggle(connection, static_cast<uint8_t>(pRow->nCommand),
                                  BcdBelowA0(bOn ? pRow->nThird : pRow->nSecond));
        }
        if (const IcomButtonRowB* pRow = FindRow(IcomButtonTableB(), strModel, strButton)) {
            if (!pRow->Known())
                return false;
            if (pRow->nCommand == 0 && pRow->nSubCommand == 0) {
                // Keyed by a line of the serial port: the state is kept, nothing is sent.
                connection.m_nPttState = nValue;
                return true;
            }
            return connection.SetCivToggleState(static_cast<uint8_t>(pRow->nCommand),
                                                static_cast<uint8_t>(pRow->nSubCommand),
                                                static_cast<uint8_t>(bOn ? pRow->nExpected : 0), false);
        }
        if (const IcomButtonRowC* pRow = FindRow(IcomButtonTableC(), strModel, strButton)) {
            if (pRow->nCommand < 0 || pRow->nSecond < 0 || pRow->nThird < 0)
                return false;
            return SendIcomToggle(connection, static_cast<uint8_t>(pRow->nCommand),
                                  BcdBelowA0(bOn ? pRow->nThird : pRow->nSecond));
        }
    }
    return false;
}
