// Slider lookups and the display texts of raw slider values, for every format kind and at
// the edges of each row's range (minimum, maximum, -1 unknown, beyond the range).

#include "rig/requests/RadioTableRows.h"
#include "rig/requests/SliderTables.h"

#include <gtest/gtest.h>

namespace {

std::string Format(const char* pszModel, const char* pszName, int nRaw, const char* pszMode = "")
{
    const int nRow = FindSliderDefinition(pszModel, pszName);
    EXPECT_GE(nRow, 0) << pszModel << " " << pszName;
    QString strOut;
    EXPECT_TRUE(FormatSliderValue(nRow, nRaw, pszMode, strOut));
    return strOut.toStdString();
}

}  // namespace

TEST(SliderLookups, FindByModelAndName)
{
    struct Case {
        const char* pszModel;
        const char* pszName;
        int nRow;
    };
    const Case aCases[] = {
        {"NRD-535", "Bandwidth", 0},      {"IC-7300", "AF gain", 387},    {"FTDX-10", "Width", 2481},
        {"IC-7000", "Filter width", 772},  // duplicated pair: the first row (range 0..40, no labels)
        {"IC-7300", "af gain", -1},       {"ic-7300", "AF gain", -1},     {"IC-7851", "AF gain", -1},
        {"IC-7300", "", -1},              {"", "", -1},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(FindSliderDefinition(c.pszModel, c.pszName), c.nRow) << c.pszModel << " " << c.pszName;
    EXPECT_EQ(SliderTable()[772].maximum, 40);
    EXPECT_EQ(GetSliderDefinition(2482), nullptr);
    EXPECT_TRUE(SliderHasCommand(387));                                            // IC-7300 AF gain
    EXPECT_FALSE(SliderHasCommand(FindSliderDefinition("IC-7300", "SSB RX bass")));  // command not known: read-only
    EXPECT_FALSE(SliderHasCommand(2482));
    EXPECT_EQ(GetSliderDefinition(-1), nullptr);

    QStringList lst{"stale"};
    GetSliderValueLabels(FindSliderDefinition("TS-480", "Meter"), lst);
    EXPECT_EQ(lst, QStringList({"SWR", "Comp", "ALC"}));
    GetSliderValueLabels(FindSliderDefinition("IC-7300", "Filter width"), lst);  // "Mode:" labels as they stand
    ASSERT_FALSE(lst.isEmpty());
    EXPECT_EQ(lst.first(), "Mode:FM=10 kHz:AM=200 Hz");
    GetSliderValueLabels(FindSliderDefinition("IC-7300", "AF gain"), lst);
    EXPECT_TRUE(lst.isEmpty());
}

TEST(SliderLookups, NameListsAreSortedAndKeepWhatTheListHeld)
{
    QStringList lst{"zzz", "[x]"};
    GetSliderNames("K2", lst);
    EXPECT_EQ(lst, QStringList({"[x]", "Keyer speed", "RF power", "Squelch", "zzz"}));  // "[" sorts as a blank

    lst.clear();
    GetSliderNames("IC-7000", lst);
    EXPECT_EQ(lst.count("Filter width"), 2);  // duplicates stay

    lst.clear();
    GetSliderNames("IC-7610", lst);
    EXPECT_TRUE(lst.contains("CW sidetone gain limit"));
    lst.clear();
    GetLevelSliderNames("IC-7610", lst);  // on/off switches left out
    EXPECT_FALSE(lst.contains("CW sidetone gain limit"));
    EXPECT_TRUE(lst.contains("AF gain"));

    lst.clear();
    GetSliderNames("IC-7851", lst);
    EXPECT_TRUE(lst.isEmpty());
}

TEST(SliderLookups, GroupsFollowTheStoredSlotText)
{
    QStringList lstGroups{"stale"}, lstEntries{"stale"};
    GetSliderGroups("TT-OMNI VII (Remote)", lstGroups, lstEntries);
    // "OMNI VII-20" gives the group "OMNI VII-" and the slot "0": the rule works on the text as stored.
    EXPECT_EQ(lstGroups, QStringList({"OMNI VII", "OMNI VII-"}));
    EXPECT_EQ(lstEntries, QStringList({"0-3-Noise Blanker", "1-0-Power", "1-0-RX Equalizer", "1-1-TX Equalizer",
                                       "1-4-Sidetone Freq", "1-5-QSK Delay", "1-6-Notch Width"}));
    GetSliderGroups("TT-Argonaut", lstGroups, lstEntries);
    EXPECT_EQ(lstGroups, QStringList({"Gener"}));
    EXPECT_EQ(lstEntries, QStringList({"0-l-PBT"}));
    GetSliderGroups("IC-R75", lstGroups, lstEntries);
    EXPECT_TRUE(lstGroups.isEmpty());
    EXPECT_TRUE(lstEntries.isEmpty());
}

TEST(SliderFormatting, EveryFormatKindWithItsEdges)
{
    struct Case {
        const char* pszModel;
        const char* pszName;
        int nRaw;
        const char* pszMode;
        const char* pszText;
    };
    const Case aCases[] = {
        // Percentage of the range ("%" unit): no sign printed.
        {"IC-7300", "AF gain", 128, "", "50"},
        {"IC-7300", "AF gain", 0, "", "0"},
        {"IC-7300", "AF gain", 255, "", "100"},
        {"IC-7300", "AF gain", 256, "", "Unknown (256)"},
        {"IC-7300", "AF gain", -1, "", "Unknown (4294967295)"},
        // Hertz with an offset, negative scale.
        {"PCR-1000", "IF Shift", 138, "", "100 Hz"},
        {"PCR-1000", "IF Shift", 0, "", "-1280 Hz"},
        {"PCR-1000", "IF Shift", 255, "", "1270 Hz"},
        {"NRD-535", "Bandwidth", 50, "", "500 Hz"},
        {"NRD-535", "Bandwidth", 49, "", "Unknown (49)"},
        {"K3", "Filter Width", 400, "", "4000 Hz"},
        // IF shift display kinds: signed hertz, no range check.
        {"TS-480", "IF shift", 100, "", "-100 Hz"},
        {"TS-480", "IF shift", 110, "", "0 Hz"},
        {"TS-480", "IF shift", 111, "", "+10 Hz"},
        {"TS-480", "IF shift", 5000, "", "+48900 Hz"},
        {"TS-480", "IF shift", -1, "", "-1110 Hz"},
        {"FT-450", "IF shift", 0, "", "-1000 Hz"},
        {"FT-450", "IF shift", 1001, "", "+1 Hz"},
        {"FTDX-9000", "IF shift (main)", 51, "", "+20 Hz"},
        {"PowerSDR", "IF shift", 100, "", "0 Hz"},
        {"PowerSDR", "IF shift", 101, "", "+10 Hz"},
        // Decibels: a reply field whose sign is flipped, and a signed level.
        {"TS-890", "RX Eq 0 Hz", 0, "", "6 dB"},
        {"TS-890", "RX Eq 0 Hz", 30, "", "-24 dB"},
        {"TS-890", "RX Eq 0 Hz", 31, "", "Unknown (31)"},
        {"FTDX-3000", "Contour Level", -20, "", "-20 dB"},
        {"FTDX-3000", "Contour Level", -41, "", "Unknown (4294967255)"},
        // Stepped levels, rounded half away from zero to the step.
        {"FT-450", "VOX delay", 1249, "", "1200 ms"},
        {"FT-450", "VOX delay", 1250, "", "1300 ms"},
        {"FT-450", "VOX delay", 100, "", "100 ms"},
        {"FT-450", "VOX delay", 3000, "", "3000 ms"},
        {"FT-450", "VOX delay", 99, "", "Unknown (99)"},
        {"FTDX-101D-MP", "IF Shift", -1191, "", "-1200 Hz"},
        {"FTDX-101D-MP", "IF Shift", -1201, "", "Unknown (4294966095)"},
        {"FTDX-101D-MP", "IF Shift", 0, "", "0 Hz"},
        {"FTDX-101D-MP", "IF Shift", 15, "", "20 Hz"},
        // One decimal, with a prefix; integer division by another scale.
        {"IC-7300", "Keyer ./- ratio", 30, "", "1:1:3.0"},
        {"IC-7300", "Keyer ./- ratio", 45, "", "1:1:4.5"},
        {"IC-7300", "Keyer ./- ratio", 27, "", "Unknown (27)"},
        {"K3", "Noise Blanker Level", 130, "", "2"},
        {"K3", "Noise Blanker Level", 2121, "", "32"},
        // Watts of the Elecraft "PC-" rows: tenths for the low range, any value.
        {"K3", "RF power (Low)", 57, "", "5.7"},
        {"K3", "RF power (High)", 57, "", "57"},
        {"K3", "RF power (Low)", 500, "", "50.0"},
        {"K3", "RF power (High)", -5, "", "-5"},
        {"K3", "RF power (High)", 121, "", "121"},
        // On/off.
        {"IC-7610", "CW sidetone gain limit", 0, "", "Off"},
        {"IC-7610", "CW sidetone gain limit", 1, "", "On"},
        {"IC-7610", "CW sidetone gain limit", 2, "", "Unknown (2)"},
        // Enumerations.
        {"TS-480", "Meter", 1, "", "SWR"},
        {"TS-480", "Meter", 3, "", "ALC"},
        {"TS-480", "Meter", 0, "", "Unknown (0)"},
        {"PCR-1000", "CTCSS", 0, "", "Off"},
        {"PCR-1000", "CTCSS", 1, "", "67Hz"},
        {"FT-2000", "AGC (main)", 6, "", "Auto-Slow"},
        {"TS-480", "Speech proc. in", 40, "", "40"},
        // Labels that depend on the mode.
        {"IC-7300", "Filter width", 1, "AM", "400 Hz"},
        {"IC-7300", "Filter width", 1, "FM", "10 kHz"},  // the FM group's only (last) label
        {"IC-7300", "Filter width", 1, "USB", "100 Hz"},  // "*" group
        {"IC-7300", "Filter width", 1, "", "1"},          // no mode: the plain number
        {"TS-480", "DSP high cut", 13, "USB", "5000 Hz"},  // "USB" found inside "LSB,USB,FM"
        {"TS-480", "DSP high cut", 1, "AM", "3000 Hz"},
        {"TS-480", "DSP high cut", 13, "AM", "5000 Hz"},  // beyond the group: its last label
        {"TS-480", "DSP high cut", 5, "CW", "5"},         // no group and no "*": the number
        // Values that cannot be read.
        {"IC-703", "Tuning step", 3, "", "- ? -"},
        {"IC-703", "Tuning step", -1, "", "- ? -"},
        // Ten-Tec OMNI VII texts fixed by the command.
        {"TT-OMNI VII (Remote)", "RX Equalizer", 0, "", "-20.0dB"},
        {"TT-OMNI VII (Remote)", "RX Equalizer", 63, "", "0.0dB"},
        {"TT-OMNI VII (Remote)", "RX Equalizer", 127, "", "20.0dB"},
        {"TT-OMNI VII (Remote)", "TX Equalizer", 95, "", "10.0dB"},
        {"TT-OMNI VII (Remote)", "Notch Width", 0, "", "10"},
        {"TT-OMNI VII (Remote)", "Notch Width", 50, "", "124"},
        {"TT-OMNI VII (Remote)", "QSK Delay", 50, "", "393ms"},
        {"TT-OMNI VII (Remote)", "Sidetone Freq", 60, "", "600Hz"},
        {"TT-OMNI VII (Remote)", "Power", 127, "", "100"},
        {"TT-OMNI VII (Remote)", "Power", 128, "", "Unknown (128)"},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(Format(c.pszModel, c.pszName, c.nRaw, c.pszMode), c.pszText)
            << c.pszModel << " " << c.pszName << " " << c.nRaw << " " << c.pszMode;

    QString strOut;
    EXPECT_TRUE(FormatSliderValue(2482, 5, "", strOut));  // no such row: nothing to format
    EXPECT_EQ(strOut, "Unknown (5)");
}
