#include "station/core/RegisteredMessage.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

TEST(RegisteredMessage, SameNameSameNumber)
{
    const unsigned int nA = RegisteredMessage::Register("RegisteredMessage::nMsgZLVConnected");
    const unsigned int nB = RegisteredMessage::Register("RegisteredMessage::nMsgZLVDisconnected");
    EXPECT_NE(nA, nB);
    EXPECT_EQ(RegisteredMessage::Register("RegisteredMessage::nMsgZLVConnected"), nA);
    EXPECT_EQ(RegisteredMessage::NameOf(nB), "RegisteredMessage::nMsgZLVDisconnected");
    EXPECT_TRUE(RegisteredMessage::NameOf(1).isEmpty());
}

TEST(RegisteredMessage, PostedFromWorkerArrivesOnReceiverThreadWithPayload)
{
    const unsigned int nMsg = RegisteredMessage::Register("RegisteredMessage::nMsgAddLogfile");
    CRegisteredMessageReceiver receiver;
    QString strSeen;
    QThread* pSeenOn = nullptr;
    receiver.SetHandler(nMsg, [&](const CRegisteredMessageEvent& e) {
        strSeen = e.m_varPayload.toStringList().join('|') + QString::number(e.m_lParam);
        pSeenOn = QThread::currentThread();
        return 0;
    });
    QThread* pWorker = QThread::create([&] {
        PostRegisteredMessage(&receiver, nMsg, 0, 7, QStringList{"General", "text"});
    });
    pWorker->start();
    pWorker->wait();
    delete pWorker;
    QCoreApplication::processEvents();
    EXPECT_EQ(strSeen, "General|text7");
    EXPECT_EQ(pSeenOn, QThread::currentThread());
}

TEST(RegisteredMessage, SendReturnsHandlerResult)
{
    const unsigned int nMsg = RegisteredMessage::Register("RegisteredMessage::nMsgGetRecordCount");
    CRegisteredMessageReceiver receiver;
    receiver.SetHandler(nMsg, [](const CRegisteredMessageEvent& e) { return static_cast<intptr_t>(e.m_wParam * 2); });
    EXPECT_EQ(SendRegisteredMessage(&receiver, nMsg, 21), 42);
    EXPECT_EQ(SendRegisteredMessage(&receiver, nMsg + 1000, 21), 0);
    EXPECT_FALSE(PostRegisteredMessage(nullptr, nMsg));
}
