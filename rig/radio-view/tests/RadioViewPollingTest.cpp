// A radio view with the real "CommsThread" worker, against the radio simulator on a
// pseudo-terminal and against the demonstration radios: it polls, applies the results and
// answers text commands from what it learnt.
#include "rig/cat/Connection.h"
#include "rig/cat/RadioModelTable.h"
#include "rig/cat/tests/CatTestSupport.h"
#include "rig/cat/tests/RadioSimProcess.h"
#include "rig/cat/tests/SimulatorConnection.h"
#include "rig/radio-view/RadioView.h"
#include "rig/radio-view/tests/RadioViewTestSupport.h"
#include "rig/shell/RigWorkerThread.h"
#include "rig/shell/TextCommandInterpreter.h"

#include <gtest/gtest.h>

namespace {

// The worker, the view and what surrounds it; the worker stops before the view (and its
// connection) goes.
struct ViewRig {
    CRigWorkerThread comms{QStringLiteral("CommsThread")};
    CCommsThreadQueue queue{comms};
    CRecordingHost host;
    CRecordingWindow window;
    std::unique_ptr<CRadioView> pView;

    ViewRig()
    {
        comms.StartWorker();
        pView = std::make_unique<CRadioView>(&queue, &host);
        pView->SetWindow(&window);
    }
    ~ViewRig()
    {
        comms.Stop();
        pView.reset();
    }
    QString Command(const QString& strCommand) { return pView->OnListenerCommand(strCommand); }
};

}  // namespace

TEST(RadioViewPolling, Ts2000SimulatorIsFollowedAndSetThroughTextCommands)
{
    if (CRadioSimProcess::Program().isEmpty())
        GTEST_SKIP() << "radio simulator not built";
    CRadioSimProcess sim;
    auto pConnection = std::make_unique<CConnection>();
    QString strError;
    ASSERT_TRUE(StartConnected(sim, "TS-2000", FamilyKenwood, *pConnection, "38400", strError)) << qPrintable(strError);
    UseShortReadTimeouts(*pConnection);
    sim.Control("tune 7012345");

    ViewRig rig;
    CRadioView& view = *rig.pView;
    view.TakeConnection(std::move(pConnection), "TS-2000");
    view.RegisterPanelFromTables();
    view.OnInitialUpdate();

    // The poll reads both VFOs of the two-display model and shows them.
    ASSERT_TRUE(WaitUntil([&] { return view.Frequency() == sim.Status("freqA").toUInt(); }, 5000))
        << view.Frequency() << " " << qPrintable(sim.Status("freqA"));
    EXPECT_EQ(rig.Command("get frequency"), sim.Status("freqA"));
    EXPECT_EQ(rig.Command("GET Frequency"), sim.Status("freqA"));
    EXPECT_EQ(rig.Command("get vfo-count"), "2");
    EXPECT_EQ(rig.Command("get radio"), "TS-2000");
    EXPECT_TRUE(WaitUntil([&] { return rig.window.m_bEnabled; }, 2000));
    EXPECT_EQ(rig.host.m_mapItems.value(2), sim.Status("freqA"));

    // A setting is queued, answered "OK" at once, and the radio holds it.
    EXPECT_EQ(rig.Command("set frequency-hz 14074000"), "OK");
    ASSERT_TRUE(WaitUntil([&] { return sim.Status("freqA") == "14074000"; }, 5000)) << qPrintable(sim.Status("freqA"));
    ASSERT_TRUE(WaitUntil([&] { return rig.Command("get frequency") == "14074000"; }, 5000));
    EXPECT_EQ(rig.window.m_strMain, "14.074.000");
    // VFO B comes with the reads of both VFOs, which start ten poll steps after a change.
    EXPECT_TRUE(WaitUntil([&] { return rig.Command("get frequencies") == "14074000-" + sim.Status("freqB"); }, 10000))
        << qPrintable(rig.Command("get frequencies"));
    EXPECT_EQ(view.UndoStack().Count(), 1);

    // Both VFOs at once, on the user-interface thread.
    EXPECT_EQ(rig.Command("set frequencies-hz 7074000 7040000"), "OK");
    EXPECT_EQ(sim.Status("freqA"), "7074000");
    EXPECT_EQ(sim.Status("freqB"), "7040000");
    ASSERT_TRUE(WaitUntil([&] { return rig.Command("get frequencies") == "7074000-7040000"; }, 5000))
        << qPrintable(rig.Command("get frequencies"));

    // Mode, button and slider through the worker, read back from the radio by the polls.
    ASSERT_TRUE(WaitUntil([&] { return !rig.Command("get mode").isEmpty(); }, 10000));
    EXPECT_EQ(rig.Command("set dropdown Mode CW 2"), "OK");
    ASSERT_TRUE(WaitUntil([&] { return rig.Command("get mode") == "CW"; }, 10000)) << qPrintable(rig.Command("get mode"));
    EXPECT_TRUE(WaitUntil([&] { return rig.Command("get dropdown-text {Mode}") == "Mode: CW"; }, 10000))
        << qPrintable(rig.Command("get dropdown-text {Mode}"));
    EXPECT_EQ(rig.Command("set button-select NB 1"), "OK");
    EXPECT_TRUE(WaitUntil([&] { return rig.Command("get button-select NB") == "1"; }, 10000));
    EXPECT_EQ(rig.Command("set slider-pos TS-2000 AF~gain~(main) 77"), "OK");
    EXPECT_TRUE(WaitUntil([&] { return rig.Command("get slider-pos TS-2000 AF~gain~(main)").startsWith("77,"); }, 10000))
        << qPrintable(rig.Command("get slider-pos TS-2000 AF~gain~(main)"));
    EXPECT_FALSE(view.IsBlocked());

    // The mode set at once by another window, then read back by the queued mode read.
    view.SetMode(0, "USB");
    EXPECT_EQ(sim.Status("modeA"), "2");
    EXPECT_EQ(view.ModeText(), "USB");
    EXPECT_TRUE(WaitUntil([&] { return rig.Command("get mode") == "USB"; }, 10000)) << qPrintable(rig.Command("get mode"));

    // Program commands 3 and 4 key and unkey the radio and wait for it to confirm.
    EXPECT_EQ(view.ProgCommand(3, 0), 1);
    EXPECT_EQ(sim.Status("tx"), "1");
    EXPECT_EQ(rig.Command("get button-select TX"), "1");
    EXPECT_EQ(view.ProgCommand(4, 0), 1);
    EXPECT_EQ(sim.Status("tx"), "0");
    EXPECT_EQ(rig.Command("get button-select TX"), "0");

    // A radio that stops answering: the view goes on answering from what it knows, and a
    // setting made meanwhile is accepted and reaches the radio once it answers again.
    sim.Control("silence on");
    WaitUntil([] { return false; }, 1500);
    EXPECT_EQ(rig.Command("get frequency"), "7074000");
    EXPECT_EQ(rig.Command("get radio"), "TS-2000");
    EXPECT_EQ(rig.Command("set frequency-hz 21074000"), "OK");
    sim.Control("silence off");
    ASSERT_TRUE(WaitUntil([&] { return sim.Status("freqA") == "21074000"; }, 30000)) << qPrintable(sim.Status("freqA"));
    ASSERT_TRUE(WaitUntil([&] { return rig.Command("get frequency") == "21074000"; }, 10000));

    // Closing: the marker's result closes the frame; nothing is queued afterwards.
    view.RequestClose();
    EXPECT_TRUE(view.IsClosing());
    ASSERT_TRUE(WaitUntil([&] { return rig.window.m_bClosed; }, 10000));
    EXPECT_EQ(rig.Command("set dropdown Mode x 1"), "OK");
    EXPECT_EQ(rig.comms.QueueLength(), 0);
}

// Closing the window of a radio that has gone silent while requests wait: the exchange in
// progress gives up, the window's waiting requests are dropped, and the close marker's result
// comes back at once instead of after every request's time-outs. A restart hands the same
// connection to a new view, which reads the radio again.
TEST(RadioViewClose, SilentRadioWithRequestsWaitingClosesAtOnce)
{
    if (CRadioSimProcess::Program().isEmpty())
        GTEST_SKIP() << "radio simulator not built";
    CRadioSimProcess sim;
    auto pConnection = std::make_unique<CConnection>();
    QString strError;
    // The connection keeps the time-outs of the connect: each read of a silent radio waits.
    ASSERT_TRUE(StartConnected(sim, "TS-2000", FamilyKenwood, *pConnection, "38400", strError)) << qPrintable(strError);
    sim.Control("tune 7012345");

    ViewRig rig;
    CRadioView& view = *rig.pView;
    view.TakeConnection(std::move(pConnection), "TS-2000");
    view.RegisterPanelFromTables();
    view.OnInitialUpdate();
    ASSERT_TRUE(WaitUntil([&] { return view.Frequency() == 7012345u; }, 5000)) << view.Frequency();

    sim.Control("silence on");
    EXPECT_EQ(rig.Command("set button-select NB 1"), "OK");
    EXPECT_EQ(rig.Command("set dropdown Mode CW 2"), "OK");
    EXPECT_EQ(rig.Command("set slider-pos TS-2000 AF~gain~(main) 77"), "OK");
    ASSERT_TRUE(WaitUntil([&] { return rig.comms.QueueLength() >= 3; }, 5000)) << rig.comms.QueueLength();

    QElapsedTimer timer;
    timer.start();
    view.Restart();
    EXPECT_TRUE(view.IsClosing());
    ASSERT_TRUE(WaitUntil([&] { return rig.window.m_bClosed; }, 30000));
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_EQ(rig.comms.QueueLength(), 0);

    // The new view of the restart takes the connection over and follows the radio again.
    std::unique_ptr<CConnection> pKept = view.ReleaseConnection();
    ASSERT_TRUE(pKept);
    sim.Control("silence off");
    sim.Control("tune 14074000");
    CRecordingWindow window2;
    CRadioView view2(&rig.queue, &rig.host);
    view2.SetWindow(&window2);
    view2.TakeConnection(std::move(pKept), "TS-2000");
    view2.RegisterPanelFromTables();
    view2.OnInitialUpdate();
    EXPECT_TRUE(WaitUntil([&] { return view2.Frequency() == 14074000u; }, 10000)) << view2.Frequency();
    view2.RequestClose();
    ASSERT_TRUE(WaitUntil([&] { return window2.m_bClosed; }, 10000));
    rig.comms.Stop();  // the worker stops before the second view (and its connection) goes
}

// The rotator commands reach the radio as raw text commands: "get m2" answers what the radio
// says to "RO;", "set m2" sends "RO" and the number; families without text commands are
// neither asked nor sent anything.
TEST(RadioViewText, RotatorCommandsAreRawTextCommands)
{
    if (CRadioSimProcess::Program().isEmpty())
        GTEST_SKIP() << "radio simulator not built";
    struct Case {
        const char* pszModel;
        int nFamily;
        const char* pszCivAddress;
        const char* pszGet;
        QByteArray abySent;  // what "set m2 5" sends; empty: nothing
    };
    const Case aCases[] = {
        {"K3", FamilyElecraft, "", "RO+0000;", "RO5;"},
        {"TS-2000", FamilyKenwood, "", "", "RO5;"},  // the radio refuses "RO;"
        {"IC-7300", FamilyIcom, "94", "", {}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszModel);
        CRadioSimProcess sim;
        auto pConnection = std::make_unique<CConnection>();
        QString strError;
        ASSERT_TRUE(StartConnected(sim, c.pszModel, c.nFamily, *pConnection, "38400", strError, c.pszCivAddress))
            << qPrintable(strError);
        UseShortReadTimeouts(*pConnection);
        CRecordingLog log;
        pConnection->m_pLogList = &log;
        ViewRig rig;
        rig.pView->TakeConnection(std::move(pConnection), c.pszModel);
        EXPECT_EQ(rig.Command("get m2"), c.pszGet);
        const qsizetype nBefore = sim.Received().size();
        EXPECT_EQ(rig.Command("set m2 5"), "OK");
        EXPECT_EQ(log.m_lstLines.value(log.m_lstLines.size() - 1), "Set value: Rotator");
        QThread::msleep(100);
        const QByteArray abySent = sim.Received().mid(nBefore);
        EXPECT_EQ(abySent, c.abySent);
    }
}

TEST(RadioViewPolling, DemoRadiosAnswerThroughTheView)
{
    const char* const apszDemos[] = {"TS-2000: Demo", "IC-9700: Demo", "K2: Demo"};
    for (const char* pszDemo : apszDemos) {
        SCOPED_TRACE(pszDemo);
        auto pConnection = std::make_unique<CConnection>();
        QString strMessage;
        uint8_t nId = 0;
        QString strServer;
        const QString strModel = GetBaseModelName(pszDemo);
        ASSERT_TRUE(pConnection->Connect(nullptr, FamilyDemo, strModel, "None", "0", "", false, false, false, false,
                                         nId, strServer, strMessage))
            << qPrintable(strMessage);
        ViewRig rig;
        CRadioView& view = *rig.pView;
        view.TakeConnection(std::move(pConnection), strModel);
        view.RegisterPanelFromTables();
        view.OnInitialUpdate();
        ASSERT_TRUE(WaitUntil([&] { return view.Frequency() == 14235000; }, 5000)) << view.Frequency();
        EXPECT_EQ(rig.Command("get frequency"), "14235000");
        EXPECT_EQ(rig.Command("set frequency-hz 7074000"), "OK");
        ASSERT_TRUE(WaitUntil([&] { return rig.Command("get frequency") == "7074000"; }, 5000));
    }
}

// Two radio windows behind the program's interpreter: each command reaches the view the
// "[n]" prefix names, and the view's replies come back joined.
TEST(RadioViewPolling, InterpreterRoutesCommandsToTheNumberedView)
{
    struct Views : ITextCommandViews {
        std::vector<ITextCommandTarget*> lst;
        std::vector<ITextCommandTarget*> RadioViews() const override { return lst; }
        ITextCommandTarget* ActiveRadioView() const override { return nullptr; }
    } views;
    ViewRig rigA;
    ViewRig rigB;
    const char* const apszDemos[] = {"TS-2000: Demo", "IC-9700: Demo"};
    ViewRig* apRigs[] = {&rigA, &rigB};
    for (int i = 0; i < 2; ++i) {
        auto pConnection = std::make_unique<CConnection>();
        uint8_t nId = 0;
        QString strServer;
        QString strMessage;
        const QString strModel = GetBaseModelName(apszDemos[i]);
        ASSERT_TRUE(pConnection->Connect(nullptr, FamilyDemo, strModel, "None", "0", "", false, false, false, false,
                                         nId, strServer, strMessage));
        apRigs[i]->pView->TakeConnection(std::move(pConnection), strModel);
        apRigs[i]->pView->RegisterPanelFromTables();
        apRigs[i]->pView->OnInitialUpdate();
        views.lst.push_back(apRigs[i]->pView.get());
    }
    CTextCommandInterpreter interpreter(views);
    const int nA = rigA.pView->RadioNumber();
    const int nB = rigB.pView->RadioNumber();
    ASSERT_TRUE(WaitUntil([&] { return rigA.pView->Frequency() != 0 && rigB.pView->Frequency() != 0; }, 5000));

    auto run = [&](const QString& strCommand) {
        TextCommandRequest request(strCommand);
        interpreter.TextCommandInterpreter(request);
        return request.m_strReply;
    };
    EXPECT_EQ(run(QStringLiteral("get radios")), QStringLiteral("%1:TS-2000,%2:IC-9700").arg(nA).arg(nB));
    EXPECT_EQ(run(QStringLiteral("[%1] set frequency-hz 7074000\t[%2] get radio").arg(nB).arg(nA)), "OK\tTS-2000");
    ASSERT_TRUE(WaitUntil([&] { return run(QStringLiteral("[%1] get frequency").arg(nB)) == "7074000"; }, 5000));
    EXPECT_EQ(run(QStringLiteral("[%1] get frequency").arg(nA)), "14235000");
    EXPECT_EQ(run(QStringLiteral("[%1] get context").arg(nB)), QString::number(nB));
}
