#include "CountryTestSupport.h"

#include "platform/DebugOutput.h"
#include "station/country/LogbookCountriesData.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMutex>

using namespace countrytest;

namespace {

class CountryDataFileTest : public testing::Test {
protected:
    void SetUp() override { ClearSpecialPrefixes(); }
    void TearDown() override { ClearSpecialPrefixes(); }

    static void Prepare(CLogbookCountriesData& data, int nKind = CLogbookCountriesData::KindMain)
    {
        data.m_nKind = nKind;
        data.m_strFileName = nKind == CLogbookCountriesData::KindPrivate ? QString(kPrivateCountryDataFile)
                                                                          : QString(kMainCountryDataFile);
    }
};

// Collects the lines written to the debugger output while it lives.
class DebugLines {
public:
    DebugLines()
    {
        platform::SetDebugOutputSink([this](const QString& strLine) {
            QMutexLocker lock(&m_mutex);
            m_astrLines << strLine;
        });
    }
    ~DebugLines() { platform::SetDebugOutputSink({}); }
    bool Contains(const QString& strText)
    {
        QMutexLocker lock(&m_mutex);
        for (const QString& strLine : m_astrLines) {
            if (strLine.contains(strText))
                return true;
        }
        return false;
    }

private:
    QMutex m_mutex;
    QStringList m_astrLines;
};

TEST_F(CountryDataFileTest, ReadsEntriesWithTheirCorrections)
{
    Document doc;
    doc.aMain << Country("Foo", "1", "F.*", "active")
              << Country("Bar", "2", "B.*", "Deleted")
              << Country("Baz [DELETED]", "3", "Z.*", "Active")
              << Country("Deleted Rock", "4", "R.*", "Deleted")
              << Country("Seven", "007", "S.*", "Active", "1991-03-30", "1991-03-30")
              << Country("USA", "291", "K.*");
    Item noStatus{{"Country", "Nowhere"}, {"DXCC", "230"}, {"Latitude", "10.5000n"}, {"Buro", "Y"}};
    doc.aMain << noStatus;
    doc.aNonDXCC << Item{{"Country", "Sicily"}, {"DXCC", "248"}, {"Status", "Active"}}
                 << Item{{"Country", "Elsewhere"}, {"DXCC", "0"}, {"ZLV_Country", "0"}, {"Status", "Active"}};
    doc.aUnique << UniqueCall("K1ABC", "291", "1", "2012/01/12", "2012-01-22");

    CLogbookCountriesData data;
    ASSERT_TRUE(data.Load(QString(), 0, doc.Xml(), true, true));
    const auto& main = data.m_MainList;
    ASSERT_EQ(main.GetCount(), 7);
    EXPECT_EQ(main.m_astrCountry[0], u"Foo");
    EXPECT_EQ(main.m_anCurrent[0], 1u);
    EXPECT_EQ(main.m_astrCountry[1], u"Bar [deleted]");
    EXPECT_EQ(main.m_anCurrent[1], 0u);
    EXPECT_EQ(main.m_astrCountry[2], u"Baz [deleted]");
    EXPECT_EQ(main.m_anCurrent[2], 0u);
    EXPECT_EQ(main.m_astrCountry[3], u"Deleted Rock");
    EXPECT_EQ(main.m_anCurrent[3], 1u);
    EXPECT_EQ(main.m_astrDXCC[4], u"7");
    EXPECT_EQ(main.m_anDXCC[4], 7u);
    EXPECT_EQ(main.m_astrStartDate[4], u"1991-03-30 00:00:00");
    EXPECT_EQ(main.m_astrEndDate[4], u"1991-03-30 23:59:59");
    EXPECT_EQ(main.m_astrCountry[5], u"United States");
    EXPECT_EQ(main.m_anCountryNumber[5], 291u);
    // Missing attributes: empty, status not active, reference data from the built-in tables.
    EXPECT_EQ(main.m_astrCountry[6], u"Nowhere [deleted]");
    EXPECT_EQ(main.m_astrLatitude[6], u"10.5000N");
    EXPECT_EQ(main.m_astrGeoID[6], u"94");
    EXPECT_EQ(main.m_astrWiki[6], u"http://en.wikipedia.org/wiki/Federal_Republic_of_Germany");
    EXPECT_EQ(main.m_anBuro[6], 1u);
    EXPECT_EQ(main.m_anBuro[0], 0u);
    EXPECT_EQ(main.m_astrGeoID[0], u"39");
    EXPECT_EQ(main.m_astrCurrentNames,
              (QStringList{"Foo", "Deleted Rock", "Seven", "United States"}));

    const auto& other = data.m_NonDXCCList;
    ASSERT_EQ(other.GetCount(), 2);
    EXPECT_EQ(other.m_anCountryNumber[0], 10248u);
    EXPECT_EQ(other.m_anCountryNumber[1], 0u);
    EXPECT_EQ(other.m_strDisplayName, u"Non-DXCC List");

    ASSERT_EQ(data.GetUniqueCallCount(), 1);
    EXPECT_EQ(data.m_astrUCStartDate[0], u"2012-01-12 00:00:00");
    EXPECT_EQ(data.m_astrUCEndDate[0], u"2012-01-22 23:59:59");
    EXPECT_GT(data.m_dtListsDate, 0.0);
    EXPECT_EQ(data.m_strListsTitle, u"01-Jan-2020 00:00 UTC");
}

TEST_F(CountryDataFileTest, RefusesOtherDocumentsAndKeepsItsData)
{
    CLogbookCountriesData data;
    Document good;
    good.aMain << Country("Foo", "1", "F.*");
    ASSERT_TRUE(data.Load(QString(), 0, good.Xml(), true, true));

    Document wrongRoot = good;
    wrongRoot.strRoot = QStringLiteral("countries");
    EXPECT_FALSE(data.Load(QString(), 0, wrongRoot.Xml(), true, true));
    EXPECT_FALSE(data.Load(QString(), 0, QStringLiteral("<zelvane><Countries001>"), true, true));
    EXPECT_FALSE(data.Load(zlvtest::TestRoot() + QStringLiteral("/no-such-file.xml"), 0, QString(), true, true));
    EXPECT_FALSE(data.Load(QString(), 0, QString(), true, true));
    EXPECT_EQ(data.m_MainList.GetCount(), 1);
}

TEST_F(CountryDataFileTest, TitleDates)
{
    TitleDateParts parts = ParseTitleDate(QStringLiteral("02-Jul-2022 04:35 UTC"));
    EXPECT_EQ(parts.nYear, 2022);
    EXPECT_EQ(parts.nMonth, 7);
    EXPECT_EQ(parts.nDay, 2);
    EXPECT_EQ(parts.nHour, 4);
    EXPECT_EQ(parts.nMinute, 35);
    parts = ParseTitleDate(QStringLiteral("Jan 02, 2022"));
    EXPECT_EQ(parts.nYear, 2022);
    EXPECT_EQ(parts.nMonth, 1);
    EXPECT_EQ(parts.nDay, 2);
    EXPECT_DOUBLE_EQ(TitleToOleDate(QStringLiteral("Effective Jan 02, 2022")),
                     TitleToOleDate(QStringLiteral("02-jan-2022 00:00")));
    EXPECT_GT(TitleToOleDate(QStringLiteral("02-Jul-2022 04:35 UTC")), TitleToOleDate(QStringLiteral("Jul 02, 2022")));
    EXPECT_EQ(TitleToOleDate(QStringLiteral("02-Foo-2022 04:35")), 0.0);
    EXPECT_EQ(TitleToOleDate(QString()), 0.0);
}

TEST_F(CountryDataFileTest, DatesOfADocument)
{
    ScratchDataFolder folder;
    Document doc;
    doc.strListsTitle = QStringLiteral("Effective Mar 03, 2021");
    doc.strUniqueTitle = QStringLiteral("04-Apr-2022 10:00 UTC");
    ASSERT_TRUE(doc.WriteTo(folder.Path("dates.xml")));
    double dLists = -1, dUnique = -1;
    ASSERT_TRUE(ReadCountryDataDates(folder.Path("dates.xml"), 0, dLists, dUnique));
    EXPECT_DOUBLE_EQ(dLists, TitleToOleDate(QStringLiteral("03-Mar-2021 00:00")));
    EXPECT_DOUBLE_EQ(dUnique, TitleToOleDate(QStringLiteral("04-Apr-2022 10:00")));
    // The private kind has no lists date.
    ASSERT_TRUE(ReadCountryDataDates(folder.Path("dates.xml"), 0, dLists, dUnique, CLogbookCountriesData::KindPrivate));
    EXPECT_EQ(dLists, 0.0);

    dLists = dUnique = 7;
    EXPECT_FALSE(ReadCountryDataDates(folder.Path("missing.xml"), 0, dLists, dUnique));
    EXPECT_EQ(dLists, 7);
    EXPECT_TRUE(ReadCountryDataDates(QString(), 0, dLists, dUnique));
    EXPECT_EQ(dLists, 0.0);
    // The built-in copy carries its edition's date.
    ASSERT_TRUE(ReadCountryDataDates(QString(), kCountryDataResource, dLists, dUnique));
    EXPECT_DOUBLE_EQ(dLists, TitleToOleDate(QStringLiteral("02-May-2023 00:00")));
}

TEST_F(CountryDataFileTest, NewestHalfWins)
{
    ScratchDataFolder folder;
    const QString strOwn = folder.Path(kMainCountryDataFile);
    Document doc;
    doc.aMain << Country("Testland", "1", "T.*");
    doc.aUnique << UniqueCall("T1EST", "1");

    struct Case {
        const char* pszListsTitle;
        const char* pszUniqueTitle;
        bool bWithLists;
        bool bWithUnique;
        bool bFileLists;
        bool bFileUnique;
    } const aCases[] = {
        {"01-Jan-2030 00:00 UTC", "01-Jan-2030 00:00 UTC", true, true, true, true},
        {"02-May-2023 00:00 UTC", "02-May-2023 00:00 UTC", true, true, false, false},  // equal: built-in
        {"01-Jan-2000 00:00 UTC", "01-Jan-2030 00:00 UTC", true, true, false, true},
        {"01-Jan-2030 00:00 UTC", "01-Jan-2030 00:00 UTC", false, true, false, true},  // no lists in the file
        {"01-Jan-2030 00:00 UTC", "01-Jan-2030 00:00 UTC", true, false, true, false},  // no unique calls
    };
    for (const Case& c : aCases) {
        doc.strListsTitle = QString::fromLatin1(c.pszListsTitle);
        doc.strUniqueTitle = QString::fromLatin1(c.pszUniqueTitle);
        doc.bLists = c.bWithLists;
        doc.bUnique = c.bWithUnique;
        ASSERT_TRUE(doc.WriteTo(strOwn));
        CLogbookCountriesData data;
        Prepare(data);
        data.LoadNewest(true, false);
        const std::string strCase = std::string(c.pszListsTitle) + (c.bWithLists ? " lists" : "")
                                    + (c.bWithUnique ? " unique" : "");
        if (c.bFileLists)
            EXPECT_EQ(data.m_MainList.GetCount(), 1) << strCase;
        else
            EXPECT_EQ(data.m_MainList.GetCount(), 402) << strCase;
        if (c.bFileUnique)
            EXPECT_EQ(data.m_astrUCCallsign, QStringList{"T1EST"}) << strCase;
        else
            EXPECT_GT(data.GetUniqueCallCount(), 1000) << strCase;
        // The loaded data are indexed.
        EXPECT_FALSE(data.m_mapDXCCNames.isEmpty()) << strCase;
    }
}

TEST_F(CountryDataFileTest, PrivateObjectReadsOnlyItsUniqueCalls)
{
    ScratchDataFolder folder;
    Document doc;
    doc.aMain << Country("Testland", "1", "T.*");
    doc.aUnique << UniqueCall("T1EST", "1");
    ASSERT_TRUE(doc.WriteTo(folder.Path(kPrivateCountryDataFile)));
    CLogbookCountriesData priv;
    Prepare(priv, CLogbookCountriesData::KindPrivate);
    priv.LoadNewest(false, true);
    EXPECT_EQ(priv.m_astrUCCallsign, QStringList{"T1EST"});
    EXPECT_EQ(priv.m_MainList.GetCount(), 0);
    // Even an explicit lists load of the private file leaves the lists alone.
    EXPECT_TRUE(priv.Load(folder.Path(kPrivateCountryDataFile), 0, QString(), true, true));
    EXPECT_EQ(priv.m_MainList.GetCount(), 0);
    EXPECT_EQ(RegisteredSpecialPrefixCount(), 0);
}

TEST_F(CountryDataFileTest, SaveWritesTheWholeDocumentAndReadsBack)
{
    ScratchDataFolder folder;
    Document doc;
    doc.aMain << Country("Foo & Bar", "1", "F.*|[A,B]1.*", "Active", "2000-01-01", "2001-12-31");
    doc.aNonDXCC << Item{{"Country", "Sicily"}, {"DXCC", "248"}, {"Status", "Active"}, {"WAE_Name", "Sicily"}};
    doc.aUnique << UniqueCall("F1OO", "1", "1", "2000-01-01", "", "EU-001");
    CLogbookCountriesData data;
    ASSERT_TRUE(data.Load(QString(), 0, doc.Xml(), true, true));

    const QString strPath = folder.Path("copy.xml");
    ASSERT_TRUE(data.Save(strPath, true, true));
    EXPECT_NE(data.m_strListsTitle, u"01-Jan-2020 00:00 UTC");  // fresh titles
    EXPECT_TRUE(data.m_strListsTitle.endsWith(u" UTC"));

    CLogbookCountriesData copy;
    ASSERT_TRUE(copy.Load(strPath, 0, QString(), true, true));
    EXPECT_EQ(copy.m_MainList.m_astrCountry, data.m_MainList.m_astrCountry);
    EXPECT_EQ(copy.m_MainList.m_astrPrefixList, data.m_MainList.m_astrPrefixList);
    EXPECT_EQ(copy.m_MainList.m_astrStartDate, data.m_MainList.m_astrStartDate);
    EXPECT_EQ(copy.m_MainList.m_astrEndDate, data.m_MainList.m_astrEndDate);
    EXPECT_EQ(copy.m_MainList.m_astrGeoID, data.m_MainList.m_astrGeoID);
    EXPECT_EQ(copy.m_NonDXCCList.m_anCountryNumber, data.m_NonDXCCList.m_anCountryNumber);
    EXPECT_EQ(copy.m_NonDXCCList.m_astrWAEName, QStringList{"Sicily"});
    EXPECT_EQ(copy.m_astrUCIOTA, QStringList{"EU-001"});
    EXPECT_EQ(copy.m_strListsTitle, data.m_strListsTitle);

    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray abyText = file.readAll();
    EXPECT_TRUE(abyText.contains("please do NOT edit this file"));
    EXPECT_TRUE(abyText.contains("Description=\"Countries Data\""));
    // The attributes of an entry in their order.
    EXPECT_TRUE(abyText.contains("<item ARRLPrefix=\"F\" Comment=\"\" Continent=\"\" Country=\"Foo &amp; Bar\" "
                                 "CQZone=\"\" DXCC=\"1\" ZLV_Country=\"1\""));
}

TEST_F(CountryDataFileTest, SavingOneHalfKeepsTheNewerOtherHalf)
{
    ScratchDataFolder folder;
    const QString strOwn = folder.Path(kMainCountryDataFile);
    // An old file: its lists lose to the built-in copy's.
    Document old;
    old.strListsTitle = old.strUniqueTitle = QStringLiteral("01-Jan-2001 00:00 UTC");
    old.aMain << Country("Oldland", "1", "O.*");
    ASSERT_TRUE(old.WriteTo(strOwn));

    CLogbookCountriesData data;
    Prepare(data);
    data.AddUniqueCall("M1NE", "Mine", "1", "", "", "1", "", "");
    ASSERT_TRUE(data.SaveStandardFile(false, true));

    CLogbookCountriesData check;
    ASSERT_TRUE(check.Load(strOwn, 0, QString(), true, true));
    EXPECT_EQ(check.m_MainList.GetCount(), 402);
    EXPECT_EQ(check.m_strListsTitle, u"02-May-2023 00:00 UTC");  // kept with its half
    EXPECT_EQ(check.m_astrUCCallsign, QStringList{"M1NE"});

    // A newer file keeps its own lists.
    Document fresh = old;
    fresh.strListsTitle = QStringLiteral("01-Jan-2030 00:00 UTC");
    ASSERT_TRUE(fresh.WriteTo(strOwn));
    ASSERT_TRUE(data.SaveStandardFile(false, true));
    ASSERT_TRUE(check.Load(strOwn, 0, QString(), true, true));
    EXPECT_EQ(check.m_MainList.m_astrCountry, QStringList{"Oldland"});
    EXPECT_EQ(check.m_strListsTitle, u"01-Jan-2030 00:00 UTC");
}

TEST_F(CountryDataFileTest, FailedSaveLeavesThePreviousFileAndTitles)
{
    ScratchDataFolder folder;
    const QString strPath = folder.Path("readonly.xml");
    Document doc;
    doc.aMain << Country("Foo", "1", "F.*");
    ASSERT_TRUE(doc.WriteTo(strPath));
    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray abyBefore = file.readAll();
    file.close();
    ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup));

    CLogbookCountriesData data;
    ASSERT_TRUE(data.Load(strPath, 0, QString(), true, true));
    DebugLines lines;
    EXPECT_FALSE(data.Save(strPath, true, true));
    EXPECT_EQ(data.m_strListsTitle, u"01-Jan-2020 00:00 UTC");
    EXPECT_EQ(data.m_strUniqueCallsTitle, u"01-Jan-2020 00:00 UTC");
    EXPECT_TRUE(lines.Contains(QStringLiteral("Country data not saved to")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), abyBefore);
    file.close();

    EXPECT_FALSE(data.Save(folder.Path("no-such-folder/x.xml"), true, true));
    EXPECT_FALSE(data.WriteCountryFile(folder.Path("no-such-folder/x.xml"), &data, &data));
    EXPECT_EQ(data.m_strListsTitle, u"01-Jan-2020 00:00 UTC");
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(CountryDataFileTest, PrefixConflictsAreRealOnly)
{
    Document doc;
    doc.aMain << Country("Alpha", "1", "W.*|K.*")
              << Country("Beta", "2", "N.*|K.*")            // K.* is Alpha's already
              << Country("Gamma", "1", "K.*")               // same DXCC: no conflict
              << Country("Delta", "3", "K.*", "Deleted")    // deleted: never a conflict
              << Country("Epsilon", "4", "[A,B]1.*|X.*")
              << Country("Zeta", "5", "[C,B]1.*|Y.*");      // shares no whole pattern with Epsilon
    CLogbookCountriesData data;
    ASSERT_TRUE(data.Load(QString(), 0, doc.Xml(), true, true));
    data.RebuildIndexes();
    ASSERT_EQ(data.m_astrPrefixWarnings.size(), 1) << data.m_astrPrefixWarnings.join(u'\n').toStdString();
    EXPECT_EQ(data.m_astrPrefixWarnings[0], u"Country prefix K.* allocated to DXCC 001 and 002 (Alpha and Beta)");
    EXPECT_EQ(data.m_mapActivePrefixes.value("K.*"), u"1");
    EXPECT_EQ(data.m_mapActivePrefixes.value("[A,B]1.*"), u"4");
    EXPECT_EQ(data.m_mapDeletedPrefixes.value("K.*"), u"3");
    EXPECT_EQ(data.NameFromDXCC(1), u"Gamma");  // a later entry of the number names it
}

TEST_F(CountryDataFileTest, UniqueCallIndex)
{
    Document doc;
    doc.aUnique << UniqueCall("A1AA", "1") << UniqueCall("B1BB", "1", "0") << UniqueCall("A1AA", "2")
                << UniqueCall("C1CC", "1", "x");
    CLogbookCountriesData data;
    ASSERT_TRUE(data.Load(QString(), 0, doc.Xml(), false, true));
    EXPECT_EQ(data.FindUniqueCall("A1AA"), 2);  // the later enabled one
    EXPECT_EQ(data.FindUniqueCall("B1BB"), 1);  // disabled: found by walking the column
    EXPECT_EQ(data.FindUniqueCall("C1CC"), 3);
    EXPECT_EQ(data.FindUniqueCall("a1aa"), -1);
    EXPECT_FALSE(data.m_mapUniqueCallIndex.contains("C1CC"));  // "x" counts as 0

    // New unique calls: the index never names a row of the old ones.
    Document other;
    other.aUnique << UniqueCall("C1CC", "1");
    ASSERT_TRUE(data.Load(QString(), 0, other.Xml(), false, true));
    EXPECT_EQ(data.FindUniqueCall("C1CC"), 0);
    EXPECT_EQ(data.FindUniqueCall("A1AA"), -1);

    // A document without unique calls keeps them, and still reports the count.
    Document none;
    none.bUnique = false;
    DebugLines lines;
    ASSERT_TRUE(data.Load(QString(), 0, none.Xml(), false, true));
    EXPECT_EQ(data.m_astrUCCallsign, QStringList{"C1CC"});
    EXPECT_TRUE(lines.Contains(QStringLiteral("Unique Calls Found: 1")));

    data.ClearUniqueCalls();
    EXPECT_EQ(data.FindUniqueCall("C1CC"), -1);
    EXPECT_EQ(data.m_dtUniqueCallsDate, 0.0);
}

}  // namespace
