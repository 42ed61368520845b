// The panel joined to its radio view: the layout exchange with the layout editor, new
// settings, the special buttons (memory channel, tones, CTCSS, the Elecraft menu), the
// model-specific parts of the build, the display size, and presses by name from other
// windows and programs, which run the panel's own button handler.
#include "rig/cat/Connection.h"
#include "rig/cat/RadioModelTable.h"
#include "rig/cat/tests/CatTestSupport.h"
#include "rig/cat/tests/RadioSimProcess.h"
#include "rig/controls/ControlSettings.h"
#include "rig/radio-view/RadioView.h"
#include "rig/radio-view/tests/RadioViewTestSupport.h"
#include "rig/radio-view/widgets/RadioPanel.h"
#include "rig/requests/DropdownTables.h"
#include "rig/shell/RigWorkerThread.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

struct Queued {
    int nType;
    QString strArgument;
    int nValue1;
};

class CRecordingQueue : public IRadioRequestQueue {
public:
    void AddRequest(std::unique_ptr<CRigPacket> pPacket) override
    {
        m_lst.append({pPacket->m_nType, pPacket->Argument(), pPacket->Value1()});
    }
    void DiscardWaiting(const QObject*) override {}
    int WaitingCount() override { return 0; }
    bool Has(int nType, const QString& strArgument, int nValue) const
    {
        for (const Queued& q : m_lst) {
            if (q.nType == nType && q.strArgument == strArgument && q.nValue1 == nValue)
                return true;
        }
        return false;
    }
    int Count(int nType) const
    {
        int n = 0;
        for (const Queued& q : m_lst)
            n += q.nType == nType ? 1 : 0;
        return n;
    }
    QList<Queued> m_lst;
};

// A view (with a recording queue) and its panel for a model, joined as the radio window
// joins them: the panel's presses and choices become the view's requests.
struct PanelAndView {
    CRecordingQueue queue;
    CRecordingHost host;
    CRadioView view{&queue, &host};
    CRadioPanel panel;

    explicit PanelAndView(const QString& strModel, const PanelLayoutOptions& layout = {},
                          const PanelCustomSet& custom = {})
    {
        view.TakeConnection(nullptr, strModel);
        panel.BuildPanel(BuildPanelPlan(strModel, layout, {}, custom, {}), 0);
        for (const PanelButtonPlace& place : panel.Plan().aPlaces) {
            if (!place.strName.isEmpty())
                view.AddPanelButton(place.strName);
        }
        for (const PanelButtonPlace& place : panel.Plan().aDropdowns) {
            if (!place.strName.isEmpty())
                view.AddDropdownButton(place.strName);
        }
        QObject::connect(&panel, &CRadioPanel::ButtonPressed, &view, [this](const QString& strName, bool bOn) {
            view.QueueRequest(CRadioView::ReqPressButton, strName, bOn ? 1 : 0);
        });
        QObject::connect(&panel, &CRadioPanel::DropdownChosen, &view, [this](const QString& strName, int nIndex) {
            view.MenuButton(strName, nIndex);
            view.QueueModeRead();
        });
        panel.AttachView(&view);
        panel.resize(1000, 500);
        panel.show();
    }
};

int OptionIndex(const QString& strModel, const QString& strDropdown, const QString& strLabel)
{
    QStringList lstOptions;
    GetDropdownOptions(strModel, strDropdown, lstOptions);
    return static_cast<int>(lstOptions.indexOf(strLabel));
}

}  // namespace

TEST(RadioPanelLayout, SetLayoutWritesTheOptionsAndGetLayoutReadsThePanel)
{
    // The layout editor sends a layout for a model: it becomes that model's options, which a
    // new panel of the model is built from.
    LayoutRecord set;
    set.nHide = 1;
    set.nHide2 = 0;
    set.strModel = "TS-2000";
    set.lstA = QStringList{"VFO A", "", "", "", "", "", "", "", "", "", "", "", "NB", "Wide"};
    set.lstB = QStringList{"Mode", "", "Offset"};
    set.lstC = QStringList{"Wide = Mode : FM", "Bad=Mode:AM"};
    set.lstStyle = QList<unsigned>{3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 5};
    CRadioPanel editor;
    editor.OnSetLayout(set);

    const PanelLayoutOptions stored = PanelLayoutOptions::Read("TS-2000");
    EXPECT_TRUE(stored.bHide);
    EXPECT_FALSE(stored.bHide2);
    EXPECT_EQ(stored.lstSingle, set.lstA);
    EXPECT_EQ(stored.lstMulti, set.lstB);
    EXPECT_EQ(stored.lstMaps, set.lstC);
    EXPECT_EQ(stored.lstStyle, (QList<int>{3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 5}));
    // Another model's options are untouched.
    EXPECT_TRUE(PanelLayoutOptions::Read("TS-480").lstSingle.isEmpty());

    PanelAndView pv("TS-2000", stored);
    ASSERT_NE(pv.panel.ButtonByName("Wide"), nullptr);
    LayoutRecord got;
    got.lstB = QStringList{"kept"};
    pv.panel.OnGetLayout(got);
    EXPECT_EQ(got.nHide, 1);
    EXPECT_EQ(got.nHide2, 0);
    EXPECT_EQ(got.strModel, "TS-2000");
    // Only the mapping that holds (both separators, a real option) comes back.
    EXPECT_EQ(got.lstA, QStringList{"Wide"});
    EXPECT_EQ(got.lstC, QStringList{"Mode : FM"});
    EXPECT_EQ(got.lstB, QStringList{"kept"});
    EXPECT_EQ(got.lstStyle, set.lstStyle);

    // Writing the record back restores the same options (the editor's round trip).
    LayoutRecord clear;
    clear.strModel = "TS-2000";
    editor.OnSetLayout(clear);
    const PanelLayoutOptions cleared = PanelLayoutOptions::Read("TS-2000");
    EXPECT_FALSE(cleared.bHide);
    EXPECT_TRUE(cleared.lstSingle.isEmpty());
    EXPECT_TRUE(cleared.lstMaps.isEmpty());
    EXPECT_TRUE(cleared.lstStyle.isEmpty());
}

TEST(RadioPanelSettings, NewSettingsRecolourTheButtonsAndChangeTheirFont)
{
    CControlSettings& settings = ControlSettings();
    const CControlSettings saved = settings;
    PanelAndView pv("TS-2000");
    QPushButton* pNb = pv.panel.ButtonByName("NB");
    ASSERT_NE(pNb, nullptr);

    settings.m_colButtonFace = MakeColourRef(0x12, 0x34, 0x56);
    settings.m_colButtonSelFace = MakeColourRef(0xAB, 0xCD, 0xEF);
    settings.m_strButtonFont = "Courier,11,1,0";
    settings.m_colDspBackground = MakeColourRef(0x01, 0x02, 0x03);
    RadioViewPreferences prefs;
    prefs.m_nRefreshRadioInterval = 700;
    pv.view.NewSettings(prefs);
    EXPECT_TRUE(pNb->styleSheet().contains("#123456")) << qPrintable(pNb->styleSheet());
    EXPECT_EQ(pNb->font().pointSize(), 11);
    EXPECT_TRUE(pNb->font().bold());
    EXPECT_TRUE(pv.panel.styleSheet().contains("#010203"));

    // A button the radio reports on keeps its on face under the new colours.
    pv.panel.SetButtonState("NB", true);
    EXPECT_TRUE(pNb->styleSheet().contains("#abcdef")) << qPrintable(pNb->styleSheet());
    settings = saved;
}

TEST(RadioPanelActions, MemoryChannelButtonOpensOneWindowThatSelectsThroughTheView)
{
    PanelAndView pv("IC-7300");
    ASSERT_EQ(pv.panel.Plan().strMemChannelButton, "M-CH");
    QPushButton* pButton = pv.panel.ButtonByName("M-CH");
    ASSERT_NE(pButton, nullptr);
    pButton->click();
    CMemoryChannelWindow* pWindow = pv.panel.MemoryChannelWindow();
    ASSERT_NE(pWindow, nullptr);
    EXPECT_TRUE(pWindow->isVisible());
    EXPECT_EQ(pWindow->FirstChannel(), 1);
    EXPECT_EQ(pWindow->LastChannel(), 99);
    // Nothing went to the radio for the press itself.
    EXPECT_EQ(pv.queue.Count(CRadioView::ReqPressButton), 0);

    // A second press (here by name, as another program does) raises the same window.
    pWindow->hide();
    pv.view.ClickButtonByName("m-ch");
    EXPECT_EQ(pv.panel.MemoryChannelWindow(), pWindow);
    EXPECT_TRUE(pWindow->isVisible());
    EXPECT_EQ(pv.panel.findChildren<CMemoryChannelWindow*>().size(), 1);

    pWindow->findChild<QSpinBox*>("Channel")->setValue(42);
    pWindow->findChild<QPushButton*>("Select")->click();
    EXPECT_TRUE(pv.queue.Has(CRadioView::ReqMemoryChannel, QString(), 42));
}

TEST(RadioPanelActions, ToneButtonsOpenTheirOwnWindowsAndCtcssOpensTheFamilyDialog)
{
    PanelLayoutOptions layout;
    layout.lstSingle = QStringList{"RX tone", "TX tone"};
    PanelAndView pv("TS-2000", layout);
    QSignalSpy spyTone(&pv.panel, &CRadioPanel::ToneChosen);
    pv.panel.ButtonByName("RX tone")->click();
    pv.panel.ButtonByName("TX tone")->click();
    pv.panel.ButtonByName("RX tone")->click();
    CSelectToneWindow* pRx = pv.panel.ToneWindow(0);
    CSelectToneWindow* pTx = pv.panel.ToneWindow(1);
    ASSERT_NE(pRx, nullptr);
    ASSERT_NE(pTx, nullptr);
    EXPECT_NE(pRx, pTx);
    EXPECT_EQ(pv.panel.findChildren<CSelectToneWindow*>().size(), 2);
    EXPECT_TRUE(pRx->isVisible());
    EXPECT_EQ(pRx->Tones().value(8), "88.5");
    EXPECT_EQ(pv.queue.Count(CRadioView::ReqPressButton), 0);
    pTx->ChooseTone(8);
    ASSERT_EQ(spyTone.count(), 1);
    EXPECT_EQ(spyTone.at(0).at(0).toInt(), 1);
    EXPECT_EQ(spyTone.at(0).at(1).toInt(), 8);

    // "CTCSS" on the FT-857: the modal family dialog, for one use, nothing pressed.
    PanelAndView ft("FT-857");
    ASSERT_NE(ft.panel.ButtonByName("CTCSS"), nullptr);
    ft.panel.ButtonByName("CTCSS")->click();
    auto* pDialog = ft.panel.findChild<CSelectToneWindow*>("CtcssDialog");
    ASSERT_NE(pDialog, nullptr);
    EXPECT_TRUE(pDialog->isModal());
    EXPECT_TRUE(pDialog->isVisible());
    EXPECT_EQ(ft.queue.Count(CRadioView::ReqPressButton), 0);
    QPointer<CSelectToneWindow> pGuard(pDialog);
    pDialog->reject();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pGuard.isNull());
}

// A tone chosen in the receive or transmit tone window reaches the radio as the model's
// tone command, sent by the view; models without a tone command send nothing.
TEST(RadioPanelActions, ChosenTonesAreSentAsTheModelsToneCommand)
{
    if (CRadioSimProcess::Program().isEmpty())
        GTEST_SKIP() << "radio simulator not built";
    struct Case {
        const char* pszModel;
        const char* pszSimModel;
        bool bToneButtons;       // the panel has "RX tone" and "TX tone"
        QByteArray abyReceive;   // after choosing receive tone 8
        QByteArray abyTransmit;  // after choosing transmit tone 12
    };
    for (const Case& c : {Case{"TS-2000", "TS-2000", true, "CN08;", "TN12;"},
                          Case{"FT-991", "FT-991", false, "CN00008;", "CN00012;"}, Case{"TS-890", "TS-890", false, "", ""}}) {
        SCOPED_TRACE(c.pszModel);
        CRadioSimProcess sim;
        QString strError;
        ASSERT_TRUE(sim.Start(c.pszSimModel, {}, strError)) << qPrintable(strError);
        auto pConnection = std::make_unique<CConnection>();
        QString strMessage;
        uint8_t nId = 0;
        QString strServer;
        ASSERT_TRUE(pConnection->Connect(nullptr, GetConnectionFamily(c.pszModel), c.pszModel, sim.PortPath(), "38400", "", false, false,
                                         false, true, nId, strServer, strMessage))
            << qPrintable(strMessage);
        UseShortReadTimeouts(*pConnection);

        CRecordingQueue queue;
        CRadioView view(&queue);
        view.TakeConnection(std::move(pConnection), c.pszModel);
        const int nBefore = static_cast<int>(sim.Received().size());
        if (c.bToneButtons) {
            // The user picks the tones in the panel's two tone windows.
            PanelLayoutOptions layout;
            layout.lstSingle = QStringList{"RX tone", "TX tone"};
            CRadioPanel panel;
            panel.BuildPanel(BuildPanelPlan(c.pszModel, layout, {}, {}, {}), 0);
            panel.AttachView(&view);
            ASSERT_NE(panel.ButtonByName("RX tone"), nullptr);
            panel.ButtonByName("RX tone")->click();
            panel.ButtonByName("TX tone")->click();
            ASSERT_GT(panel.ToneWindow(1)->Tones().size(), 12);
            panel.ToneWindow(0)->ChooseTone(8);
            panel.ToneWindow(1)->ChooseTone(12);
            QApplication::processEvents();
        } else {
            // Without tone buttons the message comes from another window.
            view.SetTone(0, 8);
            view.SetTone(1, 12);
        }
        const QByteArray abyWanted = c.abyReceive + c.abyTransmit;
        if (!abyWanted.isEmpty())
            EXPECT_TRUE(WaitUntil([&] { return sim.Received().mid(nBefore) == abyWanted; }, 3000))
                << sim.Received().mid(nBefore).constData();
        else {
            QThread::msleep(300);
            EXPECT_EQ(sim.Received().mid(nBefore), QByteArray());
        }
        EXPECT_EQ(queue.m_lst.size(), 0);
    }
}

TEST(RadioPanelActions, ElecraftMenuButtonOpensTheMenuDialogInsteadOfAPress)
{
    struct Case {
        const char* pszModel;
        bool bMenuDialog;
    };
    for (const Case& c : {Case{"K3", true}, Case{"KX3", true}, Case{"KX2", true}, Case{"SIENNA", false}}) {
        PanelLayoutOptions layout;
        layout.lstSingle = QStringList{"Menu"};
        PanelAndView pv(c.pszModel, layout);
        QPushButton* pMenu = pv.panel.ButtonByName("Menu");
        ASSERT_NE(pMenu, nullptr) << c.pszModel;
        QSignalSpy spyMenu(&pv.panel, &CRadioPanel::ElecraftMenuRequested);
        pMenu->click();
        EXPECT_EQ(spyMenu.count(), c.bMenuDialog ? 1 : 0) << c.pszModel;
        EXPECT_EQ(pv.queue.Has(CRadioView::ReqPressButton, "Menu", 1), !c.bMenuDialog) << c.pszModel;
    }
}

TEST(RadioPanelBuild, K3StatusFontAndTheSdrProgramsUnlabelledSecondMeter)
{
    PanelAndView k3("K3");
    ASSERT_NE(k3.panel.StatusTexts(), nullptr);
    EXPECT_EQ(k3.panel.StatusTexts()->font().pointSize(), 10);

    for (const char* pszModel : {"PowerSDR", "SMART SDR"}) {
        PanelAndView sdr(pszModel);
        sdr.panel.SetSubBarMeter(5, 15, "S5");
        EXPECT_TRUE(sdr.panel.SubBarMeter()->isVisible());
        EXPECT_FALSE(sdr.panel.SubBarMeter()->isTextVisible()) << pszModel;
        EXPECT_TRUE(sdr.panel.SubBarMeter()->format().isEmpty()) << pszModel;
    }
    PanelAndView ts("TS-2000");
    EXPECT_FALSE(ts.panel.SubBarMeter()->isVisible());
    ts.panel.SetSubBarMeter(5, 15, "S5");
    EXPECT_TRUE(ts.panel.SubBarMeter()->isTextVisible());
    EXPECT_EQ(ts.panel.SubBarMeter()->format(), "S5");
}

TEST(RadioPanelBuild, DisplaySizeIsStoredAndRestartsTheWindowEvenWhenUnchanged)
{
    for (int nSize : {2, 2, 3, 0}) {
        CRecordingQueue queue;
        CRadioView view(&queue);
        view.SetDisplaySize(nSize);
        EXPECT_EQ(CRadioView::DisplaySize(), nSize);
        EXPECT_TRUE(view.IsRestarting());
        EXPECT_EQ(queue.Count(CRadioView::ReqClose), 1);
        // The restarted window's panel uses the size's font.
        CRadioPanel panel;
        panel.BuildPanel(BuildPanelPlan("TS-2000", {}, {}, {}, {}), 0);
        EXPECT_EQ(panel.font().pointSize(), CRadioPanel::PointSizeOfDisplaySize(nSize));
    }
    EXPECT_EQ(CRadioPanel::PointSizeOfDisplaySize(1), 9);
    EXPECT_EQ(CRadioPanel::PointSizeOfDisplaySize(7), 8);
}

// Another program presses a mapped button by name (program command, DDE "butn"): the panel's
// own handler runs, so the mapped choice reaches the radio simulator on its pseudo-terminal.
TEST(RadioPanelByName, PressByNameRunsThePanelsHandlerAgainstTheRadio)
{
    if (CRadioSimProcess::Program().isEmpty())
        GTEST_SKIP() << "radio simulator not built";
    CRadioSimProcess sim;
    QString strError;
    ASSERT_TRUE(sim.Start("TS-2000", {}, strError)) << qPrintable(strError);
    auto pConnection = std::make_unique<CConnection>();
    QString strMessage;
    uint8_t nId = 0;
    QString strServer;
    ASSERT_TRUE(pConnection->Connect(nullptr, FamilyKenwood, "TS-2000", sim.PortPath(), "38400", "", false, false,
                                     false, true, nId, strServer, strMessage))
        << qPrintable(strMessage);
    UseShortReadTimeouts(*pConnection);

    CRigWorkerThread comms{QStringLiteral("CommsThread")};
    CCommsThreadQueue queue{comms};
    comms.StartWorker();
    CRecordingHost host;
    CRecordingWindow window;
    auto pView = std::make_unique<CRadioView>(&queue, &host);
    CRadioView& view = *pView;
    view.SetWindow(&window);
    view.TakeConnection(std::move(pConnection), "TS-2000");

    PanelLayoutOptions layout;
    layout.lstSingle = QStringList{"VFO A", "VFO B", "", "", "", "", "", "", "", "", "", "", "NB", "Wide"};
    layout.lstMaps = QStringList{"Wide = Mode : FM"};
    CRadioPanel panel;
    panel.BuildPanel(BuildPanelPlan("TS-2000", layout, {}, {}, {}), 0);
    for (const PanelButtonPlace& place : panel.Plan().aPlaces) {
        if (!place.strName.isEmpty())
            view.AddPanelButton(place.strName);
    }
    QObject::connect(&panel, &CRadioPanel::ButtonPressed, &view, [&view](const QString& strName, bool bOn) {
        view.QueueRequest(CRadioView::ReqPressButton, strName, bOn ? 1 : 0);
    });
    QObject::connect(&panel, &CRadioPanel::DropdownChosen, &view, [&view](const QString& strName, int nIndex) {
        view.MenuButton(strName, nIndex);
        view.QueueModeRead();
    });
    panel.AttachView(&view);
    view.OnInitialUpdate();
    ASSERT_TRUE(WaitUntil([&] { return view.Frequency() != 0; }, 5000));
    ASSERT_NE(OptionIndex("TS-2000", "Mode", "FM"), -1);
    ASSERT_NE(sim.Status("modeA"), "4");

    // The mapped button, pressed by name through the switch-by-name call of the DDE verb.
    EXPECT_TRUE(view.SetButtonState("wide", 1));
    ASSERT_TRUE(WaitUntil([&] { return sim.Status("modeA") == "4"; }, 5000)) << qPrintable(sim.Status("modeA"));
    EXPECT_TRUE(WaitUntil([&] { return view.ModeText() == "FM"; }, 10000)) << qPrintable(view.ModeText());

    // A radio button by name (program command 12, "NB") is pressed on the radio.
    view.ProgCommand(12, 0);
    EXPECT_TRUE(WaitUntil([&] { return view.ButtonState("NB") == 1; }, 10000));

    view.RequestClose();
    EXPECT_TRUE(WaitUntil([&] { return window.m_bClosed; }, 10000));
    comms.Stop();
    pView.reset();
}
