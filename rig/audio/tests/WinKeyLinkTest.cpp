// The keyer window's side of the keyer threads, with a pseudo-terminal standing in for
// the keyer: the stored port and settings are taken on opening, queued bytes reach the
// keyer in order, a speed-pot report moves the speed and sends it back, the send thread
// ends on the window's answer or after ten idle answers, and closing tells the keyer to
// leave host mode and forgets the port.
#include "rig/audio/WinKeyLink.h"
#include "rig/cat/RigOptions.h"
#include "rig/shell/WinKeyState.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

bool WaitFor(const std::function<bool()>& fnDone, int nMs)
{
    QDeadlineTimer deadline(nMs);
    while (!fnDone()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

class WinKeyLink : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(::openpty(&m_nMaster, &m_nSlave, nullptr, nullptr, nullptr), 0);
        termios tio{};
        ASSERT_EQ(::tcgetattr(m_nSlave, &tio), 0);
        ::cfmakeraw(&tio);
        ASSERT_EQ(::tcsetattr(m_nSlave, TCSANOW, &tio), 0);
        ::fcntl(m_nMaster, F_SETFL, ::fcntl(m_nMaster, F_GETFL) | O_NONBLOCK);
    }
    void TearDown() override
    {
        WinKeyState& state = GetWinKeyState();
        state.Close();
        if (m_nMaster >= 0)
            ::close(m_nMaster);
    }
    // The keyer's side: the bytes that arrived within the time given.
    QByteArray KeyerReads(int nCount, int nMs)
    {
        QByteArray aby;
        WaitFor([&] {
            char ach[64];
            const ssize_t n = ::read(m_nMaster, ach, sizeof ach);
            if (n > 0)
                aby.append(ach, n);
            return aby.size() >= nCount;
        }, nMs);
        return aby;
    }
    void KeyerWrites(const QByteArray& aby) { ASSERT_EQ(::write(m_nMaster, aby.constData(), aby.size()), aby.size()); }
    // Connects the state to the pseudo-terminal as the connect step would.
    void Connect(WinKeyState& state)
    {
        state.m_hPort = m_nSlave;
        state.m_bConnected = 1;
    }

    int m_nMaster = -1;
    int m_nSlave = -1;
};

TEST_F(WinKeyLink, OpeningTakesTheStoredPortAndSettingsAndBecomesTheKeyerWindow)
{
    WriteRigOptionString("WinKeyState::m_strPort", "/dev/ttyUSB3");
    WriteRigOptionInt("WinKeyState::m_bySpeed", 28);
    WriteRigOptionInt("WinKeyState::m_byPotSpeedMin", 200);  // above its bound of 99
    WriteRigOptionInt("WinKeyState::m_nKeyerMax", 55);
    WinKeyState& state = GetWinKeyState();
    CWinKeyLink link(state);
    EXPECT_EQ(state.m_strPort, "/dev/ttyUSB3");
    EXPECT_EQ(link.Speed(), 28);
    EXPECT_EQ(state.m_byPotSpeedMin, 99);
    EXPECT_EQ(link.SpeedMin(), 10);
    EXPECT_EQ(link.SpeedMax(), 55);
    EXPECT_EQ(state.m_pKeyerWnd.data(), &link);
    EXPECT_EQ(CWinKeyLink::SpeedText(28), "28 wpm");
    // A speed set by the user is stored.
    link.SetSpeed(31);
    EXPECT_EQ(ReadRigOptionInt("WinKeyState::m_bySpeed", -1), 31);
}

TEST_F(WinKeyLink, QueuedBytesReachTheKeyerInOrderAndPotReportsMoveTheSpeed)
{
    WinKeyState& state = GetWinKeyState();
    CWinKeyLink link(state);
    Connect(state);
    state.m_byPotSpeedMin = 10;
    state.m_bTrackPot = 1;
    state.StartReadThread();
    link.Queue("CQ TEST");
    EXPECT_EQ(KeyerReads(7, 3000), "CQ TEST");
    EXPECT_TRUE(state.m_arrSend.isEmpty());

    int nShown = -1;
    QObject::connect(&link, &CWinKeyLink::SpeedChanged, [&nShown](int n) { nShown = n; });
    KeyerWrites(QByteArray(1, char(0x80 | 17)));  // the pot at 17 above its lower limit
    ASSERT_TRUE(WaitFor([&nShown] { return nShown >= 0; }, 3000));
    EXPECT_EQ(nShown, 27);
    EXPECT_EQ(state.m_bySpeed, 27);
    EXPECT_EQ(KeyerReads(2, 3000), QByteArray::fromHex("021b"));

    // Status bytes (110xxxxx) and echoes are not pot reports; without tracking neither.
    nShown = -1;
    KeyerWrites(QByteArray::fromHex("c041"));
    state.m_bTrackPot = 0;
    KeyerWrites(QByteArray(1, char(0x80 | 3)));
    int nBytes = 0;
    QObject::connect(&link, &CWinKeyLink::ByteReceived, [&nBytes](int) { ++nBytes; });
    ASSERT_TRUE(WaitFor([&nBytes] { return nBytes == 3; }, 3000));
    EXPECT_EQ(nShown, -1);
    EXPECT_EQ(state.m_bySpeed, 27);
    EXPECT_TRUE(KeyerReads(1, 300).isEmpty());
}

TEST_F(WinKeyLink, TheSendThreadEndsOnTheWindowsAnswerOrAfterTenIdleAnswers)
{
    WinKeyState& state = GetWinKeyState();
    CWinKeyLink link(state);
    Connect(state);
    // Idle: ten answers 100 ms apart, then the thread ends by itself.
    link.Queue("E");
    EXPECT_EQ(KeyerReads(1, 3000), "E");
    EXPECT_TRUE(state.m_bSendThread);
    EXPECT_TRUE(WaitFor([&state] { return !state.m_bSendThread; }, 3000));
    // A later byte starts it again.
    link.Queue("T");
    EXPECT_EQ(KeyerReads(1, 3000), "T");
    // The window's end answer ends it at once; its pause answer keeps it.
    link.SetSending(CWinKeyLink::Sending::Pause);
    WaitFor([] { return false; }, 1300);
    EXPECT_TRUE(state.m_bSendThread);
    link.SetSending(CWinKeyLink::Sending::End);
    EXPECT_TRUE(WaitFor([&state] { return !state.m_bSendThread; }, 1000));
}

TEST_F(WinKeyLink, ClosingTellsTheKeyerAndForgetsThePort)
{
    WinKeyState& state = GetWinKeyState();
    CWinKeyLink link(state);
    Connect(state);
    state.m_strPort = "/dev/ttyUSB0";
    state.m_nKeyerType = 2;
    state.StartReadThread();
    link.Queue("K");
    EXPECT_EQ(KeyerReads(1, 3000), "K");
    state.Close();
    EXPECT_EQ(KeyerReads(2, 3000), QByteArray::fromHex("0003"));
    EXPECT_EQ(state.m_hPort, -1);
    EXPECT_EQ(state.m_bConnected, 0);
    EXPECT_EQ(state.m_nKeyerType, 0);
    EXPECT_TRUE(state.m_strPort.isEmpty());
    EXPECT_FALSE(state.m_bReadThread);
    EXPECT_FALSE(state.m_bSendThread);
    // Closing a closed keyer does nothing more.
    state.Close();
    EXPECT_TRUE(KeyerReads(1, 200).isEmpty());
}

}  // namespace
