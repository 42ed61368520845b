#include "station/core/Locator.h"
#include "station/ui/AzimuthalProjection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;

// A plate-carree picture whose pixels carry their own column (blue, red high bits) and
// row (green), so that a projected pixel tells where on the source it came from.
struct CodedPicture {
    int W, H;
    std::vector<unsigned char> aby;
    CodedPicture(int w, int h) : W(w), H(h), aby(static_cast<size_t>(w) * h * 4)
    {
        for (int r = 0; r < H; ++r)
            for (int c = 0; c < W; ++c) {
                unsigned char* p = &aby[(static_cast<size_t>(r) * W + c) * 4];
                p[0] = static_cast<unsigned char>(c & 0xFF);
                p[1] = static_cast<unsigned char>(r);
                p[2] = static_cast<unsigned char>(0x80 | (c >> 8) | ((r >> 8) << 4));
                p[3] = 0;
            }
    }
    CPixelBuffer Buffer() { return CPixelBuffer{aby.data(), W, H, W * 4, 32}; }
    static bool Decode(const unsigned char* p, double& dLat, double& dLon, int W, int H)
    {
        if (!(p[2] & 0x80))
            return false;
        const int c = p[0] | ((p[2] & 0x0F) << 8);
        const int r = p[1] | (((p[2] >> 4) & 0x07) << 8);
        dLon = c * 360.0 / (W - 1) - 180.0;
        dLat = 90.0 - r * 180.0 / (H - 1);
        return true;
    }
};

// Angular distance in degrees between two positions.
double Separation(double lat1, double lon1, double lat2, double lon2)
{
    const double c = std::sin(lat1 * kRad) * std::sin(lat2 * kRad) +
                     std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * std::cos((lon2 - lon1) * kRad);
    return std::acos(std::clamp(c, -1.0, 1.0)) / kRad;
}

TEST(AzimuthalProjection, BearingsOfTheMapAreTheLibraryGreatCircleBearings)
{
    double dBearing = 0, dKm = 0, dMiles = 0;
    ASSERT_TRUE(LocatorDistanceBearing("JO01", "FN30", dBearing, dKm, dMiles));
    EXPECT_NEAR(dBearing, 288.2, 0.05);

    double dLonB = 0, dLatB = 0;
    ASSERT_TRUE(LocatorToLatLon("FN30", dLonB, dLatB));
    struct Case {
        unsigned nZoom;
        double dRotation;
    };
    for (const Case& k : {Case{100, 0}, Case{200, 0}, Case{100, 30}, Case{150, 90}}) {
        CAzimuthalProjection map;
        map.SetHomeLocator("JO01");
        map.SetZoom(k.nZoom);
        map.SetRotation(k.dRotation);
        const int nArea = 600, nMargin = 20;
        int x = 0, y = 0;
        ASSERT_TRUE(map.MarkerPosition(dLatB, dLonB, nArea, nArea, nMargin, 0, 0, x, y));
        // A click on the marker gives back the bearing of FN30.
        double dAt = 0;
        ASSERT_TRUE(map.BearingAtPoint(x, y, nArea, nArea, nMargin, dAt));
        EXPECT_NEAR(dAt, 288.2, 0.5) << "zoom " << k.nZoom << " rotation " << k.dRotation;
        // Distance from the centre is proportional to the great-circle distance.
        const double rho = std::hypot(x - 300.0, y - 300.0);
        EXPECT_NEAR(rho, 280.0 * k.nZoom / 100.0 * dKm / 20037.077947212, 0.75);
    }
}

TEST(AzimuthalProjection, ProjectedPixelsLieAtTheirBearingAndDistance)
{
    CodedPicture src(721, 361);
    std::vector<unsigned char> abyDst(src.aby.size());
    CPixelBuffer in = src.Buffer();
    CPixelBuffer out{abyDst.data(), src.W, src.H, src.W * 4, 32};
    CAzimuthalProjection map;
    map.SetHomeLocator("JO01");
    ASSERT_TRUE(map.Project(in, out, 0x102030));
    const int R = CAzimuthalProjection::RadiusFor(src.W, src.H);
    ASSERT_EQ(R, 180);
    const double lat0 = map.HomeLatitude(), lon0 = map.HomeLongitude();
    int nChecked = 0;
    for (int bearing = 0; bearing < 360; bearing += 15) {
        for (double frac : {0.1, 0.3, 0.5, 0.7, 0.9}) {
            const int c = R + static_cast<int>(std::lround(std::sin(bearing * kRad) * frac * R));
            const int r = R - static_cast<int>(std::lround(std::cos(bearing * kRad) * frac * R));
            double dLat = 0, dLon = 0;
            ASSERT_TRUE(CodedPicture::Decode(&abyDst[(static_cast<size_t>(r) * src.W + c) * 4], dLat, dLon, src.W, src.H));
            const double dExpectedDist = std::hypot(c - R, r - R) / R * 180.0;
            EXPECT_NEAR(Separation(lat0, lon0, dLat, dLon), dExpectedDist, 1.5);
            if (dExpectedDist > 5 && dExpectedDist < 175 && std::fabs(dLat) < 85) {
                double b = 0, km = 0, mi = 0;
                GreatCircleDistanceBearing(lon0, lat0, dLon, dLat, b, km, mi);
                const double dScreen = std::atan2(c - R, -(r - R)) / kRad;
                const double d = std::fmod(b - dScreen + 720.0, 360.0);
                EXPECT_LT(std::min(d, 360 - d), 2.5) << "bearing " << bearing << " frac " << frac;
            }
            ++nChecked;
        }
    }
    EXPECT_EQ(nChecked, 120);
    // Straight above the centre lies the point due north; the rim is the antipode.
    double dLat = 0, dLon = 0;
    ASSERT_TRUE(CodedPicture::Decode(&abyDst[(static_cast<size_t>(R - 10) * src.W + R) * 4], dLat, dLon, src.W, src.H));
    EXPECT_NEAR(dLat, lat0 + 10, 1.0);
    ASSERT_TRUE(CodedPicture::Decode(&abyDst[(static_cast<size_t>(R) * src.W + 1) * 4], dLat, dLon, src.W, src.H));
    EXPECT_GT(Separation(lat0, lon0, dLat, dLon), 176.0);
    // Outside the circle and outside the square: background colour.
    const unsigned char* pCorner = &abyDst[0];
    EXPECT_EQ(pCorner[0], 0x30);
    EXPECT_EQ(pCorner[1], 0x20);
    EXPECT_EQ(pCorner[2], 0x10);
    const unsigned char* pRight = &abyDst[(static_cast<size_t>(R) * src.W + src.W - 1) * 4];
    EXPECT_EQ(pRight[2], 0x10);
}

TEST(AzimuthalProjection, ZoomDecidesWhatLiesOnTheMap)
{
    struct Case {
        unsigned nZoom;
        double rho;
        bool bOnMap;
    };
    // 50 %: only rho < 0.5 carries content; 200 %: up to the ring.
    const Case aCases[] = {{100, 0.95, true}, {100, 1.02, false}, {50, 0.45, true}, {50, 0.55, false},
                           {200, 0.75, true}, {200, 0.99, true}};
    for (const Case& k : aCases) {
        CAzimuthalProjection map;
        map.SetHome(51.5, -0.1);
        map.SetZoom(k.nZoom);
        const int W = 401, H = 401, R = 200;
        int sc = 0, sr = 0;
        const int c = R + static_cast<int>(k.rho * R);
        EXPECT_EQ(map.SourceOf(W, H, c, R, sc, sr), k.bOnMap) << k.nZoom << " " << k.rho;
    }
    // Zoom 200: a marker at more than a quarter circumference is not drawn.
    CAzimuthalProjection map;
    map.SetHome(0, 0);
    map.SetZoom(200);
    int x = 0, y = 0;
    EXPECT_TRUE(map.MarkerPosition(0, 80, 500, 500, 10, 16, 16, x, y));
    EXPECT_FALSE(map.MarkerPosition(0, 100, 500, 500, 10, 16, 16, x, y));
}

TEST(AzimuthalProjection, CompassRingAndClicks)
{
    CAzimuthalProjection map;
    map.SetRotation(30);
    const auto aSpokes = map.CompassSpokes(400, 400, 20);
    ASSERT_EQ(aSpokes.size(), 36u);
    // Top of the ring reads 330 degrees with rotation 30; every label carries the degree sign.
    EXPECT_EQ(aSpokes[0].strLabel, QString("330") + QChar(0xB0));
    EXPECT_EQ(aSpokes[3].strLabel, QString("0") + QChar(0xB0));
    EXPECT_EQ(aSpokes[0].nEndX, 200);
    EXPECT_EQ(aSpokes[0].nEndY, 20);
    EXPECT_EQ(aSpokes[27].nEndX, 20);
    EXPECT_EQ(aSpokes[9].nEndX, 380);
    EXPECT_EQ(aSpokes[9].nEndY, 200);
    // Labels in the lower half are turned by 180 degrees less, so they stay upright.
    EXPECT_DOUBLE_EQ(aSpokes[18].dLabelRotation, 360.0);
    EXPECT_DOUBLE_EQ(aSpokes[9].dLabelRotation, 450.0);
    EXPECT_FALSE(aSpokes[18].bLabelAbove);

    struct Click {
        int x, y;
        bool bOn;
        double dBearing;
    };
    const Click aClicks[] = {{200, 100, true, 330}, {300, 200, true, 60}, {200, 20, false, 0}, {200, 380, false, 0},
                             {100, 200, true, 240}};
    for (const Click& k : aClicks) {
        double b = -1;
        EXPECT_EQ(map.BearingAtPoint(k.x, k.y, 400, 400, 20, b), k.bOn) << k.x << "," << k.y;
        if (k.bOn) {
            EXPECT_NEAR(b, k.dBearing, 1e-6);
        }
    }
}

TEST(AzimuthalProjection, UnknownHomeLocatorIsTheOrigin)
{
    CAzimuthalProjection map;
    map.SetHomeLocator("ZZ99");
    EXPECT_EQ(map.HomeLatitude(), 0.0);
    EXPECT_EQ(map.HomeLongitude(), 0.0);
    map.SetHomeLocator("  JO01  ");
    EXPECT_NEAR(map.HomeLatitude(), 51.5, 1e-9);
    EXPECT_NEAR(map.HomeLongitude(), 1.0, 1e-9);
}

}  // namespace
