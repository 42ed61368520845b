// The overlays of the world map: footprints, ground tracks and the placing of boxes.
#include "satellite/tracking/TrackImage.h"
#include "satellite/tracking/ZLVSatsGetTrack.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kEarthKm = 6378.14;

void drawPolyline(QPainter& p, const std::vector<QPoint>& pts, Qt::PenStyle style, int width, const QColor& colour,
                  const QColor& background, bool decimate)
{
    if (pts.size() < 2)
        return;
    QPolygon poly;
    for (size_t i = 0; i < pts.size(); i += decimate ? 6 : 1)
        poly << pts[i];
    if (decimate && (pts.size() - 1) % 6 != 0)
        poly << pts.back();
    QPen pen(colour, width, style);
    p.save();
    p.setPen(pen);
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(background);
    p.drawPolyline(poly);
    p.restore();
}
}  // namespace

void CTrackImage::FootprintPoints(double dAltitudeKm, double phi, double lambda, double* pdLat, double* pdLon)
{
    const double beta = std::acos(kEarthKm / (kEarthKm + dAltitudeKm));
    for (int i = 0; i < 1440; ++i) {
        const double a = i * 0.004363323129985824;
        const double q = std::cos(beta) * std::cos(phi) - std::cos(a) * std::sin(beta) * std::sin(phi);
        const double x = q * std::cos(lambda) - std::sin(a) * std::sin(beta) * std::sin(lambda);
        const double y = q * std::sin(lambda) + std::sin(a) * std::sin(beta) * std::cos(lambda);
        const double z = std::sin(phi) * std::cos(beta) + std::cos(a) * std::sin(beta) * std::cos(phi);
        double lon = std::atan2(y, x);
        if (lon < 0.0)
            lon += 2.0 * kPi;
        lon = lon * 180.0 / kPi;
        if (lon > 180.0)
            lon -= 360.0;
        double lat = std::asin(std::clamp(z, -1.0, 1.0)) * 180.0 / kPi;
        if (lat > 90.0)
            lat -= 180.0;
        pdLat[i] = lat;
        pdLon[i] = lon;
    }
    pdLat[1440] = pdLat[0];
    pdLon[1440] = pdLon[0];
}

std::vector<std::vector<QPoint>> CTrackImage::OutlineRuns(const double* pdLat, const double* pdLon, int nCount) const
{
    std::vector<std::vector<QPoint>> runs(1);
    for (int i = 0; i < nCount; ++i) {
        int px, py, x, y;
        bool vis;
        MapToView(pdLat[i], pdLon[i], px, py, vis, x, y);
        if (!vis) {
            if (!runs.back().empty())
                runs.emplace_back();
            continue;
        }
        const QPoint pt(x, y);
        if (!runs.back().empty() &&
            (std::abs(pt.x() - runs.back().back().x()) > 100 || std::abs(pt.y() - runs.back().back().y()) > 100))
            runs.emplace_back();
        runs.back().push_back(pt);
    }
    runs.erase(std::remove_if(runs.begin(), runs.end(), [](const auto& r) { return r.size() < 2; }), runs.end());
    return runs;
}

QPoint CTrackImage::NearestBorderPoint(const QRect& rc, const QPoint& pt)
{
    const int left = rc.left(), top = rc.top(), right = rc.left() + rc.width(), bottom = rc.top() + rc.height();
    const int dR = std::abs(right - 1 - pt.x()), dL = std::abs(left - pt.x());
    const int dB = std::abs(bottom - pt.y()), dT = std::abs(top - pt.y());
    if (dR < std::min({dL, dB, dT}))
        return QPoint(right - 1, pt.y());
    if (dL < std::min(dB, dT))
        return QPoint(left, pt.y());
    if (dB < dT)
        return QPoint(pt.x(), bottom - 1);
    return QPoint(pt.x(), top);
}

void CTrackImage::DrawFootprint(QPainter& painter, double dAltitudeKm, double dLatRad, double dLonRad, bool bSelected,
                                int nStyle)
{
    if (dAltitudeKm <= 0.0)
        return;
    double lat[1441], lon[1441];
    FootprintPoints(dAltitudeKm, dLatRad, dLonRad, lat, lon);
    if (nStyle == 0) {
        for (const auto& run : OutlineRuns(lat, lon, 1441))
            drawPolyline(painter, run, bSelected ? Qt::SolidLine : Qt::DotLine, 1, QColor(128, 128, 128),
                         bSelected ? QColor(128, 128, 128) : QColor(64, 64, 64), false);
        return;
    }
    // Shading: runs of clamped points, closed along the output's edges.
    struct Run {
        std::vector<QPoint> pts;
        bool startCut = false, endCut = false;
    };
    std::vector<Run> runs(1);
    const QRect clamp = m_nPieces == 1 ? m_rcSource[0] : m_rcSource[1];
    bool havePrev = false;
    QPoint prev;
    for (int i = 0; i < 1441; ++i) {
        const double la = std::clamp(lat[i], -90.0, 90.0), lo = std::clamp(lon[i], -180.0, 180.0);
        int px = static_cast<int>((lo + 180.0) / 360.0 * m_world.width() + 0.5);
        int py = static_cast<int>((90.0 - la) / 180.0 * m_world.height() + 0.5);
        const QRect& s0 = m_rcSource[0];
        auto rightOf = [](const QRect& r) { return r.left() + r.width(); };
        auto bottomOf = [](const QRect& r) { return r.top() + r.height(); };
        if (px < s0.left() && px < clamp.left())
            px = std::min(s0.left(), clamp.left());
        if (px >= rightOf(s0) && px >= rightOf(clamp))
            px = std::max(rightOf(s0), rightOf(clamp)) - 1;
        if (py < s0.top() && py < clamp.top())
            py = std::min(s0.top(), clamp.top());
        if (py >= bottomOf(s0) && py >= bottomOf(clamp))
            py = std::max(bottomOf(s0), bottomOf(clamp)) - 1;
        bool found = false;
        QPoint pt;
        for (int k = 0; k < m_nPieces && !found; ++k) {
            const QRect& s = m_rcSource[k];
            const QRect& d = m_rcDest[k];
            if (px >= s.left() && px < rightOf(s) && py >= s.top() && py < bottomOf(s)) {
                pt = QPoint(static_cast<int>(double(px - s.left()) / s.width() * d.width() + d.left() + 0.5),
                            static_cast<int>(double(py - s.top()) / s.height() * d.height() + d.top() + 0.5));
                found = true;
            }
        }
        if (!found)
            continue;
        if (havePrev && (std::abs(pt.x() - prev.x()) > 100 || std::abs(pt.y() - prev.y()) > 100) && runs.size() < 8) {
            runs.back().endCut = true;
            runs.emplace_back();
            runs.back().startCut = true;
        }
        runs.back().pts.push_back(pt);
        prev = pt;
        havePrev = true;
    }
    if (runs.size() > 1 && !runs.front().startCut && !runs.back().endCut) {
        runs.back().pts.insert(runs.back().pts.end(), runs.front().pts.begin(), runs.front().pts.end());
        runs.back().endCut = true;
        runs.front().pts.clear();
    }
    const int w = m_rcOutput.width(), h = m_rcOutput.height();
    const QPoint corners[5] = {QPoint(0, 0), QPoint(w - 1, 0), QPoint(w - 1, h - 1), QPoint(0, h - 1), QPoint(0, 0)};
    for (Run& run : runs) {
        if (run.pts.size() < 2)
            continue;
        QPolygon poly(QList<QPoint>(run.pts.begin(), run.pts.end()));
        if (runs.size() > 1 || run.startCut || run.endCut) {
            const QPoint e = NearestBorderPoint(m_rcOutput, run.pts.back());
            const QPoint st = NearestBorderPoint(m_rcOutput, run.pts.front());
            poly << e;
            auto onSide = [&](int side, const QPoint& p) {
                const QPoint a = corners[side % 4], b = corners[side % 4 + 1];
                return (a.x() == b.x() && p.x() == a.x()) || (a.y() == b.y() && p.y() == a.y());
            };
            int side = 0;
            while (side < 4 && !onSide(side, e))
                ++side;
            for (int step = 0; step < 8 && !onSide(side + step, st); ++step)
                poly << corners[(side + step) % 4 + 1];
            poly << st;
        }
        // Lighten: lightness L + 0.15 (1 - L), as a 15 % veil of white.
        QPainterPath path;
        path.addPolygon(poly);
        path.closeSubpath();
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 38));
        painter.drawPath(path);
        painter.restore();
    }
}

void CTrackImage::DrawGroundTrack(QPainter& painter, CZLVSatsGetTrack& cache, const QString& strName, int64_t nNow,
                                  int nSeconds, bool bSelected, bool bSunlight)
{
    const int count = nSeconds / 5 + 1;
    std::vector<double> lat(static_cast<size_t>(count)), lon(static_cast<size_t>(count));
    std::vector<int> vis(static_cast<size_t>(count)), lit(static_cast<size_t>(count), 0);
    const int n = cache.GetTrack(strName, nNow, lat.data(), lon.data(), vis.data(), bSunlight ? lit.data() : nullptr,
                                 count, nSeconds);
    std::vector<QPoint> run;
    int runVis = 0, runLit = 0;
    auto flush = [&] {
        const QColor colour = runLit ? QColor(255, 255, 0)
                              : bSelected ? (runVis ? QColor(255, 255, 0) : QColor(200, 200, 0))
                                          : (runVis ? QColor(192, 192, 192) : QColor(192, 96, 96));
        drawPolyline(painter, run, runVis ? Qt::SolidLine : Qt::DotLine, runVis ? 2 : 1, colour, Qt::black, true);
        run.clear();
    };
    for (int i = 0; i < n; ++i) {
        int px, py, x, y;
        bool inView;
        MapToView(lat[static_cast<size_t>(i)], lon[static_cast<size_t>(i)], px, py, inView, x, y);
        if (!inView) {
            flush();
            continue;
        }
        const QPoint pt(x, y);
        const int v = vis[static_cast<size_t>(i)], l = lit[static_cast<size_t>(i)];
        if (!run.empty() && (std::abs(pt.x() - run.back().x()) > 100 || std::abs(pt.y() - run.back().y()) > 100 ||
                             v != runVis || l != runLit))
            flush();
        if (run.empty()) {
            runVis = v;
            runLit = l;
        }
        run.push_back(pt);
    }
    flush();
}

void CTrackImage::PlaceBox(QRect& rc) const
{
    const int w = m_rcOutput.width(), h = m_rcOutput.height();
    for (int d = 0; d < w; ++d) {
        for (int dx = -d; dx <= d; ++dx) {
            for (int dy = -d; dy <= d; ++dy) {
                if (std::abs(dx) != d && std::abs(dy) != d)
                    continue;
                const QRect c(QPoint(rc.left() - 10 + dx, rc.top() - 5 + dy),
                              QPoint(rc.right() + 10 + dx, rc.bottom() + 5 + dy));
                if (c.left() < 0 || c.top() < 0 || c.right() >= w || c.bottom() >= h)
                    continue;
                if (std::any_of(m_rcOccupied.begin(), m_rcOccupied.end(), [&](const QRect& o) { return o.intersects(c); }))
                    continue;
                rc = c.adjusted(10, 5, -10, -5);
                return;
            }
        }
    }
}

void CTrackImage::DarkenBox(QImage& image, const QRect& rc)
{
    const QRect r = rc.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            QColor c = image.pixelColor(x, y).toHsl();
            c.setHslF(c.hslHueF(), c.hslSaturationF(), c.lightnessF() * 0.4);
            image.setPixelColor(x, y, c.toRgb());
        }
    }
}
