// Speed of the orbit library beside two peers on the same element sets and times:
// satellite.js (JavaScript SGP4, run with the machine's node) and python3-sgp4.
//
//  1. propagations per second for 1,000 near-earth and 1,000 deep-space satellites over a
//     day at one-minute steps (one core);
//  2. time to find the next pass (acquisition and loss) of every satellite for one
//     observer.
// Every figure is printed with its ratio to the peers measured in this run.

#include "satellite/orbit/Sgp4.h"
#include "satellite/orbit/TwoLineElements.h"
#include "satellite/orbit/ZLVSats.h"
#include "satellite/orbit/tests/OracleRunner.h"

#include <QDateTime>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace zlv::orbit;

namespace {

const std::string kBin = ZLV_BINARY_DIR;
const std::string kSrc = ZLV_SOURCE_DIR;
constexpr int kSats = 1000;
constexpr int kSteps = 1441;  // one day at one-minute steps, both ends
constexpr double kObsLat = 52.37, kObsLon = 4.90, kObsH = 10.0;

char checksum(const std::string& l)
{
    int s = 0;
    for (size_t i = 0; i < 68; ++i)
        s += (l[i] >= '0' && l[i] <= '9') ? l[i] - '0' : (l[i] == '-' ? 1 : 0);
    return static_cast<char>('0' + s % 10);
}

std::string tle(int cat, int64_t epochUnix, double incl, double raan, double ecc, double argp, double mo, double n,
                double bstar)
{
    const std::time_t t = static_cast<std::time_t>(epochUnix);
    std::tm tm{};
    gmtime_r(&t, &tm);
    const double day = tm.tm_yday + 1 + (tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec) / 86400.0;
    // B* with an implied decimal point: mantissa of 5 digits and a one-digit exponent.
    int exp = 0;
    double m = std::fabs(bstar);
    while (m != 0.0 && m < 0.1) {
        m *= 10.0;
        --exp;
    }
    char bs[16];
    exp = std::clamp(exp, -9, 9);
    std::snprintf(bs, sizeof bs, "%c%05d%+d", bstar < 0 ? '-' : ' ', static_cast<int>(m * 1e5 + 0.5) % 100000, exp);
    char l1[160], l2[160];
    std::snprintf(l1, sizeof l1, "1 %05dU 24001A   %02d%012.8f  .00001000  00000-0 %s 0  999", cat, tm.tm_year % 100,
                  day, bs);
    std::snprintf(l2, sizeof l2, "2 %05d %8.4f %8.4f %07d %8.4f %8.4f %11.8f%05d", cat, incl, raan,
                  static_cast<int>(ecc * 1e7 + 0.5), argp, mo, n, 1000 + cat % 9000);
    std::string a(l1), b(l2);
    a += checksum(a);
    b += checksum(b);
    char name[32];
    std::snprintf(name, sizeof name, "SAT %05d", cat);
    return std::string(name) + "\n" + a + "\n" + b + "\n";
}

// 1,000 plausible element sets of one kind, from a fixed seed.
std::string generate(bool deep, int64_t epoch)
{
    std::mt19937 rng(deep ? 4242 : 1717);
    auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    std::string out;
    for (int i = 0; i < kSats; ++i) {
        const int cat = (deep ? 60000 : 40000) + i;
        if (!deep) {
            // Low orbits: 300 to 1,500 km, any inclination, nearly circular.
            const double n = uni(12.5, 15.8);
            out += tle(cat, epoch, uni(0.0, 110.0), uni(0, 360), uni(0.0, 0.02), uni(0, 360), uni(0, 360), n,
                       uni(1e-5, 5e-4));
        } else {
            switch (i % 4) {
            case 0:  // geostationary ring (one-day resonance)
                out += tle(cat, epoch, uni(0.0, 5.0), uni(0, 360), uni(0.0, 0.001), uni(0, 360), uni(0, 360),
                           uni(1.0020, 1.0030), 0.0);
                break;
            case 1:  // Molniya-type (half-day resonance)
                out += tle(cat, epoch, uni(62.0, 65.0), uni(0, 360), uni(0.65, 0.74), uni(260, 280), uni(0, 360),
                           uni(2.0050, 2.0070), uni(1e-5, 1e-4));
                break;
            case 2:  // navigation constellations
                out += tle(cat, epoch, uni(53.0, 56.5), uni(0, 360), uni(0.0, 0.02), uni(0, 360), uni(0, 360),
                           uni(2.0050, 2.0070), 0.0);
                break;
            default:  // transfer and high elliptical orbits
                out += tle(cat, epoch, uni(5.0, 30.0), uni(0, 360), uni(0.5, 0.73), uni(0, 360), uni(0, 360),
                           uni(2.2, 5.5), uni(1e-5, 1e-4));
                break;
            }
        }
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> lines(const std::string& text)
{
    std::vector<std::pair<std::string, std::string>> out;
    std::istringstream in(text);
    std::string n, a, b;
    while (std::getline(in, n) && std::getline(in, a) && std::getline(in, b))
        out.push_back({a, b});
    return out;
}

// Processor time of this thread: figures of a shared machine depend less on the load of
// other programs than wall-clock time does. The peers measure their processor time too.
double cpuNow()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

// Nanoseconds per propagation of our library over all sets, one day at one minute.
double ourPropagation(const std::vector<std::pair<std::string, std::string>>& sets, double& checksumOut)
{
    std::vector<Sgp4> models(sets.size());
    for (size_t i = 0; i < sets.size(); ++i) {
        TwoLineElements t;
        parseTwoLineElements(sets[i].first, sets[i].second, t, true);
        models[i].init(t.elements);
    }
    double best = 1e300;
    for (int rep = 0; rep < 3; ++rep) {
        double sum = 0;
        const double t0 = cpuNow();
        for (const Sgp4& m : models) {
            for (int k = 0; k < kSteps; ++k) {
                StateVector sv;
                m.propagate(static_cast<double>(k), sv);
                sum += sv.r[0];
            }
        }
        best = std::min(best, (cpuNow() - t0) * 1e9 / (static_cast<double>(models.size()) * kSteps));
        checksumOut = sum;
    }
    return best;
}

struct PeerFigures {
    bool ok = false;
    double nearNs = 0, deepNs = 0, nearPassMs = 0, deepPassMs = 0;
};

PeerFigures parsePeer(const std::string& out)
{
    PeerFigures f;
    std::istringstream in(out);
    std::string key;
    double v;
    int seen = 0;
    while (in >> key >> v) {
        if (key == "near_ns") f.nearNs = v, ++seen;
        else if (key == "deep_ns") f.deepNs = v, ++seen;
        else if (key == "near_pass_ms") f.nearPassMs = v, ++seen;
        else if (key == "deep_pass_ms") f.deepPassMs = v, ++seen;
    }
    f.ok = seen == 4;
    return f;
}

void printRatio(const char* what, double ours, const PeerFigures& js, double jsv, const PeerFigures& py, double pyv,
                const char* unit)
{
    std::printf("%-44s ours %10.3f %s", what, ours, unit);
    if (js.ok)
        std::printf(" | satellite.js %10.3f (x%.2f)", jsv, jsv / ours);
    else
        std::printf(" | satellite.js n/a");
    if (py.ok)
        std::printf(" | python3-sgp4 %10.3f (x%.2f)", pyv, pyv / ours);
    else
        std::printf(" | python3-sgp4 n/a");
    std::printf("\n");
}

}  // namespace

int main()
{
    const int64_t epoch = (QDateTime::currentSecsSinceEpoch() / 3600) * 3600 - 86400;
    const std::string dir = kBin + "/bench-satellite";
    runCommand("mkdir -p " + dir);
    const std::string nearText = generate(false, epoch), deepText = generate(true, epoch);
    std::ofstream(dir + "/near.tle") << nearText;
    std::ofstream(dir + "/deep.tle") << deepText;
    const auto nearSets = lines(nearText), deepSets = lines(deepText);

    // Ours: propagation.
    double c1 = 0, c2 = 0;
    const double nearNs = ourPropagation(nearSets, c1);
    const double deepNs = ourPropagation(deepSets, c2);

    // Ours: next pass of every satellite for one observer, through the engine's calls.
    ZLVSatsSetObsLatDegrees(kObsLat);
    ZLVSatsSetObsLonDegrees(kObsLon);
    ZLVSatsSetObsHeightMeters(kObsH);
    double passMs[2];
    int found[2];
    for (int kind = 0; kind < 2; ++kind) {
        ZLVSatsReset();
        const std::string file = dir + (kind ? "/deep.tle" : "/near.tle");
        const int loaded = ZLVSatsLoadFromFile(QString::fromStdString(file));
        if (loaded != kSats) {
            std::fprintf(stderr, "loaded %d of %d element sets\n", loaded, kSats);
            return 1;
        }
        const double t0 = cpuNow();
        found[kind] = 0;
        for (int i = 0; i < kSats; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "SAT %05d", (kind ? 60000 : 40000) + i);
            const QString n = QString::fromLatin1(name);
            const double aos = ZLVSatsFindAOSEx(n, epoch);
            if (aos >= 0.0) {
                ZLVSatsFindLOS(n, aos > 0.0 ? static_cast<int64_t>(aos) : epoch);
                ++found[kind];
            }
        }
        passMs[kind] = (cpuNow() - t0) * 1e3;
    }

    // Peers on the same sets and times. satellite.js is installed into the build folder.
    const std::string js = dir + "/js";
    PeerFigures jsFig, pyFig;
    if (runCommand("command -v node").empty() || runCommand("command -v npm").empty()) {
        std::printf("satellite.js: node or npm missing\n");
    } else {
        if (runCommand("test -d " + js + "/node_modules/satellite.js && echo yes").empty())
            runCommand("mkdir -p " + js + " && cd " + js + " && npm install --silent --no-audit --no-fund satellite.js 2>&1");
        // Run from the install folder so that node finds the package there.
        runCommand("cp " + kSrc + "/bench/satellite/peer_satellitejs.js " + js + "/peer.cjs");
        jsFig = parsePeer(runCommand("cd " + js + " && node peer.cjs " + dir + " " +
                              std::to_string(epoch) + " " + std::to_string(kObsLat) + " " + std::to_string(kObsLon) +
                              " " + std::to_string(kObsH) + " 2>&1"));
        if (!jsFig.ok)
            std::printf("satellite.js: could not be installed or run\n");
    }
    pyFig = parsePeer(runCommand("/usr/bin/python3 " + kSrc + "/bench/satellite/peer_python_sgp4.py " + dir + " " +
                          std::to_string(epoch) + " " + std::to_string(kObsLat) + " " + std::to_string(kObsLon) + " " +
                          std::to_string(kObsH) + " 2>&1"));

    std::printf("Orbit library: %d satellites per kind, one day at 1-minute steps (%d propagations each)\n", kSats,
                kSats * kSteps);
    printRatio("near-earth propagation", nearNs, jsFig, jsFig.nearNs, pyFig, pyFig.nearNs, "ns/prop");
    printRatio("deep-space propagation", deepNs, jsFig, jsFig.deepNs, pyFig, pyFig.deepNs, "ns/prop");
    std::printf("%-44s ours %10.3f M/s\n", "near-earth propagations per second", 1e3 / nearNs);
    std::printf("%-44s ours %10.3f M/s\n", "deep-space propagations per second", 1e3 / deepNs);
    std::printf("next pass of every satellite (AOS and LOS), observer %.2f %.2f; %d and %d found\n", kObsLat, kObsLon,
                found[0], found[1]);
    printRatio("near-earth next passes, 1,000 satellites", passMs[0], jsFig, jsFig.nearPassMs, pyFig,
               pyFig.nearPassMs, "ms   ");
    printRatio("deep-space next passes, 1,000 satellites", passMs[1], jsFig, jsFig.deepPassMs, pyFig,
               pyFig.deepPassMs, "ms   ");
    std::printf("aim: at least x1.50 against satellite.js per propagation; x = peer time / our time (processor time, best of 3)\n");
    std::printf("(checksums %.3f %.3f)\n", c1, c2);
    return 0;
}
