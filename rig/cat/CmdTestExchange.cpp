#include "rig/cat/CmdTestExchange.h"

#include "platform/CodePage.h"
#include "protocol/RemoteFrame.h"
#include "rig/cat/Connection.h"
#include "rig/cat/ConnectionLock.h"

#include <algorithm>

namespace cmdtest {

namespace {

constexpr int kMaxTextBytes = 1024;
constexpr int kMaxYaesuReply = 255;

bool IsHexText(const QString& strValue)
{
    return std::all_of(strValue.begin(), strValue.end(), [](QChar ch) {
        return (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F');
    });
}

uint8_t HexByte(const QString& strValue)
{
    return static_cast<uint8_t>(strValue.toUInt(nullptr, 16) & 0xFF);
}

QString OkOrError(bool bOk)
{
    return bOk ? QStringLiteral("[OK]") : QStringLiteral("[Error]");
}

void PurgePort(CConnection& connection)
{
    connection.m_transport.Purge(connection.m_hPort, remote::purge::kAll);
}

// Cut or padded with blanks to the width ("%-*.*s").
QString Column(const QString& strText, int nWidth)
{
    return strText.left(nWidth).leftJustified(nWidth, u' ');
}

}  // namespace

const std::array<SProtocol, 10>& Protocols()
{
    static const std::array<SProtocol, 10> aProtocols = {{
        {"AOR", 11, FormatText},
        {"Elecraft", 2, FormatText},
        {"FlexRadio", 9, FormatText},
        {"ICOM CI-V", 1, FormatCiv},
        {"Kenwood", 3, FormatText},
        {"Microtelecom", 12, FormatCiv},
        {"SDR-RADIO", 13, FormatText},
        {"Ten-Tec", 5, FormatText},
        {"Yaesu", 4, FormatYaesu},
        {"Yaesu (New)", 10, FormatText},
    }};
    return aProtocols;
}

bool RepliesEndWithSemicolon(int nFamily)
{
    return nFamily == 2 || nFamily == 3 || nFamily == 9 || nFamily == 10 || nFamily == 13;
}

const std::array<STerminator, 4>& AppendedTerminators()
{
    static const std::array<STerminator, 4> aTerminators = {{
        {"none", 0},
        {"<cr>", 13},
        {"<lf>", 10},
        {"<cr>+<lf>", 0x0D0A},
    }};
    return aTerminators;
}

const std::array<STerminator, 5>& AwaitedTerminators()
{
    static const std::array<STerminator, 5> aTerminators = {{
        {"none", 0},
        {"<cr>", 13},
        {"<lf>", 10},
        {"<cr>+<lf>", 10},
        {";", 59},
    }};
    return aTerminators;
}

const QStringList& Speeds()
{
    static const QStringList lstSpeeds = {"300", "1200", "4800", "9600", "19200", "38400", "57600", "115200"};
    return lstSpeeds;
}

QStringList HelpLines()
{
    const QString strFrom = "From .: E0 (The PC has address E0)";
    const QString strTo = "To ...: The CI-V address of your radio, for example the IC-703 is 68.";
    return {
        "USE THIS DISPLAY AT YOUR OWN RISK",
        "",
        "This display is used to test CAT commands outside of the main Zelvane framework. The results can be saved "
        "to a text file for later analysis.",
        "",
        "Connection",
        "----------",
        "Select the type of command to be sent, Elecraft, ICOM CI-V, Kenwood, Ten Tec or Yaesu.",
        "",
        "The logic and fields are the same as those in the main ZLV Connect window.",
        "",
        "Command",
        "-------",
        "",
        "Title",
        "-----",
        "Enter a title for the test - for example 'Read Frequency'.",
        "",
        "Codes",
        "-----",
        "Enter the codes for the command, then press 'Send'. Refer to your handbook for CAT command descriptions.",
        "",
        "Example: ICOM CI-V - Read Frequency",
        QString(35, u'-'),
        "",
        strFrom,
        strTo,
        "Cmd ..: 03",
        "",
        "Example: ICOM CI-V - Set Mode to USB",
        QString(36, u'-'),
        "",
        strFrom,
        strTo,
        "Cmd ..: 06",
        "Sub ..: 01",
        "",
        "Example: Yaesu - Read Frequency and Mode",
        QString(40, u'-'),
        "",
        "P1 .....: 00",
        "P2 .....: 00",
        "P3 .....: 00",
        "P4 .....: 00",
        "Opcode .: 03",
        "",
        "Example: Yaesu - Set Frequency 14.234.560 MHz",
        QString(45, u'-'),
        "",
        "P1 .....: 01",
        "P2 .....: 42",
        "P3 .....: 34",
        "P4 .....: 56",
        "Opcode .: 01",
        "",
        "Example: Kenwood TS-2000 Read VFO A Frequency",
        QString(45, u'-'),
        "",
        "Cmd .......: FA;",
        "+ .........: none",
        "Wait for ..: ;",
        "",
        "Send",
        "----",
        "Sends the command to the radio.",
        "",
        "Erase",
        "-----",
        "Clears the display",
        "",
        "Save",
        "----",
        "Saves the display to a text file.",
    };
}

QString CheckNotEmpty(const QString& strName, const QString& strValue)
{
    return strValue.isEmpty() ? strName + " cannot be empty" : QString();
}

QString CheckHexDigits(const QString& strName, const QString& strValue)
{
    return IsHexText(strValue) ? QString() : strName + " must have a hexadecimal value";
}

QString JoinParts(const QStringList& lstParts)
{
    QStringList lstKept;
    for (const QString& strPart : lstParts)
        if (!strPart.isEmpty())
            lstKept << strPart;
    return lstKept.join(u' ');
}

SRow MakeRow(const QString& strTitle, const QStringList& lstSent, const QStringList& lstReceived)
{
    return {strTitle, JoinParts(lstSent), JoinParts(lstReceived)};
}

QString PrepareCivFields(SCivFields& fields)
{
    const auto Pad = [](QString& str) {
        str = str.toUpper();
        if (str.size() == 1)
            str.prepend(u'0');
    };
    Pad(fields.strFrom);
    Pad(fields.strTo);
    Pad(fields.strCmd);
    Pad(fields.strSub);
    for (QString& strData : fields.astrData)
        Pad(strData);

    QStringList lstErrors = {CheckNotEmpty("Cmd", fields.strCmd), CheckNotEmpty("From", fields.strFrom),
                             CheckNotEmpty("To", fields.strTo), CheckHexDigits("Cmd", fields.strCmd),
                             CheckHexDigits("Sub", fields.strSub), CheckHexDigits("From", fields.strFrom),
                             CheckHexDigits("To", fields.strTo)};
    for (size_t i = 0; i < fields.astrData.size(); ++i)
        lstErrors << CheckHexDigits(QString("Data%1").arg(i + 1), fields.astrData[i]);
    for (const QString& strError : lstErrors)
        if (!strError.isEmpty())
            return strError;
    return {};
}

QString PrepareYaesuFields(SYaesuFields& fields)
{
    for (QString& str : fields.astrP)
        str = str.toUpper().rightJustified(2, u'0');
    for (size_t i = 0; i < fields.astrP.size(); ++i) {
        const QString strError = CheckHexDigits(QString("P%1").arg(i + 1), fields.astrP[i]);
        if (!strError.isEmpty())
            return strError;
    }
    return {};
}

SRow SendCiv(CConnection& connection, const QString& strTitle, const SCivFields& fields)
{
    PurgePort(connection);
    CConnection::CExchangeLock lock(connection);
    connection.m_nCivController = HexByte(fields.strFrom);
    connection.m_nCivAddress = HexByte(fields.strTo);
    const uint8_t nCmd = HexByte(fields.strCmd);
    const uint8_t nSub = HexByte(fields.strSub);
    QByteArray abyPayload(1, static_cast<char>(nCmd));
    if (!fields.strSub.isEmpty())
        abyPayload.append(static_cast<char>(nSub));
    for (const QString& strData : fields.astrData)
        if (!strData.isEmpty())
            abyPayload.append(static_cast<char>(HexByte(strData)));
    const bool bWritten = connection.SendCivFrame(abyPayload);

    QByteArray abyReply;
    const bool bReply = connection.ReadCivReply(nCmd, nSub == 0 ? 0xFF : nSub, abyReply);

    // The sent bytes as they went out: the radio's address comes before the controller's.
    QStringList lstSent = {OkOrError(bWritten), "FE", "FE", fields.strTo, fields.strFrom, fields.strCmd,
                           fields.strSub};
    for (const QString& strData : fields.astrData)
        lstSent << strData;
    QStringList lstReceived = {OkOrError(bReply)};
    const qsizetype nEnd = abyReply.indexOf(static_cast<char>(0xFD));
    if (nEnd >= 0)
        for (qsizetype i = 0; i <= nEnd; ++i)
            lstReceived << QString::asprintf("%02X", static_cast<uint8_t>(abyReply[i]));
    return MakeRow(strTitle, lstSent, lstReceived);
}

SRow SendYaesu(CConnection& connection, const QString& strTitle, const SYaesuFields& fields)
{
    PurgePort(connection);
    CConnection::CExchangeLock lock(connection);
    const bool bWritten = connection.SendYaesuCommand(HexByte(fields.astrP[0]), HexByte(fields.astrP[1]),
                                                      HexByte(fields.astrP[2]), HexByte(fields.astrP[3]),
                                                      HexByte(fields.astrP[4]));
    QByteArray abyReply;
    while (abyReply.size() < kMaxYaesuReply) {
        char ch = 0;
        int nRead = 0;
        if (!connection.m_transport.Read(connection.m_hPort, &ch, 1, nRead) || nRead < 1)
            break;
        abyReply.append(ch);
    }
    QStringList lstSent = {OkOrError(bWritten)};
    for (const QString& str : fields.astrP)
        lstSent << str;
    QStringList lstReceived = {abyReply.isEmpty() ? QStringLiteral("[Error] No Reply") : QStringLiteral("[OK]")};
    for (char ch : abyReply)
        lstReceived << QString::asprintf("%02X", static_cast<uint8_t>(ch));
    return MakeRow(strTitle, lstSent, lstReceived);
}

QByteArray TextCommandBytes(const QString& strText, uint32_t nAppended)
{
    QByteArray aby = platform::StringToAnsi(strText).left(kMaxTextBytes);
    if (nAppended > 255) {
        aby.append(static_cast<char>((nAppended >> 8) & 0xFF));
        aby.append(static_cast<char>(nAppended & 0xFF));
    } else if (nAppended != 0) {
        aby.append(static_cast<char>(nAppended));
    }
    return aby;
}

QString DisplayText(const QByteArray& abyBytes, uint32_t nAppended, const QString& strAppendedText)
{
    QString strText;
    for (char ch : abyBytes) {
        const auto nByte = static_cast<uint8_t>(ch);
        // With no terminator appended ("none", 0) a NUL byte is shown as the byte it is.
        if (nAppended != 0 && nByte == nAppended)
            strText += strAppendedText;
        else if (nByte >= 0x20 && nByte < 0x7F)
            strText += QChar(nByte);
        else
            strText += QString::asprintf("<0x%02X>", nByte);
    }
    return strText;
}

QList<SRow> SendText(CConnection& connection, const QString& strTitle, const STextCommand& command)
{
    PurgePort(connection);
    CConnection::CExchangeLock lock(connection);
    const QByteArray abyCommand = TextCommandBytes(command.strText, command.nAppended);
    const bool bWritten = connection.WritePort(abyCommand);
    char abyBuffer[kMaxTextBytes];
    int nCount = 0;
    const bool bRead =
        connection.ReadPortUntil(abyBuffer, kMaxTextBytes, nCount, static_cast<char>(command.nAwaited & 0xFF));
    const QByteArray abyReply(abyBuffer, std::max(nCount, 0));

    const QStringList lstSent = {OkOrError(bWritten),
                                 DisplayText(abyCommand, command.nAppended, command.strAppendedText)};
    const QString strStatus = OkOrError(bRead);
    QList<SRow> lstRows = {
        MakeRow(strTitle, lstSent, {strStatus, DisplayText(abyReply, command.nAppended, command.strAppendedText)})};
    if (command.bHexRow) {
        QString strHex;
        for (char ch : abyReply)
            strHex += QString::asprintf("<0x%02X>", static_cast<uint8_t>(ch));
        lstRows << MakeRow(strTitle + " (hex)", lstSent, {strStatus, strHex});
    }
    return lstRows;
}

QStringList SavedLines(const std::array<QString, 3>& astrHeaders, const QList<SRow>& lstRows)
{
    std::array<int, 3> anWidths = {static_cast<int>(astrHeaders[0].size()), static_cast<int>(astrHeaders[1].size()),
                                   static_cast<int>(astrHeaders[2].size())};
    for (const SRow& row : lstRows) {
        anWidths[0] = std::max(anWidths[0], static_cast<int>(row.strTitle.size()));
        anWidths[1] = std::max(anWidths[1], static_cast<int>(row.strSent.size()));
        anWidths[2] = std::max(anWidths[2], static_cast<int>(row.strReceived.size()));
    }
    const auto Line = [&anWidths](const QString& a, const QString& b, const QString& c) {
        return Column(a, anWidths[0]) + "  " + Column(b, anWidths[1]) + "  " + Column(c, anWidths[2]);
    };
    const QString strHeader = Line(astrHeaders[0], astrHeaders[1], astrHeaders[2]);
    QStringList lstLines = {strHeader, QString(strHeader.size(), u'-')};
    for (const SRow& row : lstRows)
        lstLines << Line(row.strTitle, row.strSent, row.strReceived);
    return lstLines;
}

}  // namespace cmdtest
