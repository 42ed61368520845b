// The command tester's exchanges on a real pseudo-terminal with the radio simulator (an
// Icom, a Yaesu binary and a Kenwood text radio) and a silent peer, the checks of the typed
// fields, the texts of the rows and the saved list's layout.

#include "rig/cat/CmdTestExchange.h"

#include "rig/cat/Connection.h"
#include "rig/cat/tests/PtyPeer.h"
#include "rig/cat/tests/RadioSimProcess.h"

#include <gtest/gtest.h>

using namespace cmdtest;

namespace {

// The tester's own connection to the port, as its "Connect" opens it.
bool OpenTester(CConnection& connection, int nFamily, const QString& strPort, QString& strMessage)
{
    connection.m_nFamily = nFamily;
    return connection.OpenSerialPort("CmdTest", strPort, "9600", false, false, false, strMessage);
}

// Eight BCD digits of tens of hertz, most significant pair first (the Yaesu binary layout).
QString YaesuFrequencyBytes(uint32_t nHz)
{
    const QString strDigits = QString::number(nHz / 10).rightJustified(8, u'0');
    return QStringList{strDigits.mid(0, 2), strDigits.mid(2, 2), strDigits.mid(4, 2), strDigits.mid(6, 2)}.join(u' ');
}

}  // namespace

TEST(CmdTestFields, CivFieldsArePaddedThenCheckedInOrder)
{
    struct Case {
        SCivFields fields;
        QString strError;
    };
    SCivFields good;
    good.strFrom = "e";
    good.strTo = "94";
    good.strCmd = "3";
    SCivFields noCmd = good;
    noCmd.strCmd.clear();
    noCmd.strFrom = "zz";  // the empty command is reported first
    SCivFields noTo = good;
    noTo.strTo.clear();
    SCivFields badSub = good;
    badSub.strSub = "x";
    SCivFields badData = good;
    badData.astrData[2] = "G1";
    const Case aCases[] = {
        {good, ""},
        {noCmd, "Cmd cannot be empty"},
        {noTo, "To cannot be empty"},
        {badSub, "Sub must have a hexadecimal value"},
        {badData, "Data3 must have a hexadecimal value"},
    };
    for (Case c : aCases) {
        EXPECT_EQ(PrepareCivFields(c.fields), c.strError) << qPrintable(c.strError);
    }
    SCivFields padded = good;
    ASSERT_EQ(PrepareCivFields(padded), "");
    EXPECT_EQ(padded.strFrom, "0E");
    EXPECT_EQ(padded.strCmd, "03");
    EXPECT_EQ(padded.strSub, "");
}

TEST(CmdTestFields, YaesuFieldsAreFilledToTwoDigitsThenChecked)
{
    SYaesuFields empty;
    EXPECT_EQ(PrepareYaesuFields(empty), "");
    for (const QString& str : empty.astrP)
        EXPECT_EQ(str, "00");
    SYaesuFields bad;
    bad.astrP = {"1", "q", "zz", "", "3"};
    EXPECT_EQ(PrepareYaesuFields(bad), "P2 must have a hexadecimal value");
    EXPECT_EQ(bad.astrP[0], "01");
}

TEST(CmdTestText, CommandBytesAndTheirDisplay)
{
    struct Case {
        const char* pszText;
        uint32_t nAppended;
        const char* pszAppended;
        QByteArray abyBytes;
        const char* pszShown;
    };
    const Case aCases[] = {
        {"FA;", 0, "none", "FA;", "FA;"},
        {"FA", 13, "<cr>", "FA\r", "FA<cr>"},
        {"FA", 10, "<lf>", "FA\n", "FA<lf>"},
        {"FA", 0x0D0A, "<cr>+<lf>", "FA\r\n", "FA<0x0D><0x0A>"},
        {"a\tb", 0, "none", "a\tb", "a<0x09>b"},
        {"\u20AC5", 0, "none", "\x80" "5", "<0x80>5"},  // the euro sign in Windows-1252
    };
    for (const Case& c : aCases) {
        const QByteArray aby = TextCommandBytes(c.pszText, c.nAppended);
        EXPECT_EQ(aby, c.abyBytes) << c.pszShown;
        EXPECT_EQ(DisplayText(aby, c.nAppended, c.pszAppended), c.pszShown);
    }
    // Without an appended terminator a NUL byte in a reply is shown as the byte it is.
    EXPECT_EQ(DisplayText(QByteArray("A\0B", 3), 0, "none"), "A<0x00>B");
}

TEST(CmdTestList, RowsJoinTheirPartsAndTheSavedListIsLaidOutInColumns)
{
    EXPECT_EQ(JoinParts({"[OK]", "FE", "", "FE", ""}), "[OK] FE FE");
    const QList<SRow> lstRows = {MakeRow("Connected", {}, {}),
                                 MakeRow("Freq", {"[OK]", "FA;"}, {"[OK]", "FA00014250000;"})};
    const QStringList lstLines = SavedLines({"Title", "Sent", "Received"}, lstRows);
    ASSERT_EQ(lstLines.size(), 4);
    // Title is 9 wide ("Connected"), Sent 8 ("[OK] FA;"), Received 19.
    EXPECT_EQ(lstLines[0], "Title      Sent      Received           ");
    EXPECT_EQ(lstLines[1], QString(lstLines[0].size(), u'-'));
    EXPECT_EQ(lstLines[2], "Connected" + QString(31, u' '));
    EXPECT_EQ(lstLines[3], "Freq       [OK] FA;  [OK] FA00014250000;");
}

TEST(CmdTestExchange, CivReadFrequencyShowsTheRadiosFrame)
{
    CRadioSimProcess sim;
    QString strError;
    ASSERT_TRUE(sim.Start("IC-7300", {}, strError)) << qPrintable(strError);
    CConnection connection;
    ASSERT_TRUE(OpenTester(connection, 1, sim.PortPath(), strError)) << qPrintable(strError);

    SCivFields fields;
    fields.strFrom = "e0";
    fields.strTo = "94";
    fields.strCmd = "3";
    ASSERT_EQ(PrepareCivFields(fields), "");
    const SRow row = SendCiv(connection, "Read Frequency", fields);
    EXPECT_EQ(row.strTitle, "Read Frequency");
    // The frame as it went out (radio address first); the empty sub-command is left out.
    EXPECT_EQ(row.strSent, "[OK] FE FE 94 E0 03");
    EXPECT_TRUE(sim.Received().startsWith(QByteArray::fromHex("FEFE94E003FD")));
    // 14.250.000 Hz as five BCD bytes, least significant pair first.
    EXPECT_EQ(sim.Status("freqA"), "14250000");
    EXPECT_EQ(row.strReceived, "[OK] FE FE E0 94 03 00 00 25 14 00 FD");

    // A command the radio refuses shows the refusal frame.
    SCivFields refused = fields;
    refused.strCmd = "7F";
    ASSERT_EQ(PrepareCivFields(refused), "");
    EXPECT_EQ(SendCiv(connection, "Unknown", refused).strReceived, "[Error] FE FE E0 94 FA FD");
}

TEST(CmdTestExchange, YaesuReadShowsEveryReplyByteAndASilentRadioShowsNoReply)
{
    CRadioSimProcess sim;
    QString strError;
    ASSERT_TRUE(sim.Start("FT-817", {}, strError)) << qPrintable(strError);
    CConnection connection;
    ASSERT_TRUE(OpenTester(connection, 4, sim.PortPath(), strError)) << qPrintable(strError);

    SYaesuFields fields;
    fields.astrP[4] = "3";
    ASSERT_EQ(PrepareYaesuFields(fields), "");
    const SRow row = SendYaesu(connection, "Read Frequency and Mode", fields);
    EXPECT_EQ(row.strSent, "[OK] 00 00 00 00 03");
    EXPECT_EQ(row.strReceived, "[OK] " + YaesuFrequencyBytes(sim.Status("freqA").toUInt()) + " " + sim.Status("modeA"));

    CPtyPeer silent(CPtyPeer::Framing::Yaesu);
    CConnection quiet;
    ASSERT_TRUE(OpenTester(quiet, 4, silent.Path(), strError)) << qPrintable(strError);
    SYaesuFields empty;
    ASSERT_EQ(PrepareYaesuFields(empty), "");
    const SRow none = SendYaesu(quiet, "Nothing", empty);
    EXPECT_EQ(none.strSent, "[OK] 00 00 00 00 00");
    EXPECT_EQ(none.strReceived, "[Error] No Reply");
    EXPECT_TRUE(silent.WaitForMessages(1));
    EXPECT_EQ(silent.Received(), QByteArray(5, '\0'));
}

TEST(CmdTestExchange, KenwoodTextCommandShowsTheReplyUpToTheTerminator)
{
    CRadioSimProcess sim;
    QString strError;
    ASSERT_TRUE(sim.Start("TS-2000", {}, strError)) << qPrintable(strError);
    CConnection connection;
    ASSERT_TRUE(OpenTester(connection, 3, sim.PortPath(), strError)) << qPrintable(strError);

    STextCommand command;
    command.strText = "FA;";
    command.strAppendedText = "none";
    command.nAwaited = ';';
    command.bHexRow = true;
    const QList<SRow> lstRows = SendText(connection, "VFO A", command);
    ASSERT_EQ(lstRows.size(), 2);
    const QString strReply = "FA" + sim.Status("freqA").rightJustified(11, u'0') + ";";
    EXPECT_EQ(lstRows[0].strSent, "[OK] FA;");
    EXPECT_EQ(lstRows[0].strReceived, "[OK] " + strReply);
    EXPECT_EQ(lstRows[1].strTitle, "VFO A (hex)");
    EXPECT_EQ(lstRows[1].strSent, "[OK] FA;");
    QString strHex;
    for (char ch : strReply.toLatin1())
        strHex += QString::asprintf("<0x%02X>", static_cast<uint8_t>(ch));
    EXPECT_EQ(lstRows[1].strReceived, "[OK] " + strHex);
    EXPECT_EQ(sim.Received(), QByteArray("FA;"));
}
