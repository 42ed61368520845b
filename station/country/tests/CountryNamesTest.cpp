#include "station/country/CountryNames.h"
#include "station/country/DxccReference.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(CountryNamesTest, Coordinates)
{
    EXPECT_DOUBLE_EQ(ParseLatitudeText(u"10.3500S"), -10.35);
    EXPECT_DOUBLE_EQ(ParseLatitudeText(u"13.9944N"), 13.9944);
    EXPECT_DOUBLE_EQ(ParseLatitudeText(u"0.0000N"), 0.0);
    EXPECT_DOUBLE_EQ(ParseLatitudeText(u""), 0.0);
    EXPECT_DOUBLE_EQ(ParseLatitudeText(u"abc"), 0.0);
    EXPECT_DOUBLE_EQ(ParseLatitudeText(u"12.5-"), -12.5);
    // A hemisphere letter or sign in the first place does not count.
    EXPECT_DOUBLE_EQ(ParseLatitudeText(u"S10.5"), 10.5);
    EXPECT_DOUBLE_EQ(ParseLatitudeText(u"-10.5"), 10.5);

    EXPECT_DOUBLE_EQ(ParseLongitudeText(u"153.3556W"), -153.3556);
    EXPECT_DOUBLE_EQ(ParseLongitudeText(u"42.7500E"), 42.75);
    EXPECT_DOUBLE_EQ(ParseLongitudeText(u"42.7500E "), 42.75);
    EXPECT_DOUBLE_EQ(ParseLongitudeText(u""), 0.0);
}

TEST(CountryNamesTest, Normalisation)
{
    struct Case {
        const char16_t* pszIn;
        const char16_t* pszOut;
    } const aCases[] = {
        {u"USA", u"United States"},
        {u"US Virgin Islands", u"US Virgin Is."},
        {u"St. Kitts and Nevis", u"Saint Kitts & Nevis"},
        {u"Cook Islands", u"Cook Is."},
        {u"East Malaysia", u"Eastern Malaysia"},
        {u"South Georgia Island", u"Southern Georgia Is."},
        {u"Abu Ail Islands", u"Abu Ail Is."},
        {u"Germany", u"Fed. Republic of Germany"},
        {u"Democratic Republic of Congo", u"Dem. Rep. of Congo"},
        {u"Czech Republic", u"Czech Rep."},
        {u"Federal Territory", u"Fed. Territory"},
        {u"Heard I.", u"Heard Is."},
        {u"usa", u"usa"},
    };
    for (const Case& c : aCases) {
        EXPECT_EQ(NormaliseCountryName(QString::fromUtf16(c.pszIn)), QString::fromUtf16(c.pszOut))
            << QString::fromUtf16(c.pszIn).toStdString();
    }
    int nAliases = 0;
    CountryAliasTable(&nAliases);
    EXPECT_EQ(nAliases, 31);
}

TEST(CountryNamesTest, LeadingNumbers)
{
    EXPECT_EQ(LeadingLong(u"007"), 7);
    EXPECT_EQ(LeadingLong(u" 12abc"), 12);
    EXPECT_EQ(LeadingLong(u"-3"), -3);
    EXPECT_EQ(LeadingLong(u"x1"), 0);
    EXPECT_EQ(LeadingLong(u"99999999999"), 2147483647);
}

TEST(DxccReferenceTest, ArticleTable)
{
    EXPECT_EQ(LookupDxccWiki(1), u"http://en.wikipedia.org/wiki/Canada");
    EXPECT_EQ(LookupDxccWiki(2), u"http://en.wikipedia.org/wiki/Hanish_Islands");
    EXPECT_EQ(LookupDxccWiki(223), u"http://en.wikipedia.org/wiki/England");
    EXPECT_EQ(LookupDxccWiki(230), u"http://en.wikipedia.org/wiki/Federal_Republic_of_Germany");
    EXPECT_EQ(LookupDxccWiki(291), u"http://en.wikipedia.org/wiki/United_States_of_America");
    EXPECT_EQ(LookupDxccWiki(517), u"http://en.wikipedia.org/wiki/Curacao");
    EXPECT_EQ(LookupDxccWiki(521), u"http://en.wikipedia.org/wiki/Republic_of_South_Sudan");
    EXPECT_TRUE(LookupDxccWiki(73).isEmpty());
    EXPECT_TRUE(LookupDxccWiki(0).isEmpty());
    EXPECT_TRUE(LookupDxccWiki(522).isEmpty());

    // 401 rows in ascending order: every entity number up to 521, deleted ones included.
    std::set<int> setExpected;
    for (int n = 1; n <= 309; ++n)
        setExpected.insert(n);
    for (int n : {73, 83, 87, 92, 121, 156, 290, 300})
        setExpected.erase(n);
    for (int n : {312, 315, 318, 321, 324, 327, 330, 333, 336, 339, 342, 344, 345, 348, 354, 363, 369, 370, 372,
                  375, 376, 378, 379, 381, 382, 384, 386, 387, 390, 391, 400, 401, 402, 404, 406, 408, 409, 410, 411,
                  412, 414, 416, 420, 422, 424, 428, 430, 432, 434, 436, 438, 440, 442, 444, 446, 450, 452, 453, 454,
                  456, 458, 460, 462, 464, 466, 468, 470, 474, 478, 480, 482, 483, 488, 489, 490, 492, 493, 497, 499})
        setExpected.insert(n);
    for (int n = 501; n <= 521; ++n)
        setExpected.insert(n);
    ASSERT_EQ(DxccWikiRowCount(), 401);
    std::set<int> setRows;
    for (int i = 0; i < DxccWikiRowCount(); ++i) {
        if (i > 0) {
            EXPECT_LT(DxccWikiRowNumber(i - 1), DxccWikiRowNumber(i));
        }
        setRows.insert(DxccWikiRowNumber(i));
    }
    EXPECT_EQ(setRows, setExpected);
}

TEST(DxccReferenceTest, GeoIdTable)
{
    EXPECT_EQ(LookupDxccGeoId(94), 2u);
    EXPECT_EQ(LookupDxccGeoId(3), 3u);
    EXPECT_EQ(LookupDxccGeoId(400), 4u);
    EXPECT_EQ(LookupDxccGeoId(18), 5u);
    EXPECT_EQ(LookupDxccGeoId(7), 6u);
    EXPECT_EQ(LookupDxccGeoId(14), 7u);
    EXPECT_EQ(LookupDxccGeoId(1), 39u);
    EXPECT_EQ(LookupDxccGeoId(230), 94u);
    EXPECT_EQ(LookupDxccGeoId(291), 244u);  // the first of its two rows
    EXPECT_EQ(LookupDxccGeoId(5), 10028789u);
    EXPECT_EQ(LookupDxccGeoId(516), 161832015u);
    EXPECT_EQ(LookupDxccGeoId(519), 161832258u);
    EXPECT_EQ(LookupDxccGeoId(520), 161832258u);
    EXPECT_EQ(LookupDxccGeoId(0), 114u);
    EXPECT_EQ(LookupDxccGeoId(6), 0u);
    EXPECT_EQ(LookupDxccGeoId(9999), 0u);
}

}  // namespace
