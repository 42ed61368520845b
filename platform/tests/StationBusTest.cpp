#include "platform/LastError.h"
#include "platform/StationBus.h"
#include "platform/tests/PeerProcess.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>

#include <gtest/gtest.h>
#include <sys/stat.h>

using platform::BusFrame;
using platform::CStationBus;
using platformtest::CPeerProcess;
using platformtest::WaitUntil;

namespace {

struct Received {
    QString strMessage;
    quint64 wParam;
    qint64 lParam;
    bool operator==(const Received&) const = default;
};

// Collects what a bus object receives.
class CInbox {
public:
    explicit CInbox(CStationBus& bus)
    {
        QObject::connect(&bus, &CStationBus::messageReceived, [this](const QString& strMessage, quint64 w, qint64 l) {
            m_aMessages.push_back({strMessage, w, l});
        });
        QObject::connect(&bus, &CStationBus::activateRequested, [this] { ++m_nActivations; });
    }
    std::vector<Received> m_aMessages;
    int m_nActivations = 0;
};

mode_t ModeOf(const QString& strPath)
{
    struct stat st {};
    return ::stat(QFile::encodeName(strPath).constData(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

TEST(BusFrame, LayoutIsFixedAndDecodesBack)
{
    BusFrame frame;
    frame.strMessage = QStringLiteral("Ab");
    frame.wParam = 0x0102030405060708ull;
    frame.lParam = -2;
    const QByteArray aby = frame.Encode();
    const QByteArray abyExpected = QByteArray::fromHex("20000000" "42564c5a" "0100" "0000"
                                                       "0807060504030201" "feffffffffffffff" "41006200");
    EXPECT_EQ(aby.toHex(), abyExpected.toHex());

    BusFrame decoded;
    EXPECT_EQ(BusFrame::Decode(aby + QByteArray("next"), decoded), aby.size());
    EXPECT_EQ(decoded.strMessage, frame.strMessage);
    EXPECT_EQ(decoded.wParam, frame.wParam);
    EXPECT_EQ(decoded.lParam, frame.lParam);
    EXPECT_EQ(decoded.nType, BusFrame::RegisteredMessage);
    EXPECT_EQ(BusFrame::Decode(aby.left(aby.size() - 1), decoded), 0) << "incomplete";
    EXPECT_EQ(BusFrame::Decode(aby.left(5), decoded), 0) << "incomplete header";

    struct Case {
        const char* pszWhat;
        QByteArray abyData;
    };
    QByteArray abyBadMagic = aby;
    abyBadMagic[4] = 'x';
    QByteArray abyOdd = aby;
    abyOdd[0] = 0x1F;
    QByteArray abyHuge = aby;
    abyHuge[1] = 0x10;
    QByteArray abyShort = aby;
    abyShort[0] = 27;
    QByteArray abyType = aby;
    abyType[8] = 9;
    const Case aBad[] = {{"magic", abyBadMagic}, {"odd length", abyOdd}, {"too long", abyHuge},
                         {"shorter than the header", abyShort}, {"unknown type", abyType}};
    for (const Case& c : aBad)
        EXPECT_EQ(BusFrame::Decode(c.abyData, decoded), -1) << c.pszWhat;
}

TEST(StationBus, TwoProcessesFindEachOtherAndASocketOfAKilledOneIsTakenOver)
{
    const QString strZlv = QStringLiteral("ZLV-Application");
    CPeerProcess peer({QStringLiteral("bus"), strZlv});
    ASSERT_TRUE(peer.Start());
    ASSERT_EQ(peer.ReadLine(), QStringLiteral("REGISTERED"));

    // Single instance: the class is taken while the other program lives.
    EXPECT_TRUE(CStationBus::FindWindowClass(strZlv));
    EXPECT_FALSE(CStationBus::FindWindowClass(QStringLiteral("Logbook-Application")));
    CStationBus second;
    EXPECT_FALSE(second.RegisterWindowClass(strZlv));
    EXPECT_EQ(platform::GetLastErrorCode(), platform::WinError::ClassAlreadyExists);

    CStationBus logbook;
    ASSERT_TRUE(logbook.RegisterWindowClass(QStringLiteral("Logbook-Application")));
    CInbox inbox(logbook);
    const QString strSocket = CStationBus::BusFolder() + QStringLiteral("/Logbook-Application");
    EXPECT_EQ(ModeOf(strSocket), 0600u);
    EXPECT_EQ(ModeOf(CStationBus::BusFolder()), 0700u);

    // A broadcast reaches the other process and this one.
    EXPECT_EQ(CStationBus::Broadcast(QStringLiteral("RegisteredMessage::nMsgZLVConnected"), 1, -2), 2);
    EXPECT_EQ(peer.ReadLine(), QStringLiteral("MSG RegisteredMessage::nMsgZLVConnected 1 -2"));
    ASSERT_TRUE(WaitUntil([&] { return !inbox.m_aMessages.empty(); }));
    EXPECT_EQ(inbox.m_aMessages.front(), (Received{QStringLiteral("RegisteredMessage::nMsgZLVConnected"), 1, -2}));

    EXPECT_TRUE(CStationBus::BringToFront(strZlv));
    EXPECT_EQ(peer.ReadLine(), QStringLiteral("ACTIVATE"));

    // And the other way round.
    peer.Send(QStringLiteral("broadcast RegisteredMessage::nMsgZLVLogbookReady 0 0"));
    ASSERT_TRUE(WaitUntil([&] { return inbox.m_aMessages.size() == 2; }));
    EXPECT_EQ(inbox.m_aMessages.back(), (Received{QStringLiteral("RegisteredMessage::nMsgZLVLogbookReady"), 0, 0}));
    EXPECT_EQ(peer.WaitForLine(QStringLiteral("SENT")), QStringLiteral("SENT 2"));

    // Killed: its socket stays behind, but no one answers on it.
    peer.Kill();
    EXPECT_TRUE(QFileInfo::exists(CStationBus::BusFolder() + QLatin1Char('/') + strZlv));
    EXPECT_FALSE(CStationBus::FindWindowClass(strZlv));
    EXPECT_EQ(CStationBus::Broadcast(QStringLiteral("RegisteredMessage::nMsgZLVDisconnected")), 1);

    // A new program takes the class over.
    ASSERT_TRUE(second.RegisterWindowClass(strZlv));
    CInbox secondInbox(second);
    EXPECT_TRUE(CStationBus::FindWindowClass(strZlv));
    EXPECT_TRUE(CStationBus::SendRegisteredMessage(strZlv, QStringLiteral("RegisteredMessage::nMsgZLVLogbookClose")));
    ASSERT_TRUE(WaitUntil([&] { return !secondInbox.m_aMessages.empty(); }));
    EXPECT_EQ(secondInbox.m_aMessages.front().strMessage, QStringLiteral("RegisteredMessage::nMsgZLVLogbookClose"));

    second.UnregisterWindowClass();
    EXPECT_FALSE(QFileInfo::exists(CStationBus::BusFolder() + QLatin1Char('/') + strZlv));
    EXPECT_FALSE(CStationBus::FindWindowClass(strZlv));
}

TEST(StationBus, OneProcessCannotHoldAClassTwiceAndInvalidNamesAreRefused)
{
    CStationBus first;
    CStationBus second;
    ASSERT_TRUE(first.RegisterWindowClass(QStringLiteral("Rotator-Application")));
    EXPECT_FALSE(first.RegisterWindowClass(QStringLiteral("Ruduri-Application"))) << "one class per object";
    EXPECT_FALSE(second.RegisterWindowClass(QStringLiteral("Rotator-Application")));
    first.UnregisterWindowClass();
    EXPECT_TRUE(second.RegisterWindowClass(QStringLiteral("Rotator-Application")));

    CStationBus bad;
    for (const QString& strClass : {QString(), QStringLiteral("../escape"), QStringLiteral(".hidden"),
                                    QStringLiteral("a/b"), QStringLiteral("x.lock")})
        EXPECT_FALSE(bad.RegisterWindowClass(strClass)) << strClass.toStdString();
    EXPECT_FALSE(CStationBus::FindWindowClass(QStringLiteral("../zelvane-bus/Rotator-Application")));
}

TEST(StationBus, MessagesFromOneSenderArriveInTheOrderSent)
{
    CStationBus bus;
    ASSERT_TRUE(bus.RegisterWindowClass(QStringLiteral("GCX-Application")));
    CInbox inbox(bus);
    constexpr int kCount = 40;
    for (int i = 0; i < kCount; ++i)
        ASSERT_TRUE(CStationBus::SendRegisteredMessage(QStringLiteral("GCX-Application"), QStringLiteral("M%1").arg(i), i));
    ASSERT_TRUE(WaitUntil([&] { return inbox.m_aMessages.size() == kCount; }));
    for (int i = 0; i < kCount; ++i)
        EXPECT_EQ(inbox.m_aMessages[i].strMessage, QStringLiteral("M%1").arg(i));
}

TEST(StationBus, GarbageAndSilentConnectionsDoNotStopTheBus)
{
    CStationBus bus;
    ASSERT_TRUE(bus.RegisterWindowClass(QStringLiteral("Orbitrace-Application")));
    CInbox inbox(bus);
    const QString strSocket = CStationBus::BusFolder() + QStringLiteral("/Orbitrace-Application");

    QLocalSocket garbage;
    garbage.connectToServer(strSocket);
    ASSERT_TRUE(garbage.waitForConnected(platformtest::kPeerTimeoutMs));
    garbage.write(QByteArray(64, 'x'));
    garbage.flush();

    // A connection that stays open and silent holds later ones back only for a while.
    QLocalSocket silent;
    silent.connectToServer(strSocket);
    ASSERT_TRUE(silent.waitForConnected(platformtest::kPeerTimeoutMs));

    ASSERT_TRUE(CStationBus::SendRegisteredMessage(QStringLiteral("Orbitrace-Application"), QStringLiteral("after")));
    ASSERT_TRUE(WaitUntil([&] { return !inbox.m_aMessages.empty(); }));
    EXPECT_EQ(inbox.m_aMessages.size(), 1u);
    EXPECT_EQ(inbox.m_aMessages.front().strMessage, QStringLiteral("after"));
    EXPECT_TRUE(WaitUntil([&] { return garbage.state() == QLocalSocket::UnconnectedState; }))
        << "the sender of garbage is dropped";
}

}  // namespace
