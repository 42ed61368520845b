#include "satellite/tracking/TrackingLoop.h"

#include "satellite/orbit/ZLVSats.h"

#include <algorithm>

namespace {
constexpr double kRad2Deg = 180.0 * 0.3183098861837907;
}

double EngineLongitudeToDegrees(double dRadians)
{
    double d = dRadians * kRad2Deg;
    if (d > 180.0)
        d -= 360.0;
    return d;
}

double EngineLatitudeToDegrees(double dRadians)
{
    double d = dRadians * kRad2Deg;
    if (d > 90.0)
        d -= 180.0;
    return d;
}

std::vector<TrackedBody> BuildBodyList(int nTracks, const QStringList& astrDisplaySelection,
                                       const QString& strCurrent, bool bShowMoon, bool bShowSun)
{
    QStringList names = nTracks == 1 ? astrDisplaySelection : QStringList();
    names.sort();
    names.removeDuplicates();
    names.removeAll(strCurrent);
    names.append(strCurrent);
    std::vector<TrackedBody> bodies;
    for (const QString& n : names)
        bodies.push_back({n});
    auto add = [&](const char* body, bool show) {
        if (show && !names.contains(QLatin1String(body))) {
            TrackedBody b;
            b.strName = QString::fromLatin1(body);
            b.bAddedForIcon = true;
            bodies.push_back(b);
        }
    };
    add("MOON", bShowMoon);
    add("SUN", bShowSun);
    return bodies;
}

void ComputeBodies(std::vector<TrackedBody>& bodies, int64_t nNow, bool bSunlight)
{
    const double jd = ZLVSatsTimeToJulian(nNow);
    for (TrackedBody& b : bodies) {
        double az, el, lon, lat;
        b.bVisible = ZLVSatsIsVisible(b.strName, jd, nullptr, &az, &el, &lon, &lat, &b.dRange, &b.dRangeRate,
                                      &b.dAltitude);
        b.bPlaced = b.dRange > 0.0;
        b.dAzimuth = az * kRad2Deg;
        b.dElevation = el * kRad2Deg;
        b.dLongitude = EngineLongitudeToDegrees(lon);
        b.dLatitude = EngineLatitudeToDegrees(lat);
        b.bSunlit = false;
        if (bSunlight && b.strName != QLatin1String("SUN") && b.strName != QLatin1String("MOON")) {
            const double h = ZLVSatsGetObsHeightMeters();
            const double la = ZLVSatsGetObsLatDegrees();
            const double lo = ZLVSatsGetObsLonDegrees();
            ZLVSatsSetObsLatDegrees(b.dLatitude);
            ZLVSatsSetObsLonDegrees(b.dLongitude);
            ZLVSatsSetObsHeightMeters(b.dAltitude * 1000.0);
            b.bSunlit = ZLVSatsIsVisible(QStringLiteral("SUN"), jd, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr) != 0;
            ZLVSatsSetObsHeightMeters(h);
            ZLVSatsSetObsLatDegrees(la);
            ZLVSatsSetObsLonDegrees(lo);
        }
    }
}

bool IsHeldForUserActivity(int nPictureTicks, int64_t nNowMs, int64_t nLastInputMs, bool bMouseButtonDown)
{
    if (nPictureTicks < 2)
        return false;
    return nNowMs - nLastInputMs <= 1000 || bMouseButtonDown;
}

bool BuildRadarTrack(const QString& strSatellite, int64_t nNow, RadarTrack& track)
{
    int64_t aos = static_cast<int64_t>(ZLVSatsFindAOSEx(strSatellite, nNow));
    if (aos == 0)
        aos = nNow;
    if (aos < 0)
        return false;
    const int64_t los = static_cast<int64_t>(ZLVSatsFindLOS(strSatellite, aos + 10));
    if (los <= aos)
        return false;
    const int64_t step = std::max<int64_t>(1, (los - aos + 1) / 500);
    RadarTrack t;
    for (int64_t s = aos; s <= los && t.adAzimuth.size() < 1024; s += step) {
        double az = 0, el = 0;
        ZLVSatsIsVisible(strSatellite, ZLVSatsTimeToJulian(s), nullptr, &az, &el, nullptr, nullptr, nullptr, nullptr,
                         nullptr);
        const int k = static_cast<int>(t.adAzimuth.size());
        if (t.nCurrent < 0 && ((k == 0 && s == nNow) || (k > 0 && s - step < nNow && s >= nNow)))
            t.nCurrent = k;
        t.adAzimuth.push_back(az * kRad2Deg);
        t.adElevation.push_back(el * kRad2Deg);
    }
    track = std::move(t);
    return true;
}
