// Band definitions: their order, the two files they are saved to, loading back with the
// fall-backs, and a save that fails.
#include "rig/favourites/BandPlan.h"

#include "rig/favourites/tests/FavouritesFolderTest.h"
#include "testsupport/FileBytes.h"

#include <QDir>

namespace {

class Bands : public CFavouritesFolderTest {};

CBandDefinition Band(const char* pszTitle, uint32_t nLow, uint32_t nHigh, bool bLocked, bool bEnabled = true)
{
    return CBandDefinition{QString::fromUtf8(pszTitle), nLow, nHigh, bEnabled, bLocked};
}

QStringList Titles(const BandPlan& plan)
{
    QStringList astr;
    for (const CBandDefinition& band : plan.m_aBands)
        astr << band.m_strTitle;
    return astr;
}

TEST(BandOrder, LockedFirstThenTitleByCharacterCode)
{
    BandPlan plan;
    plan.m_aBands = {Band("b", 1, 2, false), Band("2m", 1, 2, true), Band("Z", 1, 2, false),
                     Band("10m", 1, 2, true), Band("a", 1, 2, false), Band("160m", 1, 2, true),
                     Band("Äx", 1, 2, false)};
    SortBandDefinitions(plan);
    // Digits before capitals before small letters before letters beyond ASCII.
    EXPECT_EQ(Titles(plan), (QStringList{"10m", "160m", "2m", "Z", "a", "b", "Äx"}));
}

TEST(BandOrder, CopyReplacesTheTarget)
{
    BandPlan source;
    source.m_aBands = {Band("x", 1, 2, false), Band("y", 3, 4, true, false)};
    BandPlan target;
    target.m_aBands = {Band("old", 5, 6, false)};
    CopyBandDefinitions(target, source);
    EXPECT_EQ(target.m_aBands, source.m_aBands);
    CopyBandDefinitions(target, target);
    EXPECT_EQ(target.m_aBands, source.m_aBands);
}

TEST_F(Bands, DefaultsWhenNoFileHoldsABand)
{
    BandPlan plan;
    plan.Load(BandPlan::DefinitionFilePath());
    ASSERT_EQ(plan.m_aBands.size(), 14);
    EXPECT_EQ(plan.m_aBands.front(), Band("160m", 1800000, 2000000, true));
    EXPECT_EQ(plan.m_aBands.back(), Band("70cm", 430000000, 440000000, true));
    for (const CBandDefinition& band : plan.m_aBands)
        EXPECT_TRUE(band.m_bLocked && band.m_bEnabled && band.m_nLow < band.m_nHigh) << band.m_strTitle.toStdString();

    // A text file with banner lines only yields no band either.
    QStringList astrLines;
    WriteDefinitionFileHeader(astrLines, DefinitionFileType::Bands2);
    CFileFunctions(BandPlan::DefinitionFilePath(), true).WriteLines(astrLines);
    plan.m_aBands.clear();
    plan.Load(BandPlan::DefinitionFilePath());
    EXPECT_EQ(plan.m_aBands.size(), 14);
}

TEST_F(Bands, SaveWritesUnlockedLinesAndEveryBandWithFlags)
{
    BandPlan plan;
    plan.m_aBands = {Band("20m", 14000000, 14350000, true, false), Band("Net <&\"'>", 3760000, 3770000, false),
                     Band("Tab\there", 7000, 8000, false, false)};
    const QString strPath = BandPlan::DefinitionFilePath();
    EXPECT_TRUE(strPath.endsWith("/ZLV Bands 02.txt"));
    ASSERT_TRUE(SaveBandDefinitions(plan, strPath));
    EXPECT_TRUE(m_astrErrors.isEmpty()) << m_astrErrors.join('\n').toStdString();

    QStringList astrLines;
    ASSERT_TRUE(CFileFunctions(strPath, true).ReadLines(astrLines));
    EXPECT_TRUE(astrLines.contains("#   Contents ..: Band definitions"));
    QStringList astrBands;
    for (const QString& strLine : astrLines)
        if (!strLine.startsWith('#'))
            astrBands << strLine;
    EXPECT_EQ(astrBands, (QStringList{"Net <&\"'>\t3760000\t3770000", "Tab here\t7000\t8000"}));

    // The XML twin gives back everything, flags included.
    BandPlan loaded;
    loaded.Load(strPath);
    ASSERT_EQ(loaded.m_aBands.size(), 3);
    EXPECT_EQ(loaded.m_aBands[0], plan.m_aBands[0]);
    EXPECT_EQ(loaded.m_aBands[1], plan.m_aBands[1]);
    EXPECT_EQ(loaded.m_aBands[2].m_nLow, 7000u);
    EXPECT_FALSE(loaded.m_aBands[2].m_bEnabled);
}

TEST_F(Bands, TextFileAloneLoadsWithBadLinesSkippedAndNamed)
{
    const QString strPath = BandPlan::DefinitionFilePath();
    zlvtest::WriteFileBytes(strPath, "# banner\r\n"
                                     "Net\t3760000\t3770000\r\n"
                                     "Upside down\t9000\t8000\r\n"
                                     "Not numbers\tabc\t8000\r\n"
                                     "Too few\t1\r\n"
                                     "\t1\t2\r\n"
                                     "Huge\t1\t99999999999\r\n"
                                     "Local\t144500000\t144600000");
    BandPlan plan;
    QStringList astrSkipped;
    plan.Load(strPath, &astrSkipped);
    EXPECT_EQ(plan.m_aBands, (QList<CBandDefinition>{Band("Net", 3760000, 3770000, false),
                                                     Band("Local", 144500000, 144600000, false)}));
    ASSERT_EQ(astrSkipped.size(), 5);
    EXPECT_EQ(astrSkipped[0], strPath + " line 3: Upside down\t9000\t8000");
    EXPECT_TRUE(astrSkipped[4].startsWith(strPath + " line 7: Huge"));
}

TEST_F(Bands, FailedSaveIsReported)
{
    BandPlan plan;
    plan.m_aBands = {Band("Net", 3760000, 3770000, false)};
    const QString strPath = PathOf("missing folder/ZLV Bands 02.txt");
    EXPECT_FALSE(SaveBandDefinitions(plan, strPath));
    // Both files are named in the reports.
    ASSERT_EQ(m_astrErrors.size(), 2);
    EXPECT_TRUE(m_astrErrors[0].contains(strPath)) << m_astrErrors[0].toStdString();
    EXPECT_TRUE(m_astrErrors[1].contains(strPath + ".xml")) << m_astrErrors[1].toStdString();
}

}  // namespace
