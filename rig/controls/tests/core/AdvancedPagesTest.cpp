// Advanced Options pages: automatic pages from panel codes, user pages stored per model
// byte for byte, and the sheet's page list from both.
#include "rig/controls/AdvancedPages.h"
#include "rig/controls/RigOptionStore.h"

#include <gtest/gtest.h>

namespace {

const QList<SliderDefinitionRow> kRows{
    {QStringLiteral("IC-7300"), QStringLiteral("Audio-1"), QStringLiteral("RF gain"), 0, 255},
    {QStringLiteral("IC-7300"), QStringLiteral("Audio-0"), QStringLiteral("AF gain"), 0, 255},
    {QStringLiteral("IC-7300"), QStringLiteral("[Tx]-0"), QStringLiteral("Power"), 0, 100},
    {QStringLiteral("IC-7300"), QStringLiteral("Rx-7"), QStringLiteral("Notch"), 0, 255},
    {QStringLiteral("IC-7300"), QString(), QStringLiteral("Hidden"), 0, 1},
    {QStringLiteral("IC-703"), QStringLiteral("Other-0"), QStringLiteral("AF gain"), 0, 255},
};

TEST(AdvancedPages, AutomaticPagesFromPanelCodes)
{
    QStringList astrTitles, astrEntries;
    BuildSliderPageEntries(kRows, QStringLiteral("IC-7300"), astrTitles, astrEntries);
    // "[" sorts as a blank, before letters.
    EXPECT_EQ(astrTitles, (QStringList{QStringLiteral("[Tx]"), QStringLiteral("Audio"), QStringLiteral("Rx")}));
    EXPECT_EQ(astrEntries, (QStringList{QStringLiteral("0-0-Power"), QStringLiteral("1-0-AF gain"),
                                        QStringLiteral("1-1-RF gain"), QStringLiteral("2-7-Notch")}));
    EXPECT_EQ(EntriesOfPage(astrEntries, 1), (QStringList{QStringLiteral("0-AF gain"), QStringLiteral("1-RF gain")}));
    BuildSliderPageEntries(kRows, QStringLiteral("FT-817"), astrTitles, astrEntries);
    EXPECT_TRUE(astrTitles.isEmpty());
}

TEST(AdvancedPages, UserPagesStoredPerModel)
{
    WriteCustomPages(QStringLiteral("IC-7300"), {{QStringLiteral("Rx"), QString(), QStringLiteral("AF gain")},
                                                 {QStringLiteral("Tx"), QStringLiteral("Power"), QStringLiteral("Unknown")}});
    // "Rx", 0, 0, "AF gain", 0, 0, 0, 0, 0: 16 code units, 32 bytes.
    const auto abyPage = RigOptions::ReadBytes(QStringLiteral("Adv Custom Pages - IC-7300 - page 0W"));
    ASSERT_TRUE(abyPage.has_value());
    EXPECT_EQ(abyPage->size(), 32);
    EXPECT_EQ(RigOptions::ReadInt(QStringLiteral("Adv Custom Pages - IC-7300 - Count"), -1), 2);
    const QList<QStringList> aPages = ReadCustomPages(QStringLiteral("IC-7300"));
    ASSERT_EQ(aPages.size(), 2);
    EXPECT_EQ(aPages.at(0), (QStringList{QStringLiteral("Rx"), QString(), QStringLiteral("AF gain"), QString(), QString(),
                                         QString(), QString()}));
    EXPECT_TRUE(ReadCustomPages(QStringLiteral("IC-703")).isEmpty());

    QStringList astrTitles;
    QList<QStringList> aEntries;
    int nAuto = 0;
    BuildSheetPages(kRows, QStringLiteral("IC-7300"), astrTitles, aEntries, nAuto);
    EXPECT_EQ(nAuto, 3);
    EXPECT_EQ(astrTitles.mid(3), (QStringList{QStringLiteral("Rx"), QStringLiteral("Tx")}));
    EXPECT_EQ(aEntries.at(3), QStringList{QStringLiteral("1-AF gain")});
    EXPECT_EQ(aEntries.at(4), QStringList{QStringLiteral("0-Power")});  // unknown slider dropped

    // Fewer pages: the count shrinks, the old page value stays but is not read.
    WriteCustomPages(QStringLiteral("IC-7300"), {});
    EXPECT_TRUE(ReadCustomPages(QStringLiteral("IC-7300")).isEmpty());
    EXPECT_TRUE(RigOptions::ReadBytes(QStringLiteral("Adv Custom Pages - IC-7300 - page 1W")).has_value());
    EXPECT_EQ(RawSliderText(128, 0, 255), QStringLiteral("128 (0 to 255)"));
}

}  // namespace
