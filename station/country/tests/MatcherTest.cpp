#include "CountryTestSupport.h"

#include "station/country/LogbookCountriesData.h"

#include <gtest/gtest.h>

using namespace countrytest;

namespace {

class MatcherTest : public testing::Test {
protected:
    void SetUp() override { ClearSpecialPrefixes(); }
    void TearDown() override { ClearSpecialPrefixes(); }

    static void LoadInto(CLogbookCountriesData& data, const Document& doc)
    {
        ASSERT_TRUE(data.Load(QString(), 0, doc.Xml(), true, true));
        data.RebuildIndexes();
    }

    static Document World()
    {
        Document doc;
        // "K" and "K<anything but L>" for Kland, so that KL7 is KL7land's alone.
        doc.aMain << Country("Kland", "291", "K|K[A-KM-Z0-9].*|W.*")
                  << Country("KL7land", "6", "KL7.*")
                  << Country("Fland", "227", "F.*")
                  << Country("Italy", "248", "I.*")
                  << Country("Newland", "517", "PJ2.*", "Active", "2010-10-10")
                  << Country("Antilles", "85", "PJ2.*|PJ4.*", "Deleted", "", "2010-10-09")
                  << Country("Sarawak", "220", "VS4.*", "Deleted", "", "1963-09-15")
                  << Country("Nameless", "999", "Q9.*");
        doc.aNonDXCC << Item{{"Country", "[None]"}, {"DXCC", "0"}, {"ZLV_Country", "0"}, {"Status", "Active"},
                             {"PrefixList", ".*[\\]MM|.*[\\]AM"}}
                     << Item{{"Country", "Sicily"}, {"DXCC", "248"}, {"Status", "Active"}, {"PrefixList", "IT9.*"}}
                     << Item{{"Country", "Region X"}, {"DXCC", "7"}, {"Status", "Active"}, {"PrefixList", "X5.*"}};
        doc.aUnique << UniqueCall("K1ABC", "227", "1", "2020-01-01 00:00:00", "2020-12-31 23:59:59")
                    << UniqueCall("K2OFF", "227", "0") << UniqueCall("K3NON", "555")
                    << UniqueCall("K4TWO", "6") << UniqueCall("K4TWO", "248");
        return doc;
    }
};

TEST_F(MatcherTest, PrefixOrder)
{
    CLogbookCountriesData data;
    LoadInto(data, World());
    struct Case {
        const char* pszCall;
        const char* pszDate;
        const char* pszCountry;
    } const aCases[] = {
        {"KL7ABC", "", "KL7land"},      // the longer matching start
        {"K1XYZ", "", "Kland"},
        {"W1AW", "", "Kland"},          // the second pattern of an entry
        {"kl7abc", "", "KL7land"},      // patterns ignore case
        {"F/KL7ABC", "", "Fland"},      // the prefix part decides
        {"KL7ABC/F", "", "Fland"},
        {"IT9ABC", "", "Italy"},        // the Main List before the Non-DXCC List
        {"X5AB", "", "Region X"},       // only the Non-DXCC List has it
        {"PJ2ABC", "", "Newland"},      // no date: every entry is valid
        {"PJ2ABC", "2015-01-01", "Newland"},
        {"PJ2ABC", "2005-01-01", "Antilles [deleted]"},  // the current entry is not yet valid
        {"PJ2ABC", "2010-10-09 23:59:59", "Antilles [deleted]"},
        {"PJ2ABC", "2010-10-10", "Newland"},
        {"PJ4AB", "2020-01-01", ""},    // deleted and outside its validity
        {"PJ4AB", "", "Antilles [deleted]"},
        {"VS4AB", "1960-05-01", "Sarawak [deleted]"},
        {"VS4AB", "2000-05-01", ""},
        {"VS4AB", "garbage", "Sarawak [deleted]"},  // an unreadable date counts as 1899
        {"PJ2ABC", "garbage", "Antilles [deleted]"},
        {"Q1AB", "", ""},
        {"", "", ""},
    };
    for (const Case& c : aCases) {
        EXPECT_EQ(data.CountryFromCallsign(QString::fromLatin1(c.pszCall), QString::fromLatin1(c.pszDate)),
                  QString::fromLatin1(c.pszCountry))
            << c.pszCall << " " << c.pszDate;
    }
}

TEST_F(MatcherTest, CurrentEntryBeatsLongerDeletedOne)
{
    Document doc;
    doc.aMain << Country("Kland", "291", "K.*") << Country("Old KL7", "5", "KL7.*", "Deleted");
    doc.aNonDXCC << Item{{"Country", "Far KL7"}, {"DXCC", "8"}, {"Status", "Active"}, {"PrefixList", "KL7.*"}};
    CLogbookCountriesData data;
    LoadInto(data, doc);
    EXPECT_EQ(data.CountryFromCallsign("KL7ABC", ""), u"Kland");
}

TEST_F(MatcherTest, FewestNamedPositionsAndTheCategories)
{
    // Both match K1: category 0 ties (2 and 2), category 1 keeps only the K.* entry.
    Document doc;
    doc.aMain << Country("A", "1", "K1") << Country("B", "2", "K.*");
    CLogbookCountriesData data;
    LoadInto(data, doc);
    EXPECT_EQ(data.CountryFromCallsign("K1ABC", ""), u"B");

    // Written K1.*, both categories tie and the earlier entry wins.
    doc.aMain[1] = Country("B", "2", "K1.*");
    LoadInto(data, doc);
    EXPECT_EQ(data.CountryFromCallsign("K1ABC", ""), u"A");

    // An entry that is not valid on the date drops out of the choice.
    doc.aMain[0] = Country("A", "1", "K1", "Active", "2030-01-01");
    LoadInto(data, doc);
    EXPECT_EQ(data.CountryFromCallsign("K1ABC", "2020-01-01"), u"B");
}

TEST_F(MatcherTest, UniqueCalls)
{
    CLogbookCountriesData data;
    LoadInto(data, World());
    EXPECT_EQ(data.CountryFromCallsign("K1ABC", "2020-06-01"), u"Fland");
    EXPECT_EQ(data.CountryFromCallsign("K1ABC", ""), u"Fland");
    EXPECT_EQ(data.CountryFromCallsign("K1ABC", "2021-06-01"), u"Kland");
    EXPECT_EQ(data.CountryFromCallsign("k1abc", "2020-06-01"), u"Kland");  // exact callsigns only
    EXPECT_EQ(data.CountryFromCallsign("K2OFF", ""), u"Kland");            // not enabled
    EXPECT_EQ(data.CountryFromCallsign("K3NON", ""), u"Kland");            // its number names no country
    EXPECT_EQ(data.CountryFromCallsign("K4TWO", ""), u"KL7land");          // the first one in the list
    EXPECT_EQ(data.CountryFromUniqueCall("K4TWO", ""), u"KL7land");
    EXPECT_TRUE(data.CountryFromUniqueCall("K5NONE", "").isEmpty());
}

TEST_F(MatcherTest, PrivateUniqueCallsComeFirstAndChangeNothing)
{
    CLogbookCountriesData data;
    LoadInto(data, World());
    CLogbookCountriesData priv;
    Document mine;
    mine.bLists = false;
    mine.aUnique << UniqueCall("K4TWO", "248", "1", "", "", "EU-025");
    ASSERT_TRUE(priv.Load(QString(), 0, mine.Xml(), false, true));

    const QStringList astrBefore = data.m_astrUCCallsign;
    EXPECT_EQ(data.CountryFromCallsign("K4TWO", "", &priv), u"Italy");
    EXPECT_EQ(data.CountryFromUniqueCall("K4TWO", "", &priv), u"Italy");
    EXPECT_EQ(data.CountryFromCallsign("K4TWO", ""), u"KL7land");
    EXPECT_EQ(data.m_astrUCCallsign, astrBefore);

    QStringList astrNames;
    data.CountriesFromCallsign("K4TWO", "", astrNames, &priv);
    EXPECT_EQ(astrNames, QStringList{"Italy"});
}

TEST_F(MatcherTest, ResultCache)
{
    CLogbookCountriesData data;
    LoadInto(data, World());
    EXPECT_EQ(data.CountryFromCallsign("K1XYZ", ""), u"Kland");
    const int nEntries = data.ResultCacheSize();
    EXPECT_GE(nEntries, 1);

    // K1QQQ has the same prefix part: answered from the cache without matching.
    data.m_MainList.m_astrCountry[0] = QStringLiteral("Changed");
    EXPECT_EQ(data.CountryFromCallsign("K1QQQ", ""), u"Kland");
    EXPECT_EQ(data.ResultCacheSize(), nEntries);
    // A date makes another key.
    EXPECT_EQ(data.CountryFromCallsign("K1QQQ", "2001-01-01"), u"Changed");

    // Nothing found is cached too, until the data are loaded again.
    EXPECT_TRUE(data.CountryFromCallsign("Q1AB", "").isEmpty());
    LoadInto(data, World());
    EXPECT_EQ(data.ResultCacheSize(), 0);
    EXPECT_EQ(data.CountryFromCallsign("K1QQQ", ""), u"Kland");
}

// A repeated call is answered without a new analysis, but never across a change of the
// special-prefix table, which changes where prefixes end.
TEST_F(MatcherTest, RepeatedCallFollowsTheSpecialPrefixTable)
{
    Document doc;
    doc.aMain << Country("Falklands", "141", "VP8|VP8[A-FH-Z].*") << Country("South Georgia", "235", "VP8G.*");
    CLogbookCountriesData data;
    LoadInto(data, doc);
    ASSERT_EQ(RegisteredSpecialPrefixCount(), 0);
    EXPECT_EQ(data.CountryFromCallsign("VP8GAB", ""), u"South Georgia");  // built-in row VP8G
    EXPECT_EQ(data.CountryFromCallsign("VP8GAB", ""), u"South Georgia");
    // Once a row is registered the built-in rows are not consulted: the prefix part is VP8.
    RegisterSpecialPrefix(u"3D2");
    EXPECT_EQ(data.CountryFromCallsign("VP8GAB", ""), u"Falklands");
    ClearSpecialPrefixes();
    EXPECT_EQ(data.CountryFromCallsign("VP8GAB", ""), u"South Georgia");
}

// Patterns changed in the lists (as the country-data editor does) take effect for the
// next prefix part that is not cached yet.
TEST_F(MatcherTest, ChangedPatternsAreMatchedAfresh)
{
    CLogbookCountriesData data;
    LoadInto(data, World());
    EXPECT_EQ(data.CountryFromCallsign("F5ABC", ""), u"Fland");
    EXPECT_TRUE(data.CountryFromCallsign("Q1AB", "").isEmpty());
    const int nFland = data.FindEntryByName(0, "Fland");
    ASSERT_GE(nFland, 0);
    data.m_MainList.m_astrPrefixList[nFland] = QStringLiteral("F.*|Q2.*");
    EXPECT_EQ(data.CountryFromCallsign("Q2AB", ""), u"Fland");
    data.m_MainList.m_anCurrent[nFland] = 0;  // now a deleted entity: Kland's W.* is current
    EXPECT_EQ(data.CountryFromCallsign("Q2XY", "2001-01-01"), u"Fland");
    data.m_MainList.m_astrPrefixList[nFland] = QString();
    EXPECT_TRUE(data.CountryFromCallsign("F6XY", "").isEmpty());
}

TEST_F(MatcherTest, AllCandidateNames)
{
    Document doc;
    doc.aMain << Country("Kland", "291", "K.*") << Country("K1land", "1", "K1.*") << Country("Fland", "227", "F.*");
    doc.aUnique << UniqueCall("F1UNI", "291");
    CLogbookCountriesData data;
    LoadInto(data, doc);
    QStringList astrNames{"stale"};
    data.CountriesFromCallsign("K1ABC/MM", "", astrNames);
    EXPECT_EQ(astrNames, (QStringList{"Kland", "K1land"}));
    data.CountriesFromCallsign("F1UNI", "", astrNames);
    EXPECT_EQ(astrNames, QStringList{"Kland"});
    data.CountriesFromCallsign("Q1AB", "", astrNames);
    EXPECT_TRUE(astrNames.isEmpty());
    EXPECT_EQ(data.ResultCacheSize(), 0);
}

TEST_F(MatcherTest, CallsignCandidates)
{
    CLogbookCountriesData data;
    LoadInto(data, World());
    QStringList astrStart, astrEnd, astrNames, astrDXCC, astrQSL;
    QList<uint32_t> anFlags;
    auto list = [&](const char* pszCall) {
        data.CallsignCandidates(QString::fromLatin1(pszCall), QString(), astrStart, astrEnd, astrNames, astrDXCC,
                                astrQSL, anFlags);
    };

    list("Q1AB");
    EXPECT_TRUE(astrNames.isEmpty());
    EXPECT_TRUE(anFlags.isEmpty());

    // A current and a deleted entry of the same pattern: one row each, sorted by name.
    list("PJ2ABC");
    EXPECT_EQ(astrNames, (QStringList{"Antilles [deleted]", "Newland"}));
    EXPECT_EQ(anFlags, (QList<uint32_t>{0, 1}));
    EXPECT_EQ(astrStart[1], u"2010-10-10 00:00:00");
    EXPECT_EQ(astrEnd[0], u"2010-10-09 23:59:59");

    // A unique call and an entry; a disabled unique call is listed with flag 0; one whose
    // number names no country is not listed.
    list("K1ABC");
    EXPECT_EQ(astrNames, (QStringList{"Fland", "Kland"}));
    list("K2OFF");
    EXPECT_EQ(astrNames, (QStringList{"Fland", "Kland"}));
    EXPECT_EQ(anFlags, (QList<uint32_t>{0, 1}));
    list("K3NON");
    EXPECT_EQ(astrNames, QStringList{"Kland"});

    // The maritime-mobile entry replaces what the Main List gave.
    list("K1ABC/MM");
    EXPECT_EQ(astrNames, QStringList{"[None]"});
    EXPECT_EQ(astrDXCC, QStringList{"0"});

    // Only the first matching entry of a pass.
    Document doc;
    doc.aMain << Country("First", "1", "K.*") << Country("Second", "2", "K1.*");
    CLogbookCountriesData other;
    LoadInto(other, doc);
    other.CallsignCandidates("K1ABC", QString(), astrStart, astrEnd, astrNames, astrDXCC, astrQSL, anFlags);
    EXPECT_EQ(astrNames, QStringList{"First"});
}

TEST_F(MatcherTest, DXCCCandidatesAndDuplicates)
{
    Document doc;
    doc.aMain << Country("Same", "5", "S.*") << Country("Same", "5", "T.*")
              << Country("Old Same", "5", "U.*", "Deleted", "", "1990-01-01") << Country("Other", "6", "O.*");
    CLogbookCountriesData data;
    LoadInto(data, doc);
    QStringList astrStart, astrEnd, astrNames, astrDXCC, astrQSL;
    QList<uint32_t> anFlags;
    data.DXCCCandidates("5", QString(), astrStart, astrEnd, astrNames, astrDXCC, astrQSL, anFlags);
    EXPECT_EQ(astrNames, (QStringList{"Old Same [deleted]", "Same"}));
    EXPECT_EQ(anFlags, (QList<uint32_t>{0, 1}));
    data.DXCCCandidates("", QString(), astrStart, astrEnd, astrNames, astrDXCC, astrQSL, anFlags);
    EXPECT_TRUE(astrNames.isEmpty());
}

TEST_F(MatcherTest, LookupsByName)
{
    Document doc;
    doc.aMain << Country("Abu Ail Is. [deleted]", "2", "", "Deleted") << Country("Canada", "1", "VE.*");
    doc.aNonDXCC << Item{{"Country", "Far Place"}, {"DXCC", "10235"}, {"Status", "Active"}}
                 << Item{{"Country", "Near Place"}, {"DXCC", "10000"}, {"Status", "Active"}}
                 << Item{{"Country", "Zero Place"}, {"DXCC", "248"}, {"ZLV_Country", "0"}, {"Status", "Active"}};
    CLogbookCountriesData data;
    LoadInto(data, doc);
    EXPECT_EQ(data.FindEntryByName(0, "Abu Ail Islands"), 0);
    EXPECT_EQ(data.FindEntryByName(0, "  abu ail is. [DELETED] "), 0);
    EXPECT_EQ(data.FindEntryByName(0, "canada"), 1);
    EXPECT_EQ(data.FindEntryByName(0, ""), -1);
    EXPECT_EQ(data.FindEntryByName(5, "Canada"), -1);
    EXPECT_EQ(data.DXCCTextFromNameInList(1, "Far Place"), u"235");
    EXPECT_EQ(data.DXCCTextFromNameInList(1, "Near Place"), u"10000");
    EXPECT_EQ(data.DXCCTextFromNameInList(-1, "Far Place"), u"235");
    EXPECT_TRUE(data.DXCCTextFromNameInList(2, "Far Place").isEmpty());
    EXPECT_EQ(data.CountryNumberTextFromNameInList(1, "Zero Place"), u"10248");
    EXPECT_EQ(data.m_NonDXCCList.m_anCountryNumber[2], 10248u);

    // Validity bounds are inclusive.
    Document dated;
    dated.aMain << Country("Dated", "1", "D.*", "Active", "", "1991-03-30");
    LoadInto(data, dated);
    EXPECT_TRUE(data.IsValidOnDate(0, "1991-03-30 23:59:59", 0));
    EXPECT_FALSE(data.IsValidOnDate(0, "1991-03-31 00:00:00", 0));
    EXPECT_TRUE(data.IsValidOnDate(0, "", 0));
}

}  // namespace
