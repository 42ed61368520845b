#pragma once
// Earth geometry for the orbit engine: the Earth-fixed frame from the TEME frame, the
// observer on the WGS-84 ellipsoid, look angles, range rate and sub-points, and low-
// precision positions of the Sun and the Moon.

namespace zlv::orbit {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

struct Observer {
    double latRad = 0, lonRad = 0, heightKm = 0;
};

struct LookAngles {
    double azimuth = 0;    // rad, from north through east, [0, 2π)
    double elevation = 0;  // rad
    double rangeKm = 0;
    double rangeRateKmS = 0;  // positive while receding
};

struct SubPoint {
    double latRad = 0;   // geodetic
    double lonRad = 0;   // east, [0, 2π)
    double altKm = 0;    // above the ellipsoid
};

// Earth-fixed position and velocity of a TEME state at a Julian date (rotation by the
// sidereal time of that date, polar motion neglected).
void temeToEcef(const double rTeme[3], const double vTeme[3], double jd, Vec3& r, Vec3& v);

// Earth-fixed position of an observer.
Vec3 observerEcef(const Observer& obs);

// Look angles and range rate of an Earth-fixed position and velocity.
LookAngles lookAngles(const Observer& obs, const Vec3& r, const Vec3& v);

// Geodetic latitude, longitude and height of an Earth-fixed position.
SubPoint subPoint(const Vec3& r);

// Earth-fixed positions (km) of the Sun and the Moon at a Julian date.
Vec3 sunEcef(double jd);
Vec3 moonEcef(double jd);

}  // namespace zlv::orbit
