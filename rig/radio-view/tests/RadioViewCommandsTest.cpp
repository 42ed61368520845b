// The radio view's text commands and window calls, with the worker's queue as the peer:
// what the view hands to the queue and what it answers from the results the worker sends.
#include "platform/RegistryKey.h"
#include "rig/cat/Connection.h"
#include "rig/cat/RadioModelTable.h"
#include "rig/cat/tests/CatTestSupport.h"
#include "rig/radio-view/RadioView.h"
#include "rig/radio-view/RadioViewLink.h"
#include "rig/radio-view/tests/RadioViewTestSupport.h"
#include "rig/requests/ButtonTables.h"
#include "rig/requests/RadioDataResult.h"
#include "rig/requests/SliderTables.h"
#include "rig/shell/RigWorkerThread.h"

#include <gtest/gtest.h>

namespace {

struct Queued {
    int nType;
    QString strArgument;
    int nValue1;
    int nValue2;
};

// The worker's queue as the view sees it: every packet handed over is kept in order.
class CRecordingQueue : public IRadioRequestQueue {
public:
    void AddRequest(std::unique_ptr<CRigPacket> pPacket) override
    {
        m_lst.append({pPacket->m_nType, pPacket->Argument(), pPacket->Value1(), pPacket->Value2()});
    }
    void DiscardWaiting(const QObject*) override { ++m_nDiscards; }
    int WaitingCount() override { return 0; }
    QList<int> Types() const
    {
        QList<int> lst;
        for (const Queued& q : m_lst)
            lst.append(q.nType);
        return lst;
    }

    QList<Queued> m_lst;
    int m_nDiscards = 0;
};

struct ViewUnderTest {
    CRecordingQueue queue;
    CRecordingHost host;
    CRecordingWindow window;
    CRadioView view{&queue, &host};

    explicit ViewUnderTest(const QString& strModel, bool bDemoConnection = false)
    {
        view.SetWindow(&window);
        std::unique_ptr<CConnection> pConnection;
        if (bDemoConnection) {
            pConnection = std::make_unique<CConnection>();
            uint8_t nId = 0;
            QString strServer;
            QString strMessage;
            pConnection->Connect(nullptr, FamilyDemo, strModel, "None", "0", "", false, false, false, false, nId,
                                 strServer, strMessage);
        }
        view.TakeConnection(std::move(pConnection), strModel);
        view.RegisterPanelFromTables();
    }
    QString Command(const QString& str) { return view.OnListenerCommand(str); }
    // Hands the view a result as the worker posts it.
    void Result(const RadioDataResult& result, int nWaiting = 0)
    {
        view.OnRadioData(nWaiting, std::make_unique<RadioDataResult>(result));
    }
    void Frequency(uint32_t nHz)
    {
        RadioDataResult r;
        r.m_nType = CRadioView::ReqReadFrequency;
        r.m_nFrequency = nHz;
        r.m_strFrequency = FrequencyDisplayText(nHz);
        Result(r);
    }
};

}  // namespace

TEST(RadioViewQueue, AllButtonsAreReadInGroupsOfFive)
{
    ViewUnderTest t("TS-2000");
    QStringList astrButtons;
    ButtonTable::GetButtonNames(GetButtonTable(), "TS-2000", astrButtons);
    ASSERT_GT(astrButtons.size(), 5);
    t.view.QueueRequest(CRadioView::ReqReadButtons, QString(), 0);
    int nFirst = 0;
    for (const Queued& q : std::as_const(t.queue.m_lst)) {
        EXPECT_EQ(q.nType, CRadioView::ReqReadButtons);
        const int nCount = std::min<int>(5, int(astrButtons.size()) - nFirst);
        EXPECT_EQ(q.nValue1, nCount << 16 | nFirst);
        nFirst += nCount;
    }
    EXPECT_EQ(nFirst, astrButtons.size());

    // A model without buttons queues nothing.
    ViewUnderTest none("No Such Radio");
    none.view.QueueRequest(CRadioView::ReqReadButtons, QString(), 0);
    EXPECT_TRUE(none.queue.m_lst.isEmpty());
}

TEST(RadioViewQueue, SettingsByTextCommandAreQueuedAndAnsweredOk)
{
    ViewUnderTest t("TS-2000");
    t.view.SetCustomSet({{"Split On", "FT1;FR0"}}, {{"CQ Loop", ""}, {"Contest", ""}});
    const struct {
        const char* pszCommand;
        QList<int> lstTypes;
        const char* pszArgument;
        int nValue1;
    } aCases[] = {
        {"set button-select VFO~A 1", {1010, 1001, 1002}, "VFO A", 1},
        {"set dropdown Mode~A USB 3", {1016}, "Mode A", 3},
        {"set button-select Split~On 0", {1020}, "FT1;FR0", 0},
        {"set slider-pos TS-2000 AF~gain~(main) 77", {1015}, "", 1412},
        {"set slider-pos TS-2000 No~Such~Slider 77", {}, "", 0},
        {"set frequency-hz 14074000", {1011}, "", 14074000},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszCommand);
        t.queue.m_lst.clear();
        EXPECT_EQ(t.Command(c.pszCommand), "OK");
        EXPECT_EQ(t.queue.Types(), c.lstTypes);
        if (!t.queue.m_lst.isEmpty()) {
            EXPECT_EQ(t.queue.m_lst[0].strArgument, c.pszArgument);
            EXPECT_EQ(t.queue.m_lst[0].nValue1, c.nValue1);
        }
    }
    EXPECT_EQ(t.queue.m_lst.isEmpty(), false);
    // A macro runs at once, by its index.
    t.queue.m_lst.clear();
    EXPECT_EQ(t.Command("set button-select Contest 1"), "OK");
    EXPECT_EQ(t.host.m_lstMacros, QList<int>{1});
    EXPECT_TRUE(t.queue.m_lst.isEmpty());
    EXPECT_EQ(t.Command("set dxcspot DL1ABC 14074000 -5"), "OK");
    EXPECT_EQ(t.host.m_lstSpots, QStringList{"dl1abc 14074000 -5"});
    EXPECT_EQ(t.Command("set no-such-thing 1"), "");
    EXPECT_EQ(t.Command("hello"), "");
}

TEST(RadioViewQueue, SetFrequencyFlagsPickTheVfoAndRecordUndo)
{
    const struct {
        const char* pszModel;
        bool bTwoVfos;
        uint32_t nFlags;
        uint32_t nHz;
        int nQueued;      // 1011 packets
        int nVfoFlags;    // value 2 of the packet
        int nUndo;
    } aCases[] = {
        {"TS-2000", true, 0, 14074000, 1, 0, 1},
        {"TS-2000", true, 0x4, 14074000, 1, 0, 0},
        {"TS-2000", true, 0x1, 14074000, 1, 0, 0},
        {"TS-2000", true, 0x10, 14074000, 1, 0, 1},
        {"TS-2000", true, 0x20, 14074000, 1, int(1u << 2 | 0x80000000u), 1},
        {"TS-2000", true, 0x2, 14074000, 1, 1, 1},
        {"IC-7300", false, 0x20, 14074000, 1, 1 << 2, 1},
        {"FT-450", false, 0x20, 14074000, 1, 0, 1},
        {"FT-817", true, 0x20, 14074000, 1, 0, 1},
        {"TS-2000", true, 0, 1, 0, 0, 0},
        {"TS-2000", true, 0, uint32_t(-10), 0, 0, 0},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.pszModel).arg(c.nFlags).arg(c.nHz).toStdString());
        ViewUnderTest t(c.pszModel);
        t.view.SetDualVfo(c.bTwoVfos);
        t.view.OnSetFreq(c.nFlags, c.nHz);
        ASSERT_EQ(t.queue.m_lst.size(), c.nQueued);
        if (c.nQueued) {
            EXPECT_EQ(t.queue.m_lst[0].nType, 1011);
            EXPECT_EQ(uint32_t(t.queue.m_lst[0].nValue1), c.nHz);
            EXPECT_EQ(t.queue.m_lst[0].nValue2, c.nVfoFlags);
        }
        EXPECT_EQ(t.view.UndoStack().Count(), c.nUndo);
    }
}

TEST(RadioViewQueue, RemoteRepeatsAreDroppedUnlessQuiet)
{
    ViewUnderTest t("TS-2000");
    t.view.SetRemote(true);
    t.view.OnSetFreq(0, 7074000);
    t.view.OnSetFreq(0, 7074000);
    EXPECT_EQ(t.queue.m_lst.size(), 1);
    t.view.OnSetFreq(0x100, 7074000);
    t.view.OnSetFreq(0x100, 7074000);
    EXPECT_EQ(t.queue.m_lst.size(), 3);
    ViewUnderTest local("TS-2000");
    local.view.OnSetFreq(0, 7074000);
    local.view.OnSetFreq(0, 7074000);
    EXPECT_EQ(local.queue.m_lst.size(), 2);
}

TEST(RadioViewQueue, CloseDiscardsTheQueueAndStopsAllQueuing)
{
    ViewUnderTest t("TS-2000");
    t.view.OnSetFreq(0, 7074000);
    t.view.RequestClose();
    EXPECT_EQ(t.queue.m_nDiscards, 1);
    EXPECT_EQ(t.queue.m_lst.last().nType, CRadioView::ReqClose);
    EXPECT_TRUE(t.view.IsClosing());
    const qsizetype nBefore = t.queue.m_lst.size();
    EXPECT_EQ(t.Command("set dropdown Mode USB 1"), "OK");
    EXPECT_EQ(t.Command("set frequency-hz 7000000"), "OK");
    t.view.QueueModeRead();
    t.view.RefreshAll(3);
    EXPECT_EQ(t.queue.m_lst.size(), nBefore);
    // The marker's result closes the frame.
    RadioDataResult r;
    r.m_nType = CRadioView::ReqClose;
    t.Result(r);
    EXPECT_TRUE(t.window.m_bClosed);
}

TEST(RadioViewResults, FrequencyResultsRearmThePollAndSilenceClearsTheView)
{
    ViewUnderTest t("FT-450");
    t.view.OnInitialUpdate();
    t.Frequency(14074000);
    EXPECT_EQ(t.view.PollInterval(), 1) << "a changed frequency polls again at once";
    EXPECT_EQ(t.window.m_strMain, "14.074.000");
    t.Frequency(14074000);
    EXPECT_EQ(t.view.PollInterval(), 300);
    t.view.OnSetFreq(0, 7000000);  // stops nothing: the timer is re-armed by results only
    RadioDataResult r;
    r.m_nType = CRadioView::ReqReadFrequency;
    r.m_nFrequency = 7000000;
    t.view.OnRadioData(3, std::make_unique<RadioDataResult>(r));
    EXPECT_EQ(t.view.PollInterval(), 300) << "results with requests still waiting leave the poll timer";

    RadioDataResult buttons;
    buttons.m_nType = CRadioView::ReqReadButtons;
    buttons.m_astrNames = QStringList{"NB"};
    buttons.m_anValues = QList<int>{1};
    t.Result(buttons);
    EXPECT_EQ(t.Command("get button-select NB"), "1");
    for (int i = 0; i < 10; ++i)
        t.Frequency(0);
    EXPECT_EQ(t.Command("get frequency"), "7000000") << "ten results of 0 change nothing";
    t.Frequency(0);
    EXPECT_EQ(t.Command("get frequency"), "0");
    EXPECT_EQ(t.Command("get button-select NB"), "0");
    EXPECT_EQ(t.window.m_strMain, "");
    // Results other than frequency reads are not applied while no frequency is known.
    t.Result(buttons);
    EXPECT_EQ(t.Command("get button-select NB"), "0");
    t.Frequency(3573000);
    EXPECT_EQ(t.Command("get frequency"), "3573000");
}

TEST(RadioViewResults, ReadsAnswerFromWhatTheResultsBrought)
{
    ViewUnderTest t("TS-2000");
    t.Frequency(14074000);
    RadioDataResult modes;
    modes.m_nType = CRadioView::ReqReadMode;
    modes.m_astrDropdownNames = QStringList{"Main Mode", "AGC"};
    modes.m_astrDropdownValues = QStringList{"USB", "Fast"};
    t.Result(modes);
    EXPECT_EQ(t.view.ModeText(), "USB");
    EXPECT_EQ(t.host.m_mapItems.value(3), "USB");
    RadioDataResult other;
    other.m_nType = CRadioView::ReqReadMode;
    other.m_astrDropdownNames = QStringList{"mode b"};
    other.m_astrDropdownValues = QStringList{"CW"};
    t.Result(other);
    EXPECT_EQ(t.view.ModeText(), "USB") << "\"mode b\" is not the mode";

    RadioDataResult meter;
    meter.m_nType = CRadioView::ReqReadSMeter;
    meter.m_nMeterValue = 9;
    meter.m_nMeterAux = 120;
    meter.m_nMeterScale = 255;
    meter.m_strMeterLabel = "S9";
    t.Result(meter);
    EXPECT_EQ(t.Command("get smeter-main"), "S9,120,255");
    EXPECT_EQ(t.host.m_mapItems.value(2), "14074000") << "a meter result keeps the frequency items";
    meter.m_nMeterScale = 0;
    meter.m_strMeterLabel = "S1";
    t.Result(meter);
    EXPECT_EQ(t.Command("get smeter-main"), "S9,120,255") << "full scale 0 leaves the S-meter";

    t.view.AddDropdownButton("AGC");
    RadioDataResult agc;
    agc.m_nType = CRadioView::ReqReadMode;
    agc.m_astrDropdownNames = QStringList{"AGC"};
    agc.m_astrDropdownValues = QStringList{"Slow"};
    t.Result(agc);
    const struct {
        const char* pszCommand;
        const char* pszReply;
    } aCases[] = {
        {"get dropdown-text {AGC}", "AGC: Slow"},
        {"get dropdown-text {No~Such}", ""},
        {"get dropdown-text AGC", ""},
        {"get dropdown-list {Mode}", "LSB,USB,CW,FM,AM,FSK,CW-R,FSK-R"},
        {"get dropdown-list Mode", ""},
        {"get button-select No~Such~Button", "0"},
        {"get slider-range TS-2000 AF~gain~(main)", "0,255,0"},
        {"get slider-range PCR-1000 IF~Shift", "0,255,4294967168"},
        {"get slider-range TS-2000 Nothing", "0,0,0"},
        {"get vfo-count", "2"},
        {"Get VFO-Count", "2"},
        {"get  frequency", ""},
        {"get frequencyx", ""},
        {"get radio", "TS-2000"},
        {"get user-active 5000", "0"},
        {"get slider-pos TS-2000", ""},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(t.Command(c.pszCommand), c.pszReply) << c.pszCommand;
    EXPECT_EQ(t.Command("get context"), QString::number(t.view.OwnerContext()));
    EXPECT_TRUE(t.Command("get buttons").split(',').contains("VFO A") || !t.Command("get buttons").isEmpty());
}

TEST(RadioViewLifecycle, InstanceNumbersRunFromOneTo998)
{
    platform::CRegistryKey key;
    ASSERT_EQ(key.Create(platform::RegistryRoot::CurrentUser, "Software\\Amateur Radio\\ZelvaneRig\\Settings"), 0u);
    key.DeleteValue("NextOwnerContext");
    CRecordingQueue queue;
    EXPECT_EQ(CRadioView(&queue).OwnerContext(), 1u) << "no stored number: the first view is 1";
    EXPECT_EQ(CRadioView(&queue).OwnerContext(), 2u);
    ASSERT_EQ(key.SetDWord("NextOwnerContext", 997), 0u);
    EXPECT_EQ(CRadioView(&queue).OwnerContext(), 997u);
    EXPECT_EQ(CRadioView(&queue).OwnerContext(), 998u);
    EXPECT_EQ(CRadioView(&queue).OwnerContext(), 1u) << "after 998 the numbers start again at 1";
    ASSERT_EQ(key.SetDWord("NextOwnerContext", 0), 0u);
    EXPECT_EQ(CRadioView(&queue).OwnerContext(), 1u) << "0 never occurs";
}

// A view whose connection is gone (or never came) answers every command without touching
// a connection: the settings made at once report "OK" and send nothing, the keyer reports
// not ready, and a slider read reports no value.
TEST(RadioViewCommands, ViewWithoutConnectionAnswersSafely)
{
    ViewUnderTest t("TS-590");
    const struct {
        const char* pszCommand;
        const char* pszReply;
    } aCases[] = {
        {"set frequencies-hz 7074000 7040000", "OK"},
        {"set ky-command {CQ TEST} 0", "0"},
        {"set ky-command {@$@} 0", "0"},
        {"get slider-pos TS-590 AF~gain", "4294967295,"},
        {"get m2", ""},
        {"get mode", ""},
        {"set m2 5", "OK"},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(t.Command(c.pszCommand), c.pszReply) << c.pszCommand;
    EXPECT_FALSE(t.view.IsBlocked());
    ViewUnderTest icom("IC-7300");
    EXPECT_EQ(icom.Command("set ky-command {CQ} 0"), "0");
}

TEST(RadioViewPoll, FirstStepsReadOnlyTheFrequencyAndAHeldMouseButtonSkipsSteps)
{
    ViewUnderTest t("TS-2000");
    t.host.m_bLeftButton = true;
    t.view.OnInitialUpdate();
    WaitUntil([] { return false; }, 700);
    EXPECT_TRUE(t.queue.m_lst.isEmpty()) << "no poll step while the left button is held";
    t.host.m_bLeftButton = false;
    ASSERT_TRUE(WaitUntil([&] { return !t.queue.m_lst.isEmpty(); }, 2000));
    // Without a known frequency only the cycle start and the frequency read go out.
    EXPECT_EQ(t.queue.Types(), (QList<int>{1008, 1000}));
    t.queue.m_lst.clear();
    // A known frequency: the first full cycle reads status, dropdown buttons, buttons, mode.
    t.Frequency(7074000);
    ASSERT_TRUE(WaitUntil([&] { return t.queue.Types().contains(1003); }, 2000));
    const QList<int> lstTypes = t.queue.Types();
    EXPECT_EQ(lstTypes.mid(0, 4), (QList<int>{1008, 1000, 1005, 1002})) << lstTypes.size();
    EXPECT_TRUE(lstTypes.contains(1001));
}

TEST(RadioViewCommands, BothFrequenciesAreSetAtOnceByVfoCount)
{
    const struct {
        const char* pszModel;
        bool bTwoVfos;
        const char* pszCommand;
        uint32_t nA;  // the radio's VFO A afterwards
        uint32_t nB;
    } aCases[] = {
        {"TS-2000", true, "set frequencies-hz 7074000 7040000", 7074000, 7040000},
        {"TS-2000", false, "set frequencies-hz 7074000 7040000", 7074000, 0},
        {"TS-2000", false, "set frequencies-hz 0 7040000", 0, 7040000},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszCommand);
        ViewUnderTest t(c.pszModel, true);
        t.view.SetDualVfo(c.bTwoVfos);
        uint32_t nA0 = 0;
        uint32_t nB0 = 0;
        t.view.Connection()->ReadFrequency(0, nA0);
        t.view.Connection()->ReadFrequency(1, nB0);
        EXPECT_EQ(t.Command(c.pszCommand), "OK");
        uint32_t nA = 0;
        uint32_t nB = 0;
        t.view.Connection()->ReadFrequency(0, nA);
        t.view.Connection()->ReadFrequency(1, nB);
        EXPECT_EQ(nA, c.nA ? c.nA : nA0);
        EXPECT_EQ(nB, c.nB ? c.nB : nB0);
        // A frequency read (of both VFOs where two are shown) and an S-meter read follow.
        EXPECT_EQ(t.queue.Types(), (QList<int>{1000, 1004}));
        EXPECT_EQ((uint32_t(t.queue.m_lst[0].nValue1) & 0x80000000u) != 0, c.bTwoVfos);
    }
}

TEST(RadioViewPoll, RefreshAllOverTheRemoteServerQueuesEachKindInTurn)
{
    ViewUnderTest remote("TS-2000");
    remote.view.SetRemote(true);
    remote.view.RefreshAll(0);
    EXPECT_TRUE(remote.queue.m_lst.isEmpty()) << "the six refreshes are posted, not run at once";
    WaitUntil([] { return false; }, 100);
    QList<int> lstTypes = remote.queue.Types();
    lstTypes.removeAll(1001);
    EXPECT_EQ(lstTypes, (QList<int>{1000, 1004, 1002, 1003, 1005}));
    EXPECT_TRUE(remote.queue.Types().contains(1001));

    // Locally it only restarts the read cycle: the next poll step is a first one.
    ViewUnderTest local("TS-2000");
    local.Frequency(7074000);
    local.view.RefreshAll(0);
    EXPECT_TRUE(local.queue.m_lst.isEmpty());
}

TEST(RadioViewPoll, RemoteStepsFollowTheRemoteWindowsChoices)
{
    ViewUnderTest t("TS-2000");
    t.view.SetRemote(true);
    t.view.SetRemoteSteering(200, false, false, false, false, false, false);
    t.Frequency(7074000);
    t.view.OnInitialUpdate();
    // The first step always reads the frequency and the first full cycle.
    ASSERT_TRUE(WaitUntil([&] { return t.queue.Types().contains(1000); }, 2000));
    QList<int> lstFirst = t.queue.Types();
    lstFirst.removeAll(1001);
    EXPECT_EQ(lstFirst, (QList<int>{1008, 1000, 1005, 1002, 1003}));
    t.queue.m_lst.clear();
    t.Frequency(7074000);  // the worker's queue has drained
    EXPECT_EQ(t.view.PollInterval(), 200);
    // Later steps read nothing that the window has unchecked: they re-arm the poll with the
    // window's interval instead, because no result will.
    WaitUntil([] { return false; }, 300);
    EXPECT_TRUE(t.queue.m_lst.isEmpty()) << t.queue.Types().value(0);
    EXPECT_EQ(t.view.PollInterval(), 200);
    // The fourth step of the cycle still ends it.
    ASSERT_TRUE(WaitUntil([&] { return !t.queue.m_lst.isEmpty(); }, 2000));
    EXPECT_EQ(t.queue.Types(), QList<int>{1009});
}

TEST(RadioViewProgCommands, FilterAndAgcChoicesQueueTheModelsOption)
{
    const struct {
        const char* pszModel;
        const char* pszFilter;  // current "Filter" value
        int nCode;
        int64_t nArgument;
        QList<int> lstTypes;
        const char* pszDropdown;
        int nIndex;
    } aCases[] = {
        {"K2", "FL1", 8, 0, {1016, 1003}, "Filter", 3},  // narrow: to FL4
        {"K2", "FL4", 8, 0, {1016, 1003}, "Filter", 0},  // to FL1
        {"K2", "", 13, 1, {1016, 1003}, "AGC", 0},       // Fast On
        {"K2", "", 13, 2, {1016, 1003}, "AGC", 1},       // Slow On
        {"K2", "", 13, 3, {}, "", 0},                    // "Fast Off" is no K2 option
        {"K2", "", 13, 7, {1016, 1003}, "AGC", 0},       // other levels: the first option
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.pszModel).arg(c.nCode).arg(c.nArgument).toStdString());
        ViewUnderTest t(c.pszModel);
        t.Frequency(7030000);
        RadioDataResult dropdowns;
        dropdowns.m_nType = CRadioView::ReqReadMode;
        dropdowns.m_astrDropdownNames = QStringList{"Filter"};
        dropdowns.m_astrDropdownValues = QStringList{c.pszFilter};
        t.Result(dropdowns);
        t.queue.m_lst.clear();
        t.view.ProgCommand(c.nCode, c.nArgument);
        EXPECT_EQ(t.queue.Types(), c.lstTypes);
        if (!c.lstTypes.isEmpty()) {
            EXPECT_EQ(t.queue.m_lst[0].strArgument, c.pszDropdown);
            EXPECT_EQ(t.queue.m_lst[0].nValue1, c.nIndex);
        }
    }
}

TEST(RadioViewProgCommands, StatusWordCarriesButtonsModeAgcAndTransmitMeters)
{
    ViewUnderTest t("K2");
    t.Frequency(7030000);
    RadioDataResult dropdowns;
    dropdowns.m_nType = CRadioView::ReqReadMode;
    dropdowns.m_astrDropdownNames = QStringList{"AGC", "Filter"};
    dropdowns.m_astrDropdownValues = QStringList{"Fast Off", "FL1"};
    t.Result(dropdowns);
    EXPECT_EQ(t.view.ProgStatusWord(), 1u | 1u << 3 | 3u << 16);

    ViewUnderTest other("TS-2000");
    other.Frequency(7030000);
    dropdowns.m_astrDropdownValues = QStringList{"Off", "Wide"};
    other.Result(dropdowns);
    EXPECT_EQ(other.view.ProgStatusWord(), 1u);

    // Transmitting: PWR 50 of 100 scales to 7, ALC of full scale 15 is taken as it is.
    RadioDataResult tx;
    tx.m_nType = CRadioView::ReqReadButtons;
    tx.m_astrNames = QStringList{"TX"};
    tx.m_anValues = QList<int>{1};
    other.Result(tx);
    EXPECT_TRUE(other.view.IsTransmitting());
    RadioDataResult meters;
    meters.m_nType = CRadioView::ReqReadMeters;
    meters.m_astrMeterNames = QStringList{"PWR", "ALC"};
    meters.m_anMeterValues = QList<uint32_t>{50, 9};
    meters.m_anMeterScales = QList<uint32_t>{100, 15};
    other.Result(meters);
    EXPECT_EQ(other.view.ProgStatusWord(), 1u | (9u * 16 + 7) << 24);
    EXPECT_EQ(other.host.m_mapItems.value(14), "PWR=50=100 ALC=9=15");
    EXPECT_EQ(other.host.m_mapItems.value(13), "On");
}

TEST(RadioViewLinkSide, LinksActThroughTheView)
{
    ViewUnderTest t("TS-2000");
    CRadioViewLink link(t.view);
    EXPECT_EQ(link.RadioName(), "") << "no connection: not started";
    bool bRan = false;
    EXPECT_FALSE(link.WithConnection([&](CConnection&) { bRan = true; }));
    EXPECT_FALSE(bRan);
    t.Frequency(14074000);
    uint32_t nHz = 0;
    int nMode = -1;
    EXPECT_TRUE(link.GetFrequencyAndMode(nHz, nMode));
    EXPECT_EQ(nHz, 14074000u);
    link.SelectDropdown("mode", "cw");
    ASSERT_EQ(t.queue.Types(), QList<int>{1016});
    EXPECT_EQ(t.queue.m_lst[0].strArgument, "Mode");
    EXPECT_EQ(t.queue.m_lst[0].nValue1, 2);
    t.queue.m_lst.clear();
    link.SelectDropdown("Mode", "No such mode");
    link.PressButton("nb", true);
    EXPECT_EQ(t.queue.Types(), (QList<int>{1010, 1001, 1002}));
    EXPECT_EQ(t.queue.m_lst[0].strArgument, "NB");
    EXPECT_TRUE(link.ButtonStatusText().contains("NB=Off"));
}

TEST(RadioViewLinkSide, DemoConnectionIsHandedOutWhileTheViewIsOpen)
{
    ViewUnderTest t("TS-2000", true);
    CRadioViewLink link(t.view);
    EXPECT_EQ(link.RadioName(), "TS-2000");
    QString strReply;
    EXPECT_TRUE(link.WithConnection([&](CConnection& connection) { strReply = connection.QueryTextCommand("FA"); }));
    EXPECT_FALSE(strReply.isEmpty());
    t.view.RequestClose();
    EXPECT_FALSE(link.WithConnection([](CConnection&) {}));
}

TEST(RadioViewProgCommands, FavouriteRecallSetsFrequencyModeAndFrequencyAgain)
{
    ViewUnderTest t("TS-2000");
    t.Frequency(14074000);
    t.view.Favourite(16 | 2, 7074000, 3);
    EXPECT_EQ(t.queue.Types(), (QList<int>{1011, 1014, 1011, 1004}));
    EXPECT_EQ(t.queue.m_lst[0].nValue1, 7074000);
    EXPECT_EQ(t.queue.m_lst[0].nValue2, 0) << "VFO A";
    EXPECT_EQ(t.queue.m_lst[1].nValue1, 3);
    EXPECT_EQ(t.view.UndoStack().Count(), 1);
    EXPECT_EQ(t.view.UndoStack().Top().nFrequency, 14074000u);
    EXPECT_FALSE(t.view.IsBlocked());
}

TEST(RadioViewQueue, DropdownMenuOptionsQueueTheChoiceAndAModeRead)
{
    ViewUnderTest t("TS-2000");
    t.view.SetDropdownMenu("AGC", 3);
    t.view.DropdownMenuCommand(33544 + 2);
    EXPECT_EQ(t.queue.Types(), (QList<int>{1016, 1003}));
    EXPECT_EQ(t.queue.m_lst[0].strArgument, "AGC");
    EXPECT_EQ(t.queue.m_lst[0].nValue1, 2);
    t.queue.m_lst.clear();
    t.view.DropdownMenuCommand(33544 + 3);  // "Select...": the main frame's window
    t.view.DropdownMenuCommand(33544 + 4);  // "Close"
    EXPECT_TRUE(t.queue.m_lst.isEmpty());
    t.view.SetIncrFreq(0x20, -100);
    t.view.SetIncrFreq(0x100, 100);
    ASSERT_EQ(t.queue.Types(), (QList<int>{1013, 1013}));
    EXPECT_EQ(t.queue.m_lst[0].nValue1, -100);
    EXPECT_EQ(t.queue.m_lst[0].nValue2, 1) << "bit 5 steps VFO B";
    EXPECT_EQ(t.queue.m_lst[1].nValue2, 0);
}
