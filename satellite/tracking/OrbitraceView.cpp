#include "satellite/tracking/OrbitraceView.h"

#include "satellite/orbit/ZLVSats.h"
#include "satellite/satdata/ObserverDefns.h"
#include "satellite/satdata/SatelliteDefns.h"
#include "satellite/tracking/TrackImage.h"
#include "satellite/tracking/UserSettings.h"
#include "satellite/tracking/ZLVSatsGetTrack.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>

namespace {
bool setting(CUserSettings* s, const char* key)
{
    return s && s->GetNumber(QString::fromLatin1(key)) != 0;
}

}  // namespace

COrbitraceView::COrbitraceView(const TrackingContext& ctx, QWidget* pParent) : QWidget(pParent), m_ctx(ctx)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 100);
    if (m_ctx.pSettings) {
        const uint32_t centre = m_ctx.pSettings->GetNumber(QStringLiteral("TrackingDefaultCenter"));
        m_nCentreMode = centre <= 2 ? static_cast<int>(centre) : 2;
    }
    connect(&m_timerPicture, &QTimer::timeout, this, &COrbitraceView::OnPictureTimer);
    connect(&m_timerOutput, &QTimer::timeout, this, &COrbitraceView::OnOutputTick);
}

COrbitraceView::~COrbitraceView() = default;

void COrbitraceView::OnInitialUpdate()
{
    SetSatellite(m_strSatellite);
    // Hand the catalogue's elements to the orbit engine through a temporary element file,
    // made new and for this user alone (a fixed name in the shared temporary folder could be
    // planted by another user), removed again afterwards.
    QTemporaryFile file(QDir::tempPath() +
                        QString::asprintf("/ZLV-SatDefs-%llu-XXXXXX.txt",
                                          static_cast<unsigned long long>(QDateTime::currentSecsSinceEpoch())));
    if (file.open()) {
        if (m_ctx.pSatellites)
            m_ctx.pSatellites->ExportElements(file.fileName());
        ZLVSatsReset();
        ZLVSatsLoadFromFile(file.fileName());
    } else if (m_ctx.fnLog) {
        m_ctx.fnLog(QStringLiteral("General"), QStringLiteral("Cannot create the element file in %1").arg(QDir::tempPath()));
    }
    if (m_ctx.pCache)
        m_ctx.pCache->Clear();
    m_timerOutput.start(50);
    m_timerPicture.start(1000);
}

void COrbitraceView::SetSatellite(const QString& strName)
{
    m_strSatellite = strName.isEmpty() ? QStringLiteral("MOON") : strName;
    m_tick.Reset();
    const CSatelliteDefn* d = m_ctx.pSatellites ? m_ctx.pSatellites->FindByName(m_strSatellite) : nullptr;
    if (d) {
        m_strCatalog = d->m_strCatalog;
    } else {
        m_strSatellite = QStringLiteral("MOON");
        const CSatelliteDefn* moon = m_ctx.pSatellites ? m_ctx.pSatellites->FindByName(m_strSatellite) : nullptr;
        m_strCatalog = moon ? moon->m_strCatalog : QStringLiteral("00000");
    }
    m_tickInputs.strSpokenName = m_strSatellite + QLatin1Char(' ');
    setWindowTitle(m_strSatellite);
    emit satelliteChanged(m_strSatellite);
}

void COrbitraceView::RestartTick()
{
    m_timerPicture.start(100);
    m_nPictureTicks = 0;
}

void COrbitraceView::OnPictureTimer()
{
    if (m_nPictureTicks >= 2 && m_ctx.fnLastInputMs &&
        IsHeldForUserActivity(m_nPictureTicks, QDateTime::currentMSecsSinceEpoch(), m_ctx.fnLastInputMs(),
                              QGuiApplication::mouseButtons() != Qt::NoButton))
        return;
    m_timerPicture.stop();
    if (!m_ctx.fnReady || m_ctx.fnReady())
        UpdatePicture();
    m_timerPicture.start(1000);
}

void COrbitraceView::EnsureBuffer(int w, int h)
{
    if (!m_bitmap.isNull() && m_bitmap.width() >= w && m_bitmap.height() >= h) {
        m_rcPicture = QRect(0, 0, w, h);
        return;
    }
    m_bitmap = QImage(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
    m_bitmap.fill(QColor(255, 255, 225));
    m_rcPicture = QRect(0, 0, w, h);
}

void COrbitraceView::resizeEvent(QResizeEvent* pEvent)
{
    int cx = pEvent->size().width(), cy = pEvent->size().height();
    {
        QMutexLocker lock(&m_csPicture);
        if (setting(m_ctx.pSettings, "TrackingAspectRatio")) {
            if (2 * cy < cx)
                cx = 2 * cy;
            else
                cy = cx / 2;
        }
        m_nWidth = cx;
        m_nHeight = cy;
        EnsureBuffer(cx, cy);
    }
    RestartTick();
}

void COrbitraceView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QMutexLocker lock(&m_csPicture);
    if (m_bitmap.isNull()) {
        p.fillRect(rect(), palette().window());
        return;
    }
    p.drawImage(QPoint(0, 0), m_bitmap, m_rcPicture);
    if (height() > m_rcPicture.height())
        p.fillRect(0, m_rcPicture.height(), width(), height() - m_rcPicture.height(), palette().window());
    if (width() > m_rcPicture.width())
        p.fillRect(m_rcPicture.width(), 0, width() - m_rcPicture.width(), m_rcPicture.height(), palette().window());
}

QImage COrbitraceView::Picture() const
{
    QMutexLocker lock(&m_csPicture);
    return m_bitmap.copy(m_rcPicture);
}

QPoint COrbitraceView::IconPosition(const QString& strName) const
{
    for (const auto& [n, p] : m_iconPositions)
        if (n == strName)
            return p;
    return QPoint(-1, -1);
}

void COrbitraceView::UpdatePicture()
{
    if (!m_ctx.pImage || !m_ctx.pSettings || m_nWidth <= 0 || m_nHeight <= 0)
        return;
    QMutexLocker lock(&m_csPicture);
    ++m_nPictureTicks;
    ++m_nPictureUpdates;
    CTrackImage& img = *m_ctx.pImage;
    CUserSettings& settings = *m_ctx.pSettings;
    img.BeginDrawing(m_nWidth, m_nHeight);
    img.m_nZoom = m_nZoom;

    const double homeLat = m_ctx.fnHomeLatitude ? m_ctx.fnHomeLatitude() : 0.0;
    const double homeLon = m_ctx.fnHomeLongitude ? m_ctx.fnHomeLongitude() : 0.0;
    ZLVSatsSetObsHeightMeters(settings.GetNumber(QStringLiteral("TrackingHeightMetres")));
    ZLVSatsSetObsLatDegrees(homeLat);
    ZLVSatsSetObsLonDegrees(homeLon);

    const int64_t now = QDateTime::currentSecsSinceEpoch();
    std::vector<TrackedBody> current = BuildBodyList(0, {}, m_strSatellite, false, false);
    ComputeBodies(current, now, false);
    const TrackedBody& cur = current.back();

    switch (m_nCentreMode) {
    case 0: img.m_dCentreLat = 0.0; img.m_dCentreLon = 0.0; break;
    case 1: img.m_dCentreLat = homeLat; img.m_dCentreLon = homeLon; break;
    default: img.m_dCentreLat = cur.dLatitude; img.m_dCentreLon = cur.dLongitude; break;
    }
    QPainter p(&m_bitmap);
    p.setClipRect(m_rcPicture);
    p.setRenderHint(QPainter::Antialiasing);
    img.Draw(p, m_nWidth, m_nHeight);

    std::vector<TrackedBody> bodies =
        BuildBodyList(m_nTracks, m_ctx.pDisplaySelection ? *m_ctx.pDisplaySelection : QStringList(), m_strSatellite,
                      setting(&settings, "TrackingShowMoon"), setting(&settings, "TrackingShowSun"));

    constexpr double kDegToRad = 0.017453292519943295;
    img.DrawFootprint(p, cur.dAltitude, cur.dLatitude * kDegToRad, cur.dLongitude * kDegToRad, true, 1);
    if (m_bFootprints && m_nTracks == 0) {
        for (uint32_t t = 600; t <= m_nTrackSeconds; t += 600) {
            std::vector<TrackedBody> future = BuildBodyList(0, {}, m_strSatellite, false, false);
            ComputeBodies(future, now + t, false);
            img.DrawIcon(TrackIcon::SatNotVisible, p, future[0].dLatitude, future[0].dLongitude);
            img.DrawFootprint(p, future[0].dAltitude, future[0].dLatitude * kDegToRad,
                              future[0].dLongitude * kDegToRad, true, 0);
        }
    }
    img.DrawIcon(TrackIcon::Observer, p, homeLat, homeLon);
    if (m_ctx.pObservers)
        for (const auto& o : m_ctx.pObservers->m_aDefns)
            if (o->m_bEnable)
                img.DrawIcon(TrackIcon::OtherObserver, p, o->m_dLatitude, o->m_dLongitude);

    ComputeBodies(bodies, now, m_bSunlight != 0);
    // A body the engine cannot place (unknown or refused elements) is not drawn.
    bodies.erase(std::remove_if(bodies.begin(), bodies.end(), [](const TrackedBody& b) { return !b.bPlaced; }),
                 bodies.end());
    for (const TrackedBody& b : bodies) {
        if (b.bAddedForIcon)
            continue;
        const bool selected = b.strName == m_strSatellite;
        if (m_ctx.pCache)
            img.DrawGroundTrack(p, *m_ctx.pCache, b.strName, now, static_cast<int>(m_nTrackSeconds), selected,
                                m_bSunlight != 0);
        img.DrawFootprint(p, b.dAltitude, b.dLatitude * kDegToRad, b.dLongitude * kDegToRad, selected, 0);
    }
    m_iconPositions.clear();
    std::vector<QPoint> pictures;
    for (const TrackedBody& b : bodies) {
        TrackIcon icon;
        if (b.strName == QLatin1String("SUN"))
            icon = TrackIcon::Sun;
        else if (b.strName == QLatin1String("MOON"))
            icon = TrackIcon::Moon;
        else if (b.bVisible)
            icon = b.bSunlit ? TrackIcon::SatVisibleSunlit : TrackIcon::SatVisible;
        else
            icon = b.bSunlit ? TrackIcon::SatNotVisibleSunlit : TrackIcon::SatNotVisible;
        pictures.push_back(img.DrawIcon(icon, p, b.dLatitude, b.dLongitude));
        int px, py, x, y;
        bool vis;
        img.MapToView(b.dLatitude, b.dLongitude, px, py, vis, x, y);
        m_iconPositions.push_back({b.strName, vis ? QPoint(x, y) : QPoint(-1, -1)});
    }
    // Info boxes: the current satellite's always (for the clock), the others' when their
    // icon is on the picture; the map is darkened under them, then the texts drawn.
    const uint32_t fontSize = settings.GetNumber(QStringLiteral("InfoDetailMainFontSize"));
    QFont font(QStringLiteral("Courier New"), fontSize == 1 ? 10 : fontSize == 2 ? 12 : 8);
    font.setStyleHint(QFont::TypeWriter);
    const QFontMetrics fm(font);
    std::vector<CTrackImage::InfoBox> boxes;
    for (size_t i = 0; i < bodies.size(); ++i) {
        const TrackedBody& b = bodies[i];
        const bool selected = b.strName == m_strSatellite;
        if (b.bAddedForIcon || !m_ctx.pCache || (!selected && (pictures[i].x() < 0 || pictures[i].y() < 0)))
            continue;
        CTrackImage::InfoBox box = img.BuildInfoBox(b.strName, selected, fm, pictures[i].x(), pictures[i].y(),
                                                    b.dAzimuth, b.dElevation, b.dRange, b.dAltitude, b.dLatitude,
                                                    b.dLongitude, settings, *m_ctx.pCache, now);
        if (selected) {
            m_nClockMode = box.bAosKnown ? 0 : box.bLosKnown ? 1 : 2;
            m_nClockSeconds = box.bAosKnown ? box.nSecondsToAos : box.bLosKnown ? box.nSecondsToLos : 0;
        }
        if (box.bBuilt)
            boxes.push_back(box);
    }
    p.end();
    for (const auto& box : boxes)
        CTrackImage::DarkenBox(m_bitmap, box.rc.adjusted(-8, -3, 8, 3).intersected(m_rcPicture));
    p.begin(&m_bitmap);
    p.setClipRect(m_rcPicture);
    p.setFont(font);
    p.setPen(Qt::white);
    for (const auto& box : boxes)
        p.drawText(box.rc, Qt::TextExpandTabs, box.strText);
    p.end();
    lock.unlock();
    update();
}

void COrbitraceView::OnOutputTick()
{
    ++m_nOutputTicks;
    if (!m_ctx.pSettings)
        return;
    struct NullSink : IOutputTickSink {
        void Doppler(double) override {}
        void PublishNova(double, double, const QString&, double) override {}
        void PublishOrbitron(const QString&, uint32_t, uint32_t, double, double) override {}
        void PublishOwn(const QString&) override {}
        void Speak(const QString&) override {}
    } null;
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    m_tick.Tick(m_strSatellite, ms / 1000, static_cast<uint16_t>(ms % 1000), *m_ctx.pSettings, m_tickInputs,
                m_ctx.pSink ? *m_ctx.pSink : static_cast<IOutputTickSink&>(null));
}

void COrbitraceView::OnSunPosition()
{
    m_ctx.pSettings->SetNumber(QStringLiteral("TrackingShowSun"), setting(m_ctx.pSettings, "TrackingShowSun") ? 0 : 1);
    m_ctx.pSettings->Save();
}

void COrbitraceView::OnMoonPosition()
{
    m_ctx.pSettings->SetNumber(QStringLiteral("TrackingShowMoon"), setting(m_ctx.pSettings, "TrackingShowMoon") ? 0 : 1);
    m_ctx.pSettings->Save();
}

void COrbitraceView::OnFootprints()
{
    m_bFootprints = !m_bFootprints;
    if (!m_ctx.fnReady || m_ctx.fnReady())
        UpdatePicture();
}

void COrbitraceView::OnSunlight()
{
    m_bSunlight = !m_bSunlight;
    if (m_ctx.pCache)
        m_ctx.pCache->Clear();
    if (!m_ctx.fnReady || m_ctx.fnReady())
        UpdatePicture();
}
