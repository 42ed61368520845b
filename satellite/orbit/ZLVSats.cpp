#include "satellite/orbit/ZLVSats.h"

#include "satellite/orbit/Geometry.h"
#include "satellite/orbit/Sgp4.h"
#include "satellite/orbit/TwoLineElements.h"
#include "platform/CodePage.h"

#include <QDateTime>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>
#include <vector>

using namespace zlv::orbit;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
constexpr double kUnixEpochJd = 2440587.5;
constexpr double kEarthRadiusKm = 6378.135;
constexpr double kMu = 398600.8;
constexpr double kEarthRate = 7.292115146706979e-5;

enum class BodyKind { Satellite, Sun, Moon };

struct Satellite {
    QString name;
    Sgp4 model;
    double elevRateBound = 0;  // rad/s, an upper bound of the elevation rate seen from the ground
    double maxReachLat = 0;    // rad: observers further from the equator never see it
    double searchDays = 0;     // pass search span
};

struct Position {
    bool ok = false;
    LookAngles look;
    Vec3 r;  // Earth-fixed, km
    Vec3 v;
};

class OrbitEngine {
public:
    std::mutex lock;

    void reset()
    {
        m_sats.clear();
        m_index.clear();
    }

    int load(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray bytes = f.readAll();
        // UTF-16 or UTF-8 by their byte-order marks; otherwise UTF-8 when the bytes are valid
        // UTF-8, else the 8-bit code page the station library writes its text files in.
        auto enc = QStringConverter::encodingForData(bytes);
        QStringDecoder dec(enc.value_or(QStringConverter::Utf8));
        QString text = dec(bytes);
        if (!enc && dec.hasError())
            text = platform::AnsiToString(bytes);
        if (!text.isEmpty() && text.front() == QChar(0xFEFF))
            text.remove(0, 1);
        QStringList lines = text.split(QLatin1Char('\n'));
        for (QString& l : lines)
            while (l.endsWith(QLatin1Char('\r')))
                l.chop(1);

        const double nowJd = QDateTime::currentMSecsSinceEpoch() / 86400000.0 + kUnixEpochJd;
        int loaded = 0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString& l = lines[i];
            if (!l.startsWith(QLatin1String("1 ")))
                continue;
            // Line 1 found: the name is the line before it unless that is a line 2 or blank.
            QString name;
            if (i > 0 && !lines[i - 1].trimmed().isEmpty() && !lines[i - 1].startsWith(QLatin1String("2 ")) &&
                !lines[i - 1].startsWith(QLatin1String("1 ")))
                name = lines[i - 1].trimmed();
            if (i + 1 >= lines.size() || !lines[i + 1].startsWith(QLatin1String("2 ")))
                continue;  // line 2 missing: the set is refused
            TwoLineElements tle;
            const TleProblem p = parseTwoLineElements(l.toStdString(), lines[i + 1].toStdString(), tle, true);
            ++i;
            if (p != TleProblem::None)
                continue;
            if (nowJd - (tle.elements.epochJdWhole + tle.elements.epochJdFrac) > kMaxElementAgeDays)
                continue;
            if (name.isEmpty())
                name = QString::fromStdString(tle.catalogue);
            Satellite s;
            s.name = name;
            const Sgp4Error e = s.model.init(tle.elements);
            if (e != Sgp4Error::None && e != Sgp4Error::Decayed)
                continue;
            prepareSearch(s);
            if (!m_index.contains(name))
                m_index.emplace(name, m_sats.size());
            m_sats.push_back(std::move(s));
            ++loaded;
        }
        return loaded;
    }

    Observer observer;
    double obsLatDeg = 0, obsLonDeg = 0, obsHeightM = 0;

    void setObserver()
    {
        observer.latRad = obsLatDeg * kDeg;
        observer.lonRad = obsLonDeg * kDeg;
        observer.heightKm = obsHeightM / 1000.0;
    }

    // Finds a body by name; nullptr with kind set for the Sun and the Moon.
    const Satellite* find(const QString& name, BodyKind& kind, bool& known) const
    {
        known = true;
        kind = BodyKind::Satellite;
        if (name == QLatin1String("SUN")) {
            kind = BodyKind::Sun;
            return nullptr;
        }
        if (name == QLatin1String("MOON")) {
            kind = BodyKind::Moon;
            return nullptr;
        }
        auto it = m_index.find(name);
        if (it == m_index.end()) {
            it = m_index.find(name.trimmed());
            if (it == m_index.end()) {
                known = false;
                return nullptr;
            }
        }
        return &m_sats[it->second];
    }

    bool earthFixed(const Satellite* s, BodyKind kind, double jd, Vec3& r, Vec3& v) const
    {
        if (kind == BodyKind::Sun || kind == BodyKind::Moon) {
            auto pos = [kind](double j) { return kind == BodyKind::Sun ? sunEcef(j) : moonEcef(j); };
            const double h = 30.0 / 86400.0;
            r = pos(jd);
            const Vec3 a = pos(jd - h), b = pos(jd + h);
            v = {(b.x - a.x) / 60.0, (b.y - a.y) / 60.0, (b.z - a.z) / 60.0};
            return true;
        }
        const double minutes = ((jd - s->model.epochJdWhole()) - s->model.epochJdFrac()) * 1440.0;
        StateVector sv;
        const Sgp4Error e = s->model.propagate(minutes, sv);
        if (e != Sgp4Error::None)
            return false;
        temeToEcef(sv.r, sv.v, jd, r, v);
        return true;
    }

    Position position(const Satellite* s, BodyKind kind, double jd) const
    {
        Position p;
        if (!earthFixed(s, kind, jd, p.r, p.v))
            return p;
        p.look = lookAngles(observer, p.r, p.v);
        p.ok = true;
        return p;
    }

    // Elevation at a time in seconds since 1970; NaN when the body cannot be placed.
    double elevation(const Satellite* s, BodyKind kind, double t) const
    {
        const Position p = position(s, kind, t / 86400.0 + kUnixEpochJd);
        return p.ok ? p.look.elevation : std::nan("");
    }

    double findAos(const Satellite* s, BodyKind kind, double t0) const;
    double findLos(const Satellite* s, BodyKind kind, double t0) const;

private:
    static void prepareSearch(Satellite& s)
    {
        const double a = s.model.semiMajorAxisEr() * kEarthRadiusKm;
        const double e = std::min(s.model.eccentricity(), 0.99);
        const double rp = std::max(a * (1.0 - e), kEarthRadiusKm + 80.0);
        const double ra = a * (1.0 + e);
        const double vp = std::sqrt(kMu * (1.0 + e) / rp);
        const double horizon = std::sqrt(rp * rp - kEarthRadiusKm * kEarthRadiusKm);
        // Line-of-sight rate from the ground: fastest Earth-fixed speed over nearest range.
        s.elevRateBound = 1.3 * (vp + kEarthRate * ra + 0.5) / horizon;
        double incl = s.model.inclination();
        if (incl > kPi / 2.0)
            incl = kPi - incl;
        const double reach = std::acos(kEarthRadiusKm / std::max(ra, kEarthRadiusKm + 1.0));
        s.maxReachLat = incl + reach + 2.0 * kDeg;
        const double periodDays = 2.0 * kPi / s.model.meanMotion() / 1440.0;
        s.searchDays = s.model.isDeepSpace() ? std::clamp(3.0 * periodDays, 3.0, 30.0) : 10.0;
    }

    std::vector<Satellite> m_sats;
    std::unordered_map<QString, size_t> m_index;
};

OrbitEngine& engine()
{
    static OrbitEngine e;
    return e;
}

struct SearchParams {
    double rate;     // rad/s bound of the elevation rate
    double spanSec;  // how far to look
};

SearchParams searchParams(const Satellite* s, BodyKind kind)
{
    if (kind != BodyKind::Satellite)
        return {1.5 * 15.0 / 3600.0 * kDeg * 1.2, 400.0 * 86400.0};
    return {s->elevRateBound, s->searchDays * 86400.0};
}

// Next time after t0 where the elevation changes sign in the wanted direction, by steps
// that cannot jump over a crossing (the elevation cannot reach zero faster than the rate
// bound), then bisection. Returns -1 when none within the span.
double findCrossing(const OrbitEngine& eng, const Satellite* s, BodyKind kind, double t0, bool rising)
{
    const SearchParams sp = searchParams(s, kind);
    constexpr double minStep = 2.0, maxStep = 3600.0;
    double t = t0;
    double el = eng.elevation(s, kind, t);
    if (std::isnan(el))
        return -1.0;
    auto beyond = [rising](double e) { return rising ? e > 0.0 : e <= 0.0; };
    if (beyond(el))
        return t0;
    const double tEnd = t0 + sp.spanSec;
    while (t < tEnd) {
        const double step = std::clamp(std::fabs(el) / sp.rate, minStep, maxStep);
        const double tn = t + step;
        const double en = eng.elevation(s, kind, tn);
        if (std::isnan(en))
            return -1.0;
        if (beyond(en)) {
            double lo = t, hi = tn;
            while (hi - lo > 0.01) {
                const double mid = 0.5 * (lo + hi);
                const double em = eng.elevation(s, kind, mid);
                if (std::isnan(em))
                    return -1.0;
                (beyond(em) ? hi : lo) = mid;
            }
            return hi;
        }
        t = tn;
        el = en;
    }
    return -1.0;
}

double OrbitEngine::findAos(const Satellite* s, BodyKind kind, double t0) const
{
    if (kind == BodyKind::Satellite && std::fabs(observer.latRad) > s->maxReachLat)
        return -1.0;
    double t = t0;
    const double el = elevation(s, kind, t);
    if (std::isnan(el))
        return -1.0;
    if (el > 0.0) {
        t = findCrossing(*this, s, kind, t, false);
        if (t < 0.0)
            return -1.0;
    }
    return findCrossing(*this, s, kind, t, true);
}

double OrbitEngine::findLos(const Satellite* s, BodyKind kind, double t0) const
{
    double t = t0;
    const double el = elevation(s, kind, t);
    if (std::isnan(el))
        return -1.0;
    if (el <= 0.0) {
        t = findAos(s, kind, t0);
        if (t < 0.0)
            return -1.0;
    }
    return findCrossing(*this, s, kind, t, false);
}

}  // namespace

void ZLVSatsReset()
{
    std::lock_guard g(engine().lock);
    engine().reset();
}

int ZLVSatsLoadFromFile(const QString& path)
{
    std::lock_guard g(engine().lock);
    return engine().load(path);
}

void ZLVSatsSetObsLatDegrees(double lat)
{
    std::lock_guard g(engine().lock);
    engine().obsLatDeg = lat;
    engine().setObserver();
}

void ZLVSatsSetObsLonDegrees(double lon)
{
    std::lock_guard g(engine().lock);
    engine().obsLonDeg = lon;
    engine().setObserver();
}

void ZLVSatsSetObsHeightMeters(double metres)
{
    std::lock_guard g(engine().lock);
    engine().obsHeightM = metres;
    engine().setObserver();
}

double ZLVSatsGetObsLatDegrees()
{
    std::lock_guard g(engine().lock);
    return engine().obsLatDeg;
}

double ZLVSatsGetObsLonDegrees()
{
    std::lock_guard g(engine().lock);
    return engine().obsLonDeg;
}

double ZLVSatsGetObsHeightMeters()
{
    std::lock_guard g(engine().lock);
    return engine().obsHeightM;
}

double ZLVSatsTimeToJulian(int64_t t)
{
    return static_cast<double>(t) / 86400.0 + kUnixEpochJd;
}

double ZLVSatsTimeExToJulian(ZLVSatsTimeEx time)
{
    return (static_cast<double>(time.time) + time.millitm / 1000.0) / 86400.0 + kUnixEpochJd;
}

int ZLVSatsIsVisible(const QString& name, double jd, int* o1, double* azimuth, double* elevation,
                     double* longitude, double* latitude, double* range, double* rangeRate,
                     double* altitude)
{
    std::lock_guard g(engine().lock);
    const OrbitEngine& eng = engine();
    BodyKind kind;
    bool known;
    const Satellite* s = eng.find(name, kind, known);
    Position p;
    if (known)
        p = eng.position(s, kind, jd);
    SubPoint sp;
    if (p.ok)
        sp = subPoint(p.r);
    auto put = [](auto* out, auto value) {
        if (out)
            *out = value;
    };
    put(o1, 0);
    put(azimuth, p.ok ? p.look.azimuth : 0.0);
    put(elevation, p.ok ? p.look.elevation : 0.0);
    put(longitude, p.ok ? sp.lonRad : 0.0);
    put(latitude, p.ok ? sp.latRad : 0.0);
    put(range, p.ok ? p.look.rangeKm : 0.0);
    put(rangeRate, p.ok ? p.look.rangeRateKmS : 0.0);
    put(altitude, p.ok ? sp.altKm : 0.0);
    return p.ok && p.look.elevation > 0.0 ? 1 : 0;
}

namespace {

// Runs fnSearch(engine, satellite, kind) for the named body under the engine's lock;
// -1 when the name is not known.
template <typename Fn>
double SearchKnownBody(const QString& name, Fn fnSearch)
{
    std::lock_guard g(engine().lock);
    const OrbitEngine& eng = engine();
    BodyKind kind;
    bool known;
    const Satellite* s = eng.find(name, kind, known);
    if (!known)
        return -1.0;
    return fnSearch(eng, s, kind);
}

}  // namespace

double ZLVSatsFindAOS(const QString& name, int64_t t)
{
    return SearchKnownBody(name, [t](const OrbitEngine& eng, const Satellite* s, BodyKind kind) {
        return eng.findAos(s, kind, static_cast<double>(t));
    });
}

double ZLVSatsFindAOSEx(const QString& name, int64_t t)
{
    // 0 while the body is already above the horizon, else the next rise.
    return SearchKnownBody(name, [t](const OrbitEngine& eng, const Satellite* s, BodyKind kind) {
        if (eng.elevation(s, kind, static_cast<double>(t)) > 0.0)
            return 0.0;
        return eng.findAos(s, kind, static_cast<double>(t));
    });
}

double ZLVSatsFindLOS(const QString& name, int64_t t)
{
    return SearchKnownBody(name, [t](const OrbitEngine& eng, const Satellite* s, BodyKind kind) {
        return eng.findLos(s, kind, static_cast<double>(t));
    });
}

int ZLVSatsGetTrack(const QString& name, int64_t start, double* lat, double* lon, int* visible,
                    int* sunlit, int count, int /*reserved*/, int spanSeconds, int stepSeconds)
{
    std::lock_guard g(engine().lock);
    const OrbitEngine& eng = engine();
    BodyKind kind;
    bool known;
    const Satellite* s = eng.find(name, kind, known);
    if (!known || count <= 0 || stepSeconds <= 0 || spanSeconds < 0 || !lat || !lon || !visible)
        return 0;
    const int n = std::min(count, spanSeconds / stepSeconds + 1);
    int filled = 0;
    for (int i = 0; i < n; ++i) {
        const double jd = (static_cast<double>(start) + static_cast<double>(i) * stepSeconds) / 86400.0 + kUnixEpochJd;
        const Position p = eng.position(s, kind, jd);
        if (!p.ok)
            break;
        const SubPoint sp = subPoint(p.r);
        lat[i] = sp.latRad / kDeg;
        double lo = sp.lonRad / kDeg;
        if (lo > 180.0)
            lo -= 360.0;
        lon[i] = lo;
        visible[i] = p.look.elevation > 0.0 ? 1 : 0;
        if (sunlit) {
            // Cylindrical Earth shadow.
            const Vec3 sun = sunEcef(jd);
            const double sl = std::sqrt(sun.x * sun.x + sun.y * sun.y + sun.z * sun.z);
            const double d = (p.r.x * sun.x + p.r.y * sun.y + p.r.z * sun.z) / sl;
            const double r2 = p.r.x * p.r.x + p.r.y * p.r.y + p.r.z * p.r.z;
            const double perp = std::sqrt(std::max(0.0, r2 - d * d));
            sunlit[i] = (d > 0.0 || perp > kEarthRadiusKm) ? 1 : 0;
        }
        ++filled;
    }
    return filled;
}
