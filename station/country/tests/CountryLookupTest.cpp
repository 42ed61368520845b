#include "CountryTestSupport.h"

#include "station/country/CountryLookup.h"
#include "station/country/LogbookCountriesMain.h"
#include "station/profile/StationLibrary.h"

#include <gtest/gtest.h>

#include <QFile>
#include <mutex>

using namespace countrytest;

namespace {

QString Str(const char16_t* psz)
{
    return QString::fromUtf16(psz);
}

class CountryLookupTest : public testing::Test {
protected:
    void SetUp() override
    {
        ClearSpecialPrefixes();
        Document main;
        main.strListsTitle = main.strUniqueTitle = QStringLiteral("01-Jan-2030 00:00 UTC");
        main.aMain << Country("Kland", "291", "K.*|W.*") << Country("Canada", "1", "VE.*")
                   << Country("Zero", "0", "Z0.*") << Country("Old Kland", "81", "KX.*", "Deleted")
                   << Country(QString(300, u'L'), "300", "L.*");
        SetAttribute(main.aMain[1], "Latitude", "44.3500N");
        SetAttribute(main.aMain[1], "Longitude", "78.7500W");
        main.aNonDXCC << Item{{"ARRLPrefix", "IT9"}, {"Country", "Sicily"}, {"DXCC", "248"}, {"Status", "Active"},
                              {"CQZone", "15"}, {"ITUZone", "28"}, {"Continent", "EU"}, {"PrefixList", "IT9.*"}}
                      << Item{{"Country", "Far Place"}, {"DXCC", "10235"}, {"ZLV_Country", "0"}, {"Status", "Active"}};
        main.aUnique << UniqueCall("K1PUB", "1", "1", "", "", "NA-001") << UniqueCall("K2BOTH", "1");
        ASSERT_TRUE(main.WriteTo(m_folder.Path(kMainCountryDataFile)));

        Document priv;
        priv.bLists = false;
        priv.aUnique << UniqueCall("K2BOTH", "248", "1", "", "", "EU-025") << UniqueCall("K3PRIV", "1");
        ASSERT_TRUE(priv.WriteTo(m_folder.Path(kPrivateCountryDataFile)));

        GetCountriesMain().ResetCountryData();
        GetCountriesMain().ReloadAll();
    }
    void TearDown() override
    {
        StationLibraryHooks hooks;
        AddCountryDataHooks(hooks);
        hooks.fnReleaseCountryData();
        hooks.fnReleaseCallsignMatcher();
    }

    ScratchDataFolder m_folder;
    char16_t m_sz[256] = {};
};

TEST_F(CountryLookupTest, CallsignFunctions)
{
    EXPECT_EQ(Str(CountryNameFromCallsign(u"K1ABC", {}, m_sz, 256)), u"Kland");
    EXPECT_EQ(Str(CountryNameFromCallsign(u"K1PUB", {}, m_sz, 256)), u"Canada");
    // A private unique call wins over the public one.
    EXPECT_EQ(Str(CountryNameFromCallsign(u"K2BOTH", {}, m_sz, 256)), u"Sicily");
    EXPECT_EQ(Str(UniqueCallCountryName(u"K2BOTH", nullptr, m_sz, 256)), u"Sicily");
    EXPECT_EQ(Str(UniqueCallCountryName(u"K3PRIV", nullptr, m_sz, 256)), u"Canada");
    EXPECT_EQ(Str(UniqueCallCountryName(u"K1ABC", nullptr, m_sz, 256)), u"");
    EXPECT_EQ(Str(UniqueCallIOTA(u"K2BOTH", m_sz, 256)), u"EU-025");
    EXPECT_EQ(Str(UniqueCallIOTA(u"K1PUB", m_sz, 256)), u"NA-001");
    EXPECT_EQ(GetMainCountryData().m_astrUCCallsign, (QStringList{"K1PUB", "K2BOTH"}));

    QStringList astrNames;
    CountryNamesFromCallsign(u"K3PRIV", {}, &astrNames);
    EXPECT_EQ(astrNames, QStringList{"Canada"});
    FreeCountryNames(&astrNames);
    EXPECT_TRUE(astrNames.isEmpty());

    EXPECT_DOUBLE_EQ(CallsignLatitude(u"VE3ABC"), 44.35);
    EXPECT_DOUBLE_EQ(CallsignLongitude(u"VE3ABC"), -78.75);
    EXPECT_DOUBLE_EQ(GetMainCountryData().LatitudeFromCallsign("K3PRIV", &GetPrivateCountryData()), 44.35);
    EXPECT_DOUBLE_EQ(CallsignLatitude(u"Q1ABC"), 0.0);

    const CLogbookCountriesMain& main = GetCountriesMain();
    EXPECT_EQ(main.CountryFromCallsign("K2BOTH", ""), u"Sicily");
    EXPECT_EQ(main.PrivateUniqueCallIndex("K3PRIV"), 1);
    EXPECT_EQ(main.PrivateUniqueCallIndex("K1PUB"), -1);
    EXPECT_TRUE(main.IsUniqueCall("K1PUB"));
    EXPECT_TRUE(main.IsUniqueCall("K3PRIV"));
    EXPECT_FALSE(main.IsUniqueCall("K1ABC"));
    QStringList astrStart, astrEnd, astrDXCC, astrQSL;
    QList<uint32_t> anFlags;
    main.CallsignCandidates("K2BOTH", "", astrStart, astrEnd, astrNames, astrDXCC, astrQSL, anFlags);
    EXPECT_EQ(astrNames, (QStringList{"Canada", "Kland", "Sicily"}));
}

TEST_F(CountryLookupTest, CallerBuffers)
{
    char16_t sz[4] = {u'x', u'x', u'x', u'x'};
    CountryNameFromCallsign(u"K1ABC", {}, sz, 0);
    EXPECT_EQ(sz[0], u'x');
    CountryNameFromCallsign(u"K1ABC", {}, sz, 3);
    EXPECT_EQ(Str(sz), u"Kl");
    CountryNameFromCallsign(u"K1ABC", {}, sz, 1);
    EXPECT_EQ(Str(sz), u"");
    EXPECT_EQ(Str(CountryNameFromCallsign(u"L1ABC", {}, m_sz, 256)), QString(255, u'L'));
    EXPECT_EQ(CountryNameFromCallsign(u"K1ABC", {}, nullptr, 256), nullptr);
}

TEST_F(CountryLookupTest, NameAndNumberFunctions)
{
    EXPECT_EQ(Str(CountryPrefixFromName(u"kland", m_sz, 256)), u"K");
    EXPECT_EQ(Str(CountryPrefixFromNameInList(1, u"Sicily", m_sz, 256)), u"IT9");
    EXPECT_EQ(Str(CountryPrefixFromNameInList(0, u"Sicily", m_sz, 256)), u"");
    EXPECT_EQ(Str(CountryPrefixFromNameInList(-1, u"Sicily", m_sz, 256)), u"IT9");
    EXPECT_EQ(Str(CountryPrefixFromNameInList(2, u"Sicily", m_sz, 256)), u"");
    EXPECT_EQ(Str(CountryPrefixFromDXCC(1, m_sz, 256)), u"VE");
    EXPECT_EQ(Str(CountryPrefixFromDXCC(0, m_sz, 256)), u"");  // even though "Zero" has 0
    EXPECT_EQ(Str(CountryPrefixFromNumber(10248, m_sz, 256)), u"IT9");
    EXPECT_EQ(CountryDXCCFromPrefix(u"ve"), 1u);
    EXPECT_EQ(CountryDXCCFromPrefix(u"KX"), 0u);  // deleted entries do not count
    EXPECT_EQ(CountryDXCCFromPrefix(nullptr), 0u);
    EXPECT_EQ(Str(CountryNameFromPrefix(u"VE", m_sz, 256)), u"Canada");
    EXPECT_EQ(Str(CountryPrefixListFromName(u"Kland", m_sz, 256)), u"K.*|W.*");
    EXPECT_EQ(Str(CountryLatitudeTextFromName(u"Canada", m_sz, 256)), u"44.3500N");
    EXPECT_EQ(Str(CountryLongitudeTextFromName(u"Canada", m_sz, 256)), u"78.7500W");
    EXPECT_DOUBLE_EQ(CountryLatitude(u"Canada"), 44.35);
    EXPECT_DOUBLE_EQ(CountryLongitude(u"Canada"), -78.75);
    EXPECT_DOUBLE_EQ(PrefixLatitude(u"ve"), 44.35);
    EXPECT_DOUBLE_EQ(PrefixLongitude(u"KX"), -20.0);  // deleted ones count here
    EXPECT_DOUBLE_EQ(PrefixLatitude(u""), 0.0);
    EXPECT_EQ(Str(CountryDXCCFromText(u"Far Place", m_sz, 256)), u"235");
    EXPECT_EQ(Str(CountryDXCCFromText(u"Kland", m_sz, 256)), u"291");
    EXPECT_EQ(Str(CountryNameFromDXCC(248, m_sz, 256)), u"Sicily");
    EXPECT_EQ(Str(CountryNameFromDXCCInList(0, 248, m_sz, 256)), u"");
    EXPECT_EQ(Str(CountryNameFromDXCCInList(1, 248, m_sz, 256)), u"Sicily");
    EXPECT_EQ(Str(CountryNameFromDXCCInList(2, 248, m_sz, 256)), u"");
    EXPECT_EQ(Str(CountryTextByNumber(10248, m_sz, 256)), u"Sicily");
    EXPECT_EQ(Str(CountryNameFromNumberInList(-1, 291, m_sz, 256)), u"Kland");
    EXPECT_EQ(Str(CountryNameFromNumberInList(1, 291, m_sz, 256)), u"");
    EXPECT_EQ(Str(CountryContinentFromName(u"Sicily", m_sz, 256)), u"EU");
    EXPECT_EQ(Str(CountryCQZoneFromName(u"Sicily", m_sz, 256)), u"15");
    EXPECT_EQ(Str(CountryITUZoneFromName(u" Sicily ", m_sz, 256)), u"28");
    // A number is given to an entry that has none.
    EXPECT_EQ(Str(CountryNumberFromName(u"Far Place", m_sz, 256)), u"20235");
    EXPECT_EQ(Str(CountryTextByNumber(20235, m_sz, 256)), u"Far Place");
    EXPECT_EQ(Str(CountryNameFromPosition(-78.2, 44.9, m_sz, 256)), u"Canada");
    EXPECT_EQ(Str(CountryNameFromPosition(-79.2, 44.9, m_sz, 256)), u"");

    EXPECT_EQ(GeoIDFromDXCC(1), 39u);     // filled in at load from the built-in table
    EXPECT_EQ(GeoIDFromDXCC(0), 0u);
    EXPECT_EQ(GeoIDFromDXCC(230), 94u);   // no entry: the built-in table
    EXPECT_EQ(WikiFromDXCC(230), u"http://en.wikipedia.org/wiki/Federal_Republic_of_Germany");
    EXPECT_TRUE(WikiFromDXCC(0).isEmpty());
    EXPECT_EQ(PrefixListFromCountryName("Sicily"), u"");  // Main List only
    EXPECT_EQ(DXCCFromARRLPrefix("IT9"), 248u);
    EXPECT_EQ(CountryNameFromCountryNumber(1), u"Canada");

    const CLogbookCountriesMain& main = GetCountriesMain();
    EXPECT_TRUE(main.IsKnownDXCC(291));
    EXPECT_FALSE(main.IsKnownDXCC(999));
    EXPECT_EQ(main.CQZoneFromName("Sicily"), u"15");
    EXPECT_EQ(main.DXCCFromName("Far Place"), u"235");
    EXPECT_EQ(main.CountryNames().size(), 5);
}

TEST_F(CountryLookupTest, ListNames)
{
    EXPECT_EQ(Str(CountryListDisplayName(u"ALL", m_sz, 256)), u"All");
    EXPECT_EQ(Str(CountryListDisplayName(u"Countries001", m_sz, 256)), u"Main List");
    EXPECT_EQ(Str(CountryListDisplayName(u"countries001", m_sz, 256)), u"");
    EXPECT_EQ(Str(CountryListElementName(u"Non-DXCC List", m_sz, 256)), u"NonDXCCCountries001");
    EXPECT_EQ(Str(CountryListElementName(u"all", m_sz, 256)), u"All");
    EXPECT_EQ(CountryListIndex(u"Non-DXCC List"), 1);
    EXPECT_EQ(CountryListIndex(u"NonDXCCCountries001"), 1);
    EXPECT_EQ(CountryListIndex(u"aLL"), -1);
    EXPECT_EQ(CountryListIndex(u"anything"), 0);
    EXPECT_EQ(ListDisplayNameFromElementName("NonDXCCCountries001"), u"Non-DXCC List");
}

TEST_F(CountryLookupTest, ReloadingThePrivateCalls)
{
    EXPECT_EQ(Str(CountryNameFromCallsign(u"K3PRIV", {}, m_sz, 256)), u"Canada");
    Document priv;
    priv.bLists = false;
    priv.aUnique << UniqueCall("K4NEW", "248");
    ASSERT_TRUE(priv.WriteTo(m_folder.Path(kPrivateCountryDataFile)));
    GetCountriesMain().ReloadPrivate();
    EXPECT_EQ(Str(CountryNameFromCallsign(u"K3PRIV", {}, m_sz, 256)), u"Kland");
    EXPECT_EQ(Str(CountryNameFromCallsign(u"K4NEW", {}, m_sz, 256)), u"Sicily");

    // A private file that is gone takes its calls along on a full reload.
    ASSERT_TRUE(QFile::remove(m_folder.Path(kPrivateCountryDataFile)));
    GetCountriesMain().ResetCountryData();
    GetCountriesMain().ReloadAll();
    EXPECT_EQ(Str(CountryNameFromCallsign(u"K4NEW", {}, m_sz, 256)), u"Kland");
}

TEST_F(CountryLookupTest, TakingAnUpdateIntoUse)
{
    EXPECT_EQ(Str(CountryNameFromCallsign(u"R1XYAB", {}, m_sz, 256)), u"");
    const int nRegistered = RegisteredSpecialPrefixCount();

    Document update;
    update.strListsTitle = update.strUniqueTitle = QStringLiteral("01-Jan-2031 00:00 UTC");
    update.aMain << Country("Kland", "291", "K.*") << Country("Ruland", "54", "RA.*")
                 << Country("Island X", "61", "R1XY.*") << Country("Twin", "62", "RA.*");
    update.aUnique << UniqueCall("R9UNI", "291");
    const QString strUpdate = m_folder.Path("LogbookCountryDataEx_Temp.xml");
    ASSERT_TRUE(update.WriteTo(strUpdate));

    ASSERT_TRUE(GetCountriesMain().ReloadFromFile(strUpdate));
    // The new special prefix is registered, so R1XYAB has the prefix part R1XY.
    EXPECT_GT(RegisteredSpecialPrefixCount(), nRegistered);
    EXPECT_EQ(Str(CountryNameFromCallsign(u"R1XYAB", {}, m_sz, 256)), u"Island X");
    EXPECT_EQ(Str(CountryNameFromCallsign(u"R9UNI", {}, m_sz, 256)), u"Kland");
    // The indexes describe the new data.
    {
        std::shared_lock lock(CountryDataLock());
        const CLogbookCountriesData& data = GetMainCountryData();
        EXPECT_EQ(data.m_mapDXCCNames.value("61"), u"Island X");
        EXPECT_EQ(data.FindUniqueCall("R9UNI"), 0);
        EXPECT_EQ(data.m_astrPrefixWarnings.size(), 1);
        EXPECT_EQ(data.m_strListsTitle, u"01-Jan-2031 00:00 UTC");
    }
    EXPECT_EQ(GetCountriesMain().ListsDate(), TitleToOleDate("01-Jan-2031 00:00"));

    // A file that is no country data changes nothing.
    Document broken;
    broken.strRoot = QStringLiteral("other");
    ASSERT_TRUE(broken.WriteTo(strUpdate));
    EXPECT_FALSE(GetCountriesMain().ReloadFromFile(strUpdate));
    EXPECT_FALSE(GetCountriesMain().ReloadFromFile(m_folder.Path("missing.xml")));
    EXPECT_EQ(Str(CountryNameFromCallsign(u"R1XYAB", {}, m_sz, 256)), u"Island X");
}

}  // namespace
