#include "satellite/tracking/TrackImage.h"

#include "satellite/tracking/UserSettings.h"
#include "satellite/tracking/ZLVSatsGetTrack.h"

#include <QFile>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kLatMin = -90.0, kLatMax = 90.0, kLonMin = -180.0, kLonMax = 180.0;

QImage makeIcon(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}
}  // namespace

QString DefaultEarthImagePath()
{
    return QStringLiteral("/usr/share/xplanet/images/earth.jpg");
}

CTrackImage::CTrackImage() = default;

bool CTrackImage::LoadFromFile(const QString& strPath)
{
    if (strPath.isEmpty() || !QFile::exists(strPath))
        return false;
    QImage img(strPath);
    if (img.isNull())
        return false;
    m_world = img.convertToFormat(QImage::Format_RGB32);
    m_strImageFile = strPath;
    m_nResource = 0;
    return true;
}

bool CTrackImage::LoadFromResource(unsigned int nId)
{
    QSize size;
    switch (nId) {
    case 159: size = QSize(2048, 1024); break;
    case 160: size = QSize(1800, 900); break;
    case 20054: size = QSize(1440, 720); break;
    default: return false;
    }
    QImage img(DefaultEarthImagePath());
    if (img.isNull()) {
        // Without the imagery: a plain ocean with a graticule, so that tracking still works.
        img = QImage(size, QImage::Format_RGB32);
        img.fill(QColor(20, 40, 90));
        QPainter p(&img);
        p.setPen(QColor(60, 80, 130));
        for (int lon = -180; lon <= 180; lon += 30)
            p.drawLine((lon + 180) * size.width() / 360, 0, (lon + 180) * size.width() / 360, size.height());
        for (int lat = -90; lat <= 90; lat += 30)
            p.drawLine(0, (90 - lat) * size.height() / 180, size.width(), (90 - lat) * size.height() / 180);
    }
    m_world = img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    m_strImageFile.clear();
    m_nResource = nId;
    return true;
}

void CTrackImage::LoadForOption(uint32_t nOption, const QString& strFile)
{
    switch (nOption) {
    case 0:
        if (m_nResource != 159)
            LoadFromResource(159);
        break;
    case 1:
        if (m_nResource != 20054)
            LoadFromResource(20054);
        break;
    case 2:
        if (m_nResource != 160)
            LoadFromResource(160);
        break;
    default:
        if (strFile != m_strImageFile && !LoadFromFile(strFile))
            LoadFromResource(160);
        break;
    }
}

void CTrackImage::BeginDrawing(int nWidth, int nHeight)
{
    m_nOutputWidth = nWidth;
    m_nOutputHeight = nHeight;
    m_rcOutput = QRect(0, 0, nWidth, nHeight);
    m_rcOccupied.clear();
}

void CTrackImage::ComputePieces(int w, int h)
{
    const int W = m_world.width(), H = m_world.height();
    const double z = std::max<uint32_t>(m_nZoom, 1);
    const int sw = static_cast<int>(100.0 / z * W + 0.5);
    const int sh = static_cast<int>(100.0 / z * H + 0.5);
    const int cx = static_cast<int>((m_dCentreLon + 180.0) * W / 360.0 + 0.5);
    const int b = sh / 2 + static_cast<int>((90.0 - m_dCentreLat) * H / 180.0 + 0.5);
    int bottom = std::min(H, b);
    int top = bottom - sh;
    if (top < 0) {
        top = 0;
        bottom = sh;
    }
    const int half = sw / 2;
    const int a = cx - half;
    // QRect from edges: left, top, right (exclusive) as width.
    auto rect = [](int l, int t, int r, int bt) { return QRect(l, t, r - l, bt - t); };
    if (a < 0) {
        const int s0 = cx + half - sw + W;
        const int s = (W - s0) * w / std::max(sw, 1);
        m_rcSource[0] = rect(s0, top, W, bottom);
        m_rcDest[0] = rect(0, 0, s, h);
        m_rcSource[1] = rect(0, top, cx + half, bottom);
        m_rcDest[1] = rect(s, 0, w, h);
        m_nPieces = 2;
    } else if (cx + half > W) {
        const int s = (W - a) * w / std::max(sw, 1);
        m_rcSource[0] = rect(a, top, W, bottom);
        m_rcDest[0] = rect(0, 0, s, h);
        m_rcSource[1] = rect(0, top, a + sw - W, bottom);
        m_rcDest[1] = rect(s, 0, w, h);
        m_nPieces = 2;
    } else {
        m_rcSource[0] = rect(a, top, cx + half, bottom);
        m_rcDest[0] = rect(0, 0, w, h);
        m_rcSource[1] = QRect();
        m_rcDest[1] = QRect();
        m_nPieces = 1;
    }
    for (int i = 0; i < m_nPieces; ++i)
        m_rcSource[i].adjust(0, 0, 1, 1);
}

namespace {
int64_t processCpuMicros()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}
}  // namespace

void CTrackImage::Draw(QPainter& painter, int nWidth, int nHeight)
{
    if (m_world.isNull())
        return;
    ComputePieces(nWidth, nHeight);
    const bool high = m_pSettings && m_pSettings->GetNumber(QStringLiteral("TrackingImageHighQuality")) != 0;
    const int64_t start = high ? processCpuMicros() : 0;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, high);
    for (int i = 0; i < m_nPieces; ++i) {
        QRect src = m_rcSource[i].adjusted(0, 0, -1, -1);
        if (src.width() > 0 && src.height() > 0 && m_rcDest[i].width() > 0)
            painter.drawImage(m_rcDest[i], m_world, src);
    }
    painter.restore();
    if (high)
        NoteDrawingTime(processCpuMicros() - start);
}

void CTrackImage::NoteDrawingTime(int64_t us)
{
    if (us <= 100000) {
        m_nSlowFrames = 0;
        return;
    }
    ++m_nSlowFrames;
    const QString source = QStringLiteral("Image quality");
    if (m_fnLog)
        m_fnLog(source, QString::asprintf("CPU: %d.%03d ms, quality = %s", static_cast<int>(us / 1000),
                                          static_cast<int>(us % 1000), "High"));
    if (m_nSlowFrames > 4 && m_pSettings) {
        m_pSettings->SetNumber(QStringLiteral("TrackingImageHighQuality"), 0);
        m_pSettings->Save();
        if (m_fnLog)
            m_fnLog(source, QStringLiteral("Switching image quality to Default"));
    }
}

void CTrackImage::MapToView(double dLat, double dLon, int& px, int& py, bool& bVisible, int& x, int& y) const
{
    bVisible = false;
    x = y = -1;
    if (dLat > 90.0 || dLat < -90.0 || dLon < -180.0 || dLon > 180.0) {
        px = py = -1;
        return;
    }
    const int W = m_world.width(), H = m_world.height();
    px = static_cast<int>((dLon - kLonMin) / (kLonMax - kLonMin) * W + 0.5);
    py = static_cast<int>((kLatMax - dLat) / (kLatMax - kLatMin) * H + 0.5);
    for (int i = 0; i < m_nPieces; ++i) {
        const QRect& s = m_rcSource[i];
        const QRect& d = m_rcDest[i];
        const int sl = s.left(), sr = s.left() + s.width(), st = s.top(), sb = s.top() + s.height();
        if (px >= sl && px < sr && py >= st && py < sb) {
            x = static_cast<int>(double(px - sl) / (sr - sl) * d.width() + d.left() + 0.5);
            y = static_cast<int>(double(py - st) / (sb - st) * d.height() + d.top() + 0.5);
            bVisible = true;
            return;
        }
    }
}

QImage CTrackImage::IconImage(TrackIcon icon)
{
    QImage img;
    switch (icon) {
    case TrackIcon::Observer:
    case TrackIcon::OtherObserver: {
        img = makeIcon(16, 16);
        QPainter painter(&img);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainter* p = &painter;
        const QColor c = icon == TrackIcon::Observer ? QColor(255, 255, 255) : QColor(150, 60, 30);
        p->setPen(Qt::black);
        p->setBrush(c);
        QPolygon house({QPoint(1, 8), QPoint(8, 1), QPoint(15, 8), QPoint(13, 8), QPoint(13, 15), QPoint(3, 15),
                        QPoint(3, 8)});
        p->drawPolygon(house);
        break;
    }
    case TrackIcon::SatVisible:
    case TrackIcon::SatVisibleSunlit: {
        img = makeIcon(14, 14);
        QPainter painter(&img);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainter* p = &painter;
        const QColor c = icon == TrackIcon::SatVisible ? Qt::white : QColor(255, 230, 0);
        p->setPen(QPen(Qt::black, 1));
        p->setBrush(c);
        p->drawRect(5, 0, 4, 14);
        p->drawRect(0, 5, 14, 4);
        p->fillRect(6, 1, 2, 12, c);
        p->fillRect(1, 6, 12, 2, c);
        break;
    }
    case TrackIcon::SatNotVisible:
    case TrackIcon::SatNotVisibleSunlit: {
        img = makeIcon(14, 14);
        QPainter painter(&img);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainter* p = &painter;
        const QColor c = icon == TrackIcon::SatNotVisible ? Qt::white : QColor(255, 230, 0);
        p->setPen(QPen(Qt::black, 4));
        QPolygon diamond({QPoint(7, 1), QPoint(13, 7), QPoint(7, 13), QPoint(1, 7)});
        p->drawPolygon(diamond);
        p->setPen(QPen(c, 2));
        p->drawPolygon(diamond);
        break;
    }
    case TrackIcon::Moon: {
        img = makeIcon(23, 23);
        QPainter painter(&img);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainter* p = &painter;
        p->setPen(QColor(60, 60, 60));
        p->setBrush(QColor(190, 190, 190));
        p->drawEllipse(1, 1, 21, 21);
        break;
    }
    case TrackIcon::Sun: {
        img = makeIcon(19, 19);
        QPainter painter(&img);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainter* p = &painter;
        p->setPen(QColor(200, 90, 0));
        p->setBrush(QColor(255, 150, 0));
        p->drawEllipse(1, 1, 17, 17);
        break;
    }
    case TrackIcon::Aos:
    case TrackIcon::Los: {
        img = QImage(icon == TrackIcon::Aos ? 14 : 12, 13, QImage::Format_ARGB32);
        img.fill(Qt::white);
        QPainter painter(&img);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainter* p = &painter;
        p->setPen(Qt::black);
        p->drawText(img.rect(), Qt::AlignCenter, icon == TrackIcon::Aos ? QStringLiteral("A") : QStringLiteral("L"));
        break;
    }
    }
    return img;
}

QPoint CTrackImage::DrawIcon(TrackIcon icon, QPainter& painter, double dLat, double dLon)
{
    int px, py, x, y;
    bool visible;
    MapToView(dLat, dLon, px, py, visible, x, y);
    if (px < 0)
        return QPoint(-1, -1);
    if (visible) {
        static QImage icons[10];
        QImage& img = icons[static_cast<int>(icon)];
        if (img.isNull())
            img = IconImage(icon);
        const QRect r(x - img.width() / 2, y - img.height() / 2, img.width(), img.height());
        painter.drawImage(r.topLeft(), img);
        if (m_rcOccupied.size() < 100)
            m_rcOccupied.push_back(r);
    }
    return QPoint(px, py);
}

void CTrackImage::FitTrack(CZLVSatsGetTrack& cache, const QString& strName, int64_t nStart, int nSeconds,
                           double dLat0, double dLon0)
{
    const int count = nSeconds / 5 + 1;
    std::vector<double> lat(static_cast<size_t>(count)), lon(static_cast<size_t>(count));
    std::vector<int> vis(static_cast<size_t>(count));
    const int n = cache.GetTrack(strName, nStart, lat.data(), lon.data(), vis.data(), nullptr, count, nSeconds);
    double minLat = dLat0, maxLat = dLat0, minD = 0, maxD = 0;
    for (int i = 0; i < n; ++i) {
        double d = lon[static_cast<size_t>(i)] - dLon0;
        if (d < -180.0)
            d += 360.0;
        if (d > 180.0)
            d -= 360.0;
        minLat = std::min(minLat, lat[static_cast<size_t>(i)]);
        maxLat = std::max(maxLat, lat[static_cast<size_t>(i)]);
        minD = std::min(minD, d);
        maxD = std::max(maxD, d);
    }
    if (std::fabs(maxLat - minLat) < 1.0 || std::fabs(maxD - minD) < 1.0) {
        m_nZoom = 100;
        m_dCentreLat = dLat0;
        m_dCentreLon = dLon0;
        return;
    }
    m_nZoom = static_cast<uint32_t>(std::min(360.0 / (maxD - minD), 180.0 / (maxLat - minLat)) * 80.0 + 0.5);
    m_dCentreLat = (minLat + maxLat) / 2.0;
    m_dCentreLon = dLon0 + (minD + maxD) / 2.0;
}

