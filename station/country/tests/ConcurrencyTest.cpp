// Many threads look callsigns up while the country data is reloaded.

#include "CountryTestSupport.h"

#include "station/country/CallsignParts.h"
#include "station/country/CountryLookup.h"
#include "station/country/LogbookCountriesMain.h"
#include "station/profile/StationLibrary.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace countrytest;

namespace {

// A data set of some size: 200 entities with nested prefixes, unique calls and dated
// entries, so that lookups and reloads have work to do.
Document StressWorld()
{
    Document doc;
    doc.strListsTitle = doc.strUniqueTitle = QStringLiteral("01-Jan-2030 00:00 UTC");
    for (int i = 0; i < 200; ++i) {
        const QString strPrefix = QStringLiteral("%1%2").arg(QChar(u'A' + i % 26)).arg(QChar(u'A' + i / 26));
        // Each entity owns its two letters except the digit 9, which a second entity owns.
        doc.aMain << Country(QStringLiteral("Land %1").arg(i), QString::number(i + 1),
                             strPrefix + QStringLiteral("|") + strPrefix + QStringLiteral("[A-Z0-8].*"));
        doc.aMain << Country(QStringLiteral("Isle %1").arg(i), QString::number(i + 301),
                             strPrefix + QStringLiteral("9X.*"));
    }
    doc.aMain << Country("Dated", "290", "ZZ.*", "Active", "2010-01-01")
              << Country("Old Dated", "289", "ZZ.*", "Deleted", "", "2009-12-31");
    for (int i = 0; i < 2000; ++i)
        doc.aUnique << UniqueCall(QStringLiteral("AA%1UQ").arg(i), QString::number(i % 200 + 1));
    return doc;
}

struct Probe {
    QString strCall;
    QString strDate;
    QString strCountry;
};

TEST(CountryConcurrencyTest, LookupsWhileTheDataIsReloaded)
{
    ClearSpecialPrefixes();
    ScratchDataFolder folder;
    ASSERT_TRUE(StressWorld().WriteTo(folder.Path(kMainCountryDataFile)));
    Document priv;
    priv.bLists = false;
    for (int i = 0; i < 50; ++i)
        priv.aUnique << UniqueCall(QStringLiteral("AA%1UQ").arg(i * 3), "150", "1", "", "", "EU-001");
    ASSERT_TRUE(priv.WriteTo(folder.Path(kPrivateCountryDataFile)));
    GetCountriesMain().ReloadAll();

    // The answers the threads must see every time, whatever reload runs meanwhile.
    QList<Probe> aProbes;
    for (int i = 0; i < 200; i += 7) {
        const QString strPrefix = QStringLiteral("%1%2").arg(QChar(u'A' + i % 26)).arg(QChar(u'A' + i / 26));
        aProbes << Probe{strPrefix + QStringLiteral("1ABC"), QString(), QStringLiteral("Land %1").arg(i)};
        aProbes << Probe{strPrefix + QStringLiteral("9XAB"), QString(), QStringLiteral("Isle %1").arg(i)};
        aProbes << Probe{QStringLiteral("W/") + strPrefix + QStringLiteral("2Q"), QString(), QString()};
    }
    aProbes << Probe{"ZZ1AB", "2005-06-01", "Old Dated [deleted]"} << Probe{"ZZ1AB", "2015-06-01", "Dated"}
            << Probe{"AA3UQ", "", "Land 149"}   // private unique call (DXCC 150)
            << Probe{"AA4UQ", "", "Land 4"};    // public unique call
    char16_t sz[256];
    for (Probe& probe : aProbes) {
        if (probe.strCountry.isEmpty())
            probe.strCountry = QString::fromUtf16(CountryNameFromCallsign(probe.strCall, probe.strDate, sz, 256));
        ASSERT_EQ(QString::fromUtf16(CountryNameFromCallsign(probe.strCall, probe.strDate, sz, 256)),
                  probe.strCountry)
            << probe.strCall.toStdString();
    }

    std::atomic<bool> bStop{false};
    std::atomic<int> nWrong{0};
    std::atomic<long> nLookups{0};
    std::vector<std::thread> aThreads;
    for (int t = 0; t < 8; ++t) {
        aThreads.emplace_back([&, t] {
            char16_t szBuffer[256];
            int n = t;
            while (!bStop.load()) {
                const Probe& probe = aProbes[n++ % aProbes.size()];
                QString strResult;
                switch (n % 4) {
                case 0:
                    strResult = QString::fromUtf16(CountryNameFromCallsign(probe.strCall, probe.strDate, szBuffer, 256));
                    break;
                case 1:
                    strResult = GetCountriesMain().CountryFromCallsign(probe.strCall, probe.strDate);
                    break;
                case 2: {
                    QStringList astrNames;
                    CountryNamesFromCallsign(probe.strCall, probe.strDate, &astrNames);
                    strResult = astrNames.value(0);
                    if (probe.strCall.startsWith(u"W/") || probe.strCall.startsWith(u"ZZ"))
                        strResult = probe.strCountry;  // a listing may hold other names first
                    break;
                }
                default:
                    // Analysis reads the special prefixes that a reload registers.
                    CCallsignParts parts(probe.strCall);
                    strResult = probe.strCountry;
                    if (parts.BaseCall().isEmpty())
                        strResult.clear();
                    CountryNumberFromName(QStringLiteral("Land 5"), szBuffer, 256);
                    UniqueCallIOTA(u"AA3UQ", szBuffer, 256);
                    break;
                }
                if (strResult != probe.strCountry)
                    ++nWrong;
                ++nLookups;
            }
        });
    }

    for (int nRound = 0; nRound < 6; ++nRound) {
        GetCountriesMain().ReloadAll();
        GetCountriesMain().ReloadPrivate();
        EXPECT_TRUE(GetCountriesMain().ReloadFromFile(folder.Path(kMainCountryDataFile)));
    }
    bStop = true;
    for (std::thread& thread : aThreads)
        thread.join();

    EXPECT_EQ(nWrong.load(), 0);
    EXPECT_GT(nLookups.load(), 100);

    StationLibraryHooks hooks;
    AddCountryDataHooks(hooks);
    hooks.fnReleaseCountryData();
    hooks.fnReleaseCallsignMatcher();
}

// One data object shared by many threads that all look up calls nobody has asked for yet,
// so the result caches grow from every thread at once: each answer must be the one a
// single thread gets, and the caches must stay whole (a ThreadSanitizer build of this test
// reports any access to them that is not kept apart).
TEST(CountryConcurrencyTest, ThreadsFillTheResultCachesTogether)
{
    ClearSpecialPrefixes();
    CLogbookCountriesData data;
    ASSERT_TRUE(data.Load(QString(), 0, StressWorld().Xml(), true, true));
    data.RebuildIndexes();
    CLogbookCountriesData priv;
    Document mine;
    mine.bLists = false;
    mine.aUnique << UniqueCall("AB1PRV", "7");
    ASSERT_TRUE(priv.Load(QString(), 0, mine.Xml(), false, true));
    priv.RebuildIndexes();

    // Calls with many different prefix parts, unique calls, dates and portable forms.
    QStringList astrCalls;
    for (int i = 0; i < 200; ++i) {
        const QString strPrefix = QStringLiteral("%1%2").arg(QChar(u'A' + i % 26)).arg(QChar(u'A' + (i / 26) % 8));
        astrCalls << strPrefix + QString::number(i % 10) + QStringLiteral("XY%1").arg(i);
        astrCalls << strPrefix + QStringLiteral("9X") + QString::number(i);
        astrCalls << QStringLiteral("W/") + strPrefix + QString::number(i % 7) + QStringLiteral("Q/P");
        astrCalls << QStringLiteral("AA%1UQ").arg(i);
    }
    astrCalls << "AB1PRV" << "ZZ1AB";
    const QStringList astrDates = {QString(), QStringLiteral("2005-06-01"), QStringLiteral("2015-06-01")};

    // The answers of one thread, from a second object with the same data.
    CLogbookCountriesData reference;
    ASSERT_TRUE(reference.Load(QString(), 0, StressWorld().Xml(), true, true));
    reference.RebuildIndexes();
    QHash<QString, QString> mapExpected;
    for (const QString& strDate : astrDates) {
        for (const QString& strCall : astrCalls)
            mapExpected.insert(strCall + u'|' + strDate, reference.CountryFromCallsign(strCall, strDate, &priv));
    }
    EXPECT_EQ(mapExpected.value("AB1PRV|"), u"Land 6");
    EXPECT_EQ(mapExpected.value("ZZ1AB|2005-06-01"), u"Old Dated [deleted]");

    constexpr int kThreads = 6;
    std::atomic<int> nWrong{0};
    std::atomic<int> nReady{0};
    std::vector<std::thread> aThreads;
    for (int t = 0; t < kThreads; ++t) {
        aThreads.emplace_back([&, t] {
            ++nReady;
            while (nReady.load() < kThreads) {
            }
            // Each thread walks the list from another place, so new keys arrive together.
            for (int n = 0; n < astrCalls.size() * 2; ++n) {
                const QString& strCall = astrCalls.at((n + t * 397) % astrCalls.size());
                const QString& strDate = astrDates.at((n / 3 + t) % astrDates.size());
                if (data.CountryFromCallsign(strCall, strDate, &priv) != mapExpected.value(strCall + u'|' + strDate))
                    ++nWrong;
            }
        });
    }
    for (std::thread& thread : aThreads)
        thread.join();
    EXPECT_EQ(nWrong.load(), 0);
    EXPECT_GT(data.ResultCacheSize(), 100);
}

}  // namespace
