#include "station/core/Locator.h"

#include <algorithm>
#include <cmath>

namespace {
// The conversion factors the suite has always used (pi rounded to 3.141592654), so that
// distances and bearings agree with the figures stored in logs and shown elsewhere.
constexpr double kDegToRad = 3.141592654 / 180.0;
constexpr double kRadToDeg = 180.0 / 3.141592654;
constexpr double kEarthRadiusKm = 6378.0;
constexpr double kMilesPerKm = 0.621371192237334;
constexpr char16_t kSlashedZero = 0x00D8;

// The locator cut to 6 characters, slashed zeros in the square positions made digits, in capitals.
QString NormaliseLocator(const QString& strLocator)
{
    QString strCopy = strLocator.left(6);
    for (int i = 2; i < 4 && i < strCopy.size(); ++i) {
        if (strCopy[i] == QChar(kSlashedZero))
            strCopy[i] = QLatin1Char('0');
    }
    return strCopy.toUpper();
}

bool InRange(QChar ch, char16_t chLow, char16_t chHigh)
{
    return ch.unicode() >= chLow && ch.unicode() <= chHigh;
}
}  // namespace

bool IsValidLocator(const QString& strLocator)
{
    const qsizetype nLength = strLocator.size();
    if (nLength != 4 && nLength != 6)
        return false;
    if (!InRange(strLocator[0], u'A', u'R') || !InRange(strLocator[1], u'A', u'R'))
        return false;
    for (int i = 2; i < 4; ++i) {
        if (!InRange(strLocator[i], u'0', u'9') && strLocator[i] != QChar(kSlashedZero))
            return false;
    }
    if (nLength == 6 && (!InRange(strLocator[4], u'A', u'X') || !InRange(strLocator[5], u'A', u'X')))
        return false;
    return true;
}

bool LocatorToLatLon(const QString& strLocator, double& dLongitude, double& dLatitude)
{
    dLongitude = 0;
    dLatitude = 0;
    const QString strCopy = NormaliseLocator(strLocator);
    if (!IsValidLocator(strCopy))
        return false;
    auto code = [&](int i, char16_t chBase) { return static_cast<double>(strCopy[i].unicode() - chBase); };
    if (strCopy.size() == 4) {
        dLongitude = code(0, u'A') * 20 + code(2, u'0') * 2 - 180 + 1;
        dLatitude = code(1, u'A') * 10 + code(3, u'0') - 90 + 0.5;
    } else {
        dLongitude = code(0, u'A') * 20 + code(2, u'0') * 2 + code(4, u'A') / 12.0 - 180 + 1.0 / 24.0;
        dLatitude = code(1, u'A') * 10 + code(3, u'0') + code(5, u'A') / 24.0 - 90 + 1.0 / 48.0;
    }
    return true;
}

QString LatLonToLocator(double dLongitude, double dLatitude)
{
    if (dLongitude >= 180)
        dLongitude -= 360;
    if (dLongitude < -180)
        dLongitude += 360;
    double x = dLongitude * 0.05 + 9;
    double y = dLatitude * 0.1 + 9;
    QString strLocator;
    strLocator += QChar(static_cast<char16_t>(u'A' + static_cast<int>(std::floor(x))));
    strLocator += QChar(static_cast<char16_t>(u'A' + static_cast<int>(std::floor(y))));
    x = (x - std::floor(x)) * 10;
    y = (y - std::floor(y)) * 10;
    strLocator += QChar(static_cast<char16_t>(u'0' + static_cast<int>(std::floor(x))));
    strLocator += QChar(static_cast<char16_t>(u'0' + static_cast<int>(std::floor(y))));
    x = (x - std::floor(x)) * 24;
    y = (y - std::floor(y)) * 24;
    strLocator += QChar(static_cast<char16_t>(u'a' + static_cast<int>(std::floor(x))));
    strLocator += QChar(static_cast<char16_t>(u'a' + static_cast<int>(std::floor(y))));
    return strLocator;
}

void GreatCircleDistanceBearing(double dLongitude1, double dLatitude1, double dLongitude2, double dLatitude2,
                                double& dBearing, double& dKilometres, double& dMiles)
{
    const double dLat1 = dLatitude1 * kDegToRad;
    const double dLon1 = dLongitude1 * kDegToRad;
    const double dLat2 = dLatitude2 * kDegToRad;
    const double dLon2 = dLongitude2 * kDegToRad;

    double c = std::cos(dLon2) * std::cos(dLat2) * std::cos(dLon1) * std::cos(dLat1) +
               std::sin(dLon2) * std::cos(dLat2) * std::sin(dLon1) * std::cos(dLat1) + std::sin(dLat2) * std::sin(dLat1);
    // Rounding can carry the cosine just outside [-1, 1] for identical or antipodal points.
    c = std::clamp(c, -1.0, 1.0);
    dKilometres = std::acos(c) * kEarthRadiusKm;
    dMiles = dKilometres * kMilesPerKm;

    double g = std::atan2(std::sin(dLon1 - dLon2) * std::cos(dLat2),
                          std::cos(dLat1) * std::sin(dLat2) - std::sin(dLat1) * std::cos(dLat2) * std::cos(dLon1 - dLon2)) *
               kRadToDeg;
    if (g < 0)
        g += 360;
    dBearing = 360 - g;
}

bool LocatorDistanceBearing(const QString& strLocator1, const QString& strLocator2, double& dBearing,
                            double& dKilometres, double& dMiles)
{
    dBearing = dKilometres = dMiles = 0;
    double dLon1 = 0, dLat1 = 0, dLon2 = 0, dLat2 = 0;
    if (!LocatorToLatLon(strLocator1, dLon1, dLat1) || !LocatorToLatLon(strLocator2, dLon2, dLat2))
        return false;
    GreatCircleDistanceBearing(dLon1, dLat1, dLon2, dLat2, dBearing, dKilometres, dMiles);
    return true;
}
