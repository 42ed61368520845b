#include "station/core/Locator.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Locator, ToLatLonCentres)
{
    struct Case {
        QString strLocator;
        bool bValid;
        double dLon, dLat;
    } const aCases[] = {
        {"JO01", true, 1, 51.5},
        {"jo01", true, 1, 51.5},
        {QString("JO") + QChar(0x00D8) + "1", true, 1, 51.5},
        {"JO01AB", true, 1.0 / 24.0, 51.0625},
        {"JO01AB12", true, 1.0 / 24.0, 51.0625},
        {"JO0", false, 0, 0},
        {"", false, 0, 0},
        {"ZZ99", false, 0, 0},
        {"JO01AZ", false, 0, 0},
        {"J#01", false, 0, 0},
    };
    for (const Case& c : aCases) {
        double dLon = -1, dLat = -1;
        EXPECT_EQ(LocatorToLatLon(c.strLocator, dLon, dLat), c.bValid) << c.strLocator.toStdString();
        EXPECT_NEAR(dLon, c.dLon, 1e-9) << c.strLocator.toStdString();
        EXPECT_NEAR(dLat, c.dLat, 1e-9) << c.strLocator.toStdString();
    }
}

TEST(Locator, Validity)
{
    for (const QString& s : {QString("JO01"), QString("JO01AB"), QString("RR99XX"), QString("AA00"),
                             QString("JO") + QChar(0x00D8) + "1"})
        EXPECT_TRUE(IsValidLocator(s)) << s.toStdString();
    for (const QString& s : {QString("JO01ab"), QString("SO01"), QString("JO01AY"), QString("JO0"), QString("jo01"),
                             QString("JO01A"), QString("JO01AB1"), QString("JOA1")})
        EXPECT_FALSE(IsValidLocator(s)) << s.toStdString();
}

TEST(Locator, FromLatLon)
{
    EXPECT_EQ(LatLonToLocator(1.0 / 24.0, 51.0625), "JO01ab");
    EXPECT_EQ(LatLonToLocator(180, 0), "AJ00aa");
    EXPECT_EQ(LatLonToLocator(-180, 0), "AJ00aa");
    EXPECT_EQ(LatLonToLocator(540, 0), "SJ00aa");  // wrapped one step only
    EXPECT_EQ(LatLonToLocator(0, 90).at(1), QChar('S'));
    // Round trip through the centre of every subsquare of one square.
    for (char a = 'A'; a <= 'X'; ++a) {
        for (char b = 'A'; b <= 'X'; ++b) {
            const QString strLocator = QString("FN30") + a + b;
            double dLon = 0, dLat = 0;
            ASSERT_TRUE(LocatorToLatLon(strLocator, dLon, dLat));
            EXPECT_EQ(LatLonToLocator(dLon, dLat).toUpper(), strLocator);
        }
    }
}

TEST(Locator, DistanceAndBearing)
{
    double dBearing = 0, dKm = 0, dMiles = 0;
    ASSERT_TRUE(LocatorDistanceBearing("JO01", "FN30", dBearing, dKm, dMiles));
    EXPECT_NEAR(dBearing, 288.2, 0.05);
    EXPECT_NEAR(dKm, 5599.5, 0.05);
    EXPECT_NEAR(dMiles, 3479.4, 0.05);

    EXPECT_FALSE(LocatorDistanceBearing("JO01", "XX99", dBearing, dKm, dMiles));
    EXPECT_EQ(dKm, 0);
    EXPECT_FALSE(LocatorDistanceBearing("JO0", "FN30", dBearing, dKm, dMiles));

    GreatCircleDistanceBearing(0, 0, 10, 0, dBearing, dKm, dMiles);
    EXPECT_NEAR(dBearing, 90, 1e-6);
    EXPECT_NEAR(dKm, 1113.2, 0.05);
    GreatCircleDistanceBearing(0, 0, 0, 10, dBearing, dKm, dMiles);
    EXPECT_NEAR(dBearing, 360, 1e-9);
    GreatCircleDistanceBearing(5, 5, 5, 5, dBearing, dKm, dMiles);
    EXPECT_EQ(dKm, 0);
    EXPECT_NEAR(dBearing, 360, 1e-9);
    GreatCircleDistanceBearing(0, 0, 180, 0, dBearing, dKm, dMiles);
    EXPECT_FALSE(std::isnan(dKm));
    EXPECT_NEAR(dKm, 20037.1, 0.05);
}
