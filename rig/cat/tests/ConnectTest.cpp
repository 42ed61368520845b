#include "rig/cat/RadioModelTable.h"
#include "rig/cat/tests/CatTestSupport.h"
#include "protocol/CivFrame.h"

#include <QElapsedTimer>
#include <future>

namespace {

struct ConnectResult {
    bool bConnected = false;
    uint8_t nTransceiverId = 0;
    QString strServer;
    QString strMessage;
};

ConnectResult ConnectTo(CConnection& connection, int nFamily, const QString& strModel, const QString& strPort,
                        const QString& strSpeed = "9600", const QString& strCivAddress = "94", bool bSingleAttempt = false)
{
    ConnectResult result;
    result.bConnected = connection.Connect(nullptr, nFamily, strModel, strPort, strSpeed, strCivAddress, false, false,
                                           false, bSingleAttempt, result.nTransceiverId, result.strServer,
                                           result.strMessage);
    return result;
}

}  // namespace

TEST(Connect, KenwoodRadioLogsTheStepsAndReadsTheFrequency)
{
    CPtyPeer peer(CPtyPeer::Framing::Text, TextTableResponder({{"PS", "PS1;"}, {"FA", "FA00014250000;"}}));
    CConnection connection;
    CRecordingLog log;
    connection.m_pLogList = &log;
    const ConnectResult result = ConnectTo(connection, FamilyKenwood, "TS-2000", peer.Path());
    ASSERT_TRUE(result.bConnected) << qPrintable(result.strMessage);
    EXPECT_EQ(result.strMessage, "Frequency = 14.250.000");
    EXPECT_EQ(peer.Received(), QByteArray("AI0;PS;AI0;FA;"));

    const QStringList lstChoices = {"Radio = TS-2000", "Port  = " + peer.Path(), "Speed = 9600",
                                    "CTS   = Off",     "DTR   = Off",             "RTS   = Off"};
    QStringList lstExpected = lstChoices;
    lstExpected << "Device control block = 9600,n,8,1"
                << "Read interval timeout ...........: 500"
                << "Read Total Timeout Multiplier ...: 500"
                << "Read Total Timeout Constant .....: 500"
                << "Write Total Timeout Multiplier ..: 500"
                << "Write Total Timeout Constant ....: 500";
    lstExpected << lstChoices << "Reading frequency"
                << "Frequency = 14.250.000";
    EXPECT_EQ(log.m_lstLines, lstExpected);
    EXPECT_EQ(log.m_lstImages.last(), 0);   // success
    EXPECT_EQ(log.m_lstImages.first(), 4);  // information
}

TEST(Connect, StartUpBytesByFamily)
{
    struct Case {
        int nFamily;
        const char* pszModel;
        const char* pszSpeed;
        QByteArray abyExpected;
        const char* pszTwoStops;
    };
    const Case aCases[] = {
        {FamilyElecraft, "K3", "38400", "AI0;K22;K31;AI0;K22;FA;", "38400,n,8,2"},
        {FamilyElecraft, "K2", "4800", "AI0;K22;AI0;K22;FA;", "4800,n,8,2"},
        {FamilyKenwood, "FT-991", "38400", "AI0;PS;AI0;FA;", "38400,n,8,1"},
        {FamilyKenwood, "FTDX-9000", "4800", "FA;", "4800,n,8,2"},
        {FamilyKenwood, "TS-590", "4800", "AI0;PS;AI0;IF;", "4800,n,8,2"},
        {FamilySienna, "SIENNA", "9600", ";FA;", "9600,n,8,2"},
    };
    for (const Case& c : aCases) {
        CPtyPeer peer(CPtyPeer::Framing::Text,
                      TextTableResponder({{"PS", "PS1;"},
                                          {"FA", c.nFamily == FamilyKenwood && QByteArray(c.pszModel).startsWith("FT")
                                                     ? "FA014250000;"
                                                     : "FA00014250000;"},
                                          {"IF", "IF00014250000     +00000000002000000 ;"}}));
        CConnection connection;
        CRecordingLog log;
        connection.m_pLogList = &log;
        const ConnectResult result = ConnectTo(connection, c.nFamily, c.pszModel, peer.Path(), c.pszSpeed);
        ASSERT_TRUE(result.bConnected) << c.pszModel << " " << qPrintable(result.strMessage);
        EXPECT_EQ(peer.Received(), c.abyExpected) << c.pszModel;
        EXPECT_TRUE(log.m_lstLines.contains(QString("Device control block = %1").arg(c.pszTwoStops))) << c.pszModel;
    }
}

TEST(Connect, IcomRadioIsIdentifiedAndWokenUp)
{
    CPtyPeer peer(CPtyPeer::Framing::Civ, CivResponder(0x94, true, [](const QByteArray& abyBody) -> QByteArray {
                      if (abyBody == Hex("19 00"))
                          return Hex("19 00 94");
                      if (abyBody == Hex("18 01"))
                          return Hex("FB");
                      if (abyBody == Hex("03"))
                          return Hex("03 00 00 25 14 00");
                      return {};
                  }));
    CConnection connection;
    const ConnectResult result = ConnectTo(connection, FamilyIcom, "IC-7300", peer.Path(), "9600", "94");
    ASSERT_TRUE(result.bConnected) << qPrintable(result.strMessage);
    EXPECT_EQ(result.nTransceiverId, 0x94);
    EXPECT_EQ(connection.m_nCivTransceiverId, 0x94);
    EXPECT_EQ(peer.Received(), civ::BuildFrame(0x94, 0xE0, Hex("19 00")) + QByteArray(13, '\xFE') +
                                   civ::BuildFrame(0x94, 0xE0, Hex("18 01")) + civ::BuildFrame(0x94, 0xE0, Hex("03")));
}

TEST(Connect, SilentRadioFailsWithinTheAttemptsAndClosesThePort)
{
    struct Case {
        int nFamily;
        const char* pszModel;
        CPtyPeer::Framing eFraming;
    };
    const Case aCases[] = {
        {FamilyKenwood, "TS-2000", CPtyPeer::Framing::Text},
        {FamilyIcom, "IC-7300", CPtyPeer::Framing::Civ},
    };
    std::vector<std::future<void>> vecRuns;
    for (const Case& c : aCases) {
        vecRuns.push_back(std::async(std::launch::async, [&c] {
            CPtyPeer peer(c.eFraming);
            CConnection connection;
            CRecordingLog log;
            connection.m_pLogList = &log;
            QElapsedTimer timer;
            timer.start();
            const ConnectResult result = ConnectTo(connection, c.nFamily, c.pszModel, peer.Path(), "9600", "94", true);
            EXPECT_FALSE(result.bConnected) << c.pszModel;
            EXPECT_EQ(result.strMessage, "Failed to read frequency") << c.pszModel;
            EXPECT_EQ(result.nTransceiverId, 0) << c.pszModel;
            EXPECT_FALSE(connection.IsPortOpen()) << c.pszModel;
            EXPECT_EQ(log.m_lstLines.last(), "Frequency = ") << c.pszModel;
            EXPECT_EQ(log.m_lstImages.last(), 2) << c.pszModel;  // failure
            EXPECT_LT(timer.elapsed(), 30000) << c.pszModel;
        }));
    }
    for (auto& run : vecRuns)
        run.get();
}

TEST(Connect, MissingPortAndBadSpeedAreReported)
{
    CConnection connection;
    ConnectResult result = ConnectTo(connection, FamilyKenwood, "TS-2000", "/nonexistent/ttyZLV0");
    EXPECT_FALSE(result.bConnected);
    EXPECT_TRUE(result.strMessage.startsWith("The system cannot find")) << qPrintable(result.strMessage);

    CPtyPeer peer(CPtyPeer::Framing::Text);
    result = ConnectTo(connection, FamilyKenwood, "TS-2000", peer.Path(), "Auto-detect");
    EXPECT_FALSE(result.bConnected);
    EXPECT_TRUE(result.strMessage.startsWith("Error building device control block - ")) << qPrintable(result.strMessage);
    EXPECT_FALSE(connection.IsPortOpen());

    result = ConnectTo(connection, FamilyKenwood, "TS-2000", peer.Path(), "12345");
    EXPECT_FALSE(result.bConnected);
    EXPECT_TRUE(result.strMessage.startsWith("Error setting port status - ")) << qPrintable(result.strMessage);
}

TEST(Connect, CivAddressTextThatIsNotHexGivesZero)
{
    CConnection connection;
    ConnectResult result = ConnectTo(connection, FamilyDemo, "TS-2000", "None", "0", "zz");
    EXPECT_EQ(connection.m_nCivAddress, 0);
    EXPECT_TRUE(result.bConnected);
}
