// The panel plan of a model: places of the buttons and dropdowns from the model's tables
// and the user's layout options, the button mappings and the slider strip's layouts.

#include "rig/controls/OptionArrays.h"
#include "rig/controls/RigOptionStore.h"
#include "rig/radio-view/widgets/PanelPlan.h"
#include "rig/requests/ButtonTables.h"
#include "rig/requests/DropdownTables.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

std::array<QStringList, 6> NoSliders()
{
    return {};
}

PanelPlan Plan(const QString& strModel, const PanelLayoutOptions& layout = {}, const QString& strOptions = {})
{
    return BuildPanelPlan(strModel, layout, strOptions, PanelCustomSet{{"Split on"}, {"CQ"}}, NoSliders());
}

QStringList PlaceNames(const PanelPlan& plan, int nFirst, int nCount)
{
    QStringList lstNames;
    for (int i = nFirst; i < nFirst + nCount; ++i)
        lstNames << plan.aPlaces[i].strName;
    return lstNames;
}

QStringList DropdownNames(const PanelPlan& plan)
{
    QStringList lstNames;
    for (const PanelButtonPlace& place : plan.aDropdowns)
        lstNames << place.strName;
    return lstNames;
}

}  // namespace

TEST(PanelPlan, DefaultArrangementOfTheTs2000FollowsItsTables)
{
    const PanelPlan plan = Plan("TS-2000");
    // VFO column: the first six VFO buttons of the table, in table order.
    EXPECT_EQ(PlaceNames(plan, 0, 6), QStringList({"VFO A", "VFO B", "TX - A", "TX - B", "Main", "Mem"}));
    // The dropdowns in table order, the sixth place empty.
    EXPECT_EQ(DropdownNames(plan), QStringList({"Mode", "RX Filter", "Quick Mem", "Offset", "Various", ""}));
    // On/off buttons fill the main places column by column, sorted without regard to case.
    QStringList lstOnOff;
    ButtonTable::GetButtonNames(GetButtonTable(), "TS-2000", lstOnOff);
    ASSERT_GT(lstOnOff.size(), 12);
    QStringList lstSorted = lstOnOff;
    std::sort(lstSorted.begin(), lstSorted.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    const int nCount = static_cast<int>(std::min<qsizetype>(54, lstSorted.size()));
    QStringList lstPlaced = PlaceNames(plan, 12, nCount);
    EXPECT_EQ(QSet<QString>(lstPlaced.begin(), lstPlaced.end()),
              QSet<QString>(lstSorted.begin(), lstSorted.begin() + nCount));
    for (int i = 1; i < nCount; ++i)
        EXPECT_LE(lstPlaced[i - 1].compare(lstPlaced[i], Qt::CaseInsensitive), 0) << qPrintable(lstPlaced[i]);
    EXPECT_EQ(plan.nHighestMainColumn, (nCount - 1) / 6);
    EXPECT_TRUE(plan.bVfoColumnUsed);
    EXPECT_TRUE(plan.bHasTxButton || !lstOnOff.contains("TX", Qt::CaseInsensitive));
    // The TS-2000 has a second receiver and its meters.
    EXPECT_TRUE(plan.bDualVfo);
    EXPECT_LE(plan.lstMeterNames.size(), 3);
}

TEST(PanelPlan, UnknownModelGetsAnEmptyPanel)
{
    const PanelPlan plan = Plan("No Such Radio 9000");
    for (const PanelButtonPlace& place : plan.aPlaces)
        EXPECT_TRUE(place.strName.isEmpty());
    EXPECT_EQ(DropdownNames(plan), QStringList(6, QString()));
    EXPECT_EQ(plan.nHighestMainColumn, -1);
    EXPECT_EQ(plan.nSliderRowCount, 0);
}

TEST(PanelPlan, MultiListOrdersTheDropdownsAndAppendsTheRest)
{
    PanelLayoutOptions layout;
    layout.lstMulti = {"Offset", "", "Mode", "Not a dropdown"};
    layout.lstStyle = QList<int>(66, 0) << 3 << 9;
    const PanelPlan plan = Plan("TS-2000", layout);
    // "Not a dropdown" keeps its place but leaves it empty.
    EXPECT_EQ(DropdownNames(plan), QStringList({"Offset", "Mode", "", "RX Filter", "Quick Mem", "Various"}));
    EXPECT_EQ(plan.aDropdowns[0].nStyle, 3);
    EXPECT_EQ(plan.aDropdowns[1].nStyle, 9);  // coloured as style 0 by the panel
    EXPECT_EQ(plan.aDropdowns[3].nStyle, 0);
}

TEST(PanelPlan, UserArrangementPlacesOnlyNamesTheModelKnows)
{
    QStringList lstOnOff;
    ButtonTable::GetButtonNames(GetButtonTable(), "TS-2000", lstOnOff);
    PanelLayoutOptions layout;
    layout.lstSingle = QStringList(70, QString());
    layout.lstSingle[0] = "VFO B";          // VFO column
    layout.lstSingle[13] = lstOnOff.first();  // main place 1
    layout.lstSingle[14] = "Bogus";         // unknown: hidden
    layout.lstSingle[40] = lstOnOff.last();   // main column 4
    layout.lstSingle[55] = lstOnOff[1];       // extra column A
    layout.lstSingle[67] = lstOnOff[2];       // past the 66 places: ignored
    layout.lstStyle = {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5};
    const PanelPlan plan = Plan("TS-2000", layout);
    EXPECT_EQ(plan.aPlaces[0].strName, "VFO B");
    EXPECT_EQ(plan.aPlaces[0].nStyle, 2);
    EXPECT_EQ(plan.aPlaces[13].strName, lstOnOff.first());
    EXPECT_EQ(plan.aPlaces[13].nStyle, 5);
    EXPECT_TRUE(plan.aPlaces[14].strName.isEmpty());
    EXPECT_EQ(plan.aPlaces[40].nStyle, 0);  // Style list too short: style 0
    EXPECT_EQ(plan.nHighestMainColumn, (40 - 12) / 6);
    EXPECT_TRUE(plan.bExtraColumnAUsed);
    EXPECT_FALSE(plan.bMemoryColumnUsed);
    EXPECT_EQ(plan.PlaceOf(lstOnOff[2]), -1);
}

TEST(PanelPlan, NoTxOptionRemovesTransmitButtons)
{
    QStringList lstOnOff;
    ButtonTable::GetButtonNames(GetButtonTable(), "TS-2000", lstOnOff);
    ASSERT_TRUE(lstOnOff.contains("Tune"));
    const PanelPlan plain = Plan("TS-2000");
    EXPECT_GE(plain.PlaceOf("Tune"), 12);
    const PanelPlan plan = Plan("TS-2000", {}, "NO_TX");
    for (const PanelButtonPlace& place : plan.aPlaces) {
        for (const char* pszName : {"tx", "tune", "vox"})
            EXPECT_NE(place.strName.compare(pszName, Qt::CaseInsensitive), 0) << pszName;
    }
    // In a user arrangement "Tune" stays hidden.
    PanelLayoutOptions layout;
    layout.lstSingle = QStringList(20, QString());
    layout.lstSingle[12] = "Tune";
    EXPECT_TRUE(Plan("TS-2000", layout, "no_tx").aPlaces[12].strName.isEmpty());
    EXPECT_EQ(Plan("TS-2000", layout).aPlaces[12].strName, "Tune");
}

TEST(PanelPlan, MappingsNeedBothSeparatorsAndAnExistingTarget)
{
    struct Case {
        const char* pszEntry;
        bool bMapped;
    };
    const Case aCases[] = {
        {"Spare = Mode : USB", true},
        {"Spare=Mode:USB", false},
        {"Spare = Mode : XYZ", false},          // no such option
        {"Spare = CAT Commands : Split on", true},
        {"Spare = CAT Commands : Nothing", false},
        {"Spare = Macros : CQ", true},
        {"Spare = Macros : Missing", false},
        {"VFO A = Mode : USB", false},          // a radio button cannot be mapped
        {"Other = Mode : USB", false},          // not in the Single list
    };
    for (const Case& c : aCases) {
        PanelLayoutOptions layout;
        layout.lstSingle = QStringList(20, QString());
        layout.lstSingle[0] = "VFO A";
        layout.lstSingle[15] = "Spare";
        layout.lstMaps = {c.pszEntry};
        const PanelPlan plan = Plan("TS-2000", layout);
        EXPECT_EQ(plan.aPlaces[15].strName == "Spare", c.bMapped) << c.pszEntry;
        EXPECT_EQ(plan.mapMappings.contains("Spare"), c.bMapped) << c.pszEntry;
        if (c.bMapped) {
            EXPECT_EQ(plan.mapMappings.value("Spare").strTooltip, "Mapped to " + QString(c.pszEntry).section(" : ", 1));
        }
    }
}

TEST(PanelPlan, LayoutOptionsAreReadFromTheModelsKeys)
{
    WriteOptionStringArray("CRadioView::Layout1::Multi::TS-2000", {"Offset"});
    WriteOptionIntArray("CRadioView::Layout1::Style::TS-2000", {4});
    RigOptions::WriteInt("CRadioView::Layout1::Hide::TS-2000", 1);
    RigOptions::WriteInt("CRadioView::Layout1::Hide2::TS-2000", 2);  // only 1 switches it on
    const PanelLayoutOptions layout = PanelLayoutOptions::Read("TS-2000");
    EXPECT_EQ(layout.lstMulti, QStringList{"Offset"});
    EXPECT_EQ(layout.lstStyle, QList<int>{4});
    EXPECT_TRUE(layout.bHide);
    EXPECT_FALSE(layout.bHide2);
    EXPECT_FALSE(PanelLayoutOptions::Read("IC-7300").bHide);

    PanelLayoutOptions written;
    written.lstSingle = {"A", "", "B"};
    written.Write("K3");
    EXPECT_EQ(PanelLayoutOptions::Read("K3").lstSingle, written.lstSingle);
}

TEST(SliderLayouts, UsedRowsSitAtTheBottomOfTheStrip)
{
    struct Case {
        QStringList lstNames;
        int nRows;
        int nFirstUsedSlot;  // -1: nothing shown
    };
    const Case aCases[] = {
        {{}, 0, -1},
        {{"", "", "", "", "AF", "", "", ""}, 1, 20},        // names only in the second row
        {{"A", "B", "C", "D", "E"}, 2, 16},
        {QStringList(28, "X"), 6, 0},                       // seven rows count as six
    };
    for (const Case& c : aCases) {
        EXPECT_EQ(CountLayoutRows(c.lstNames), c.nRows) << qPrintable(c.lstNames.join('|'));
        const QStringList lstSlots = StripSlotsOfLayout(c.lstNames);
        EXPECT_EQ(lstSlots.size(), 24);
        int nFirst = -1;
        for (int i = 0; i < lstSlots.size() && nFirst < 0; ++i)
            if (!lstSlots[i].isEmpty())
                nFirst = i;
        EXPECT_EQ(nFirst, c.nFirstUsedSlot) << qPrintable(c.lstNames.join('|'));
    }
}

TEST(SliderLayouts, NextLayoutSkipsUndefinedOnesAndWraps)
{
    std::array<QStringList, 6> aLayouts;
    aLayouts[0] = QStringList{"AF"};
    aLayouts[3] = QStringList{"", "RF"};
    aLayouts[4] = QStringList{"", ""};
    EXPECT_EQ(NextSliderLayout(aLayouts, 0), 3);
    EXPECT_EQ(NextSliderLayout(aLayouts, 3), 0);
    EXPECT_EQ(NextSliderLayout(aLayouts, 5), 0);
    std::array<QStringList, 6> aOnlyOne;
    aOnlyOne[2] = QStringList{"AF"};
    EXPECT_EQ(NextSliderLayout(aOnlyOne, 2), 2);
    EXPECT_EQ(NextSliderLayout({}, 4), 4);
}

TEST(SliderLayouts, StoredLayoutReplacesTheModelsDefault)
{
    const QStringList lstDefault = ReadSliderLayout("TS-2000", 0);
    EXPECT_TRUE(lstDefault.contains("AF gain (main)"));
    WriteOptionStringArray("Main Slider Layout TS-2000", {"RF gain"});
    WriteOptionStringArray("Main Slider Layout 002 TS-2000", {"Mic gain", "AF gain (main)"});
    EXPECT_EQ(ReadSliderLayout("TS-2000", 0), QStringList{"RF gain"});
    EXPECT_EQ(ReadSliderLayout("TS-2000", 2), QStringList({"Mic gain", "AF gain (main)"}));

    std::array<QStringList, 6> aLayouts;
    for (int n = 0; n < 6; ++n)
        aLayouts[n] = ReadSliderLayout("TS-2000", n);
    const PanelPlan plan = BuildPanelPlan("TS-2000", {}, {}, {}, aLayouts);
    EXPECT_TRUE(plan.bSeveralSliderLayouts);
    EXPECT_GE(plan.nSliderRowCount, 1);
}
