// The lookups over the definition tables, for models of every family, with their "not
// found" answers (empty text or list, -1, 0).

#include "rig/requests/ButtonTables.h"
#include "rig/requests/DropdownTables.h"
#include "rig/requests/MeterTables.h"
#include "rig/requests/ModeTables.h"
#include "rig/requests/PanelTables.h"

#include <gtest/gtest.h>

TEST(ModeLookups, NamesAndCodesBothWays)
{
    struct NameCase {
        int nCode;
        const char* pszDisplay;
        const char* pszSpoken;
    };
    const NameCase aNames[] = {{0, "NONE", "Mode unknown"},    {1, "LSB", "Lower sideband"},
                               {4, "CW-R", "Reverse , C , W"}, {12, "NONE", "Mode unknown"},
                               {17, "C4FM", "C, 4, F, M"},     {27, "USER-U", "USER, USB"},
                               {28, "NONE", "NONE"},           {40, "NONE", "NONE"},
                               {-1, "NONE", "NONE"}};
    for (const NameCase& c : aNames) {
        EXPECT_EQ(GetModeName(c.nCode), c.pszDisplay) << c.nCode;
        EXPECT_EQ(GetModeName(c.nCode, true), c.pszSpoken) << c.nCode;
    }

    struct CodeCase {
        const char* pszName;
        int nLookup;  // LookupModeCode: display texts and aliases, later entries win
        int nFind;    // FindModeNameCode: display texts only, 12 skipped
    };
    const CodeCase aCodes[] = {{"NONE", 12, 0},  {"DATA-U", 24, 24}, {"DATA-L", 25, 25}, {"CW 500", 4, 0},
                               {"PKT-FM", 9, 0}, {"AFSK", 14, 0},    {"usb", 0, 0},      {"", 0, 0},
                               {"USB", 2, 2},    {"CW(N)-R", 16, 0}, {"CW-R(N)", 16, 16}, {"FM(W)", 6, 0}};
    for (const CodeCase& c : aCodes) {
        EXPECT_EQ(LookupModeCode(c.pszName), c.nLookup) << c.pszName;
        EXPECT_EQ(FindModeNameCode(c.pszName), c.nFind) << c.pszName;
    }

    QList<int> lstCodes{99};
    QStringList lstNames{"stale"};
    GetModeList(lstCodes, lstNames);
    ASSERT_EQ(lstCodes.size(), 27);
    EXPECT_EQ(lstCodes.first(), 0);
    EXPECT_EQ(lstNames.first(), "NONE");
    EXPECT_FALSE(lstCodes.contains(12));
    EXPECT_EQ(lstNames.last(), "USER-U");
}

TEST(ModeLookups, ModelLabelFollowsTheFallbacks)
{
    struct Case {
        const char* pszModel;
        int nCode;
        const char* pszLabel;
    };
    const Case aCases[] = {
        {"IC-703", 2, "USB"},         {"IC-703", 9, "USB"},      // PKT falls back to USB
        {"IC-703", 19, "FM"},         {"IC-703", 11, "RTTY-R"},  // FM(N) -> FM
        {"K2", 7, "AM"},              {"K2", 6, "AM"},           // no FM: FM -> AM, WFM -> FM -> AM
        {"FT-450", 26, "USER-L"},     {"TT-Orion", 4, "CW-R"},   // "Main Mode"
        {"K3", 2, "USB"},             {"TT-Argonaut", 3, "CW"},  // "Mode A"
        {"IC-7851", 2, ""},           {"IC-703", 0, ""},         // alias without rows; code 0
        {"IC-703", 12, ""},           {"IC-703", 17, ""},        // no fallback row
        {"TS-480", 22, ""},           {"No radio", 2, ""},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(GetModeLabel(c.pszModel, c.nCode), c.pszLabel) << c.pszModel << " " << c.nCode;
}

TEST(DropdownLookups, NamesOptionsAndModeCommands)
{
    QStringList lst{"stale"};
    GetDropdownNames("IC-7300", lst);
    EXPECT_EQ(lst, QStringList({"Mode", "Data", "Filter", "AGC", "ATT", "Pre-Amp", "Scope Dsp Type", "Scope FFT", "Scope Edge",
                                "Scope Center/Fixed", "Scope Hold", "Scanning"}));
    GetDropdownNames("IC-7851", lst);
    EXPECT_TRUE(lst.isEmpty());

    QStringList lstOptions;
    GetDropdownOptions("IC-703", "mode", lstOptions);  // the name ignores case
    EXPECT_EQ(lstOptions, QStringList({"LSB", "USB", "AM", "CW", "RTTY", "FM", "CW-R", "RTTY-R"}));
    GetDropdownOptions("FT-817", "Various", lstOptions);
    EXPECT_EQ(lstOptions.size(), 13);
    EXPECT_EQ(lstOptions.at(2), "");  // separators stay
    lstOptions = QStringList{"kept"};
    GetDropdownOptions("IC-703", "No such dropdown", lstOptions);
    EXPECT_EQ(lstOptions, QStringList{"kept"});
    GetDropdownOptions("ic-703", "Mode", lstOptions);  // the model does not
    EXPECT_EQ(lstOptions, QStringList{"kept"});

    struct Case {
        const char* pszModel;
        const char* pszLabel;
        const char* pszCommand;
    };
    const Case aCases[] = {
        {"IC-703", "USB", "01"},                    // kind 1: no prefix
        {"IC-R8500", "USB", "06-01-01"},            // its "Mode" row has kind 0: no prefix
        {"FT-817", "USB", "07-01-00-00-00"},        // Yaesu binary: padded to five bytes
        {"FT-817", "PKT", "07-0C-00-00-00"},
        {"TS-480", "FSK-R", "MD9"},
        {"TT-Orion", "USB", ""},                    // "Main Mode", no "Mode" row
        {"IC-703", "usb", ""},                      // labels compare exactly
        {"IC-7851", "USB", ""},
    };
    for (const Case& c : aCases) {
        QString strCommand = "stale";
        GetModeCommand(c.pszModel, c.pszLabel, strCommand);
        EXPECT_EQ(strCommand, c.pszCommand) << c.pszModel << " " << c.pszLabel;
    }
}

TEST(DropdownLookups, PanelTraitsByFamily)
{
    struct Case {
        const char* pszModel;
        bool bSecondVfo;
        bool bVfoBDisplayOnly;
        bool bSubMeter;
    };
    const Case aCases[] = {
        {"IC-7300", true, false, false},      {"IC-703", false, false, false},     {"IC-910H", true, false, false},
        {"FT-991", true, false, false},       {"FT-2000", true, false, true},      {"FT-847", true, false, false},
        {"FT-817", false, true, false},       {"FT-817D", false, false, false},    {"FT-1000MP MkV", true, false, true},
        {"TT-OMNI VI", false, false, false},  {"TT-Orion", true, false, true},     {"K3", true, false, false},
        {"SIENNA", true, false, false},       {"TS-2000", true, false, true},      {"TS-590", true, false, false},
        {"PowerSDR", true, false, true},      {"SMART SDR", true, false, false},   {"SDR-RADIO", true, false, false},
        {"PCR-1000", false, false, false},    {"DX-77", false, false, false},      {"IC-705: Demo", false, false, false},
        {"", false, false, false},
    };
    for (const Case& c : aCases) {
        EXPECT_EQ(HasSecondVfo(c.pszModel), c.bSecondVfo) << c.pszModel;
        EXPECT_EQ(IsVfoBDisplayOnly(c.pszModel), c.bVfoBDisplayOnly) << c.pszModel;
        EXPECT_EQ(HasSubReceiverMeter(c.pszModel), c.bSubMeter) << c.pszModel;
    }
}

TEST(ButtonLookups, ButtonVfoAndMemoryNames)
{
    const NameMap& map = GetButtonTable();
    EXPECT_EQ(&map, &GetButtonTable());  // built once, shared

    QStringList lst{"stale"};
    ButtonTable::GetButtonNames(map, "FT-100", lst);
    EXPECT_EQ(lst, QStringList({"Split", "TX", "Simp", "Rpt -", "Rpt +", "CTCSS"}));
    ButtonTable::GetButtonNames(GetButtonTable(), "FT-100", lst);  // a second call adds nothing
    EXPECT_EQ(lst.size(), 6);
    ButtonTable::GetButtonNames(map, "IC-7300", lst);  // tables A, B and C in that order
    ASSERT_FALSE(lst.isEmpty());
    EXPECT_EQ(lst.first(), "Power");
    EXPECT_EQ(lst.last(), "Split");
    EXPECT_EQ(lst.size(), 4 + 13 + 1);
    ButtonTable::GetButtonNames(map, "TS-2000", lst);  // the text buttons built at start-up
    EXPECT_TRUE(lst.contains("67Hz"));
    ButtonTable::GetButtonNames(map, "No radio", lst);
    EXPECT_TRUE(lst.isEmpty());

    NameMap own;
    ButtonTable::AddName(own, "X", "A,B");
    ButtonTable::AddName(own, "X", "A");
    ButtonTable::GetButtonNames(own, "X", lst);
    EXPECT_EQ(lst, QStringList({"A", "B", "A"}));

    lst = QStringList{"kept"};
    GetVfoButtonNames("IC-7300", lst);  // Icom VFO operations are appended
    ASSERT_GT(lst.size(), 1);
    EXPECT_EQ(lst.first(), "kept");
    lst = QStringList{"stale"};
    GetVfoButtonNames("FT-450", lst);
    EXPECT_EQ(lst, QStringList({"A <> B", "VFO A", "VFO B"}));
    GetVfoButtonNames("TT-Orion", lst);
    EXPECT_EQ(lst.size(), 11);
    GetVfoButtonNames("No radio", lst);
    EXPECT_TRUE(lst.isEmpty());

    GetIcomMemoryButtonNames("IC-7600", lst);
    EXPECT_EQ(lst, QStringList({"MEM", "M > V", "MW", "Dw Off", "Dw On"}));
    GetIcomMemoryButtonNames("FT-817", lst);
    EXPECT_TRUE(lst.isEmpty());

    QString strControl = "stale";
    GetMemoryChannelControl("IC-7300", strControl);
    EXPECT_EQ(strControl, "M-CH");
    GetMemoryChannelControl("IC-7851", strControl);  // aliases are the caller's business
    EXPECT_EQ(strControl, "");
}

TEST(MeterLookups, MeterNamesAndFilterAndAgcOptions)
{
    struct Case {
        const char* pszModel;
        QStringList lstMeters;
    };
    const Case aCases[] = {
        {"ID-31-AE", {"PWR", "PWR"}},
        {"IC-7300", {"ALC", "PWR", "SWR", "COMP"}},
        {"K2", {"PWR"}},
        {"FT-817", {"ALC", "MOD", "PWR"}},
        {"FT-991", {"ALC", "SWR", "PWR"}},
        {"TT-Orion", {"FWD", "REF", "SWR"}},
        {"TS-2000", {}},  // read and named by the reading alone
        {"PowerSDR", {}},
        {"FT-897D", {}},
    };
    for (const Case& c : aCases) {
        QStringList lst{"stale"};
        GetMeterNames(c.pszModel, lst);
        EXPECT_EQ(lst, c.lstMeters) << c.pszModel;
    }

    EXPECT_EQ(GenericFilterLabel(7), "Unk7");
    EXPECT_EQ(GenericAgcLabel(-2), "Unk-2");
    struct OptionCase {
        const char* pszModel;
        int nCode;
        int nFilter;
        int nAgc;
    };
    const OptionCase aOptions[] = {
        {"IC-703", 0, 1, -1},     // "Nar" is option 1; no "Auto" AGC
        {"IC-703", 1, 0, 0},      // "None"; "Fast"
        {"IC-703", 2, 2, 2},      // "Wide"; "Slow"
        {"IC-703", 3, -1, -1},    // "Unk3"; "Off"
        {"IC-703", 7, -1, -1},
        {"FTDX-3000", 0, -1, 4},  // no "Filter" row; "Auto"
        {"FTDX-3000", 3, -1, 0},  // "Off"
        {"K2", 0, 0, -1},         // "FL1"; "Auto" stays "Auto"
        {"K2", 2, 3, 1},          // "FL4"; "Slow On"
        {"K2", 1, 3, 0},          // "FL4"; "Fast On"
        {"K2", 3, 3, -1},         // "Fast Off" is not an option of this K2
        {"No radio", 1, -1, -1},
    };
    for (const OptionCase& c : aOptions) {
        EXPECT_EQ(GetFilterOptionIndex(c.pszModel, c.nCode), c.nFilter) << c.pszModel << " " << c.nCode;
        EXPECT_EQ(GetAgcOptionIndex(c.pszModel, c.nCode), c.nAgc) << c.pszModel << " " << c.nCode;
    }
}

TEST(PanelLookups, StatusItemsAndTones)
{
    QStringList lst{"stale"};
    GetStatusItemNames("IC-7300", lst);  // Icom read-outs come from the start-up map
    EXPECT_TRUE(lst.isEmpty());
    GetStatusItemNames("FT-450", lst);
    EXPECT_EQ(lst, QStringList({"Busy", "PLL unlock", "High SWR", "Mic Eq", "Status"}));
    GetStatusItemNames("TT-RX-350", lst);
    EXPECT_EQ(lst, QStringList({"V", ""}));
    GetStatusItemNames("PCR-1000", lst);
    EXPECT_EQ(lst.size(), 7);

    ASSERT_TRUE(GetToneList("TS-480", true, lst));
    EXPECT_EQ(lst.size(), 43);
    EXPECT_EQ(lst.last(), "1750");
    ASSERT_TRUE(GetToneList("TS-480", false, lst));
    EXPECT_EQ(lst.size(), 42);
    ASSERT_TRUE(GetToneList("FT-991", true, lst));
    EXPECT_EQ(lst.size(), 50);
    EXPECT_FALSE(lst.contains("1750"));
    lst = QStringList{"stale"};
    EXPECT_FALSE(GetToneList("IC-7300", true, lst));
    EXPECT_TRUE(lst.isEmpty());
    EXPECT_FALSE(GetToneList("IC-7300", false, lst));

    struct ToneCase {
        const char* pszModel;
        bool bSecond;
        int nIndex;
        const char* pszText;
    };
    const ToneCase aTones[] = {
        {"TS-890", false, 0, ""},       // list B begins with an empty item
        {"TS-890", false, 1, "67.0"},   {"TS-890", false, 39, "1750"},  // the burst after the 39 items
        {"TS-890", true, 39, ""},       // list 2 has no burst
        {"TS-890", true, 38, "250.3"},  {"TS-480", false, -1, ""},
        {"FT-991", true, 49, "254.1"},  {"IC-7300", false, 0, ""},
    };
    for (const ToneCase& c : aTones)
        EXPECT_EQ(GetToneText(c.pszModel, c.bSecond, c.nIndex), c.pszText) << c.pszModel << " " << c.nIndex;
}

TEST(PanelLookups, DefaultLayoutsAndDescriptions)
{
    QStringList lst{"stale"};
    GetDefaultSliderLayout("K2", 0, lst);
    EXPECT_EQ(lst, QStringList({"Keyer speed", "Squelch", "RF power"}));
    GetDefaultSliderLayout("K2", 1, lst);
    EXPECT_TRUE(lst.isEmpty());
    GetDefaultSliderLayout("TT-OMNI VII (Remote)", 2, lst);
    EXPECT_EQ(lst, QStringList({"VOX Hang", "Anti-VOX", "VOX Trip", ""}));  // a blank place at the end
    GetDefaultSliderLayout("IC-7851", 0, lst);
    EXPECT_TRUE(lst.isEmpty());

    struct Case {
        const char* pszModel;
        const char* pszControl;
        const char* pszDescription;
        const char* pszListing;  // the capability listing falls back by name to the default table
    };
    const Case aCases[] = {
        {"K3", "A / B", "Exchange VFO A and VFO B", "Exchange VFO A and VFO B"},
        {"TS-2000", "A / B", "Exchange VFO A and VFO B", "Exchange VFO A and VFO B"},
        {"IC-7300", "A / B", "Toggle between VFO A and VFO B", "Toggle between VFO A and VFO B"},
        {"IC-7300", "0.5 W", "Power output = 0.5 Watt", "Power output = 0.5 Watt"},
        {"TS-2000", "0.5 W", "", "Power output = 0.5 Watt"},  // a model with a table does not fall back
        {"TT-OMNI VII (Remote)", "FWD", "Forward power", "Forward power"},
        {"TT-OMNI VII (Remote)", "AF Play", "Start audio playback (requires the KDVR3)",
         "Start audio playback (requires the KDVR3)"},  // the Remote's table holds the K3 pairs
        {"TS-2000", "AF Play", "", ""},
        {"IC-7300", "FWD", "", ""},
        {"IC-7300", "No such control", "", ""},
        {"", "A / B", "Toggle between VFO A and VFO B", "Toggle between VFO A and VFO B"},
    };
    for (const Case& c : aCases) {
        EXPECT_EQ(GetControlDescription(c.pszModel, c.pszControl), c.pszDescription) << c.pszModel << " " << c.pszControl;
        EXPECT_EQ(LookupControlDescription(c.pszModel, c.pszControl), c.pszListing) << c.pszModel << " " << c.pszControl;
    }
}
