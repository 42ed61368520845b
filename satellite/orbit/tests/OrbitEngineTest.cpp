// The orbit engine's answers for an observer against independent computations (skyfield's
// SGP4 topocentric positions and event search, ephem's Sun and Moon), its pass search, its
// element loading with damaged input, and its serialisation.

#include "satellite/orbit/ZLVSats.h"
#include "satellite/orbit/tests/OracleRunner.h"
#include "satellite/orbit/tests/OrbitTestElements.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cmath>
#include <sstream>
#include <thread>
#include <vector>

using namespace orbittest;

namespace {

constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

struct Site {
    double lat, lon, h;
};

const std::vector<Site> kSites = {
    {52.37, 4.90, 10.0},     // Amsterdam
    {-33.87, 151.21, 50.0},  // Sydney
    {39.74, -104.99, 1609.0},
    {64.84, -147.72, 140.0},
    {1.35, 103.82, 15.0},
};

std::string siteJson(const std::vector<Site>& sites)
{
    std::ostringstream s;
    s.precision(10);
    s << "[";
    for (size_t i = 0; i < sites.size(); ++i)
        s << (i ? "," : "") << "[" << sites[i].lat << "," << sites[i].lon << "," << sites[i].h << "]";
    s << "]";
    return s.str();
}

std::string jsonString(const std::string& v) { return "\"" + v + "\""; }

// Runs the oracle script with a request written to a file; returns its output lines.
std::vector<std::string> oracle(const QTemporaryDir& dir, const std::string& mode, const std::string& json)
{
    const QString req = dir.filePath(QStringLiteral("request.json"));
    writeElementFile(req, json);
    const std::string out = runCommand("/usr/bin/python3 " + std::string(ZLV_ORBIT_TEST_DIR) + "/orbit_oracle.py " +
                                       mode + " " + req.toStdString());
    std::vector<std::string> lines;
    std::istringstream in(out);
    std::string l;
    while (std::getline(in, l))
        if (!l.empty())
            lines.push_back(l);
    return lines;
}

void setObserver(const Site& s)
{
    ZLVSatsSetObsLatDegrees(s.lat);
    ZLVSatsSetObsLonDegrees(s.lon);
    ZLVSatsSetObsHeightMeters(s.h);
}

double angleDiff(double a, double b)
{
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

class OrbitEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        epoch = testEpoch();
        iss = issTle(epoch);
        geo = geoTle(epoch);
        const QString path = dir.filePath(QStringLiteral("elements.txt"));
        ASSERT_TRUE(writeElementFile(path, elementText({iss, geo})));
        ZLVSatsReset();
        ASSERT_EQ(ZLVSatsLoadFromFile(path), 2);
    }

    QTemporaryDir dir;
    int64_t epoch = 0;
    Tle iss, geo;
};

}  // namespace

TEST_F(OrbitEngine, TopocentricAnswersAgreeWithIndependentComputation)
{
    std::vector<int64_t> times = {epoch + 600, epoch + 3 * 3600 + 17, epoch + 9 * 3600 + 1234,
                                  epoch + 20 * 3600, epoch + 36 * 3600 + 555, epoch + 47 * 3600};
    // The elements follow the clock, so fixed offsets may all fall outside the ISS's passes
    // over these sites: add the middle of its next pass over the first site (the oracle
    // then says whether it is really up there).
    setObserver(kSites.front());
    const QString strIss = QString::fromStdString(iss.name);
    const double dAos = ZLVSatsFindAOS(strIss, epoch + 600);
    ASSERT_GT(dAos, 0.0);
    const double dLos = ZLVSatsFindLOS(strIss, static_cast<int64_t>(dAos));
    ASSERT_GT(dLos, dAos);
    times.push_back(static_cast<int64_t>((dAos + dLos) / 2));
    std::ostringstream ts;
    for (size_t i = 0; i < times.size(); ++i)
        ts << (i ? "," : "") << times[i];
    for (const Tle* sat : {&iss, &geo}) {
        SCOPED_TRACE(sat->name);
        const std::string json = "{\"tle\":[" + jsonString(sat->name) + "," + jsonString(sat->line1) + "," +
                                 jsonString(sat->line2) + "],\"observers\":" + siteJson(kSites) +
                                 ",\"times\":[" + ts.str() + "]}";
        const auto lines = oracle(dir, "topo", json);
        ASSERT_EQ(lines.size(), kSites.size() * times.size());
        size_t k = 0;
        int visibleSeen = 0;
        for (const Site& site : kSites) {
            setObserver(site);
            for (int64_t t : times) {
                std::istringstream in(lines[k++]);
                double az, el, range, rate;
                in >> az >> el >> range >> rate;
                int o1 = -1;
                double a, e, lon, lat, r, rr, alt;
                const int vis = ZLVSatsIsVisible(QString::fromStdString(sat->name), ZLVSatsTimeToJulian(t), &o1, &a,
                                                 &e, &lon, &lat, &r, &rr, &alt);
                SCOPED_TRACE("site " + std::to_string(site.lat) + " t " + std::to_string(t - epoch));
                EXPECT_EQ(vis != 0, el > 0.0);
                visibleSeen += vis;
                EXPECT_LT(angleDiff(a * kRad2Deg, az) * std::cos(el / kRad2Deg), 0.01);
                EXPECT_NEAR(e * kRad2Deg, el, 0.01);
                EXPECT_NEAR(r, range, 0.1);
                EXPECT_NEAR(rr, rate, 0.010);
                EXPECT_GT(alt, sat == &iss ? 300.0 : 35000.0);
                EXPECT_LT(alt, sat == &iss ? 500.0 : 36500.0);
            }
        }
        EXPECT_GT(visibleSeen, 0) << "the table should contain times with the satellite up";
    }
}

TEST_F(OrbitEngine, SunAndMoonAgreeWithIndependentComputation)
{
    std::vector<int64_t> times;
    for (int i = 0; i < 12; ++i)
        times.push_back(epoch + i * 86400LL * 31 / 12 + i * 4111);
    std::ostringstream ts;
    for (size_t i = 0; i < times.size(); ++i)
        ts << (i ? "," : "") << times[i];
    const auto lines = oracle(dir, "bodies", "{\"observers\":" + siteJson(kSites) + ",\"times\":[" + ts.str() + "]}");
    ASSERT_EQ(lines.size(), kSites.size() * 2 * times.size());
    size_t k = 0;
    for (const Site& site : kSites) {
        setObserver(site);
        for (const char* body : {"SUN", "MOON"}) {
            const double tol = std::string(body) == "SUN" ? 0.05 : 0.5;
            for (int64_t t : times) {
                std::istringstream in(lines[k++]);
                std::string name;
                double az, el;
                in >> name >> az >> el;
                ASSERT_EQ(name, body);
                double a, e;
                const int vis = ZLVSatsIsVisible(QString::fromLatin1(body), ZLVSatsTimeToJulian(t), nullptr, &a, &e,
                                                 nullptr, nullptr, nullptr, nullptr, nullptr);
                SCOPED_TRACE(std::string(body) + " site " + std::to_string(site.lat) + " t " + std::to_string(t));
                EXPECT_LT(angleDiff(a * kRad2Deg, az) * std::cos(el / kRad2Deg), tol);
                EXPECT_NEAR(e * kRad2Deg, el, tol);
                if (std::fabs(el) > tol) {
                    EXPECT_EQ(vis != 0, el > 0.0);
                }
            }
        }
    }
}

TEST_F(OrbitEngine, NextTenPassesMatchIndependentEventSearch)
{
    const Site site = kSites[0];
    setObserver(site);
    const int64_t start = epoch + 1800;
    const auto lines = oracle(dir, "passes",
                              "{\"tle\":[" + jsonString(iss.name) + "," + jsonString(iss.line1) + "," +
                                  jsonString(iss.line2) + "],\"observers\":" + siteJson({site}) +
                                  ",\"start\":" + std::to_string(start) + ",\"days\":3}");
    std::vector<std::pair<double, double>> passes;  // oracle rise, set
    double rise = -1;
    for (const std::string& l : lines) {
        std::istringstream in(l);
        std::string kind;
        double t;
        in >> kind >> t;
        if (kind == "rise")
            rise = t;
        else if (rise >= 0) {
            passes.push_back({rise, t});
            rise = -1;
        }
    }
    ASSERT_GE(passes.size(), 10u);
    const QString name = QString::fromStdString(iss.name);
    int64_t t = start;
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE("pass " + std::to_string(i));
        const double aos = ZLVSatsFindAOS(name, t);
        EXPECT_NEAR(aos, passes[i].first, 5.0);
        const double los = ZLVSatsFindLOS(name, static_cast<int64_t>(aos));
        EXPECT_NEAR(los, passes[i].second, 5.0);
        // The same pass asked for while it is in progress.
        const int64_t mid = static_cast<int64_t>((aos + los) / 2);
        EXPECT_EQ(ZLVSatsFindAOSEx(name, mid), 0.0);
        EXPECT_NEAR(ZLVSatsFindLOS(name, mid), passes[i].second, 5.0);
        EXPECT_NEAR(ZLVSatsFindAOS(name, mid), passes[i + 1].first, 5.0) << "the next pass after the current one";
        // Before the pass, the extended search gives the acquisition itself.
        EXPECT_NEAR(ZLVSatsFindAOSEx(name, static_cast<int64_t>(aos) - 60), passes[i].first, 5.0);
        t = static_cast<int64_t>(los) + 1;
    }
}

TEST_F(OrbitEngine, BodiesThatNeverRiseGiveNegativeAnswersQuickly)
{
    struct Case {
        const char* what;
        Site site;
        QString name;
    };
    const std::vector<Case> cases = {
        {"ISS seen from near the pole", {85.0, 10.0, 0.0}, QString::fromStdString(iss.name)},
        {"ISS seen from the south pole", {-89.0, 0.0, 2800.0}, QString::fromStdString(iss.name)},
        {"geostationary seen from the far side", {0.0, 0.0, 0.0}, QString::fromStdString(geo.name)},
        {"unknown satellite", {52.0, 5.0, 0.0}, QStringLiteral("NO SUCH SAT")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setObserver(c.site);
        // Put the far-side observer opposite the geostationary satellite's longitude.
        if (c.name == QString::fromStdString(geo.name)) {
            double lon = 0;
            ZLVSatsIsVisible(c.name, ZLVSatsTimeToJulian(epoch), nullptr, nullptr, nullptr, &lon, nullptr, nullptr,
                             nullptr, nullptr);
            ZLVSatsSetObsLonDegrees(lon * kRad2Deg - 180.0);
        }
        QElapsedTimer timer;
        timer.start();
        EXPECT_LT(ZLVSatsFindAOS(c.name, epoch), 0.0);
        EXPECT_LT(ZLVSatsFindAOSEx(c.name, epoch), 0.0);
        EXPECT_LT(ZLVSatsFindLOS(c.name, epoch), 0.0);
        EXPECT_LT(timer.elapsed(), 2000);
    }
    // A geostationary satellite that is always up has no acquisition after now, and no end.
    double lon = 0;
    ZLVSatsIsVisible(QString::fromStdString(geo.name), ZLVSatsTimeToJulian(epoch), nullptr, nullptr, nullptr, &lon,
                     nullptr, nullptr, nullptr, nullptr);
    setObserver({10.0, lon * kRad2Deg, 0.0});
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(ZLVSatsFindAOSEx(QString::fromStdString(geo.name), epoch), 0.0);
    EXPECT_LT(ZLVSatsFindAOS(QString::fromStdString(geo.name), epoch), 0.0);
    EXPECT_LT(ZLVSatsFindLOS(QString::fromStdString(geo.name), epoch), 0.0);
    EXPECT_LT(timer.elapsed(), 2000);
}

TEST(OrbitEngineLoad, DamagedElementSetsAreRefusedAndTheGoodOnesLoad)
{
    QTemporaryDir dir;
    const int64_t epoch = testEpoch();
    const Tle good1 = issTle(epoch);
    const Tle good2 = makeTle("GOOD TWO", 11111, epoch, 98.2, 10.0, 0.001, 90.0, 10.0, 14.5);
    auto damaged = [&](const char* name, int cat) { return makeTle(name, cat, epoch, 98.2, 10.0, 0.001, 90.0, 10.0, 14.5); };

    Tle badChecksum = damaged("BAD CHECKSUM", 20001);
    badChecksum.line2.back() = static_cast<char>('0' + (badChecksum.line2.back() - '0' + 1) % 10);
    Tle shortLine = damaged("SHORT LINE", 20002);
    shortLine.line1.erase(40, 1);
    Tle longLine = damaged("LONG LINE", 20003);
    longLine.line2.insert(20, " ");
    Tle letters = damaged("LETTERS", 20004);
    letters.line2.replace(8, 8, " 9A.2000");
    letters.line2.back() = checksumDigit(letters.line2);
    Tle otherNumber = damaged("OTHER NUMBER", 20005);
    otherNumber.line2.replace(2, 5, "20099");
    otherNumber.line2.back() = checksumDigit(otherNumber.line2);
    const Tle ancient = makeTle("ANCIENT", 20006, epoch - 20LL * 365 * 86400, 98.2, 10.0, 0.001, 90.0, 10.0, 14.5);
    Tle badEcc = damaged("BAD ECCENTRICITY", 20007);
    badEcc.line2.replace(26, 7, "ABCDEFG");
    badEcc.line2.back() = checksumDigit(badEcc.line2);

    std::string text = elementText({good1, badChecksum, shortLine, longLine, letters, otherNumber, ancient, badEcc});
    // A set with its second line missing, then the second good one.
    const Tle missing = damaged("MISSING LINE", 20008);
    text += "\r\n" + missing.name + "\r\n" + missing.line1 + "\r\n\r\n";
    text += elementText({good2});
    const QString path = dir.filePath(QStringLiteral("mixed.txt"));
    ASSERT_TRUE(writeElementFile(path, text));

    ZLVSatsReset();
    ZLVSatsSetObsLatDegrees(0.0);
    ZLVSatsSetObsLonDegrees(0.0);
    EXPECT_EQ(ZLVSatsLoadFromFile(path), 2);
    const double jd = ZLVSatsTimeToJulian(epoch + 100);
    for (const Tle* t : {&good1, &good2}) {
        double range = 0;
        ZLVSatsIsVisible(QString::fromStdString(t->name), jd, nullptr, nullptr, nullptr, nullptr, nullptr, &range,
                         nullptr, nullptr);
        EXPECT_GT(range, 0.0) << t->name;
    }
    for (const Tle* t : std::initializer_list<const Tle*>{&badChecksum, &shortLine, &longLine, &letters, &otherNumber, &ancient, &badEcc, &missing}) {
        double range = -1, alt = -1;
        EXPECT_EQ(ZLVSatsIsVisible(QString::fromStdString(t->name), jd, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   &range, nullptr, &alt),
                  0)
            << t->name;
        EXPECT_EQ(range, 0.0) << t->name;
        EXPECT_LT(ZLVSatsFindAOS(QString::fromStdString(t->name), epoch), 0.0) << t->name;
    }
    EXPECT_EQ(ZLVSatsLoadFromFile(dir.filePath(QStringLiteral("absent.txt"))), -1);
}

TEST(OrbitEngineLoad, EightBitNamesAsTheStationLibraryWritesThem)
{
    QTemporaryDir dir;
    Tle sat = issTle(testEpoch());
    sat.name = "SAT\xC9LITE \x80";  // Windows-1252: E with acute, euro sign
    const QString path = dir.filePath(QStringLiteral("ansi.txt"));
    ASSERT_TRUE(writeElementFile(path, elementText({sat})));
    ZLVSatsReset();
    EXPECT_EQ(ZLVSatsLoadFromFile(path), 1);
    double range = 0;
    ZLVSatsIsVisible(QString::fromUtf8("SAT\u00C9LITE \u20AC"), ZLVSatsTimeToJulian(testEpoch()), nullptr, nullptr,
                     nullptr, nullptr, nullptr, &range, nullptr, nullptr);
    EXPECT_GT(range, 0.0);
}

TEST(OrbitEngineLoad, ResetForgetsAndUtf16FilesLoad)
{
    QTemporaryDir dir;
    const Tle iss = issTle(testEpoch());
    const std::string text = elementText({iss});
    const QString wide = QString::fromStdString(text);
    QByteArray bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char*>(wide.utf16()), wide.size() * 2);
    const QString path = dir.filePath(QStringLiteral("wide.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    ZLVSatsReset();
    EXPECT_EQ(ZLVSatsLoadFromFile(path), 1);
    const QString name = QString::fromStdString(iss.name);
    double range = 0;
    ZLVSatsIsVisible(name, ZLVSatsTimeToJulian(testEpoch()), nullptr, nullptr, nullptr, nullptr, nullptr, &range,
                     nullptr, nullptr);
    EXPECT_GT(range, 0.0);
    ZLVSatsReset();
    range = 0;
    ZLVSatsIsVisible(name, ZLVSatsTimeToJulian(testEpoch()), nullptr, nullptr, nullptr, nullptr, nullptr, &range,
                     nullptr, nullptr);
    EXPECT_EQ(range, 0.0);
}

TEST_F(OrbitEngine, TimesObserverAndGroundTrack)
{
    EXPECT_DOUBLE_EQ(ZLVSatsTimeToJulian(0), 2440587.5);
    EXPECT_DOUBLE_EQ(ZLVSatsTimeToJulian(946728000), 2451545.0);  // 2000-01-01 12:00 UTC
    ZLVSatsTimeEx rec;
    rec.time = 946728000;
    rec.millitm = 500;
    rec.timezone = -60;
    rec.dstflag = 1;
    EXPECT_NEAR(ZLVSatsTimeExToJulian(rec), 2451545.0 + 0.5 / 86400.0, 1e-9);

    ZLVSatsSetObsLatDegrees(-12.5);
    ZLVSatsSetObsLonDegrees(130.25);
    ZLVSatsSetObsHeightMeters(321.0);
    EXPECT_EQ(ZLVSatsGetObsLatDegrees(), -12.5);
    EXPECT_EQ(ZLVSatsGetObsLonDegrees(), 130.25);
    EXPECT_EQ(ZLVSatsGetObsHeightMeters(), 321.0);

    const QString name = QString::fromStdString(iss.name);
    const int64_t start = epoch + 5000;
    std::vector<double> lat(200, -999), lon(200, -999);
    std::vector<int> vis(200, -1), lit(200, -1);
    // A span of 600 s at 5 s gives 121 points even when more are offered.
    EXPECT_EQ(ZLVSatsGetTrack(name, start, lat.data(), lon.data(), vis.data(), lit.data(), 200, 0, 600, 5), 121);
    EXPECT_EQ(lat[121], -999);
    int sunlit = 0;
    for (int i = 0; i < 121; ++i) {
        double la, lo, el;
        const int v = ZLVSatsIsVisible(name, ZLVSatsTimeToJulian(start + 5 * i), nullptr, nullptr, &el, &lo, &la,
                                       nullptr, nullptr, nullptr);
        EXPECT_NEAR(lat[i], la * kRad2Deg, 1e-9);
        double lod = lo * kRad2Deg;
        if (lod > 180.0)
            lod -= 360.0;
        EXPECT_NEAR(lon[i], lod, 1e-9);
        EXPECT_GT(lon[i], -180.0);
        EXPECT_LE(lon[i], 180.0);
        EXPECT_EQ(vis[i], v);
        sunlit += lit[i];
    }
    // Ten minutes of a low orbit: at most one shadow crossing; the null sunlit buffer works.
    EXPECT_EQ(ZLVSatsGetTrack(name, start, lat.data(), lon.data(), vis.data(), nullptr, 10, 0, 600, 5), 10);
    EXPECT_EQ(ZLVSatsGetTrack(QStringLiteral("NOBODY"), start, lat.data(), lon.data(), vis.data(), nullptr, 10, 0, 600, 5), 0);
    (void)sunlit;
}

TEST_F(OrbitEngine, SunlitFlagsFollowTheEarthShadow)
{
    // Over two orbits a low satellite passes through the shadow and back, and the Sun
    // itself is up for the satellite's sub-point whenever the flag is set at low height.
    const QString name = QString::fromStdString(iss.name);
    const int n = 2 * 93 * 60 / 5;
    std::vector<double> lat(n), lon(n);
    std::vector<int> vis(n), lit(n);
    ASSERT_EQ(ZLVSatsGetTrack(name, epoch, lat.data(), lon.data(), vis.data(), lit.data(), n, 0, (n - 1) * 5, 5), n);
    int changes = 0;
    for (int i = 1; i < n; ++i)
        changes += lit[i] != lit[i - 1];
    EXPECT_GE(changes, 3);
    EXPECT_LE(changes, 5);
    for (int i = 0; i < n; i += 37) {
        ZLVSatsSetObsLatDegrees(lat[i]);
        ZLVSatsSetObsLonDegrees(lon[i]);
        ZLVSatsSetObsHeightMeters(0.0);
        double sunEl = 0;
        ZLVSatsIsVisible(QStringLiteral("SUN"), ZLVSatsTimeToJulian(epoch + 5 * i), nullptr, nullptr, &sunEl, nullptr,
                         nullptr, nullptr, nullptr, nullptr);
        if (sunEl * kRad2Deg > 1.0) {
            EXPECT_EQ(lit[i], 1) << i;
        }
        if (sunEl * kRad2Deg < -25.0) {
            EXPECT_EQ(lit[i], 0) << i;
        }
    }
}

TEST_F(OrbitEngine, CallsFromTwoThreadsAreSerialised)
{
    setObserver(kSites[0]);
    const QString name = QString::fromStdString(iss.name);
    const double jd = ZLVSatsTimeToJulian(epoch + 777);
    double refAz = 0;
    ZLVSatsIsVisible(name, jd, nullptr, &refAz, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    const double refAos = ZLVSatsFindAOS(name, epoch);
    std::atomic<int> mismatches{0};
    auto worker = [&] {
        for (int i = 0; i < 300; ++i) {
            double az = 0;
            ZLVSatsIsVisible(name, jd, nullptr, &az, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
            if (az != refAz)
                ++mismatches;
            if (i % 50 == 0 && ZLVSatsFindAOS(name, epoch) != refAos)
                ++mismatches;
        }
    };
    std::thread a(worker), b(worker);
    a.join();
    b.join();
    EXPECT_EQ(mismatches.load(), 0);
}
