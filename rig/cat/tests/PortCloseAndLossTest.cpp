// What reaches the radio when its port closes, and what the program hears when the port
// goes away under it.

#include "rig/cat/RadioModelTable.h"
#include "rig/cat/RigMessages.h"
#include "rig/cat/tests/CatTestSupport.h"
#include "station/core/RegisteredMessage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <thread>

TEST(PortClose, AutoInformationIsHandedBackOnlyToRadiosThatSpeakIt)
{
    struct Case {
        int nFamily;
        const char* pszModel;
        CPtyPeer::Framing eFraming;
        QByteArray abyExpected;  // bytes on the wire at close
    };
    const Case aCases[] = {
        {FamilyElecraft, "K3", CPtyPeer::Framing::Text, "AI1;"},
        {FamilyElecraft, "KX3", CPtyPeer::Framing::Text, "AI1;"},
        {FamilyKenwood, "TS-2000", CPtyPeer::Framing::Text, ""},
        {FamilyIcom, "IC-7300", CPtyPeer::Framing::Civ, ""},
        {FamilyYaesu, "FT-817", CPtyPeer::Framing::Yaesu, ""},
        {FamilyTenTec, "TT-Orion", CPtyPeer::Framing::Cr, ""},
        {FamilyPcr1000, "PCR-1000", CPtyPeer::Framing::Lf, ""},
        {FamilyNrd535, "NRD-535", CPtyPeer::Framing::Cr, ""},
        {FamilySienna, "SIENNA", CPtyPeer::Framing::Text, ""},
        {FamilyAlinco, "DX-77", CPtyPeer::Framing::Cr, ""},
        {FamilyAlinco, "DXS-R8", CPtyPeer::Framing::Cr, ""},
    };
    for (const Case& c : aCases) {
        CPtyPeer peer(c.eFraming);
        CConnection connection;
        OpenOnPeer(connection, peer, c.nFamily, c.pszModel);
        connection.ClosePort();
        EXPECT_FALSE(connection.IsPortOpen()) << c.pszModel;
        // The bytes were written before the close returned; give the peer time to read them.
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 200 && peer.Received().size() < c.abyExpected.size())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(peer.Received(), c.abyExpected) << c.pszModel;
    }
}

namespace {

// The main frame's view of the time-out notices: (port number, step, lParam) of each.
struct SNotice {
    int nPort;
    int nStep;
    intptr_t nLParam;
};

class CNoticeFrame {
public:
    CNoticeFrame()
    {
        m_receiver.SetHandler(RigMessages::CommsTimeout(), [this](const CRegisteredMessageEvent& event) {
            m_lstNotices.append({static_cast<int>(event.m_wParam >> 16), static_cast<int>(event.m_wParam & 0xFFFF),
                                 event.m_lParam});
            return intptr_t(0);
        });
        SetMainFrameWindow(&m_receiver);
    }
    ~CNoticeFrame() { SetMainFrameWindow(nullptr); }
    QList<SNotice> Take()
    {
        QCoreApplication::sendPostedEvents(&m_receiver);
        return std::exchange(m_lstNotices, {});
    }

private:
    CRegisteredMessageReceiver m_receiver;
    QList<SNotice> m_lstNotices;
};

}  // namespace

TEST(PortLoss, LostDevicePathReachesTheMainFrameUnderItsOwnNumber)
{
    CNoticeFrame frame;
    CPtyPeer peer(CPtyPeer::Framing::Text, TextTableResponder({{"FA", "FA00014250000;"}}));
    CConnection connection;
    OpenOnPeer(connection, peer, FamilyKenwood, "TS-2000");
    const int nPort = PortNumberOf(peer.Path());
    ASSERT_NE(nPort, 0) << qPrintable(peer.Path());

    // A working read: the notices carry the port and clear its count (lParam 0).
    uint32_t nHz = 0;
    ASSERT_TRUE(connection.ReadFrequency(0, nHz));
    EXPECT_EQ(nHz, 14250000u);
    QList<SNotice> lstNotices = frame.Take();
    ASSERT_FALSE(lstNotices.isEmpty());
    for (const SNotice& notice : lstNotices) {
        EXPECT_EQ(notice.nPort, nPort);
        EXPECT_EQ(notice.nLParam, 0);
    }

    // The radio end closes: the next read fails and the frame hears of it for this port,
    // as a counted step (low word 1, lParam 1), never as a clearing one.
    peer.Disconnect();
    EXPECT_FALSE(connection.ReadFrequency(0, nHz));
    EXPECT_TRUE(connection.IsPortLost());
    lstNotices = frame.Take();
    ASSERT_FALSE(lstNotices.isEmpty());
    bool bFailureSeen = false;
    for (const SNotice& notice : lstNotices) {
        EXPECT_EQ(notice.nPort, nPort);
        if (notice.nLParam == 1) {
            EXPECT_EQ(notice.nStep, 1);
            bFailureSeen = true;
        }
    }
    EXPECT_TRUE(bFailureSeen);
}

TEST(PortLoss, PortNumbersTellPortsApart)
{
    struct Case {
        const char* pszName;
        int nExpected;  // -1: a number of its own, above the serial port numbers
    };
    const Case aCases[] = {
        {"COM3", 3}, {"COM12", 12}, {"", 0}, {"/dev/ttyUSB0", -1}, {"/dev/ttyUSB1", -1}, {"/dev/pts/7", -1}, {"/dev/ttyS0", -1},
    };
    QList<int> lstPathNumbers;
    for (const Case& c : aCases) {
        const int n = PortNumberOf(c.pszName);
        if (c.nExpected >= 0) {
            EXPECT_EQ(n, c.nExpected) << c.pszName;
            continue;
        }
        EXPECT_GT(n, 255) << c.pszName;
        EXPECT_LE(n, 0xFFFF) << c.pszName;
        EXPECT_FALSE(lstPathNumbers.contains(n)) << c.pszName;
        lstPathNumbers.append(n);
        EXPECT_EQ(PortNumberOf(c.pszName), n) << c.pszName << " (asked again)";
        EXPECT_EQ(PortNameOfNumber(n), c.pszName);
    }
    EXPECT_EQ(PortNameOfNumber(3), "COM3");
}
