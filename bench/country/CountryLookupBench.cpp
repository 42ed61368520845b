// Country lookups by callsign, one thread.
//
// Input: 100,000 callsigns made from the MASTER.SCP list of the hamradio-files package:
// plain calls, calls with a portable suffix (/P, /M, /QRP, /MM, /4...), calls with a
// prefix in front (DL/, EA8/, KH6/...), both, exact calls that the country data lists as
// unique calls, and calls that match nothing. A fixed seed makes every run use the same
// list.
//
// Figures (lookups per second, best of several passes):
//   warm  the flat CountryNameFromCallsign on data whose caches have seen every call
//   cold  the same right after the country data was loaded again (empty caches)
//   peer  a plain longest-prefix lookup in a hash of the prefixes and exact calls of
//         cty.csv (the source of the built-in data), measured in the same run
// Each figure is printed with its ratio to the floor (1,000,000 per second warm) and to
// the peer.

#include "station/country/CountryLookup.h"
#include "station/country/LogbookCountriesMain.h"
#include "station/profile/StationSingleton.h"
#include "station/profile/ZLVDirectory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kCalls = 100000;
constexpr double kFloorPerSecond = 1000000.0;
const char* const kMasterScp = "/usr/share/hamradio-files/MASTER.SCP";
const char* const kCtyCsv = "/usr/share/hamradio-files/cty.csv";

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};
using PrefixMap = std::unordered_map<std::string, int, StringHash, std::equal_to<>>;

// The peer: the prefixes and the exact calls ("=") of cty.csv in two hashes; a call is an
// exact call, or the longest start (at most 8 characters) of its text up to the first
// stroke that is a prefix.
struct PeerTable {
    PrefixMap mapPrefixes;
    PrefixMap mapExact;

    bool Load()
    {
        QFile file(QString::fromLatin1(kCtyCsv));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return false;
        int nEntity = 0;
        while (!file.atEnd()) {
            const QByteArray abyLine = file.readLine().trimmed();
            const QList<QByteArray> aFields = abyLine.left(abyLine.size() - 1).split(',');
            if (aFields.size() < 10)
                continue;
            ++nEntity;
            for (QByteArray abyToken : aFields[9].split(' ')) {
                const qsizetype nCut = abyToken.indexOf('(') >= 0 ? abyToken.indexOf('(') : abyToken.indexOf('[');
                if (nCut >= 0)
                    abyToken.truncate(nCut);
                if (abyToken.isEmpty())
                    continue;
                if (abyToken.startsWith('='))
                    mapExact.emplace(abyToken.mid(1).toStdString(), nEntity);
                else
                    mapPrefixes.emplace(abyToken.toStdString(), nEntity);
            }
        }
        return !mapPrefixes.empty();
    }

    int Lookup(const QString& strCall) const
    {
        char sz[64];
        const qsizetype n = std::min<qsizetype>(strCall.size(), 63);
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t ch = strCall[i].unicode();
            sz[i] = ch < 128 ? static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch) : '?';
        }
        std::string_view strText(sz, static_cast<size_t>(n));
        if (auto it = mapExact.find(strText); it != mapExact.end())
            return it->second;
        // With strokes, the part in front: a place prefix (DL/G3ABC) or the call itself (G3ABC/P).
        strText = strText.substr(0, strText.find('/'));
        for (size_t j = std::min<size_t>(strText.size(), 8); j >= 1; --j) {
            if (auto it = mapPrefixes.find(strText.substr(0, j)); it != mapPrefixes.end())
                return it->second;
        }
        return -1;
    }
};

QStringList ReadMasterCalls()
{
    QStringList astrCalls;
    QFile file(QString::fromLatin1(kMasterScp));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return astrCalls;
    while (!file.atEnd()) {
        const QString strLine = QString::fromLatin1(file.readLine()).trimmed();
        if (!strLine.isEmpty() && !strLine.startsWith(u'#'))
            astrCalls << strLine;
    }
    return astrCalls;
}

QStringList ExactCallsOfCty()
{
    QStringList astrCalls;
    QFile file(QString::fromLatin1(kCtyCsv));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return astrCalls;
    while (!file.atEnd()) {
        const QString strLine = QString::fromLatin1(file.readLine());
        for (const QString& strToken : strLine.split(u' ')) {
            if (strToken.startsWith(u'=')) {
                QString strCall = strToken.mid(1);
                const qsizetype nEnd = strCall.indexOf(QRegularExpression(QStringLiteral("[(\\[;<{~]")));
                if (nEnd >= 0)
                    strCall.truncate(nEnd);
                if (strCall.size() >= 3)
                    astrCalls << strCall;
            }
        }
    }
    return astrCalls;
}

// The mixed list of kCalls callsigns.
QStringList MakeCalls(const QStringList& astrMaster, const QStringList& astrExact)
{
    static const char* const apszSuffixes[] = {"P", "M", "QRP", "MM", "AM", "A", "1", "2", "4", "7", "9", "0"};
    static const char* const apszPrefixes[] = {"DL", "EA8", "KH6", "F", "VP2E", "G", "OH0", "JD1", "W4", "VE3",
                                               "PY0F", "HB0", "I", "SV", "ZL7", "3D2", "VK9X", "KL7", "GM", "LA"};
    std::mt19937 random(20230502);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    QStringList astrCalls;
    astrCalls.reserve(kCalls);
    while (astrCalls.size() < kCalls) {
        const QString strCall = astrMaster[pick(static_cast<int>(astrMaster.size()))];
        const int nKind = pick(100);
        if (nKind < 60) {
            astrCalls << strCall;
        } else if (nKind < 75) {
            astrCalls << strCall + u'/' + QString::fromLatin1(apszSuffixes[pick(12)]);
        } else if (nKind < 85) {
            astrCalls << QString::fromLatin1(apszPrefixes[pick(20)]) + u'/' + strCall;
        } else if (nKind < 90) {
            astrCalls << QString::fromLatin1(apszPrefixes[pick(20)]) + u'/' + strCall + u'/'
                             + QString::fromLatin1(apszSuffixes[pick(6)]);
        } else if (nKind < 95) {
            astrCalls << astrExact[pick(static_cast<int>(astrExact.size()))];
        } else {
            // Misses: unallocated starts and words that are no callsign.
            static const char* const apszMisses[] = {"QQ", "1X", "0", "XYZ", "Q"};
            astrCalls << QString::fromLatin1(apszMisses[pick(5)]) + strCall.mid(2);
        }
    }
    return astrCalls;
}

using Clock = std::chrono::steady_clock;

// Lookups per second of one pass over the calls.
template <typename Fn>
double Rate(const QStringList& astrCalls, Fn&& fnLookup)
{
    const auto start = Clock::now();
    for (const QString& strCall : astrCalls)
        fnLookup(strCall);
    const std::chrono::duration<double> seconds = Clock::now() - start;
    return static_cast<double>(astrCalls.size()) / seconds.count();
}

void Print(const char* pszName, double dRate, double dPeer)
{
    std::printf("%-44s %12.0f lookups/s   %6.2fx floor   %6.2fx peer\n", pszName, dRate, dRate / kFloorPerSecond,
                dRate / dPeer);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList astrMaster = ReadMasterCalls();
    PeerTable peer;
    if (astrMaster.isEmpty() || !peer.Load()) {
        std::fprintf(stderr, "country_lookup_bench: %s or %s missing (package hamradio-files)\n", kMasterScp, kCtyCsv);
        return 1;
    }
    const QStringList astrCalls = MakeCalls(astrMaster, ExactCallsOfCty());

    // The built-in country data, from an empty data folder.
    QTemporaryDir folder;
    SetStationDataFolder(folder.path() + u'/');
    GetStationSingleton();
    GetCountriesMain().ReloadAll();

    volatile int nSink = 0;
    char16_t szBuffer[256];
    auto product = [&](const QString& strCall) {
        nSink = nSink + CountryNameFromCallsign(strCall, QStringView(), szBuffer, 256)[0];
    };
    auto plain = [&](const QString& strCall) { nSink = nSink + peer.Lookup(strCall); };

    int nFound = 0;
    for (const QString& strCall : astrCalls)
        nFound += CountryNameFromCallsign(strCall, QStringView(), szBuffer, 256)[0] != 0 ? 1 : 0;
    // "--dump FILE": every call with its country (and again on a date), to compare builds.
    if (const qsizetype nDump = app.arguments().indexOf(QStringLiteral("--dump")); nDump > 0) {
        QFile dump(app.arguments().value(nDump + 1));
        if (!dump.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            return 1;
        QStringList astrDump = astrCalls;
        for (qsizetype i = 0; i < astrCalls.size(); i += 7) {
            astrDump << astrCalls[i].toLower();
            astrDump << QString(astrCalls[i]).replace(u'0', QChar(0x00D8));
            astrDump << QString(astrCalls[i]).replace(u'I', QChar(0x0131)).replace(u'S', QChar(0x017F));
        }
        for (const QString& strCall : astrDump) {
            const QString strNow = QString::fromUtf16(CountryNameFromCallsign(strCall, QStringView(), szBuffer, 256));
            const QString strThen = QString::fromUtf16(CountryNameFromCallsign(strCall, u"1990-06-01", szBuffer, 256));
            dump.write((strCall + u'\t' + strNow + u'\t' + strThen + u'\n').toUtf8());
        }
        return 0;
    }

    constexpr int kPasses = 5;
    double dPeer = 0, dWarm = 0, dCold = 0, dDistinct = 0;
    for (int i = 0; i < kPasses; ++i) {
        dPeer = std::max(dPeer, Rate(astrCalls, plain));
        dWarm = std::max(dWarm, Rate(astrCalls, product));
        GetCountriesMain().ReloadAll();
        dCold = std::max(dCold, Rate(astrCalls, product));
    }
    // Distinct calls never seen before on warm data: every one is analysed afresh.
    for (int i = 0; i < kPasses; ++i) {
        QStringList astrFresh;
        astrFresh.reserve(astrCalls.size());
        const QString strTag = QStringLiteral("/%1").arg(i + 1);
        for (const QString& strCall : astrCalls)
            astrFresh << (strCall.contains(u'/') ? strCall : strCall + strTag);
        dDistinct = std::max(dDistinct, Rate(astrFresh, product));
    }

    std::printf("country lookups, %d callsigns (%d with a country), one thread, best of %d passes\n",
                static_cast<int>(astrCalls.size()), nFound, kPasses);
    Print("peer: longest-prefix hash over cty.csv", dPeer, dPeer);
    Print("CountryNameFromCallsign, warm", dWarm, dPeer);
    Print("CountryNameFromCallsign, cold (data reloaded)", dCold, dPeer);
    Print("CountryNameFromCallsign, unseen calls", dDistinct, dPeer);
    std::printf("floor: %.0f lookups/s warm: %s\n", kFloorPerSecond, dWarm >= kFloorPerSecond ? "met" : "NOT MET");
    return 0;
}
