// The text commands from end to end: a client on TCP and a second process on the mailbox
// drive the rig program's server, its interpreter and a real radio view, whose "CommsThread"
// worker polls the TS-2000 simulator on a pseudo-terminal.
#include "rig/cat/Connection.h"
#include "rig/cat/tests/CatTestSupport.h"
#include "rig/cat/tests/RadioSimProcess.h"
#include "rig/cat/tests/SimulatorConnection.h"
#include "rig/interface/RigInterfaceClient.h"
#include "rig/radio-view/RadioView.h"
#include "rig/radio-view/tests/RadioViewTestSupport.h"
#include "rig/shell/IpCommandServer.h"
#include "rig/shell/RigWorkerThread.h"
#include "rig/shell/TextCommandInterpreter.h"
#include "testsupport/ServeEvents.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <future>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class COneRadio : public ITextCommandViews {
public:
    std::vector<ITextCommandTarget*> RadioViews() const override { return {m_pView}; }
    ITextCommandTarget* ActiveRadioView() const override { return m_pView; }
    ITextCommandTarget* m_pView = nullptr;
};

}  // namespace

TEST(TextCommandsThroughRadioView, ClientAndMailboxFollowAndSetTheSimulatedRadio)
{
    if (CRadioSimProcess::Program().isEmpty())
        GTEST_SKIP() << "radio simulator not built";
    CRadioSimProcess sim;
    auto pConnection = std::make_unique<CConnection>();
    QString strError;
    ASSERT_TRUE(StartConnected(sim, "TS-2000", FamilyKenwood, *pConnection, "38400", strError)) << qPrintable(strError);
    UseShortReadTimeouts(*pConnection);
    sim.Control("tune 7012345");

    CRigWorkerThread comms{QStringLiteral("CommsThread")};
    CCommsThreadQueue queue{comms};
    CRecordingHost host;
    CRecordingWindow window;
    comms.StartWorker();
    auto pView = std::make_unique<CRadioView>(&queue, &host);
    pView->SetWindow(&window);
    pView->TakeConnection(std::move(pConnection), "TS-2000");
    pView->RegisterPanelFromTables();
    pView->OnInitialUpdate();

    COneRadio views;
    views.m_pView = pView.get();
    CTextCommandInterpreter interpreter(views);
    CIpCommandServer server;
    server.SetMainFrame(&interpreter);
    const QString strMailbox = QStringLiteral("zlv-view-e2e-%1").arg(getpid());
    server.SetMailboxName(strMailbox);
    CIpServerSettings settings;
    settings.m_wListenerPort = 0;
    server.SetSettings(settings);
    ASSERT_TRUE(server.Start()) << qPrintable(server.LastError());

    ASSERT_TRUE(WaitUntil([&] { return pView->Frequency() == 7012345; }, 5000)) << pView->Frequency();
    const QString strNumber = QString::number(pView->RadioNumber());

    const QStringList astrReplies = zlvtest::ServeEvents([&] {
        CRigInterfaceClient client;
        QStringList astr;
        if (!client.Connect(QStringLiteral("127.0.0.1"), server.BoundPort()))
            return astr;
        auto send = [&](const QString& strCommand) {
            astr << client.SendCommand(strCommand).value_or(QStringLiteral("<none>"));
        };
        send(QStringLiteral("get radios"));
        send(QStringLiteral("[%1] get frequency").arg(strNumber));
        send(QStringLiteral("[%1] set frequency-hz 14074000").arg(strNumber));
        // The setting is queued; the radio and then the view's poll follow.
        for (int i = 0; i < 100 && client.SendCommand(QStringLiteral("get frequency")) != QStringLiteral("14074000"); ++i)
            QThread::msleep(50);
        send(QStringLiteral("get id\tget frequency\t[%1] get radio").arg(strNumber));
        return astr;
    });
    EXPECT_EQ(astrReplies, (QStringList{strNumber + QStringLiteral(":TS-2000"), QStringLiteral("7012345"),
                                        QStringLiteral("OK"), QStringLiteral("Zelvane\t14074000\tTS-2000")}));
    EXPECT_EQ(sim.Status("freqA"), QStringLiteral("14074000"));

    // The mailbox, from a second process, reaches the same view.
    const QString strOut = zlvtest::ServeEvents([&] {
        return zlvtest::RunProcessOutput(QStringLiteral("%1 %2 'get frequency' '[%3] get radio'")
                              .arg(QStringLiteral(ZLV_RIG_MAILBOX_PEER), strMailbox, strNumber));
    });
    EXPECT_EQ(strOut.trimmed(), QStringLiteral("[\"14074000\",\"TS-2000\"]"));

    server.Stop();
    comms.Stop();
}
