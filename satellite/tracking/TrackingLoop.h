#pragma once
// The window-free rules of the tracking view's picture update: which bodies are drawn,
// their positions for the observer, the sunlight test, the user-activity hold of the
// picture timer and the radar's pass track.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// One body of a picture update, angles in degrees as the view shows them.
struct TrackedBody {
    QString strName;
    bool bAddedForIcon = false;  // added by "TrackingShowSun"/"TrackingShowMoon": icon only
    int bVisible = 0;
    double dAzimuth = 0, dElevation = 0, dLatitude = 0, dLongitude = 0;
    double dRange = 0, dRangeRate = 0, dAltitude = 0;
    bool bSunlit = false;
    bool bPlaced = false;  // the engine could place it (a known, undamaged body)
};

// The bodies of one update: with nTracks 1 the display selection, sorted, without
// duplicates and without the current satellite, which comes last; then "MOON" and "SUN"
// when shown and not yet listed.
std::vector<TrackedBody> BuildBodyList(int nTracks, const QStringList& astrDisplaySelection,
                                       const QString& strCurrent, bool bShowMoon, bool bShowSun);

// Fills the positions of the bodies at a time; with bSunlight the sunlight test runs for
// satellites (the observer is moved to the sub-point and restored).
void ComputeBodies(std::vector<TrackedBody>& bodies, int64_t nNow, bool bSunlight);

// Engine angles (radians) to the degrees shown: longitude above 180 loses 360, latitude
// above 90 loses 180.
double EngineLongitudeToDegrees(double dRadians);
double EngineLatitudeToDegrees(double dRadians);

// True when the picture update is held back for user activity: from the third update
// after a restart, while input came within the last second or a mouse button is down.
bool IsHeldForUserActivity(int nPictureTicks, int64_t nNowMs, int64_t nLastInputMs, bool bMouseButtonDown);

// The radar's pass track: samples from AOS to LOS of the current or next pass, at most
// about 500 apart, and the index of now (-1 outside the pass). Empty when there is no
// pass.
struct RadarTrack {
    std::vector<double> adAzimuth, adElevation;
    int nCurrent = -1;
};
bool BuildRadarTrack(const QString& strSatellite, int64_t nNow, RadarTrack& track);
