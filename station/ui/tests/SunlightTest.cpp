#include "station/ui/Sunlight.h"
#include "station/ui/TerminatorShading.h"

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;

// Independent oracle: the low-precision solar coordinates of the Astronomical Almanac
// (about 0.01 degree) and the mean sidereal time of the IAU 1982 expression.
struct SolarOracle {
    double dDeclination;
    double dSubSolarLongitude;
};

SolarOracle Oracle(int64_t nUtc)
{
    const double jd = nUtc / 86400.0 + 2440587.5;
    const double n = jd - 2451545.0;
    const double L = std::fmod(280.460 + 0.9856474 * n, 360.0);
    const double g = std::fmod(357.528 + 0.9856003 * n, 360.0) * kRad;
    const double lambda = (L + 1.915 * std::sin(g) + 0.020 * std::sin(2 * g)) * kRad;
    const double eps = (23.439 - 0.0000004 * n) * kRad;
    const double ra = std::atan2(std::cos(eps) * std::sin(lambda), std::cos(lambda)) / kRad;
    const double dec = std::asin(std::sin(eps) * std::sin(lambda)) / kRad;
    const double gmst = std::fmod(18.697374558 + 24.06570982441908 * n, 24.0) * 15.0;
    double lon = ra - gmst;
    lon = std::fmod(lon + 540.0, 360.0);
    if (lon < 0)
        lon += 360.0;
    return {dec, lon - 180.0};
}

int64_t Utc(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC).toSecsSinceEpoch();
}

double AngleDiff(double a, double b)
{
    double d = std::fmod(a - b + 540.0, 360.0) - 180.0;
    return std::fabs(d);
}

// Solstices, equinoxes and ordinary days over several decades.
const std::vector<int64_t>& Moments()
{
    static const std::vector<int64_t> a = {
        Utc(2024, 6, 20, 20, 51),  Utc(2024, 12, 21, 9, 20),  Utc(2024, 3, 20, 3, 6),   Utc(2024, 9, 22, 12, 44),
        Utc(2026, 12, 17, 23, 7),  Utc(2000, 1, 1, 12, 0),    Utc(1987, 4, 10, 19, 21), Utc(2031, 8, 5, 6, 30),
        Utc(2019, 2, 28, 0, 0),    Utc(2045, 11, 2, 17, 45),
    };
    return a;
}

TEST(Sunlight, SubSolarPointMatchesAnIndependentSolarFormula)
{
    for (int64_t t : Moments()) {
        CSunlight sun(t);
        const SolarOracle o = Oracle(t);
        SCOPED_TRACE(QDateTime::fromSecsSinceEpoch(t, Qt::UTC).toString(Qt::ISODate).toStdString());
        EXPECT_NEAR(sun.Declination(), o.dDeclination, 0.5);
        EXPECT_LT(AngleDiff(sun.SubSolarLongitude(), o.dSubSolarLongitude), 0.5);
        EXPECT_EQ(sun.IsNorthern(), sun.Declination() > 0.0);
    }
}

TEST(Sunlight, TerminatorIsTheGreatCircleNinetyDegreesFromTheOracleSun)
{
    for (int64_t t : Moments()) {
        CSunlight sun(t);
        const SolarOracle o = Oracle(t);
        SCOPED_TRACE(QDateTime::fromSecsSinceEpoch(t, Qt::UTC).toString(Qt::ISODate).toStdString());
        // The oracle's terminator latitude at a longitude: tan(lat) = -cos(dLon) / tan(dec).
        for (int lon = -180; lon < 180; lon += 15) {
            bool bNorthern = false;
            const double dLat = sun.TerminatorLatitude(static_cast<float>(lon), bNorthern);
            const double h = (lon - o.dSubSolarLongitude) * kRad;
            const double dOracle = std::atan(-std::cos(h) / std::tan(o.dDeclination * kRad)) / kRad;
            // Near the equinoxes the line is almost a meridian circle: compare the angular
            // distance from the sub-solar point instead of the latitude there.
            const double dDist = std::acos(std::sin(dLat * kRad) * std::sin(o.dDeclination * kRad) +
                                           std::cos(dLat * kRad) * std::cos(o.dDeclination * kRad) * std::cos(h)) /
                                 kRad;
            EXPECT_NEAR(dDist, 90.0, 0.5) << "longitude " << lon;
            if (std::fabs(o.dDeclination) > 5.0) {
                EXPECT_NEAR(dLat, dOracle, 0.5) << "longitude " << lon;
            }
        }
    }
}

TEST(Sunlight, SolsticeEdgeCases)
{
    CSunlight june(Utc(2024, 6, 20, 20, 51));
    ASSERT_TRUE(june.IsNorthern());
    bool bNorthern = false;
    // At the midnight meridian the terminator is near the polar circle.
    EXPECT_NEAR(june.TerminatorLatitude(static_cast<float>(june.ReferenceLongitude()), bNorthern), 66.56, 0.1);
    EXPECT_TRUE(bNorthern);
    // At the sub-solar meridian it is near -(90 - declination).
    EXPECT_NEAR(june.TerminatorLatitude(static_cast<float>(june.SubSolarLongitude()), bNorthern),
                -(90.0 - june.Declination()), 0.1);

    CSunlight december(Utc(2024, 12, 21, 9, 20));
    EXPECT_FALSE(december.IsNorthern());
    EXPECT_NEAR(december.TerminatorLatitude(static_cast<float>(december.ReferenceLongitude()), bNorthern), -66.56, 0.1);
    EXPECT_FALSE(bNorthern);
}

TEST(Sunlight, JulianDateOfKnownEpochs)
{
    EXPECT_DOUBLE_EQ(CSunlight::JulianDateOf(2000, 1, 1, 12, 0, 0), 2451545.0);
    EXPECT_DOUBLE_EQ(CSunlight::JulianDateOf(1970, 1, 1, 0, 0, 0), 2440587.5);
    EXPECT_DOUBLE_EQ(CSunlight::JulianDateOf(1987, 1, 27, 0, 0, 0), 2446822.5);
    EXPECT_NEAR(CSunlight::MeanObliquity(2451545.0), 23.4392911, 1e-7);
}

// A plate-carree picture of one grey shade, shaded for a moment, checked at sample points
// against the oracle's sun: sun above the horizon means lightened, below means darkened.
void CheckShading(int nBits)
{
    const int W = 720, H = 360;
    const int nBytes = nBits / 8;
    const int nStride = (W * nBytes + 3) & ~3;
    for (int64_t t : Moments()) {
        std::vector<unsigned char> abyPixels(static_cast<size_t>(nStride) * H);
        for (int r = 0; r < H; ++r)
            for (int c = 0; c < W; ++c) {
                unsigned char* p = abyPixels.data() + static_cast<size_t>(r) * nStride + c * nBytes;
                if (nBits == 16) {
                    const unsigned w = (16u << 10) | (16u << 5) | 16u;  // 128, 128, 128
                    p[0] = w & 0xFF;
                    p[1] = static_cast<unsigned char>(w >> 8);
                } else {
                    p[0] = p[1] = p[2] = 128;
                }
            }
        CPixelBuffer buf{abyPixels.data(), W, H, nStride, nBits};
        CSunlight sun(t);
        TerminatorShading::Shade(sun, buf);
        const SolarOracle o = Oracle(t);
        int nChecked = 0;
        for (int r = 5; r < H; r += 17)
            for (int c = 3; c < W; c += 23) {
                const double dLat = 90.0 - (r + 0.5) * 180.0 / H;
                const double dLon = c * 360.0 / W - 180.0;
                const double dAlt = std::asin(std::sin(dLat * kRad) * std::sin(o.dDeclination * kRad) +
                                              std::cos(dLat * kRad) * std::cos(o.dDeclination * kRad) *
                                                  std::cos((dLon - o.dSubSolarLongitude) * kRad)) /
                                    kRad;
                if (std::fabs(dAlt) < 1.5)
                    continue;  // too close to the grey line for a one-pixel sample
                const unsigned char* p = abyPixels.data() + static_cast<size_t>(r) * nStride + c * nBytes;
                int red = nBits == 16 ? (((p[0] | (p[1] << 8)) >> 10) & 0x1F) << 3 : p[2];
                if (dAlt > 0) {
                    EXPECT_GT(red, 128) << "day at lat " << dLat << " lon " << dLon;
                } else {
                    EXPECT_LT(red, 128) << "night at lat " << dLat << " lon " << dLon;
                }
                ++nChecked;
            }
        EXPECT_GT(nChecked, 400);
    }
}

TEST(TerminatorShading, DayAndNightPixelsMatchTheOracle32Bit)
{
    CheckShading(32);
}

TEST(TerminatorShading, DayAndNightPixelsMatchTheOracle16Bit)
{
    CheckShading(16);
}

TEST(TerminatorShading, ColourTableEntries)
{
    struct Case {
        int r, g, b;
        uint32_t nLight, nDark;
    };
    // White reads as 252 per channel; black lightens to 38 and stays black at night.
    const Case aCases[] = {
        {255, 255, 255, 0xFCFCFC, 0xD6D6D6},
        {0, 0, 0, 0x262626, 0x000000},
        {255, 0, 128, 0x9326FC, 0x6D00D6},
    };
    for (const Case& c : aCases) {
        const int n = (c.r / 4) * 4096 + (c.g / 4) * 64 + c.b / 4;
        EXPECT_EQ(TerminatorShading::LightenEntry(n), c.nLight);
        EXPECT_EQ(TerminatorShading::DarkenEntry(n), c.nDark);
    }
    // Red (252 after the 6-bit reduction) only in the low byte; blue only in the third.
    EXPECT_EQ(TerminatorShading::DarkenEntry(63 * 4096), 214u);
    EXPECT_EQ(TerminatorShading::DarkenEntry(63), 214u << 16);
}

TEST(TerminatorShading, FactorVariantKeepsFullPrecision)
{
    const int W = 360, H = 180;
    std::vector<unsigned char> aby(static_cast<size_t>(W) * 4 * H, 0);
    CPixelBuffer buf{aby.data(), W, H, W * 4, 32};
    CSunlight sun(Utc(2024, 6, 20, 12, 0));
    TerminatorShading::ShadeWithFactors(sun, buf, 0.5f, 0.5f);
    // North pole row at midsummer: day; black becomes int(255 * 0.5 + 0.5) = 128.
    EXPECT_EQ(aby[2], 128);
    // South pole row: night; black stays black.
    EXPECT_EQ(aby[static_cast<size_t>(H - 1) * W * 4 + 2], 0);
}

TEST(TerminatorShading, UnsupportedDepthIsLeftAlone)
{
    std::vector<unsigned char> aby(64 * 32, 77);
    CPixelBuffer buf{aby.data(), 64, 32, 64, 8};
    CSunlight sun(Utc(2024, 6, 20, 12, 0));
    TerminatorShading::Shade(sun, buf);
    for (unsigned char c : aby)
        ASSERT_EQ(c, 77);
}

}  // namespace
