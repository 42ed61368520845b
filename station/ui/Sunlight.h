#pragma once

// The sun's position and the day/night terminator for one moment.
//
// The constructor computes, from a UTC time, the Julian date, the sun's apparent
// longitude, right ascension and declination (a classical low-precision solar theory
// with Kepler's equation), Greenwich mean sidereal time, and the "reference longitude":
// the meridian opposite the sun (local midnight). It then tabulates the terminator, the
// great circle 90 degrees from the sub-solar point, as up to 2002 points of latitude
// and relative longitude (longitude minus the reference longitude), so that the
// terminator latitude of any longitude is a table lookup.
//
// With the northern flag set (declination positive) the table runs from relative
// longitude 180 through 0 to -180 and the day side is north of the terminator at every
// longitude; with it clear the table runs from 0 through 180 to 360 and the day side is
// south of it.

#include <QDateTime>
#include <cstdint>
#include <vector>

class CSunlight {
public:
    // The sun for the current time.
    CSunlight();
    // The sun for the given moment (seconds since 1970-01-01 00:00 UTC).
    explicit CSunlight(int64_t nUtcSeconds);
    virtual ~CSunlight() = default;

    // The terminator's latitude (degrees) at the longitude (degrees east); bNorthern
    // receives the northern flag.
    float TerminatorLatitude(float fLongitude, bool& bNorthern);

    bool IsNorthern() const { return m_bNorthern; }
    int64_t Time() const { return m_nTime; }
    double SiderealTime() const { return m_dSiderealHours; }
    double JulianDate() const { return m_dJulianDate; }
    double Declination() const { return m_dDeclination; }
    double TrueLongitude() const { return m_dTrueLongitude; }
    double ReferenceLongitude() const { return m_dReferenceLongitude; }
    double RightAscension() const { return m_dRightAscension; }
    double RadiusVector() const { return m_dRadiusVector; }
    // The longitude where the sun stands at the zenith, -180 to 180.
    double SubSolarLongitude() const;
    int PointCount() const { return static_cast<int>(m_adLatitude.size()); }
    double PointLatitude(int i) const { return m_adLatitude[i]; }
    double PointRelativeLongitude(int i) const { return m_adRelLongitude[i]; }

    // Julian date of a UTC calendar time.
    static double JulianDateOf(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond);
    // Mean obliquity of the ecliptic (degrees) at a Julian date (Laskar's series).
    static double MeanObliquity(double dJulianDate);

private:
    void Compute(int64_t nUtcSeconds);
    void ComputeSunPosition();
    void ComputeSiderealTime();
    void BuildTerminatorTable();

    static constexpr int kCapacity = 2002;

    bool m_bNorthern = false;
    int64_t m_nTime = 0;
    double m_dSiderealHours = 0.0;
    double m_dJulianDate = 0.0;
    double m_dDeclination = 0.0;
    double m_dTrueLongitude = 0.0;
    double m_dReferenceLongitude = 0.0;
    double m_dRightAscension = 0.0;
    double m_dRadiusVector = 0.0;
    QDateTime m_utc;
    int m_nSearchHint = 0;
    std::vector<double> m_adLatitude;
    std::vector<double> m_adRelLongitude;
};
