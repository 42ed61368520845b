#pragma once
// Element sets for the engine's tests, written as an element service publishes them:
// fixed orbits with an epoch one day before now, so that the engine accepts them.

#include <QDateTime>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

namespace orbittest {

inline char checksumDigit(const std::string& line)
{
    int sum = 0;
    for (size_t i = 0; i < 68 && i < line.size(); ++i) {
        if (line[i] >= '0' && line[i] <= '9')
            sum += line[i] - '0';
        else if (line[i] == '-')
            sum += 1;
    }
    return static_cast<char>('0' + sum % 10);
}

struct Tle {
    std::string name, line1, line2;
};

// Epoch as unix seconds (UTC); elements in degrees and revolutions per day.
inline Tle makeTle(const std::string& name, int catalogue, int64_t epochUnix, double incl,
                   double raan, double ecc, double argp, double mo, double revPerDay,
                   const char* bstar = " 10270-3")
{
    const std::time_t t = static_cast<std::time_t>(epochUnix);
    std::tm tm{};
    gmtime_r(&t, &tm);
    const double day = tm.tm_yday + 1 + (tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec) / 86400.0;
    char l1[80], l2[80];
    std::snprintf(l1, sizeof l1, "1 %05dU 98067A   %02d%012.8f  .00016717  00000-0 %s 0  999", catalogue,
                  tm.tm_year % 100, day, bstar);
    std::snprintf(l2, sizeof l2, "2 %05d %8.4f %8.4f %07d %8.4f %8.4f %11.8f%05d", catalogue, incl, raan,
                  static_cast<int>(ecc * 1e7 + 0.5), argp, mo, revPerDay, 12345);
    Tle tle{name, l1, l2};
    tle.line1 += checksumDigit(tle.line1);
    tle.line2 += checksumDigit(tle.line2);
    return tle;
}

// Whole hour one day before now: the epoch of the test element sets.
inline int64_t testEpoch()
{
    const int64_t now = QDateTime::currentSecsSinceEpoch();
    return (now / 3600) * 3600 - 86400;
}

inline Tle issTle(int64_t epoch) { return makeTle("ISS (ZARYA)", 25544, epoch, 51.6416, 247.4627, 0.0006703, 130.5360, 325.0288, 15.72125391); }
inline Tle geoTle(int64_t epoch)
{
    return makeTle("GEO SAT", 40001, epoch, 0.0510, 88.2000, 0.0002000, 270.0000, 120.0000, 1.00271000, " 00000-0");
}

inline bool writeElementFile(const QString& path, const std::string& text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write(text.c_str(), static_cast<qint64>(text.size()));
    return true;
}

inline std::string elementText(std::initializer_list<Tle> sets)
{
    std::string out;
    bool first = true;
    for (const Tle& t : sets) {
        if (!first)
            out += "\r\n";
        first = false;
        out += t.name + "\r\n" + t.line1 + "\r\n" + t.line2 + "\r\n";
    }
    return out;
}

}  // namespace orbittest
