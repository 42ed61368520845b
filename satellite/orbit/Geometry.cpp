#include "satellite/orbit/Geometry.h"

#include "satellite/orbit/Sgp4.h"

#include <algorithm>
#include <cmath>

namespace zlv::orbit {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kDeg = kPi / 180.0;
constexpr double kEarthRate = 7.292115146706979e-5;  // rad/s
constexpr double kA = 6378.137;                      // WGS-84 equatorial radius, km
constexpr double kF = 1.0 / 298.257223563;
constexpr double kE2 = kF * (2.0 - kF);
constexpr double kAu = 149597870.7;  // km
// Terrestrial time runs about this far ahead of universal time in this era; the Sun and
// Moon series take terrestrial time.
constexpr double kDeltaTDays = 69.2 / 86400.0;

double frac(double x) { return x - std::floor(x); }

// Equatorial (of date) to Earth-fixed by the sidereal time.
Vec3 equatorialToEcef(double x, double y, double z, double jd)
{
    const double g = gmst1982(jd);
    const double c = std::cos(g), s = std::sin(g);
    return {c * x + s * y, -s * x + c * y, z};
}
}  // namespace

void temeToEcef(const double rT[3], const double vT[3], double jd, Vec3& r, Vec3& v)
{
    const double g = gmst1982(jd);
    const double c = std::cos(g), s = std::sin(g);
    r = {c * rT[0] + s * rT[1], -s * rT[0] + c * rT[1], rT[2]};
    // v_fixed = R v - ω × r_fixed
    v = {c * vT[0] + s * vT[1] + kEarthRate * r.y, -s * vT[0] + c * vT[1] - kEarthRate * r.x, vT[2]};
}

Vec3 observerEcef(const Observer& obs)
{
    const double sl = std::sin(obs.latRad), cl = std::cos(obs.latRad);
    const double n = kA / std::sqrt(1.0 - kE2 * sl * sl);
    return {(n + obs.heightKm) * cl * std::cos(obs.lonRad), (n + obs.heightKm) * cl * std::sin(obs.lonRad),
            (n * (1.0 - kE2) + obs.heightKm) * sl};
}

LookAngles lookAngles(const Observer& obs, const Vec3& r, const Vec3& v)
{
    const Vec3 o = observerEcef(obs);
    const double rx = r.x - o.x, ry = r.y - o.y, rz = r.z - o.z;
    const double sl = std::sin(obs.latRad), cl = std::cos(obs.latRad);
    const double so = std::sin(obs.lonRad), co = std::cos(obs.lonRad);
    const double south = sl * co * rx + sl * so * ry - cl * rz;
    const double east = -so * rx + co * ry;
    const double zen = cl * co * rx + cl * so * ry + sl * rz;
    LookAngles la;
    la.rangeKm = std::sqrt(rx * rx + ry * ry + rz * rz);
    la.elevation = std::asin(std::clamp(zen / la.rangeKm, -1.0, 1.0));
    la.azimuth = std::atan2(east, -south);
    if (la.azimuth < 0.0)
        la.azimuth += kTwoPi;
    la.rangeRateKmS = (rx * v.x + ry * v.y + rz * v.z) / la.rangeKm;
    return la;
}

SubPoint subPoint(const Vec3& r)
{
    SubPoint sp;
    sp.lonRad = std::atan2(r.y, r.x);
    if (sp.lonRad < 0.0)
        sp.lonRad += kTwoPi;
    const double p = std::sqrt(r.x * r.x + r.y * r.y);
    double lat = std::atan2(r.z, p * (1.0 - kE2));
    double n = kA;
    for (int i = 0; i < 6; ++i) {
        const double s = std::sin(lat);
        n = kA / std::sqrt(1.0 - kE2 * s * s);
        lat = std::atan2(r.z + n * kE2 * s, p);
    }
    sp.latRad = lat;
    const double s = std::sin(lat), c = std::cos(lat);
    if (std::fabs(c) > 1e-9)
        sp.altKm = p / c - n;
    else
        sp.altKm = std::fabs(r.z) - n * (1.0 - kE2);
    (void)s;
    return sp;
}

Vec3 sunEcef(double jd)
{
    // Low-precision solar coordinates (about 0.01 degree), mean equinox of date.
    const double n = jd + kDeltaTDays - 2451545.0;
    const double L = 280.460 + 0.9856474 * n;
    const double g = (357.528 + 0.9856003 * n) * kDeg;
    const double lambda = (L + 1.915 * std::sin(g) + 0.020 * std::sin(2.0 * g)) * kDeg;
    const double eps = (23.439 - 0.0000004 * n) * kDeg;
    const double R = (1.00014 - 0.01671 * std::cos(g) - 0.00014 * std::cos(2.0 * g)) * kAu;
    return equatorialToEcef(R * std::cos(lambda), R * std::cos(eps) * std::sin(lambda),
                            R * std::sin(eps) * std::sin(lambda), jd);
}

Vec3 moonEcef(double jd)
{
    // Truncated lunar theory: the largest periodic terms of longitude, latitude and
    // distance (a few arc minutes), mean equinox of date.
    const double T = (jd + kDeltaTDays - 2451545.0) / 36525.0;
    const double arcs = 3600.0 * 180.0 / kPi;
    const double L0 = frac(0.606433 + 1336.855225 * T);
    const double l = kTwoPi * frac(0.374897 + 1325.552410 * T);   // Moon's mean anomaly
    const double ls = kTwoPi * frac(0.993133 + 99.997361 * T);    // Sun's mean anomaly
    const double D = kTwoPi * frac(0.827361 + 1236.853086 * T);   // elongation
    const double F = kTwoPi * frac(0.259086 + 1342.227825 * T);   // argument of latitude
    const double dL = 22640 * std::sin(l) - 4586 * std::sin(l - 2 * D) + 2370 * std::sin(2 * D) +
                      769 * std::sin(2 * l) - 668 * std::sin(ls) - 412 * std::sin(2 * F) -
                      212 * std::sin(2 * l - 2 * D) - 206 * std::sin(l + ls - 2 * D) +
                      192 * std::sin(l + 2 * D) - 165 * std::sin(ls - 2 * D) - 125 * std::sin(D) -
                      110 * std::sin(l + ls) + 148 * std::sin(l - ls) - 55 * std::sin(2 * F - 2 * D);
    const double S = F + (dL + 412 * std::sin(2 * F) + 541 * std::sin(ls)) / arcs;
    const double h = F - 2 * D;
    const double N = -526 * std::sin(h) + 44 * std::sin(l + h) - 31 * std::sin(-l + h) -
                     23 * std::sin(ls + h) + 11 * std::sin(-ls + h) - 25 * std::sin(-2 * l + F) +
                     21 * std::sin(-l + F);
    const double lon = kTwoPi * frac(L0 + dL / 1296.0e3);
    const double lat = (18520.0 * std::sin(S) + N) / arcs;
    const double dist = 385000.56 - 20905.355 * std::cos(l) - 3699.111 * std::cos(2 * D - l) -
                        2955.968 * std::cos(2 * D) - 569.925 * std::cos(2 * l) +
                        48.888 * std::cos(ls) - 3.149 * std::cos(2 * F) +
                        246.158 * std::cos(2 * D - 2 * l) - 152.138 * std::cos(2 * D - ls - l) -
                        170.733 * std::cos(2 * D + l) - 204.586 * std::cos(2 * D - ls) -
                        129.620 * std::cos(ls - l) + 108.743 * std::cos(D) +
                        104.755 * std::cos(ls + l);
    const double eps = (23.43929111 - 46.8150 / 3600.0 * T) * kDeg;
    const double xe = dist * std::cos(lat) * std::cos(lon);
    const double ye = dist * std::cos(lat) * std::sin(lon);
    const double ze = dist * std::sin(lat);
    const double ce = std::cos(eps), se = std::sin(eps);
    return equatorialToEcef(xe, ce * ye - se * ze, se * ye + ce * ze, jd);
}

}  // namespace zlv::orbit
