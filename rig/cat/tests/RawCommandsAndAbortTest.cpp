// The raw commands of the radio view's text commands and keyers, the abort of a closing
// radio window and the mark of changes the radio reported by itself, against the radio
// simulator on pseudo-terminals.
#include "rig/cat/tests/CatTestSupport.h"
#include "rig/cat/tests/RadioSimProcess.h"
#include "testsupport/SimulatorFixture.h"

#include <QElapsedTimer>
#include <QThread>
#include <chrono>
#include <future>

namespace {

struct SimRadio {
    CRadioSimProcess sim;
    CConnection connection;
    CRecordingLog log;
    QString strError;

    bool Start(const char* pszSimModel, const char* pszModel, int nFamily, const QStringList& lstExtra = {},
               const char* pszSpeed = "9600")
    {
        if (!sim.Start(pszSimModel, lstExtra, strError))
            return false;
        uint8_t nId = 0;
        QString strServer;
        const QString strCivAddress = nFamily == FamilyIcom ? "94" : "";
        if (!connection.Connect(nullptr, nFamily, pszModel, sim.PortPath(), pszSpeed, strCivAddress, false, false,
                                false, false, nId, strServer, strError))
            return false;
        connection.m_pLogList = &log;
        return true;
    }
};

}  // namespace

TEST(RawCommands, QueryReturnsTheRadiosWholeAnswerOnTheFamiliesThatHaveOne)
{
    ZLV_REQUIRE_RADIO_SIMULATOR();
    struct Case {
        const char* pszSimModel;
        const char* pszModel;
        int nFamily;
        const char* pszQuery;
        const char* pszExpected;  // "" = no answer
    };
    const Case aCases[] = {
        {"TS-2000", "TS-2000", FamilyKenwood, "FA;", "FA00007012345;"},
        {"TS-2000", "TS-2000", FamilyKenwood, "FA", "FA00007012345;"},
        {"K3", "K3", FamilyElecraft, "FA;", "FA00007012345;"},
        {"TT-Eagle", "TT-Eagle", FamilyTenTec, "?RMM", "3"},
        {"PCR-1000", "PCR-1000", FamilyPcr1000, "H1?", "H101"},
        {"NRD-535", "NRD-535", FamilyNrd535, "M", "M120"},
        // A command the radio refuses, and families without raw queries.
        {"TS-2000", "TS-2000", FamilyKenwood, "ZZ;", ""},
        {"IC-7300", "IC-7300", FamilyIcom, "FA;", ""},
        {"FT-817", "FT-817", FamilyYaesu, "FA;", ""},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::string(c.pszModel) + " " + c.pszQuery);
        SimRadio radio;
        ASSERT_TRUE(radio.Start(c.pszSimModel, c.pszModel, c.nFamily)) << qPrintable(radio.strError);
        UseShortReadTimeouts(radio.connection);
        radio.sim.Control("tune 7012345");
        if (c.nFamily == FamilyTenTec) {
            ASSERT_TRUE(radio.connection.SetValue("*RMM3"));
        }
        EXPECT_EQ(radio.connection.QueryRawCommand(c.pszQuery), c.pszExpected);
    }
}

TEST(RawCommands, SendWritesTheFamilysNotationAndLogsTheLabel)
{
    ZLV_REQUIRE_RADIO_SIMULATOR();
    struct Case {
        const char* pszSimModel;
        const char* pszModel;
        int nFamily;
        const char* pszCommand;
        bool bResult;
        QByteArray abyExpected;  // bytes the radio receives; empty = nothing sent
    };
    const QByteArray abyCivSet = Hex("FE FE 94 E0 05 00 40 07 07 00 FD");
    const Case aCases[] = {
        {"TS-2000", "TS-2000", FamilyKenwood, "RO3;", true, "RO3;"},
        {"K3", "K3", FamilyElecraft, "RO3", true, "RO3;"},
        {"IC-7300", "IC-7300", FamilyIcom, "05-00-40-07-07-00", true, abyCivSet},
        {"IC-7300", "IC-7300", FamilyIcom, "0x05-0-40-7-7-0", true, abyCivSet},
        {"FT-817", "FT-817", FamilyYaesu, "02-00-00-00-07", true, Hex("02 00 00 00 07")},
        // Texts the notation cannot hold go nowhere.
        {"IC-7300", "IC-7300", FamilyIcom, "RO3;", false, {}},
        {"IC-7300", "IC-7300", FamilyIcom, "05-100", false, {}},
        {"FT-817", "FT-817", FamilyYaesu, "02-00-07", false, {}},
        // Families without raw commands are sent nothing.
        {"TT-Eagle", "TT-Eagle", FamilyTenTec, "RO3", false, {}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::string(c.pszModel) + " " + c.pszCommand);
        SimRadio radio;
        ASSERT_TRUE(radio.Start(c.pszSimModel, c.pszModel, c.nFamily, {}, "9600")) << qPrintable(radio.strError);
        const qsizetype nBefore = radio.sim.Received().size();
        EXPECT_EQ(radio.connection.SendRawCommand(c.pszCommand, "Rotator"), c.bResult);
        EXPECT_EQ(radio.log.m_lstLines.value(radio.log.m_lstLines.size() - 1), "Set value: Rotator");
        QThread::msleep(100);
        const QByteArray abyReceived = radio.sim.Received().mid(nBefore);
        if (c.abyExpected.isEmpty())
            EXPECT_TRUE(abyReceived.isEmpty()) << abyReceived.toHex(' ').toStdString();
        else
            EXPECT_TRUE(abyReceived.contains(c.abyExpected)) << abyReceived.toHex(' ').toStdString();
    }
    // The radio took the Icom frequency command.
    SimRadio icom;
    ASSERT_TRUE(icom.Start("IC-7300", "IC-7300", FamilyIcom)) << qPrintable(icom.strError);
    EXPECT_TRUE(icom.connection.SendRawCommand("05-00-40-07-07-00", "Frequency"));
    EXPECT_EQ(icom.sim.Status("freqA"), "7074000");
}

TEST(RawCommands, TextLineEndsWithCarriageReturn)
{
    ZLV_REQUIRE_RADIO_SIMULATOR();
    SimRadio radio;
    ASSERT_TRUE(radio.Start("TT-Orion", "TT-Orion", FamilyTenTec, {}, "57600")) << qPrintable(radio.strError);
    const qsizetype nBefore = radio.sim.Received().size();
    EXPECT_TRUE(radio.connection.WriteTextLine("/E\r"));
    EXPECT_TRUE(radio.connection.WriteTextLine(QString::fromUtf8("/\xc3\x84")));  // one 8-bit character
    radio.connection.QueryText("?V");  // one more exchange: the lines have surely arrived
    const QByteArray abyReceived = radio.sim.Received().mid(nBefore);
    EXPECT_TRUE(abyReceived.startsWith(QByteArray("/E\r\r/\xc4\r"))) << abyReceived.toHex(' ').toStdString();
}

// A read running on another thread when the radio's window closes gives up at once; reads
// after the abort do not wait; a connection taken over by a new window reads again.
TEST(ConnectionAbort, ExchangeInProgressOnASilentRadioGivesUp)
{
    ZLV_REQUIRE_RADIO_SIMULATOR();
    struct Case {
        const char* pszSimModel;
        const char* pszModel;
        int nFamily;
        const char* pszSpeed;
    };
    const Case aCases[] = {
        {"TS-2000", "TS-2000", FamilyKenwood, "9600"},
        {"K3", "K3", FamilyElecraft, "9600"},
        {"IC-7300", "IC-7300", FamilyIcom, "9600"},
        {"FT-817", "FT-817", FamilyYaesu, "9600"},
        {"TT-Orion", "TT-Orion", FamilyTenTec, "57600"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszModel);
        SimRadio radio;
        ASSERT_TRUE(radio.Start(c.pszSimModel, c.pszModel, c.nFamily, {}, c.pszSpeed)) << qPrintable(radio.strError);
        CConnection& connection = radio.connection;
        radio.sim.Control("silence on");
        auto read = std::async(std::launch::async, [&connection] {
            uint32_t nHz = 0;
            connection.ClearYaesuReplyCache();
            return connection.ReadFrequency(0, nHz);
        });
        // Still waiting for the silent radio after a while ...
        ASSERT_EQ(read.wait_for(std::chrono::milliseconds(400)), std::future_status::timeout);
        QElapsedTimer timer;
        timer.start();
        connection.RequestAbort();
        EXPECT_TRUE(connection.IsAbortRequested());
        // ... and done soon after the abort.
        ASSERT_EQ(read.wait_for(std::chrono::milliseconds(5000)), std::future_status::ready);
        EXPECT_FALSE(read.get());
        EXPECT_LT(timer.elapsed(), 400);
        timer.restart();
        EXPECT_EQ(connection.QueryText("FA"), "");
        uint32_t nHz = 0;
        EXPECT_FALSE(connection.ReadFrequency(0, nHz));
        EXPECT_LT(timer.elapsed(), 400);

        connection.ClearAbort();
        EXPECT_FALSE(connection.IsAbortRequested());
        radio.sim.Control("silence off");
        radio.sim.Control("tune 7012340");
        connection.ClearYaesuReplyCache();
        EXPECT_TRUE(connection.ReadFrequency(0, nHz));
        EXPECT_EQ(nHz, 7012340u);
    }
}

// A CI-V radio in transceive mode announces a front-panel change; the next reply read meets
// the announcement and raises the mark. Without transceive it stays down.
TEST(UnsolicitedChange, RaisedByTheRadiosOwnAnnouncement)
{
    ZLV_REQUIRE_RADIO_SIMULATOR();
    struct Case {
        QStringList lstExtra;
        bool bExpected;
    };
    const Case aCases[] = {{{}, true}, {{"--no-transceive"}, false}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.lstExtra.join(' ').toStdString());
        SimRadio radio;
        ASSERT_TRUE(radio.Start("IC-7300", "IC-7300", FamilyIcom, c.lstExtra)) << qPrintable(radio.strError);
        CConnection& connection = radio.connection;
        uint32_t nHz = 0;
        ASSERT_TRUE(connection.ReadFrequency(0, nHz));
        EXPECT_FALSE(connection.m_bUnsolicitedChange);
        radio.sim.Control("tune 7012345");
        QThread::msleep(100);
        connection.ReadSMeter(0);
        ASSERT_TRUE(connection.ReadFrequency(0, nHz));
        EXPECT_EQ(nHz, 7012345u);
        EXPECT_EQ(connection.m_bUnsolicitedChange.load(), c.bExpected);
    }
}
