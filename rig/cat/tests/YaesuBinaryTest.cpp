// The Yaesu 5-byte binary family against a radio stand-in on a pseudo-terminal that records
// every block and answers from a table: the exact frames of the settings, the decoding of
// each model's replies, the reply cache, partial and out-of-range replies, and the FT-817
// radio memory with its guarded antenna change.
#include "rig/cat/RigMessages.h"
#include "rig/cat/tests/CatTestSupport.h"
#include "station/core/RegisteredMessage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <future>
#include <atomic>
#include <mutex>
#include <thread>

namespace {

// A radio that answers every block with the bytes of the table, and with one 00 byte (the
// FT-817 family's acknowledgement) when bAcknowledge is set and the block is not in it.
CPtyPeer::Responder YaesuResponder(QHash<QByteArray, QByteArray> mapReplies, bool bAcknowledge)
{
    return [mapReplies, bAcknowledge](const QByteArray& abyBlock) {
        const auto it = mapReplies.constFind(abyBlock);
        if (it != mapReplies.constEnd())
            return it.value();
        return bAcknowledge ? QByteArray(1, '\0') : QByteArray();
    };
}

QByteArray Record(int nSize, int nAt, const char* pszHex)
{
    QByteArray aby(nSize, '\0');
    const QByteArray abyValue = Hex(pszHex);
    aby.replace(nAt, abyValue.size(), abyValue);
    return aby;
}

// The radio memory of an FT-817: 2-byte reads (BB), writes of two bytes (BC) unless
// bIgnoreWrites, and the one-byte acknowledgement of every other command.
class CFt817Memory {
public:
    CFt817Memory() : m_abyMemory(0x800, '\0') {}
    void Set(int nAddress, uint8_t n)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_abyMemory[nAddress] = static_cast<char>(n);
    }
    uint8_t Get(int nAddress) const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return static_cast<uint8_t>(m_abyMemory.at(nAddress));
    }
    bool m_bIgnoreWrites = false;
    int m_nGarbleEveryOther = 0;  // >0: every second read of 007A answers a different byte

    CPtyPeer::Responder Responder()
    {
        return [this](const QByteArray& abyBlock) -> QByteArray {
            std::lock_guard<std::mutex> guard(m_lock);
            const int nAddress = (static_cast<uint8_t>(abyBlock.at(0)) << 8) | static_cast<uint8_t>(abyBlock.at(1));
            const uint8_t nOp = static_cast<uint8_t>(abyBlock.at(4));
            if (nOp == 0xBB) {
                QByteArray aby = m_abyMemory.mid(nAddress, 2);
                if (m_nGarbleEveryOther > 0 && nAddress == 0x7A && (++m_nReads % 2) == 0)
                    aby[0] = static_cast<char>(aby.at(0) ^ 0x40);
                return aby;
            }
            if (nOp == 0xBC && !m_bIgnoreWrites) {
                m_abyMemory[nAddress] = abyBlock.at(2);
                m_abyMemory[nAddress + 1] = abyBlock.at(3);
            }
            return QByteArray(1, '\0');
        };
    }

private:
    mutable std::mutex m_lock;
    QByteArray m_abyMemory;
    int m_nReads = 0;
};

}  // namespace

TEST(YaesuBinary, FrequencyAndModeFramesByModel)
{
    struct Case {
        const char* pszModel;
        int nVfo;
        uint32_t nHz;
        bool bSat;
        QByteArray abyExpected;
    };
    const QByteArray abyAck = Hex("00 00 00 00 0B");
    const Case aCases[] = {
        {"FT-817", 0, 14250000, false, Hex("01 42 50 00 01")},
        {"FT-817", 0, 1296000000, false, Hex("29 60 00 00 01")},  // the leading digit is lost
        {"FT-857", 1, 7074000, false, Hex("00 70 74 00 01")},
        {"FT-900", 0, 14250000, false, Hex("00 50 42 01 0A")},
        {"FT-1000MP MkV", 1, 14250000, false, Hex("00 50 42 01 8A")},
        {"FT-1000MP MkV", 0, 14250000, false, Hex("00 50 42 01 0A")},
        {"FT-767GX", 0, 14250000, false, Hex("00 50 42 01 08") + abyAck},
        {"FT-847", 0, 14250000, true, Hex("01 42 50 00 11")},
        {"FT-847", 1, 14250000, true, Hex("01 42 50 00 21")},
        {"FT-847", 1, 14250000, false, Hex("01 42 50 00 11")},
        {"FT-847", 0, 14250000, false, Hex("01 42 50 00 01")},
    };
    for (const Case& c : aCases) {
        CPtyPeer peer(CPtyPeer::Framing::Yaesu, YaesuResponder({}, true));
        CConnection connection;
        OpenOnPeer(connection, peer, FamilyYaesu, c.pszModel, "4800");
        if (c.bSat)
            connection.SetButtonStates({"SAT"}, {1});
        QElapsedTimer timer;
        timer.start();
        EXPECT_TRUE(connection.SetFrequency(c.nVfo, c.nHz)) << c.pszModel;
        ASSERT_TRUE(peer.WaitForMessages(static_cast<int>(c.abyExpected.size() / 5))) << c.pszModel;
        EXPECT_EQ(peer.Received().toHex(' '), c.abyExpected.toHex(' ')) << c.pszModel << " " << c.nHz;
        if (QByteArray(c.pszModel) == "FT-767GX") {
            EXPECT_GE(timer.elapsed(), 140) << "the FT-767GX paces its blocks";
        }
    }

    // Modes: the FT-817 form and the status-record models' form.
    const struct {
        const char* pszModel;
        QByteArray abyExpected;
    } aModes[] = {{"FT-817", Hex("02 00 00 00 07")}, {"FT-920", Hex("00 00 00 02 0C")}};
    for (const auto& m : aModes) {
        CPtyPeer peer(CPtyPeer::Framing::Yaesu, YaesuResponder({}, true));
        CConnection connection;
        OpenOnPeer(connection, peer, FamilyYaesu, m.pszModel, "4800");
        EXPECT_TRUE(connection.SetMode(2)) << m.pszModel;
        ASSERT_TRUE(peer.WaitForMessages(1));
        EXPECT_EQ(peer.Received().toHex(' '), m.abyExpected.toHex(' ')) << m.pszModel;
    }

    // A five-byte value command, and a memory specification that is not one.
    CPtyPeer peer(CPtyPeer::Framing::Yaesu, YaesuResponder({}, true));
    CConnection connection;
    OpenOnPeer(connection, peer, FamilyYaesu, "FT-817", "4800");
    EXPECT_TRUE(connection.SetValue("I-C-0A-FF"));
    EXPECT_FALSE(connection.SetValue("00-00-XY-00-88"));
    EXPECT_TRUE(connection.SetValue("00-00-00-00-88"));
    ASSERT_TRUE(peer.WaitForMessages(1));
    EXPECT_EQ(peer.Received(), Hex("00 00 00 00 88"));
}

TEST(YaesuBinary, FrequencyReadsDecodeEachModelsReply)
{
    struct Case {
        const char* pszModel;
        QHash<QByteArray, QByteArray> mapReplies;
        int nVfo;
        uint32_t nExpected;
        QString strText;
    };
    const QByteArray abyFlags1 = Hex("00 00 00 01 FA");
    const QByteArray abyFlags0 = Hex("00 00 00 00 FA");
    const QByteArray abyUpdate3 = Hex("00 00 00 03 10");
    QByteArray abyMkV = Record(32, 1, "01 5B E6 80");
    abyMkV.replace(17, 4, Hex("00 AD F3 40"));  // VFO B: 7,125,000 Hz
    QByteArray ab767 = Record(86, 81, "00 50 42 01");
    const Case aCases[] = {
        {"FT-817", {{Hex("00 00 00 00 03"), Hex("01 42 50 00 01")}}, 0, 14250000, "14.250.000"},
        {"FT-100", {{abyFlags1, QByteArray(8, '\0')}, {Hex("00 00 00 00 10"), Record(32, 1, "00 AD F3 40")}}, 0, 14250000,
         "14.250.000"},
        {"FT-1000MP MkV", {{abyFlags1, QByteArray(6, '\0')}, {abyUpdate3, abyMkV}}, 0, 14250000, "14.250.000"},
        {"FT-1000MP MkV", {{abyFlags1, QByteArray(6, '\0')}, {abyUpdate3, abyMkV}}, 1, 7125000, "7.125.000"},
        {"FT-1000D", {{abyFlags1, QByteArray(5, '\0')}, {abyUpdate3, Record(32, 1, "15 BE 68")}}, 0, 14250000,
         "14.250.000"},
        {"FT-990", {{abyFlags0, QByteArray(5, '\0')}, {abyUpdate3, Record(32, 1, "15 BE 68")}}, 0, 14250000, "14.250.000"},
        // FT-990 with VFO B selected in the flags: the second record.
        {"FT-990", {{abyFlags0, Record(5, 0, "02")}, {abyUpdate3, Record(32, 17, "0A D5 70")}}, 0, 7100000, "7.100.000"},
        {"FT-920", {{abyFlags0, QByteArray(8, '\0')}, {abyUpdate3, Record(28, 1, "00 D9 70 10")}}, 0, 14250000,
         "14.250.000"},
        {"FT-900", {{abyFlags0, QByteArray(5, '\0')}, {abyUpdate3, Record(18, 1, "15 BE 68")}}, 0, 14250000,
         "14.250.000"},
        // The FT-767GX value holds the decimal digits as hexadecimal nibbles.
        {"FT-767GX", {{Hex("00 00 00 00 0B"), ab767}}, 0, 0x01425000, "14.250.000"},
    };
    std::vector<std::future<void>> vecRuns;
    for (const Case& c : aCases) {
        vecRuns.push_back(std::async(std::launch::async, [&c] {
            CPtyPeer peer(CPtyPeer::Framing::Yaesu, YaesuResponder(c.mapReplies, false));
            CConnection connection;
            OpenOnPeer(connection, peer, FamilyYaesu, c.pszModel, "4800");
            connection.m_nYaesuReadOp = 0x03;
            uint32_t nHz = 0;
            QString strText;
            EXPECT_TRUE(connection.ReadFrequencyText(c.nVfo, nHz, strText)) << c.pszModel;
            EXPECT_EQ(nHz, c.nExpected) << c.pszModel;
            EXPECT_EQ(strText, c.strText) << c.pszModel;
        }));
    }
    for (auto& run : vecRuns)
        run.get();
}

TEST(YaesuBinary, ModeReadsUseTheReplyCacheAndItsFreshMarks)
{
    CPtyPeer peer(CPtyPeer::Framing::Yaesu,
                  YaesuResponder({{Hex("00 00 00 00 03"), Hex("01 42 50 00 02")}, {Hex("00 00 00 00 E7"), Hex("8A")}},
                                 false));
    CConnection connection;
    OpenOnPeer(connection, peer, FamilyYaesu, "FT-817", "4800");
    connection.m_nYaesuReadOp = 0x03;
    connection.m_nYaesuRxStatusOp = 0xE7;

    uint32_t nHz = 0;
    ASSERT_TRUE(connection.ReadFrequency(0, nHz));
    // The mode comes from the reply the frequency read left: no second block.
    EXPECT_EQ(connection.ReadMode(), 2);
    EXPECT_EQ(connection.ReadValue("MODE"), 2u);
    // Two status reads between two clearings: one block.
    EXPECT_EQ(connection.ReadYaesuStatusByte(false), 0x8A);
    EXPECT_EQ(connection.ReadYaesuStatusByte(false), 0x8A);
    ASSERT_TRUE(peer.WaitForMessages(2));
    EXPECT_EQ(peer.Received(), Hex("00 00 00 00 03 00 00 00 00 E7"));
    connection.ClearYaesuReplyCache();
    EXPECT_EQ(connection.ReadMode(), 2);  // read again now
    EXPECT_EQ(connection.ReadSMeter(0x0F), 0x0Au);
    ASSERT_TRUE(peer.WaitForMessages(4));
    EXPECT_EQ(peer.Received().mid(10), Hex("00 00 00 00 03 00 00 00 00 E7"));
}

TEST(YaesuBinary, PartialAndOutOfRangeReplies)
{
    std::vector<std::future<void>> vecRuns;
    // FT-847: a short reply is asked again once, then the read fails.
    vecRuns.push_back(std::async(std::launch::async, [] {
        CPtyPeer peer(CPtyPeer::Framing::Yaesu, YaesuResponder({{Hex("00 00 00 00 03"), Hex("01 42 50")}}, false));
        CConnection connection;
        OpenOnPeer(connection, peer, FamilyYaesu, "FT-847", "57600");
        connection.m_nYaesuReadOp = 0x03;
        uint8_t ab[5] = {};
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(connection.ExchangeYaesu(Hex("00 00 00 00 03"), ab, 5, "Read frequency and mode"));
        EXPECT_LT(timer.elapsed(), 5000);
        EXPECT_EQ(peer.Messages().size(), 2);
    }));
    // Any other model asks once; a short reply fails the read rather than giving the
    // frequency with its missing digits as zeros.
    vecRuns.push_back(std::async(std::launch::async, [] {
        CPtyPeer peer(CPtyPeer::Framing::Yaesu, YaesuResponder({{Hex("00 00 00 00 03"), Hex("01 42 51")}}, false));
        CConnection connection;
        OpenOnPeer(connection, peer, FamilyYaesu, "FT-817", "4800");
        connection.m_nYaesuReadOp = 0x03;
        uint32_t nHz = 0;
        EXPECT_FALSE(connection.ReadFrequency(0, nHz));
        EXPECT_NE(nHz, 14251000u);
        EXPECT_EQ(peer.Messages().size(), 1);
    }));
    // FT-847: a frequency outside its bands (up to 77 MHz, 108 to 175 MHz, 400 to 500 MHz)
    // is read three times and then stands.
    vecRuns.push_back(std::async(std::launch::async, [] {
        CPtyPeer peer(CPtyPeer::Framing::Yaesu, YaesuResponder({{Hex("00 00 00 00 03"), Hex("20 00 00 00 01")}}, false));
        CConnection connection;
        OpenOnPeer(connection, peer, FamilyYaesu, "FT-847", "57600");
        connection.m_nYaesuReadOp = 0x03;
        uint32_t nHz = 0;
        EXPECT_TRUE(connection.ReadFrequency(0, nHz));
        EXPECT_EQ(nHz, 200000000u);
        EXPECT_EQ(peer.Messages().size(), 3);
    }));
    // A port that disappears is reported, and later reads fail at once.
    vecRuns.push_back(std::async(std::launch::async, [] {
        CPtyPeer peer(CPtyPeer::Framing::Yaesu, YaesuResponder({{Hex("00 00 00 00 03"), Hex("01 42 50 00 01")}}, false));
        CConnection connection;
        OpenOnPeer(connection, peer, FamilyYaesu, "FT-817", "4800");
        connection.m_nYaesuReadOp = 0x03;
        uint32_t nHz = 0;
        ASSERT_TRUE(connection.ReadFrequency(0, nHz));
        peer.Disconnect();
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(connection.ReadFrequency(0, nHz));
        EXPECT_TRUE(connection.IsPortLost());
        EXPECT_FALSE(connection.ReadFrequency(0, nHz));
        EXPECT_LT(timer.elapsed(), 3000);
    }));
    // A silent radio: the read fails within its time-outs and decodes nothing.
    vecRuns.push_back(std::async(std::launch::async, [] {
        CPtyPeer peer(CPtyPeer::Framing::Yaesu);
        CConnection connection;
        OpenOnPeer(connection, peer, FamilyYaesu, "FT-1000MP MkV", "4800");
        UseShortReadTimeouts(connection);
        uint32_t nHz = 1;
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(connection.ReadFrequency(0, nHz));
        EXPECT_EQ(nHz, 0u);
        EXPECT_EQ(connection.ReadMode(), CConnection::kYaesuModeUnknown);
        EXPECT_LT(timer.elapsed(), 5000);
    }));
    for (auto& run : vecRuns)
        run.get();
}

// A radio that does not answer the read gives no mode, whichever way the model reads it:
// the zeroed reply must not read as mode 0 (LSB).
TEST(YaesuBinary, SilentRadioReadsNoMode)
{
    for (const char* pszModel : {"FT-817", "FT-857", "FT-847", "FT-990", "FT-100", "FT-767GX"}) {
        CPtyPeer peer(CPtyPeer::Framing::Yaesu);
        CConnection connection;
        OpenOnPeer(connection, peer, FamilyYaesu, pszModel, "4800");
        UseShortReadTimeouts(connection);
        uint32_t nHz = 1;
        EXPECT_FALSE(connection.ReadFrequency(0, nHz)) << pszModel;
        EXPECT_EQ(connection.ReadMode(), CConnection::kYaesuModeUnknown) << pszModel;
    }
}

// An FT-817 whose acknowledgement of a mode command comes late: the next frequency-and-mode
// reply must not be read one byte out of step (the acknowledgement taken for its first byte).
TEST(YaesuBinary, LateAcknowledgementDoesNotShiftTheNextReply)
{
    std::atomic<uint8_t> nMode{0x01};
    CPtyPeer peer(CPtyPeer::Framing::Yaesu, [&nMode](const QByteArray& abyBlock) -> QByteArray {
        const uint8_t nOp = static_cast<uint8_t>(abyBlock.at(4));
        if (nOp == 0x03)
            return Hex("01 42 50 00") + QByteArray(1, static_cast<char>(nMode.load()));
        if (nOp == 0x07) {
            nMode = static_cast<uint8_t>(abyBlock.at(0));
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        return QByteArray(1, '\0');
    });
    CConnection connection;
    OpenOnPeer(connection, peer, FamilyYaesu, "FT-817", "4800");
    connection.m_nYaesuReadOp = 0x03;
    ASSERT_TRUE(connection.SetValue("02-00-00-00-07"));  // CW
    connection.m_bYaesuMainFresh = false;
    EXPECT_EQ(connection.ReadMode(), 0x02);
    uint32_t nHz = 0;
    EXPECT_TRUE(connection.ReadFrequency(0, nHz));
    EXPECT_EQ(nHz, 14250000u);
}

TEST(YaesuBinary, Ft847LeavingSatelliteModeSwitchesTheButtonOff)
{
    CPtyPeer peer(CPtyPeer::Framing::Yaesu, YaesuResponder({{Hex("00 00 00 00 13"), QByteArray(5, '\0')}}, false));
    CConnection connection;
    OpenOnPeer(connection, peer, FamilyYaesu, "FT-847", "57600");
    connection.m_nYaesuSatRxReadOp = 0x13;
    connection.SetButtonStates({"SAT"}, {1});
    CRegisteredMessageReceiver mainFrame;
    QList<ButtonStateRecord> lstRecords;
    mainFrame.SetHandler(RigMessages::SetButton(), [&](const CRegisteredMessageEvent& event) {
        lstRecords.append(event.m_varPayload.value<ButtonStateRecord>());
        return intptr_t(0);
    });
    SetMainFrameWindow(&mainFrame);
    uint32_t nHz = 1;
    EXPECT_FALSE(connection.ReadFrequency(0, nHz));
    EXPECT_EQ(nHz, 0u);
    QCoreApplication::sendPostedEvents(&mainFrame);
    SetMainFrameWindow(nullptr);
    ASSERT_EQ(lstRecords.size(), 1);
    EXPECT_EQ(lstRecords[0].strName, "SAT");
    EXPECT_EQ(lstRecords[0].nState, 0);
    EXPECT_TRUE(lstRecords[0].strCommand.isEmpty());
}

TEST(YaesuBinary, MetersAndStatusRefresh)
{
    // FT-100 signal: 204 - byte 3, limited to 84 ... 204.
    for (const auto& [nByte, nExpected] : {std::pair<uint8_t, uint32_t>{150, 54}, {80, 120}, {210, 0}}) {
        CPtyPeer peer(CPtyPeer::Framing::Yaesu,
                      YaesuResponder({{Hex("00 00 00 00 F7"), Record(9, 3, QByteArray::number(nByte, 16).constData())}},
                                     false));
        CConnection connection;
        OpenOnPeer(connection, peer, FamilyYaesu, "FT-100", "4800");
        EXPECT_EQ(connection.ReadSMeter(0xFF), nExpected) << int(nByte);
    }
    // Receive status 0xFF is no reading whatever the mask.
    {
        CPtyPeer peer(CPtyPeer::Framing::Yaesu, YaesuResponder({{Hex("00 00 00 00 E7"), Hex("FF")}}, false));
        CConnection connection;
        OpenOnPeer(connection, peer, FamilyYaesu, "FT-857", "4800");
        connection.m_nYaesuRxStatusOp = 0xE7;
        EXPECT_EQ(connection.ReadSMeter(0xFF), 0u);
    }
    // FT-1000MP MkV: sub receiver in bits 16 to 23; transmit meters by selector.
    {
        CPtyPeer peer(CPtyPeer::Framing::Yaesu, YaesuResponder({{Hex("00 00 00 00 F7"), Hex("40 00 00 00 F7")},
                                                                {Hex("01 01 01 01 F7"), Hex("22 00 00 00 F7")},
                                                                {Hex("81 81 81 81 F7"), Hex("33 00 00 00 F7")}},
                                                               false));
        CConnection connection;
        OpenOnPeer(connection, peer, FamilyYaesu, "FT-1000MP MkV", "4800");
        EXPECT_EQ(connection.ReadSMeter(0xFF), (0x22u << 16) | 0x40u);
        EXPECT_EQ(connection.ReadYaesuMeter("ALC", false), 0x33);
    }
    // A setting on the FT-990 refreshes flags (5) and status update (32) after it.
    {
        const QByteArray abyUpdate = Record(32, 7, "05 80");
        CPtyPeer peer(CPtyPeer::Framing::Yaesu, YaesuResponder({{Hex("00 00 00 00 FA"), Hex("02 00 00 00 00")},
                                                                {Hex("00 00 00 03 10"), abyUpdate}},
                                                               false));
        CConnection connection;
        OpenOnPeer(connection, peer, FamilyYaesu, "FT-990", "4800");
        EXPECT_TRUE(connection.SendYaesuCommandAndRefresh(0x0C, 0x00, 0x00, 0x00, 0x05));
        EXPECT_EQ(peer.Received(), Hex("00 00 00 05 0C 00 00 00 00 FA 00 00 00 03 10"));
        EXPECT_EQ(connection.m_ft990Flags[0], 0x02);
        EXPECT_TRUE(connection.TestYaesuStatusBit("FT-990", 0, 0x02, 0x02));
        EXPECT_TRUE(connection.TestYaesuStatusBit("FT-990", 5 + 7, 0x07, 0x05));  // update byte 7
        EXPECT_FALSE(connection.TestYaesuStatusBit("FT-990", 5 + 32, 0x00, 0x00));  // past the record
    }
    // The FT-1000 flags are 6 bytes on the MkV and 5 on the FT-1000D.
    for (const char* pszModel : {"FT-1000MP MkV", "FT-1000D"}) {
        CPtyPeer peer(CPtyPeer::Framing::Yaesu, YaesuResponder({{Hex("00 00 00 01 FA"), Hex("11 22 33 44 55 66")},
                                                                {Hex("00 00 00 03 10"), QByteArray(32, '\0')}},
                                                               false));
        CConnection connection;
        OpenOnPeer(connection, peer, FamilyYaesu, pszModel, "4800");
        connection.SendYaesuCommandAndRefresh(0x0C, 0, 0, 0, 1);
        EXPECT_EQ(connection.m_ft1000Flags[4], 0x55) << pszModel;
        EXPECT_EQ(connection.m_ft1000Flags[5], QByteArray(pszModel) == "FT-1000D" ? 0x00 : 0x66) << pszModel;
    }
}

TEST(YaesuBinary, StatusDecodingTables)
{
    CConnection connection;
    // FT-990 and FT-1000D modes from the mode and option bytes.
    connection.m_strModel = "FT-990";
    connection.m_ft990Update[7] = 5;
    connection.m_ft990Update[8] = 0x80;
    EXPECT_EQ(connection.ReadYaesuMode(0), 9);
    connection.m_ft990Update[7] = 2;
    EXPECT_EQ(connection.ReadYaesuMode(0), 3);
    connection.m_strModel = "FT-1000D";
    connection.m_ft1000Update[7] = 2;
    connection.m_ft1000Update[8] = 0x80;
    EXPECT_EQ(connection.ReadYaesuMode(0), 2);
    connection.m_strModel = "FT-1000MP MkV";
    connection.m_ft1000Update[7] = 0x03;
    EXPECT_EQ(connection.ReadYaesuMode(0), (3 << 1) | 1);

    // FT-1000 filter names.
    connection.m_ft1000Update[8] = 0x12;
    EXPECT_EQ(connection.GetFT1000FilterText(false), "2.4k/2.0k");
    connection.m_ft1000Update[24] = 0x03;
    EXPECT_EQ(connection.GetFT1000FilterText(true), "Thru/500");
    connection.m_ft1000Update[8] = 0x57;
    EXPECT_EQ(connection.GetFT1000FilterText(false), "/");

    // Status bits: none on the FT-847, always on the FT-817 family.
    EXPECT_FALSE(connection.TestYaesuStatusBit("FT-847", 0, 0, 0));
    EXPECT_TRUE(connection.TestYaesuStatusBit("FT-817", 3, 0xFF, 0x12));
}

TEST(YaesuBinary, Ft817ConnectsWithItsPowerSwitch)
{
    CPtyPeer peer(CPtyPeer::Framing::Yaesu, YaesuResponder({{Hex("00 00 00 00 03"), Hex("01 42 50 00 01")}}, true));
    CConnection connection;
    uint8_t nId = 0;
    QString strServer, strMessage;
    ASSERT_TRUE(connection.Connect(nullptr, FamilyYaesu, "FT-817", peer.Path(), "4800", "", false, false, false, true,
                                   nId, strServer, strMessage))
        << qPrintable(strMessage);
    EXPECT_EQ(strMessage, "Frequency = 14.250.000");
    EXPECT_EQ(connection.m_nYaesuReadOp, 0x03);
    EXPECT_EQ(connection.m_nYaesuRxStatusOp, 0xE7);
    EXPECT_EQ(peer.Received(), Hex("FF FF FF FF FF 00 00 00 00 0F 00 00 00 00 03"));
}

TEST(Ft817Memory, RecordAddressesFollowFlagsAndBands)
{
    struct Case {
        uint8_t nFlags;
        uint8_t nBands;
        uint16_t nOperating;
        uint16_t nOther;
    };
    const Case aCases[] = {
        {0x00, 0x31, 151, 593},   // VFO A on band 1, VFO B on band 3
        {0x01, 0x31, 593, 151},   // VFO B operating
        {0x60, 0x31, 1061, 3 * 26 + 1451},
        {0x40, 0x31, 0, 0},       // memory mode without a record
    };
    for (const Case& c : aCases) {
        CFt817Memory memory;
        memory.Set(0x55, c.nFlags);
        memory.Set(0x59, c.nBands);
        CPtyPeer peer(CPtyPeer::Framing::Yaesu, memory.Responder());
        CConnection connection;
        OpenOnPeer(connection, peer, FamilyYaesu, "FT-817", "4800");
        EXPECT_EQ(connection.GetFT817VfoRecordAddress(1), c.nOperating) << int(c.nFlags);
        EXPECT_EQ(connection.GetFT817VfoRecordAddress(0), c.nOther) << int(c.nFlags);
        // Both reads go out as memory reads of 0055 and 0059.
        EXPECT_TRUE(peer.Received().startsWith(Hex("00 55 00 00 BB 00 59 00 00 BB")));
        const int nBlocks = static_cast<int>(peer.Received().size() / 5);
        connection.GetFT817VfoRecordAddress(1);
        // A known address is kept; "none" (memory mode) is asked again.
        EXPECT_EQ(peer.Received().size() / 5, c.nOperating ? nBlocks : nBlocks + 2) << int(c.nFlags);
    }

    // The other VFO's frequency comes from its record in the memory.
    CFt817Memory memory;
    memory.Set(0x55, 0x00);
    memory.Set(0x59, 0x31);
    for (int i = 0; i < 4; ++i)
        memory.Set(593 + 10 + i, static_cast<uint8_t>(Hex("00 0A D5 70").at(i)));
    CPtyPeer peer(CPtyPeer::Framing::Yaesu, memory.Responder());
    CConnection connection;
    OpenOnPeer(connection, peer, FamilyYaesu, "FT-817", "4800");
    uint32_t nHz = 0;
    EXPECT_TRUE(connection.ReadFrequency(1, nHz));
    EXPECT_EQ(nHz, 7100000u);
    // Masked reads named by text.
    memory.Set(151 + 0x0A, 0x5C);
    EXPECT_EQ(connection.ReadYaesuEepromSpec("I-C-0A-FF"), 0x5C);
    EXPECT_EQ(connection.ReadYaesuEepromSpec("X-0055-01"), 0x00);
    EXPECT_EQ(connection.ReadYaesuEepromSpec("X-0059-F0"), 0x30);
    EXPECT_EQ(connection.ReadYaesuEepromSpec("0055-01"), 0x00);
}

TEST(Ft817Memory, AntennaToggleWritesOnlyWhatItVerified)
{
    std::vector<std::future<void>> vecRuns;
    // Band 12 (144 MHz) on the rear socket: the toggle clears its bit and keeps 007B.
    vecRuns.push_back(std::async(std::launch::async, [] {
        CFt817Memory memory;
        memory.Set(0x55, 0x00);
        memory.Set(0x59, 0x0C);
        memory.Set(0x7A, 0x10);
        memory.Set(0x7B, 0xA5);
        CPtyPeer peer(CPtyPeer::Framing::Yaesu, memory.Responder());
        CConnection connection;
        OpenOnPeer(connection, peer, FamilyYaesu, "FT-817", "4800");
        EXPECT_TRUE(connection.IsFT817AntennaSelected(2));
        EXPECT_FALSE(connection.IsFT817AntennaSelected(1));
        EXPECT_TRUE(connection.ToggleFT817Antenna());
        EXPECT_TRUE(peer.Messages().contains(Hex("00 7A 00 A5 BC")));
        EXPECT_EQ(memory.Get(0x7A), 0x00);
        EXPECT_EQ(memory.Get(0x7B), 0xA5);
        EXPECT_TRUE(connection.IsFT817AntennaSelected(1));
        // And back: another band group's bit is left alone.
        memory.Set(0x7A, 0x02);
        EXPECT_TRUE(connection.ToggleFT817Antenna());
        EXPECT_EQ(memory.Get(0x7A), 0x12);
    }));
    // A radio that never takes the write: no success after three tries.
    vecRuns.push_back(std::async(std::launch::async, [] {
        CFt817Memory memory;
        memory.Set(0x59, 0x0C);
        memory.m_bIgnoreWrites = true;
        CPtyPeer peer(CPtyPeer::Framing::Yaesu, memory.Responder());
        CConnection connection;
        OpenOnPeer(connection, peer, FamilyYaesu, "FT-817", "4800");
        EXPECT_FALSE(connection.SetYaesuEepromBits(0x10, 0x10, "Antenna"));
        int nWrites = 0;
        for (const QByteArray& aby : peer.Messages())
            nWrites += static_cast<uint8_t>(aby.at(4)) == 0xBC ? 1 : 0;
        EXPECT_EQ(nWrites, 3);
    }));
    // Reads that disagree: nothing is written.
    vecRuns.push_back(std::async(std::launch::async, [] {
        CFt817Memory memory;
        memory.m_nGarbleEveryOther = 1;
        CPtyPeer peer(CPtyPeer::Framing::Yaesu, memory.Responder());
        CConnection connection;
        OpenOnPeer(connection, peer, FamilyYaesu, "FT-817", "4800");
        EXPECT_FALSE(connection.SetYaesuEepromBits(0x10, 0x10, "Antenna"));
        for (const QByteArray& aby : peer.Messages())
            EXPECT_NE(static_cast<uint8_t>(aby.at(4)), 0xBC);
    }));
    // A silent radio: no address, no antenna, no write.
    vecRuns.push_back(std::async(std::launch::async, [] {
        CPtyPeer peer(CPtyPeer::Framing::Yaesu);
        CConnection connection;
        OpenOnPeer(connection, peer, FamilyYaesu, "FT-817", "4800");
        UseShortReadTimeouts(connection);
        EXPECT_EQ(connection.GetFT817VfoRecordAddress(1), 0);
        EXPECT_FALSE(connection.IsFT817AntennaSelected(2));
        EXPECT_FALSE(connection.ToggleFT817Antenna());
        uint32_t nHz = 1;
        EXPECT_FALSE(connection.ReadFrequency(1, nHz));
        EXPECT_EQ(nHz, 0u);
    }));
    for (auto& run : vecRuns)
        run.get();
}
