#include "station/ui/Sunlight.h"

#include <QTimeZone>
#include <algorithm>
#include <cmath>

namespace {
constexpr double kDegPerRad = 57.29577951308232;
constexpr double kRadPerDeg = 1.0 / kDegPerRad;

double Reduce360(double d)
{
    return d - 360.0 * std::floor(d / 360.0);
}
}  // namespace

CSunlight::CSunlight() : CSunlight(QDateTime::currentSecsSinceEpoch())
{
}

CSunlight::CSunlight(int64_t nUtcSeconds)
{
    m_adLatitude.reserve(kCapacity);
    m_adRelLongitude.reserve(kCapacity);
    Compute(nUtcSeconds);
}

double CSunlight::JulianDateOf(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond)
{
    int y = nYear;
    int m = nMonth;
    if (m <= 2) {
        y -= 1;
        m += 12;
    }
    const int a = y / 100;
    const int b = 2 - a + a / 4;
    return static_cast<double>(static_cast<int>(365.25 * (y + 4716))) + static_cast<int>(30.6001 * (m + 1)) + nDay +
           b - 1524.5 + (3600.0 * nHour + 60.0 * nMinute + nSecond) / 86400.0;
}

double CSunlight::MeanObliquity(double dJulianDate)
{
    const double u = (dJulianDate - 2451545.0) / 3652500.0;
    if (std::fabs(u) >= 1.0)
        return 23.43929111111111;
    static const double ac[] = {-1.3002583333333335,    -0.00043055555555555555, 0.5553472222222222,
                                -0.014272222222222223,  -0.06935277777777778,    -0.010847222222222222,
                                0.001977777777777778,   0.007741666666666667,    0.0016083333333333334,
                                0.0006805555555555556};
    double dEps = 23.43929111111111;
    double p = u;
    for (double c : ac) {
        dEps += c * p;
        p *= u;
    }
    return dEps;
}

void CSunlight::Compute(int64_t nUtcSeconds)
{
    m_nTime = nUtcSeconds;
    m_utc = QDateTime::fromSecsSinceEpoch(nUtcSeconds, Qt::UTC);
    const QDate d = m_utc.date();
    const QTime t = m_utc.time();
    m_dJulianDate = JulianDateOf(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
    ComputeSunPosition();
    ComputeSiderealTime();
    BuildTerminatorTable();
}

void CSunlight::ComputeSunPosition()
{
    const double T = (m_dJulianDate - 2415020.0) / 36525.0;
    const double L0 = Reduce360(279.69668 + 36000.76892 * T + 0.0003025 * T * T);
    const double M = Reduce360(358.47583 + 35999.04975 * T - 0.00015 * T * T - 0.0000033 * T * T * T);
    const double e = 0.01675104 - 0.0000418 * T - 0.000000126 * T * T;

    // Kepler's equation by Newton's method, in radians.
    const double Mr = M * kRadPerDeg;
    double E = Mr;
    double r = 0.0;
    do {
        r = E - e * std::sin(E) - Mr;
        E -= r / (1.0 - e * std::cos(E));
    } while (std::fabs(r) > 0.000001);

    const double nu = Reduce360(2.0 * std::atan(std::sqrt((1.0 + e) / (1.0 - e)) * std::tan(E / 2.0)) * kDegPerRad);
    m_dTrueLongitude = L0 + nu - M;
    m_dRadiusVector = 1.0000002 * (1.0 - e * e) / (1.0 + e * std::cos(nu * kRadPerDeg));

    const double eps = MeanObliquity(m_dJulianDate) * kRadPerDeg;
    const double lambda = m_dTrueLongitude * kRadPerDeg;
    m_dRightAscension = Reduce360(std::atan2(std::cos(eps) * std::sin(lambda), std::cos(lambda)) * kDegPerRad);
    m_dDeclination = std::asin(std::sin(eps) * std::sin(lambda)) * kDegPerRad;
}

void CSunlight::ComputeSiderealTime()
{
    const double F = std::floor(m_dJulianDate + 0.5);
    const double T0 = (F - 2415020.5) / 36525.0;
    const double f = m_dJulianDate + 0.5 - F;
    double theta = 6.6460656 + 2400.051262 * T0 + 0.00002581 * T0 * T0 + 24.065709792 * f;
    theta -= 24.0 * std::floor(theta / 24.0);
    m_dSiderealHours = theta;
    const double C = m_dRightAscension - 15.0 * theta;
    m_dReferenceLongitude = C + 180.0 - 360.0 * std::floor(C / 360.0 + 0.5);
}

double CSunlight::SubSolarLongitude() const
{
    double d = m_dReferenceLongitude - 180.0;
    while (d < -180.0)
        d += 360.0;
    while (d >= 180.0)
        d -= 360.0;
    return d;
}

void CSunlight::BuildTerminatorTable()
{
    m_adLatitude.clear();
    m_adRelLongitude.clear();
    m_nSearchHint = 0;
    const double delta = m_dDeclination * kRadPerDeg;
    for (int i = 0; i < 1000; ++i) {
        const double x = i * 0.0031415926535897933 - 1.5707963267948966;
        const double dLat = std::asin(std::sin(x) * std::cos(delta));
        const double a = std::cos(x);
        const double b = std::sin(x) * std::sin(delta);
        const double dRel = (a == 0.0 && b == 0.0) ? 0.0 : std::atan2(a, b);
        m_adLatitude.push_back(dLat * kDegPerRad);
        m_adRelLongitude.push_back(dRel * kDegPerRad);
        if (i == 0)
            m_bNorthern = m_adRelLongitude[0] > 10.0;
    }
    if (m_bNorthern) {
        if (m_adRelLongitude.back() > 0.0) {
            m_adLatitude.push_back(m_adLatitude.back());
            m_adRelLongitude.push_back(0.0);
        }
        for (size_t k = m_adLatitude.size(); k-- > 0;) {
            m_adLatitude.push_back(m_adLatitude[k]);
            m_adRelLongitude.push_back(-m_adRelLongitude[k]);
        }
    } else {
        if (m_adRelLongitude.back() < 180.0) {
            m_adLatitude.push_back(m_adLatitude.back());
            m_adRelLongitude.push_back(180.0);
        }
        for (size_t k = m_adLatitude.size(); k-- > 0;) {
            m_adLatitude.push_back(m_adLatitude[k]);
            m_adRelLongitude.push_back(360.0 - m_adRelLongitude[k]);
        }
    }
}

float CSunlight::TerminatorLatitude(float fLongitude, bool& bNorthern)
{
    bNorthern = m_bNorthern;
    double b = static_cast<double>(fLongitude) - m_dReferenceLongitude;
    if (m_bNorthern) {
        while (b > 180.0)
            b -= 360.0;
        while (b < -180.0)
            b += 360.0;
    } else {
        while (b > 360.0)
            b -= 360.0;
        while (b < 0.0)
            b += 360.0;
    }
    const int nCount = PointCount();
    if (nCount == 0)
        return 0.0f;
    // The table runs downwards (northern) or upwards (southern) in relative longitude.
    const bool bDescending = m_bNorthern;
    auto before = [&](double v) { return bDescending ? b > v : b < v; };
    if (before(m_adRelLongitude[0]) || b == m_adRelLongitude[0]) {
        m_nSearchHint = 0;
        return static_cast<float>(m_adLatitude[0]);
    }
    auto encloses = [&](int i) {
        const double v0 = m_adRelLongitude[i];
        const double v1 = m_adRelLongitude[i + 1];
        return (v0 <= b && b <= v1) || (v1 <= b && b <= v0);
    };
    int nHint = std::clamp(m_nSearchHint, 0, nCount - 2);
    int nFound = -1;
    const bool bForward = !before(m_adRelLongitude[nHint]);
    if (bForward) {
        for (int i = nHint; i + 1 < nCount; ++i)
            if (encloses(i)) {
                nFound = i;
                break;
            }
    } else {
        for (int i = nHint; i >= 0; --i)
            if (encloses(i)) {
                nFound = i;
                break;
            }
    }
    if (nFound < 0)
        return 0.0f;
    m_nSearchHint = nFound;
    const double v0 = m_adRelLongitude[nFound];
    const double v1 = m_adRelLongitude[nFound + 1];
    if (b == v0 || v1 == v0)
        return static_cast<float>(m_adLatitude[nFound]);
    if (b == v1)
        return static_cast<float>(m_adLatitude[nFound + 1]);
    const double f = (b - v0) / (v1 - v0);
    return static_cast<float>(m_adLatitude[nFound] + f * (m_adLatitude[nFound + 1] - m_adLatitude[nFound]));
}
