// The country data built into the library, checked against its source (cty.csv of the
// hamradio-files package) where the package is installed.

#include "CountryTestSupport.h"

#include "station/country/CallsignParts.h"
#include "station/country/LogbookCountriesData.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

using namespace countrytest;

namespace {

const QString kCtyPath = QStringLiteral("/usr/share/hamradio-files/cty.csv");

class BuiltInDataTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ClearSpecialPrefixes();
        ScratchDataFolder folder;  // no file of its own: the built-in copy is loaded
        s_pData = new CLogbookCountriesData;
        s_pData->m_nKind = CLogbookCountriesData::KindMain;
        s_pData->m_strFileName = kMainCountryDataFile;
        s_pData->LoadNewest(true, false);
    }
    static void TearDownTestSuite()
    {
        delete s_pData;
        s_pData = nullptr;
        ClearSpecialPrefixes();
    }
    static const CLogbookCountriesData& Data() { return *s_pData; }

    static CLogbookCountriesData* s_pData;
};

CLogbookCountriesData* BuiltInDataTest::s_pData = nullptr;

TEST_F(BuiltInDataTest, ListsAndCounts)
{
    const auto& main = Data().m_MainList;
    ASSERT_EQ(main.GetCount(), 402);
    EXPECT_EQ(main.m_anCurrent.count(0u), 62);
    EXPECT_EQ(main.m_astrCurrentNames.size(), 340);
    EXPECT_EQ(QSet<uint32_t>(main.m_anDXCC.begin(), main.m_anDXCC.end()).size(), 402);

    const auto& other = Data().m_NonDXCCList;
    ASSERT_EQ(other.GetCount(), 7);
    EXPECT_EQ(other.m_astrCountry[0], u"[None]");
    EXPECT_EQ(other.m_astrDXCC[0], u"0");
    EXPECT_EQ(QSet<uint32_t>(other.m_anCountryNumber.begin(), other.m_anCountryNumber.end()),
              (QSet<uint32_t>{0, 10206, 10248, 20248, 10259, 10279, 10390}));

    EXPECT_GT(Data().GetUniqueCallCount(), 10000);
    EXPECT_EQ(Data().m_strListsTitle, u"02-May-2023 00:00 UTC");
    EXPECT_TRUE(Data().m_astrPrefixWarnings.isEmpty()) << Data().m_astrPrefixWarnings.join(u'\n').toStdString();
    EXPECT_GT(RegisteredSpecialPrefixCount(), 0);

    // Reference data filled in from the built-in tables.
    const int nCanada = Data().FindEntryByName(0, "Canada");
    ASSERT_GE(nCanada, 0);
    EXPECT_EQ(main.m_astrGeoID[nCanada], u"39");
    EXPECT_EQ(main.m_astrWiki[nCanada], u"http://en.wikipedia.org/wiki/Canada");
    EXPECT_EQ(main.m_astrLatitude[nCanada], u"44.3500N");
    EXPECT_EQ(main.m_astrLongitude[nCanada], u"78.7500W");
    // Names that the name aliases lead to exist.
    for (const char* pszName : {"Germany", "USA", "Great Britain", "South Africa", "Korea", "Burma", "Congo",
                                "Gambia", "United Nations", "South Sudan", "Central Africa", "New Guinea", "Borneo",
                                "Canary Islands", "St. Helena"})
        EXPECT_FALSE(Data().DXCCTextFromName(QString::fromLatin1(pszName)).isEmpty()) << pszName;
}

TEST_F(BuiltInDataTest, Callsigns)
{
    struct Case {
        const char* pszCall;
        const char* pszDate;
        const char* pszCountry;
    } const aCases[] = {
        {"K1ABC", "", "United States"},
        {"W1AW", "", "United States"},
        {"K1ABC/MM", "", "United States"},
        {"VE3ABC", "", "Canada"},
        {"G4ABC", "", "England"},
        {"GM3ABC", "", "Scotland"},
        {"DL1ABC", "", "Fed. Republic of Germany"},
        {"F/K1ABC", "", "France"},
        {"EA8/K1ABC/P", "", "Canary Is."},
        {"K1ABC/KH6", "", "Hawaii"},
        {"UA3ABC", "", "European Russia"},
        {"UA9ABC", "", "Asiatic Russia"},
        {"RA0ABC", "", "Asiatic Russia"},
        {"UA2FAA", "", "Kaliningrad"},
        {"KH6ABC", "", "Hawaii"},
        {"KL7ABC", "", "Alaska"},
        {"KP4ABC", "", "Puerto Rico"},
        {"JA1ABC", "", "Japan"},
        {"VK2ABC", "", "Australia"},
        {"ZL1ABC", "", "New Zealand"},
        {"VP8ABC", "", "Falkland Is."},
        {"VP8CKB", "", "South Georgia Is."},
        {"CE0ABC", "", "Easter Is."},
        {"CE0XAB", "", "San Felix & San Ambrosio"},
        {"3D2AB", "", "Fiji"},
        {"4U1UN", "", "United Nations HQ"},
        {"4U1ITU", "", "ITU HQ"},
        {"9M2ABC", "", "West Malaysia"},
        {"9M6ABC", "", "East Malaysia"},
        {"OK1ABC", "", "Czech Rep."},
        {"OK1ABC", "2000-01-01", "Czech Rep."},
        {"OK1ABC", "1990-06-01", "Czechoslovakia [deleted]"},
        {"PJ2ABC", "2015-01-01", "Curacao"},
        {"PJ2ABC", "2005-01-01", "Netherlands Antilles [deleted]"},
        {"4W1ABC", "1985-01-01", "Yemen Arab Rep. [deleted]"},
        {"4W6ABC", "2010-01-01", "Timor - Leste"},
        {"Z61ABC", "2019-01-01", "Rep. of Kosovo"},
        {"Z61ABC", "2017-01-01", ""},
        {"IT9ABC", "", "Italy"},
        // Operating modifiers after a call-area digit name no country.
        {"K1ABC/4/P", "", "United States"},
        {"K1ABC/4/QRP", "", "United States"},
        {"K1ABC/4/MM", "", "United States"},
        {"K1ABC/4/AM", "", "United States"},
        {"K1ABC/4/M", "", "United States"},
        {"K1ABC/4/1234", "", "United States"},
        {"DL1ABC/4/QRP", "", "Fed. Republic of Germany"},
        {"G4ABC/2/MM", "", "England"},
        // A leading prefix still moves the station.
        {"MM/K1ABC", "", "Scotland"},
        {"EA8/K1ABC/QRP", "", "Canary Is."},
    };
    for (const Case& c : aCases) {
        EXPECT_EQ(Data().CountryFromCallsign(QString::fromLatin1(c.pszCall), QString::fromLatin1(c.pszDate)),
                  QString::fromUtf8(c.pszCountry))
            << c.pszCall << " " << c.pszDate;
    }
}

// Every prefix and every exact callsign of the source gives the source's entity.
TEST_F(BuiltInDataTest, AgreesWithItsSource)
{
    QFile file(kCtyPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        GTEST_SKIP() << "hamradio-files is not installed";
    struct Line {
        int nDXCC;
        QStringList astrPrefixes;
        QStringList astrCalls;
    };
    QList<Line> aLines;
    QHash<QString, int> mapOwners;  // every prefix of the current entities -> DXCC
    const QRegularExpression reOverrides(QStringLiteral("\\(.*?\\)|\\[.*?\\]|<.*?>|\\{.*?\\}|~.*?~"));
    while (!file.atEnd()) {
        const QString strLine = QString::fromLatin1(file.readLine()).trimmed();
        const QStringList astrFields = strLine.left(strLine.size() - 1).split(u',');
        if (astrFields.size() < 10)
            continue;
        Line line;
        line.nDXCC = astrFields[2].toInt();
        for (QString strToken : astrFields[9].split(u' ', Qt::SkipEmptyParts)) {
            strToken.remove(reOverrides);
            if (strToken.startsWith(u'='))
                line.astrCalls << strToken.mid(1);
            else
                line.astrPrefixes << strToken;
        }
        if (!astrFields[0].startsWith(u'*')) {
            for (const QString& strPrefix : line.astrPrefixes)
                mapOwners.insert(strPrefix, line.nDXCC);
        }
        aLines << line;
    }
    ASSERT_EQ(aLines.size(), 346);

    int nChecked = 0;
    for (const Line& line : aLines) {
        const QString strName = Data().NameFromDXCC(static_cast<unsigned int>(line.nDXCC));
        ASSERT_FALSE(strName.isEmpty()) << line.nDXCC;
        for (const QString& strCall : line.astrCalls) {
            if (!IsCallsignShaped(strCall))
                continue;
            EXPECT_EQ(Data().CountryFromCallsign(strCall, QString()), strName) << strCall.toStdString();
            ++nChecked;
        }
        // A call made of the prefix gives the entity that owns the longest source prefix of
        // its prefix part.
        for (const QString& strPrefix : line.astrPrefixes) {
            const QString strCall = strPrefix + (strPrefix.back().isDigit() ? QStringLiteral("XYZ") : QStringLiteral("1XYZ"));
            const QString strPart = CCallsignParts(strCall).Prefix();
            int nOwner = -1;
            for (qsizetype n = strPart.size(); n >= 1 && nOwner < 0; --n)
                nOwner = mapOwners.value(strPart.left(n), -1);
            if (nOwner < 0)
                continue;
            EXPECT_EQ(Data().CountryFromCallsign(strCall, QString()),
                      Data().NameFromDXCC(static_cast<unsigned int>(nOwner)))
                << strCall.toStdString() << " (prefix part " << strPart.toStdString() << ")";
            ++nChecked;
        }
    }
    EXPECT_GT(nChecked, 20000);
}

}  // namespace
