#include "satellite/tracking/OutputTick.h"

#include "satellite/orbit/ZLVSats.h"
#include "satellite/tracking/UserSettings.h"

namespace {
constexpr double kRad2Deg = 180.0 * 0.3183098861837907;
}

QString FormatCountdown(int64_t d)
{
    return QString::asprintf("%02lld:%02lld:%02lld", static_cast<long long>(d / 3600),
                             static_cast<long long>((d / 60) % 60), static_cast<long long>(d % 60));
}

void COutputTick::Reset()
{
    m_bWasVisible = 0;
    m_nLastSecondsToAos = 0;
}

void COutputTick::Tick(const QString& strSatellite, int64_t nNow, uint16_t nMilliseconds, CUserSettings& settings,
                       const OutputTickInputs& in, IOutputTickSink& sink)
{
    bool announce = settings.GetNumber(QStringLiteral("AnnouncementsEnabled")) != 0;
    if (announce && settings.GetNumber(QStringLiteral("AnnouncementsCurrentOnly")) != 0)
        announce = in.bActiveFrame;

    ZLVSatsTimeEx t;
    t.time = nNow;
    t.millitm = nMilliseconds;
    double az = 0, el = 0, rangeRate = 0;
    const bool visible = ZLVSatsIsVisible(strSatellite, ZLVSatsTimeExToJulian(t), nullptr, &az, &el, nullptr,
                                          nullptr, nullptr, &rangeRate, nullptr) != 0;
    az *= kRad2Deg;
    el *= kRad2Deg;

    sink.Doppler(rangeRate);

    if (in.bTrackRx || in.bTrackTx) {
        const uint32_t downlink = in.bTrackRx ? in.nRxDisplay : 0;
        const uint32_t uplink = in.bTrackTx ? in.nTxDisplay : 0;
        bool rot = in.bRotatorSwitch;
        QString vis;
        if (visible) {
            vis = QStringLiteral("Yes");
        } else {
            const double aos = ZLVSatsFindAOS(strSatellite, nNow);
            const int64_t d = static_cast<int64_t>(aos) - nNow;
            if (aos < 0.0) {
                // No acquisition ahead: no countdown to show, and nothing for the rotator.
                rot = false;
                vis = QStringLiteral("--:--:--");
            } else {
                if (d > 115)
                    rot = false;
                vis = FormatCountdown(d);
            }
        }
        sink.PublishNova(az, el, strSatellite, rangeRate);
        sink.PublishOrbitron(strSatellite, downlink, uplink, az, el);
        if (in.bOwnServiceRegistered) {
            QString name = strSatellite;
            name.replace(QLatin1Char(' '), QLatin1Char('-'));
            sink.PublishOwn(QString::asprintf("SAT:%s AZ:%.1f EL:%.1f ROT:%s VIS:%s", qUtf8Printable(name), az, el,
                                              rot ? "On" : "Off", qUtf8Printable(vis)));
        }
    }

    const QString trimmed = in.strSpokenName.trimmed();
    if (visible && !m_bWasVisible) {
        if (announce && settings.GetNumber(QStringLiteral("AnnouncementsVisibleNow")) != 0)
            sink.Speak(trimmed + QStringLiteral(" is visible"));
        m_bWasVisible = 1;
        m_nLastSecondsToAos = 0;
    } else if (visible) {
        m_nLastSecondsToAos = 0;
    } else if (m_bWasVisible) {
        if (announce && settings.GetNumber(QStringLiteral("AnnouncementsNotVisible")) != 0)
            sink.Speak(in.strSpokenName + QStringLiteral("Is not visible"));
        m_bWasVisible = 0;
        m_nLastSecondsToAos = 0;
    } else {
        const double aos = ZLVSatsFindAOS(strSatellite, nNow);
        if (aos < 0.0) {
            // A body that never rises has no countdown: nothing to announce.
            m_nLastSecondsToAos = 0;
            return;
        }
        const int64_t d = static_cast<int64_t>(aos) - nNow;
        if (announce) {
            if (m_nLastSecondsToAos > 120 && d <= 120 &&
                settings.GetNumber(QStringLiteral("AnnouncementsVisibleTwoMinutes")) != 0)
                sink.Speak(trimmed + QString::asprintf(" will be visible in %d minutes", 2));
            if (m_nLastSecondsToAos > 60 && d <= 60 &&
                settings.GetNumber(QStringLiteral("AnnouncementsVisibleOneMinute")) != 0)
                sink.Speak(trimmed + QStringLiteral(" will be visible in one minute"));
        }
        m_nLastSecondsToAos = d;
    }
}
