// The Alinco, PCR-1000 and NRD-535 protocols against radio stand-ins on pseudo-terminals:
// the exact bytes of their commands, their answers, and bad answers.
#include "rig/cat/RigOptions.h"
#include "rig/cat/tests/CatTestSupport.h"

#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <future>
#include <mutex>
#include <thread>

namespace {

// A PCR-1000: every command is acknowledged "G000" unless the table answers it; queries
// "<item>?" answer from the table. Every answer is LF, the line, CR, LF.
class CPcrRadio {
public:
    QHash<QByteArray, QByteArray> m_mapAnswers = {{"H1?", "H101"}, {"I1?", "I14D"}};
    QByteArray m_abyRefused;  // commands beginning with this are answered "G001"

    CPtyPeer::Responder Responder()
    {
        return [this](const QByteArray& abyLine) -> QByteArray {
            std::lock_guard<std::mutex> guard(m_lock);
            QByteArray abyCommand = abyLine;
            abyCommand.chop(1);  // LF
            if (m_mapAnswers.contains(abyCommand))
                return "\n" + m_mapAnswers.value(abyCommand) + "\r\n";
            if (!m_abyRefused.isEmpty() && abyCommand.startsWith(m_abyRefused))
                return "\nG001\r\n";
            return "\nG000\r\n";
        };
    }
    void Refuse(const QByteArray& aby)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_abyRefused = aby;
    }

private:
    std::mutex m_lock;
};

// An Alinco radio answering from a table; a command's key is its text up to CR, without
// the LF that ended the command before it.
CPtyPeer::Responder AlincoResponder(QHash<QByteArray, QByteArray> mapReplies)
{
    return [mapReplies](const QByteArray& abyMessage) {
        QByteArray abyKey = abyMessage;
        if (abyKey.startsWith('\n'))
            abyKey.remove(0, 1);
        return mapReplies.value(abyKey);
    };
}

}  // namespace

// ---- Alinco ----------------------------------------------------------------------------------

TEST(Alinco, CommandsAndTheDx77AnswerFormat)
{
    // The DX-77 answers both reads with one data line: mode at its fifth byte, frequency in
    // the nine characters from its ninth.
    CPtyPeer peer(CPtyPeer::Framing::Cr, AlincoResponder({{"AL3H\r", "\nVA02000014250000\r\n"}}));
    CConnection connection;
    OpenOnPeer(connection, peer, FamilyAlinco, "DX-77");
    uint32_t nHz = 0;
    EXPECT_TRUE(connection.ReadFrequency(0, nHz));
    EXPECT_EQ(nHz, 14250000u);
    EXPECT_EQ(connection.ReadMode(), 2);
    EXPECT_EQ(connection.m_nAlincoQuery.load(), 0);
    EXPECT_TRUE(connection.SetFrequency(0, 7074000));
    EXPECT_TRUE(connection.SetMode(2));
    QElapsedTimer timer;
    timer.start();
    while (!peer.Received().endsWith("AL~RW_RFM02\r\n") && timer.elapsed() < 5000)
        QThread::msleep(10);
    EXPECT_EQ(peer.Received(), QByteArray("AL3H\r\nAL3H\r\nAL~RW_RXF07074000\r\nAL~RW_RFM02\r\n"));

    // A frequency or mode read while another is in progress fails at once.
    connection.m_nAlincoQuery = 1;
    EXPECT_FALSE(connection.ReadFrequency(0, nHz));
    EXPECT_EQ(connection.ReadMode(), 0);
    connection.m_nAlincoQuery = 0;
}

// The DX-77's frequency field is the nine characters from the ninth of its answer line,
// whatever follows it.
TEST(Alinco, Dx77FrequencyFieldStandsAtItsPlace)
{
    struct Case {
        QByteArray abyAnswer;
        uint32_t nHz;
    };
    const Case aCases[] = {
        {"\nVA02000014250000\r\n", 14250000},
        {"\nVA020000142500001\r\n", 14250000},   // one more character after the field
        {"\nVA020000070740007\r\n", 7074000},
        {"\nVA020001442000009\r\n", 144200000},  // a field without a leading 0
    };
    for (const Case& c : aCases) {
        CPtyPeer peer(CPtyPeer::Framing::Cr, AlincoResponder({{"AL3H\r", c.abyAnswer}}));
        CConnection connection;
        OpenOnPeer(connection, peer, FamilyAlinco, "DX-77");
        uint32_t nHz = 0;
        EXPECT_TRUE(connection.ReadFrequency(0, nHz)) << c.abyAnswer.constData();
        EXPECT_EQ(nHz, c.nHz) << c.abyAnswer.constData();
    }
}

// A mode set reports whether it reached the radio.
TEST(Alinco, ModeSetReportsTheWrite)
{
    for (const char* pszModel : {"DX-77", "DXS-R8"}) {
        CPtyPeer peer(CPtyPeer::Framing::Cr);
        CConnection connection;
        OpenOnPeer(connection, peer, FamilyAlinco, pszModel);
        EXPECT_TRUE(connection.SetMode(3)) << pszModel;
        ASSERT_TRUE(peer.WaitForMessages(1)) << pszModel;
        EXPECT_EQ(peer.Received(), QByteArray("AL~RW_RFM03\r\n")) << pszModel;
        EXPECT_TRUE(connection.SendAlincoText("AL~RW_AGC01\r\n")) << pszModel;
        peer.Disconnect();
        EXPECT_FALSE(connection.SetMode(2)) << pszModel;
        EXPECT_FALSE(connection.SendAlincoText("AL~RW_AGC00\r\n")) << pszModel;
    }
}

TEST(Alinco, OtherModelsAnswerWholeLines)
{
    std::vector<std::future<void>> vecRuns;
    vecRuns.push_back(std::async(std::launch::async, [] {
        CPtyPeer peer(CPtyPeer::Framing::Cr,
                      AlincoResponder({{"AL~RR_RXF\r", "\n14250000\r\n"}, {"AL~RR_RFM\r", "\n03\r\n"}}));
        CConnection connection;
        OpenOnPeer(connection, peer, FamilyAlinco, "DXS-R8");
        uint32_t nHz = 0;
        EXPECT_TRUE(connection.ReadFrequency(0, nHz));
        EXPECT_EQ(nHz, 14250000u);
        EXPECT_EQ(connection.ReadMode(), 3);
        EXPECT_EQ(connection.ReadValue("AL~RR_RXF"), 14250000u);
    }));
    for (auto& run : vecRuns)
        run.get();
}

// ---- PCR-1000 --------------------------------------------------------------------------------

TEST(Pcr1000, ConnectSwitchesOnAndSendsTheStartSequence)
{
    WriteRigOptionString("pcr-1000-default-freq", "");
    WriteRigOptionString("pcr-1000-default-mode", "");
    WriteRigOptionString("pcr-1000-default-filter", "");
    CPcrRadio radio;
    CPtyPeer peer(CPtyPeer::Framing::Lf, radio.Responder());
    CConnection connection;
    QString strMessage;
    ASSERT_TRUE(ConnectOnce(connection, FamilyPcr1000, "PCR-1000", peer.Path(), strMessage)) << qPrintable(strMessage);
    EXPECT_EQ(connection.m_nModelFlags, 1u);
    EXPECT_EQ(strMessage, "Frequency = 14.225.000");  // from the item table
    EXPECT_EQ(peer.Received(), QByteArray("H101\nG300\nH1?\nG105\nK00014225000010000\nJ8001\n"));
    EXPECT_EQ(connection.m_dcb.BaudRate, 38400u);

    // Frequency: the whole K0 command; the value becomes the stored default.
    peer.ClearReceived();
    EXPECT_TRUE(connection.SetFrequency(0, 14250000));
    EXPECT_EQ(peer.Received(), QByteArray("K00014250000010000\n"));
    EXPECT_EQ(ReadRigOptionString("pcr-1000-default-freq"), "0014250000");
    uint32_t nHz = 0;
    EXPECT_TRUE(connection.ReadFrequency(0, nHz));
    EXPECT_EQ(nHz, 14250000u);
    // Mode keeps frequency and filter.
    peer.ClearReceived();
    EXPECT_TRUE(connection.SetValue("mode05"));
    EXPECT_EQ(peer.Received(), QByteArray("K00014250000050000\n"));
    EXPECT_EQ(connection.ReadMode(), 5);
    // The S-meter is asked every time.
    peer.ClearReceived();
    EXPECT_EQ(connection.QueryText("I1?"), "4D");
    EXPECT_EQ(connection.ReadSMeter(0), 0x4Du);
    EXPECT_EQ(peer.Received(), QByteArray("I1?\nI1?\n"));

    // A later connection starts from the stored defaults.
    connection.ClosePort();
    CConnection second;
    peer.ClearReceived();
    ASSERT_TRUE(ConnectOnce(second, FamilyPcr1000, "PCR-1000", peer.Path(), strMessage)) << qPrintable(strMessage);
    EXPECT_EQ(strMessage, "Frequency = 14.250.000");
    EXPECT_TRUE(peer.Received().endsWith("K00014225000010000\nK00014250000010000\nK00014250000050000\nJ8001\n"))
        << peer.Received().constData();
}

TEST(Pcr1000, SettingsAndBandScope)
{
    CConnection::InitPcrStateTable();
    CPcrRadio radio;
    CPtyPeer peer(CPtyPeer::Framing::Lf, radio.Responder());
    CConnection connection;
    OpenOnPeer(connection, peer, FamilyPcr1000, "PCR-1000");
    connection.m_nModelFlags = 1;

    // The band scope is switched on before its span is set.
    EXPECT_TRUE(connection.SetPcrValue("j8201"));
    EXPECT_EQ(peer.Received(), QByteArray("J8101\nJ8201\n"));
    EXPECT_EQ(CConnection::PcrCacheValue("j81"), "01");
    peer.ClearReceived();
    EXPECT_TRUE(connection.SetPcrValue("j8100"));
    EXPECT_EQ(peer.Received(), QByteArray("J8100\n"));
    EXPECT_EQ(ReadRigOptionString("pcr-1000-default-j82"), "00");
    EXPECT_EQ(ReadRigOptionString("pcr-1000-default-j83"), "00");

    // A text that names no settable item sends nothing.
    peer.ClearReceived();
    EXPECT_FALSE(connection.SetPcrValue("i101"));
    EXPECT_FALSE(connection.SetPcrValue("x"));
    EXPECT_EQ(peer.Received(), QByteArray());

    // A refused setting leaves the cache as it was.
    radio.Refuse("J40");
    EXPECT_FALSE(connection.SetPcrValue("j4055"));
    EXPECT_EQ(CConnection::PcrCacheValue("j40"), "00");
    radio.Refuse("");
    EXPECT_TRUE(connection.SetPcrValue("j4055"));
    EXPECT_EQ(CConnection::PcrCacheValue("j40"), "55");

    // Another model of the family never touches the port for a value.
    peer.ClearReceived();
    connection.m_nModelFlags = 0;
    EXPECT_EQ(connection.GetPcrValue("I1?"), "");
    EXPECT_EQ(peer.Received(), QByteArray());
}

TEST(Pcr1000, SharedCacheUnderTwoThreads)
{
    // Two receivers, one polling and one being set, share the item cache.
    {
        CConnection::InitPcrStateTable();
        CPcrRadio radioA;
        CPcrRadio radioB;
        CPtyPeer peerA(CPtyPeer::Framing::Lf, radioA.Responder());
        CPtyPeer peerB(CPtyPeer::Framing::Lf, radioB.Responder());
        CConnection connectionA;
        CConnection connectionB;
        OpenOnPeer(connectionA, peerA, FamilyPcr1000, "PCR-1000");
        OpenOnPeer(connectionB, peerB, FamilyPcr1000, "PCR-1000");
        connectionA.m_nModelFlags = connectionB.m_nModelFlags = 1;
        std::atomic<bool> bStop{false};
        std::thread poller([&] {
            while (!bStop) {
                connectionA.ReadSMeter(0);
                uint32_t nHz = 0;
                connectionA.ReadFrequency(0, nHz);
            }
        });
        for (int i = 0; i < 60; ++i)
            EXPECT_TRUE(connectionB.SetValue(QString::asprintf("freq%010d", 14000000 + i * 1000)));
        bStop = true;
        poller.join();
        EXPECT_EQ(CConnection::PcrCacheValue("freq"), "0014059000");
    }
}

// ---- NRD-535 ---------------------------------------------------------------------------------

TEST(Nrd535, ConnectReadsTheStatusLine)
{
    // Status line: "I", attenuator 1, bandwidth 2, mode 3, 14225000 Hz, AGC 1.
    CPtyPeer peer(CPtyPeer::Framing::Cr, TableResponder({{"I1\r", "I12314225000" "1\r"}, {"M\r", "M120\r"}}));
    CConnection connection;
    QString strMessage;
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(ConnectOnce(connection, FamilyNrd535, "NRD-535", peer.Path(), strMessage)) << qPrintable(strMessage);
    EXPECT_GE(timer.elapsed(), 300);  // "I0" three times, 100 ms apart
    EXPECT_EQ(strMessage, "Frequency = 14.225.000");
    ASSERT_TRUE(peer.WaitForMessages(12));
    EXPECT_EQ(peer.Received(), QByteArray("H1\rI0\rH0\rH1\rI0\rH0\rH1\rI0\rH0\rH1\rI1\rH0\r"));
    EXPECT_EQ(connection.GetNrdValue("MODE"), "3");
    EXPECT_EQ(connection.GetNrdValue("bw"), "2");
    EXPECT_EQ(connection.ReadSMeter(0), 120u);
    EXPECT_EQ(connection.GetNrdValue("nothing"), "");

    // Frequency and other settings; local items change only the cache.
    ASSERT_TRUE(peer.WaitForMessages(15));
    peer.ClearReceived();
    EXPECT_TRUE(connection.SetFrequency(0, 7074000));
    EXPECT_TRUE(connection.SetValue("W2400"));
    EXPECT_TRUE(connection.SetValue("P+0000"));
    EXPECT_EQ(connection.GetNrdValue("w"), "2400");
    EXPECT_EQ(connection.GetNrdValue("p"), "+0000");
    ASSERT_TRUE(peer.WaitForMessages(9));
    EXPECT_EQ(peer.Received(), QByteArray("H1\rF07074000\rH0\rH1\rW2400\rH0\rH1\rP+0000\rH0\r"));
    EXPECT_FALSE(connection.SetMode(1));
}

TEST(Nrd535, TrackingDecidesWhenTheReceiverIsAsked)
{
    CPtyPeer peer(CPtyPeer::Framing::Cr, TableResponder({{"I1\r", "I12314225000" "1\r"}, {"M\r", "M120\r"}}));
    CConnection connection;
    OpenOnPeer(connection, peer, FamilyNrd535, "NRD-535");
    connection.InitNrd();

    // "TR0" writes nothing; after one command the status line is read once.
    ASSERT_TRUE(peer.WaitForMessages(9));
    peer.ClearReceived();
    EXPECT_TRUE(connection.SendNrdCommand("TR0"));
    EXPECT_EQ(connection.IsNrdTracking(), 0);
    EXPECT_TRUE(connection.SendNrdCommand("G1"));
    uint32_t nHz = 0;
    EXPECT_TRUE(connection.ReadFrequency(0, nHz));
    EXPECT_TRUE(connection.ReadFrequency(0, nHz));
    EXPECT_EQ(nHz, 14225000u);
    EXPECT_EQ(connection.ReadSMeter(0), 0u);  // from the cache
    ASSERT_TRUE(peer.WaitForMessages(6));
    EXPECT_EQ(peer.Received(), QByteArray("H1\rG1\rH0\rH1\rI1\rH0\r"));

    // "TR1" writes nothing itself, then sends "I0".
    peer.ClearReceived();
    EXPECT_TRUE(connection.SendNrdCommand("TR1"));
    EXPECT_EQ(connection.IsNrdTracking(), 1);
    ASSERT_TRUE(peer.WaitForMessages(3));
    EXPECT_EQ(peer.Received(), QByteArray("H1\rI0\rH0\r"));
}

TEST(Nrd535, BadStatusLinesAreNoFrequency)
{
    const char* const apszLines[] = {nullptr, "I123142250001", "I12314X250001\r", "I1231422500\r", "X12314225000" "1\r"};
    std::vector<std::future<void>> vecRuns;
    for (const char* pszLine : apszLines) {
        vecRuns.push_back(std::async(std::launch::async, [pszLine] {
            CPtyPeer peer(CPtyPeer::Framing::Cr, [pszLine](const QByteArray& aby) {
                return pszLine && aby == "I1\r" ? QByteArray(pszLine) : QByteArray();
            });
            CConnection connection;
            OpenOnPeer(connection, peer, FamilyNrd535, "NRD-535");
            UseShortReadTimeouts(connection);
            connection.InitNrd();
            uint32_t nHz = 1;
            EXPECT_FALSE(connection.ReadFrequency(0, nHz)) << (pszLine ? pszLine : "silence");
            EXPECT_EQ(nHz, 0u);
        }));
    }
    for (auto& run : vecRuns)
        run.get();
}
