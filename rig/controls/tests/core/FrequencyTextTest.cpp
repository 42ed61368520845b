// Frequency texts: grouping, the display's reading and the megahertz entry.
#include "rig/controls/FrequencyText.h"

#include <gtest/gtest.h>

TEST(FrequencyText, GroupsWithDots)
{
    const struct {
        uint32_t n;
        const char* psz;
    } cases[] = {{0, "0"},           {999, "999"},           {1000, "1.000"},
                 {999999, "999.999"}, {1000000, "1.000.000"}, {14074000, "14.074.000"},
                 {1999999999, "1999.999.999"}, {4294967295u, "4294.967.295"}};
    for (const auto& c : cases)
        EXPECT_EQ(GroupFrequencyWithDots(c.n), QString::fromLatin1(c.psz));
}

TEST(FrequencyText, DisplayedTextReadsWithoutDots)
{
    EXPECT_EQ(ReadDisplayedFrequency("14.074.000"), 14074000);
    EXPECT_EQ(ReadDisplayedFrequency(""), 0);
    EXPECT_EQ(ReadDisplayedFrequency("1999.999.999"), 1999999999);
}

TEST(FrequencyText, EntryFormsKeepEveryHertzDigit)
{
    EXPECT_EQ(FormatFrequencyEntry(14074001, 2), "   14.074.001");
    EXPECT_EQ(FormatFrequencyEntry(14074001, 1), "   14.074");
    EXPECT_EQ(FormatFrequencyEntry(0, 2), "    0.000.000");
    EXPECT_EQ(FormatFrequencyEntry(1296123456, 2), " 1296.123.456");
}

TEST(FrequencyText, TypedFrequencies)
{
    using S = FrequencyEntry::Status;
    const struct {
        const char* psz;
        S eStatus;
        uint64_t nHz;
    } cases[] = {
        {"14.074.001", S::Valid, 14074001},
        {"   14.074.001", S::Valid, 14074001},
        {"14.074", S::Valid, 14074000},
        {"14.0745", S::Valid, 14074500},
        {"14.074.5", S::Valid, 14074500},
        {"7.1", S::Valid, 7100000},
        {"7", S::Valid, 7000000},
        {"7.", S::Valid, 7000000},
        {".5", S::Valid, 500000},
        {"0.000.001", S::Valid, 1},
        {"4294.967.295", S::Valid, 4294967295u},
        {"10368.100.000", S::Invalid, 0},  // above what the radio view can take
        {"4294.967.296", S::Invalid, 0},
        {"", S::Empty, 0},
        {"   ", S::Empty, 0},
        {"14.074.0015", S::Invalid, 0},   // finer than one hertz
        {"14.0740015", S::Invalid, 0},
        {"14.07.4", S::Invalid, 0},       // misplaced group dot
        {"14..074", S::Invalid, 0},
        {"14.074.000.0", S::Invalid, 0},
        {"abc", S::Invalid, 0},
        {"14,074", S::Invalid, 0},
        {"-14.074", S::Invalid, 0},
        {"+14", S::Invalid, 0},
        {"14 074", S::Invalid, 0},
        {".", S::Invalid, 0},
        {"１４", S::Invalid, 0},           // digits of another script
    };
    for (const auto& c : cases) {
        const FrequencyEntry e = ParseFrequencyEntry(QString::fromUtf8(c.psz));
        EXPECT_EQ(e.eStatus, c.eStatus) << c.psz;
        EXPECT_EQ(e.nHz, c.nHz) << c.psz;
    }
    // Every value shown in the entry form reads back to the same hertz.
    for (uint64_t n : {1ULL, 999ULL, 1001ULL, 14074001ULL, 144300999ULL, 4294967295ULL})
        EXPECT_EQ(ParseFrequencyEntry(FormatFrequencyEntry(n, 2)).nHz, n);
}
