#include "station/country/CountryData.h"
#include "station/profile/ZLVDirectory.h"
#include "station/ui/CountryEditorModel.h"
#include "testsupport/FileBytes.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using M = CCountryEditorModel;

class CountryEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(GetStationDataFolder());
        QFile::remove(CountryDataFilePath(kMainCountryDataFile));
        m.Open();
        ASSERT_GT(m.Rows().size(), 300);
    }
    int RowOf(const char* pszCountry) const
    {
        const QList<int> an = m.RowsOfCountry(pszCountry);
        return an.isEmpty() ? -1 : an.first();
    }
    CCountryEditorModel m;
};

TEST_F(CountryEditor, OpensTheMainListAndItsTitle)
{
    EXPECT_EQ(m.ListNames().value(0), "Main List");
    EXPECT_EQ(M::Headers().size(), 15);
    EXPECT_FALSE(m.IsModified());
    EXPECT_TRUE(m.WindowTitle().startsWith("Countries ("));
    EXPECT_FALSE(m.WindowTitle().endsWith("*"));
    const int n = RowOf("Canada");
    ASSERT_GE(n, 0);
    EXPECT_EQ(m.Rows()[n].astr[M::DXCC], "1");
    EXPECT_EQ(m.Rows()[n].astr[M::Number], "1");
}

TEST_F(CountryEditor, EditsSortAndSaveKeepHiddenValues)
{
    const int nRows = m.Rows().size();
    M::Row r;
    r.astr[M::Country] = "Testland";
    r.astr[M::Status] = "Active";
    r.astr[M::DXCC] = "990";
    r.astr[M::Number] = "990";
    r.astr[M::PrefixList] = "QQ9.*";
    r.astr[M::Wiki] = "ignored";
    m.AddRow(r);
    EXPECT_TRUE(m.IsModified());
    EXPECT_TRUE(m.WindowTitle().endsWith(" *"));
    EXPECT_EQ(m.Rows().size(), nRows + 1);
    EXPECT_TRUE(m.Rows().last().astr[M::Wiki].isEmpty());
    // The lookup sees the edited copy at once.
    QStringList astrMatches;
    QString strCountry;
    EXPECT_EQ(m.LookupResults("qq9abc", astrMatches, strCountry), "1 match");
    EXPECT_EQ(strCountry, "Testland");
    EXPECT_EQ(m.LookupResults("", astrMatches, strCountry), "");

    // Sorting by DXCC orders the texts; the hidden values travel with their rows.
    const int nEngland = RowOf("England");
    ASSERT_GE(nEngland, 0);
    const bool bBuro = m.Rows()[nEngland].bBuro;
    m.SortRows(M::DXCC, true);
    EXPECT_EQ(m.Rows()[0].astr[M::DXCC], "1");
    EXPECT_EQ(m.Rows()[1].astr[M::DXCC], "10");
    EXPECT_EQ(m.Rows()[RowOf("England")].bBuro, bBuro);
    m.SortRows(M::CQZone, true);
    for (int i = 1; i < m.Rows().size(); ++i)
        ASSERT_LE(m.Rows()[i - 1].astr[M::CQZone].toInt(), m.Rows()[i].astr[M::CQZone].toInt());

    m.DeleteRows({RowOf("Testland"), RowOf("Canada"), RowOf("Canada")});
    EXPECT_EQ(m.Rows().size(), nRows - 1);
    ASSERT_TRUE(m.Save());
    EXPECT_FALSE(m.IsModified());
    // The saved file keeps the sorted order and the country data in use follows it.
    CLogbookCountriesData saved;
    ASSERT_TRUE(saved.Load(CountryDataFilePath(kMainCountryDataFile), 0, QString(), true, false));
    EXPECT_EQ(saved.m_MainList.m_astrCountry.value(0), m.Rows()[0].astr[M::Country]);
    EXPECT_FALSE(saved.m_MainList.m_astrCountry.contains("Canada"));
    EXPECT_EQ(saved.m_MainList.m_anBuro.value(saved.m_MainList.m_astrCountry.indexOf("England")), bBuro ? 1u : 0u);
    // Importing the editor's own file does nothing.
    EXPECT_FALSE(m.ImportCountryFile(CountryDataFilePath(kMainCountryDataFile)));
}

TEST(CountryEditorTest, TestDefinition)
{
    struct Case {
        const char* pszList;
        const char* pszCall;
        bool bMatch;
    };
    for (const Case& c : {Case{"3B[67]|3B8", "3B7AB", true}, Case{"3B[67]|3B8", "3B9AB", false},
                          Case{"3B[67]|3B8", "3B8XY", true}, Case{"3B9|", "K1ABC", true},
                          Case{"3B9|", "", false}, Case{"OH0", "OH\u00D8X", true}}) {
        EXPECT_EQ(M::TestDefinition(QString::fromUtf8(c.pszList), QString::fromUtf8(c.pszCall)), c.bMatch)
            << c.pszList << " " << c.pszCall;
    }
}

TEST_F(CountryEditor, DxAtlasImport)
{
    const int nCanada = RowOf("Canada");
    // 15 fields: status|lon|lat|...|prefix|...|dxcc|...|start|end|prefixes|...
    const QStringList lines = {
        "# comment|a|b|c|d|e|f|g|h|1|j|k|l|m|n",
        "L01|-14175|7380|x|VE,VA|x|x|x|x|1|x|19450101||K.,K,V?#@|x",
        "H-04|0|-6480|x|XX|x|x|x|x|1|x|||Z|x|extra",  // 16 fields: skipped
        "02|0|0|x|XX|x|x|x|x|999|x|||Z|x",             // DXCC 999: skipped
    };
    EXPECT_EQ(m.ImportDxAtlas(lines), 1);
    const M::Row& r = m.Rows()[nCanada];
    EXPECT_EQ(r.astr[M::ARRLPrefix], "VE|VA");
    EXPECT_EQ(r.astr[M::PrefixList], "K|K.*|V[A-Z0-9][0-9][A-Z].*");
    EXPECT_EQ(r.astr[M::Latitude], "41.0000N");
    EXPECT_EQ(r.astr[M::Longitude], "78.7500W");
    EXPECT_EQ(r.astr[M::StartDate], "1945-01-01");
    EXPECT_EQ(r.astr[M::EndDate], "");
    EXPECT_EQ(r.astr[M::Status], "Active");
    EXPECT_TRUE(m.IsModified());
    EXPECT_EQ(m.ImportDxAtlas({"H-04|0|-6480|x|XX|x|x|x|x|1|x|||Z|x"}), 1);
    EXPECT_EQ(m.Rows()[nCanada].astr[M::Status], "Deleted");
    EXPECT_EQ(m.Rows()[nCanada].astr[M::Latitude], "36.0000S");
    EXPECT_EQ(m.ImportDxAtlas({"02|0|0|x|XX|x|x|x|x|1|x|||Z|x"}), 1);
    EXPECT_EQ(m.Rows()[nCanada].astr[M::Status], "Active ?");
}

}  // namespace
