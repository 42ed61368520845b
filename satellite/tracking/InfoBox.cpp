// The info boxes of the world map.
#include "satellite/orbit/ZLVSats.h"
#include "satellite/tracking/TrackImage.h"
#include "satellite/tracking/UserSettings.h"
#include "satellite/tracking/ZLVSatsGetTrack.h"
#include "station/core/Locator.h"

#include <QFontMetrics>

namespace {
// "%H:%M:%S" of a span (the hours of the day part).
QString span(int64_t secs)
{
    if (secs < 0)
        secs = 0;
    return QString::asprintf("%02lld:%02lld:%02lld", static_cast<long long>((secs / 3600) % 24),
                             static_cast<long long>((secs / 60) % 60), static_cast<long long>(secs % 60));
}

QString grouped(double v)
{
    QString s = QString::asprintf("%.1f", v);
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    const qsizetype start = s.startsWith(QLatin1Char('-')) ? 1 : 0;
    for (qsizetype i = dot - 3; i > start; i -= 3)
        s.insert(i, QLatin1Char(','));
    return s;
}
}  // namespace

CTrackImage::InfoBox CTrackImage::BuildInfoBox(const QString& strName, bool bSelected, const QFontMetrics& fm, int px,
                                               int py, double dAzimuth, double dElevation, double dRange,
                                               double dAltitude, double dLat, double dLon, CUserSettings& settings,
                                               CZLVSatsGetTrack& cache, int64_t nNow)
{
    InfoBox box;
    if (px < 0 || py < 0)
        return box;
    QPoint out(-1, -1);
    for (int i = 0; i < m_nPieces; ++i) {
        const QRect& s = m_rcSource[i];
        const QRect& d = m_rcDest[i];
        if (px >= s.left() && px < s.left() + s.width() && py >= s.top() && py < s.top() + s.height()) {
            out = QPoint(static_cast<int>(double(px - s.left()) / s.width() * d.width() + d.left() + 0.5),
                         static_cast<int>(double(py - s.top()) / s.height() * d.height() + d.top() + 0.5));
            break;
        }
    }
    int64_t aos = cache.GetAOS(strName, nNow);
    if (aos == 0)
        aos = nNow;
    const int64_t los = aos >= 0 ? cache.GetLOS(strName, aos) : -1;
    box.nSecondsToAos = aos - nNow;
    box.nSecondsToLos = los - nNow;
    if (dElevation <= 0.0)
        box.bAosKnown = aos >= 0;
    else
        box.bLosKnown = los >= 0;
    if (out.x() < 0)
        return box;

    const QString prefix = bSelected ? QStringLiteral("InfoDetailMain") : QStringLiteral("InfoDetailOther");
    auto on = [&](const char* what) { return settings.GetNumber(prefix + QLatin1String(what)) != 0; };
    const bool metric = settings.GetNumber(QStringLiteral("TrackingMetric")) != 0;
    const double scale = metric ? 1.0 : 0.6213712096214294;
    const QString unit = metric ? QStringLiteral(" km") : QStringLiteral(" mi");
    QStringList lines;
    if (on("AosLos")) {
        if (dElevation > 0.0)
            lines << QStringLiteral("LOS: ") + (los >= 0 ? span(box.nSecondsToLos) : QStringLiteral("--:--:--"));
        else
            lines << QStringLiteral("AOS: ") + (aos >= 0 ? span(box.nSecondsToAos) : QStringLiteral("--:--:--"));
    }
    if (on("Elevation"))
        lines << QString::asprintf("Elv: %.1f\u00B0", dElevation);
    if (on("Azimuth"))
        lines << QString::asprintf("Azm: %.1f\u00B0", dAzimuth);
    if (on("Range"))
        lines << QStringLiteral("Rng: ") + grouped(dRange * scale) + unit;
    if (on("Altitude"))
        lines << QStringLiteral("Alt: ") + grouped(dAltitude * scale) + unit;
    if (on("Locator"))
        lines << QStringLiteral("Loc: ") + LatLonToLocator(dLon, dLat);
    if (on("InSun") && strName != QLatin1String("SUN")) {
        const double h = ZLVSatsGetObsHeightMeters(), la = ZLVSatsGetObsLatDegrees(), lo = ZLVSatsGetObsLonDegrees();
        ZLVSatsSetObsLatDegrees(dLat);
        ZLVSatsSetObsLonDegrees(dLon);
        ZLVSatsSetObsHeightMeters(dAltitude * 1000.0);
        const bool sun = ZLVSatsIsVisible(QStringLiteral("SUN"), ZLVSatsTimeToJulian(nNow), nullptr, nullptr, nullptr,
                                          nullptr, nullptr, nullptr, nullptr, nullptr) != 0;
        ZLVSatsSetObsHeightMeters(h);
        ZLVSatsSetObsLatDegrees(la);
        ZLVSatsSetObsLonDegrees(lo);
        lines << QStringLiteral("Sun: %1").arg(sun ? QStringLiteral("Yes") : QStringLiteral("No"));
    }
    QStringList text;
    for (qsizetype k = 0; k < lines.size(); ++k)
        text << (k == 0 ? strName : QString(strName.size(), QLatin1Char(' '))) + QStringLiteral("  ") + lines[k];
    box.strText = lines.isEmpty() ? strName : text.join(QLatin1Char('\n'));

    const QRect extent = fm.boundingRect(QRect(0, 0, 10000, 10000), Qt::TextExpandTabs, box.strText);
    box.rc = QRect(out, extent.size());
    PlaceBox(box.rc);
    if (m_rcOccupied.size() < 100)
        m_rcOccupied.push_back(box.rc.adjusted(-8, -3, 8, 3));
    box.bBuilt = true;
    return box;
}
