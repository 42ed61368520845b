#pragma once
// The tracker's orbit engine: one satellite set and one observer for the process. Every
// call is serialised inside, so the user-interface thread and workers may call freely.
//
// Times are seconds since 1970-01-01 00:00 UTC; angles from the engine are radians;
// besides the loaded satellite names, "SUN" and "MOON" are known bodies.

#include <QString>

#include <cstdint>

// The time record of ZLVSatsTimeExToJulian, 16 bytes passed by value:
//   offset 0  int64   seconds since 1970-01-01 00:00 UTC
//   offset 8  uint16  milliseconds
//   offset 10 int16   time-zone minutes (not used: the seconds are UTC)
//   offset 12 int16   daylight flag (not used)
//   offset 14 2 bytes padding
struct ZLVSatsTimeEx {
    int64_t time = 0;
    uint16_t millitm = 0;
    int16_t timezone = 0;
    int16_t dstflag = 0;
    uint16_t padding = 0;
};
static_assert(sizeof(ZLVSatsTimeEx) == 16);

// Forgets every satellite.
void ZLVSatsReset();
// Adds the element sets of a text file: a name line, line 1, line 2 per satellite (blank
// lines between satellites are skipped). Damaged sets (wrong length, bad checksum, other
// catalogue number on line 2, fields that are no numbers, values out of range, an epoch
// more than ten years before now) are refused; the rest load. Returns the number loaded,
// -1 when the file cannot be read.
int ZLVSatsLoadFromFile(const QString& path);

void ZLVSatsSetObsLatDegrees(double lat);
void ZLVSatsSetObsLonDegrees(double lon);
void ZLVSatsSetObsHeightMeters(double metres);
double ZLVSatsGetObsLatDegrees();
double ZLVSatsGetObsLonDegrees();
double ZLVSatsGetObsHeightMeters();

double ZLVSatsTimeToJulian(int64_t t);
double ZLVSatsTimeExToJulian(ZLVSatsTimeEx time);

// Non-zero when the body is above the observer's horizon at the Julian date. Outputs (any
// may be null): o1 unused (0); azimuth and elevation (rad); sub-point longitude [0, 2π)
// and latitude (rad); range (km); range rate (km/s, positive receding); altitude (km).
// An unknown name or a failed propagation gives 0 and zero outputs.
int ZLVSatsIsVisible(const QString& name, double jd, int* o1, double* azimuth, double* elevation,
                     double* longitude, double* latitude, double* range, double* rangeRate,
                     double* altitude);

// Seconds since 1970 of the next acquisition after t; negative when there is none within
// the search span (a body that never rises for the observer returns at once).
double ZLVSatsFindAOS(const QString& name, int64_t t);
// As ZLVSatsFindAOS, but 0 when the body is up at t.
double ZLVSatsFindAOSEx(const QString& name, int64_t t);
// End of the pass in progress at t, else of the next pass; negative when none.
double ZLVSatsFindLOS(const QString& name, int64_t t);

// Ground track from `start`, one point every `stepSeconds` over `spanSeconds` (at most
// `count` points): latitude and longitude (degrees, longitude in (-180, 180]), visible
// from the observer, sunlit (may be null). Returns the points filled.
int ZLVSatsGetTrack(const QString& name, int64_t start, double* lat, double* lon, int* visible,
                    int* sunlit, int count, int reserved, int spanSeconds, int stepSeconds);
