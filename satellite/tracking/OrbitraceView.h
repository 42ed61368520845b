#pragma once
// The tracking view: follows one satellite on the world map. Once a second (the picture
// timer) it draws the map, footprints, ground tracks, icons of the satellites, the Sun
// and the Moon, and info boxes into its back buffer; every 50 ms (the output tick) it
// computes the satellite's position for the Doppler correction, the publications and the
// spoken announcements.

#include "satellite/tracking/OutputTick.h"
#include "satellite/tracking/TrackingLoop.h"

#include <QImage>
#include <QMutex>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>

class CUserSettings;
class CSatelliteDefns;
class CObserverDefns;
class CTrackImage;
class CZLVSatsGetTrack;

// What the view uses of the application's shared model.
struct TrackingContext {
    CUserSettings* pSettings = nullptr;
    CSatelliteDefns* pSatellites = nullptr;
    CObserverDefns* pObservers = nullptr;
    CTrackImage* pImage = nullptr;
    CZLVSatsGetTrack* pCache = nullptr;
    QStringList* pDisplaySelection = nullptr;
    std::function<bool()> fnReady;                  // start-up done and not closing
    std::function<int64_t()> fnLastInputMs;         // time of the last key or mouse input
    std::function<void(const QString&, const QString&)> fnLog;  // source, text
    IOutputTickSink* pSink = nullptr;               // outputs of the tick (may be null)
    std::function<double()> fnHomeLatitude, fnHomeLongitude;
};

class COrbitraceView : public QWidget {
    Q_OBJECT
public:
    COrbitraceView(const TrackingContext& ctx, QWidget* pParent = nullptr);
    ~COrbitraceView() override;

    void OnInitialUpdate();
    void SetSatellite(const QString& strName);
    const QString& GetSatellite() const { return m_strSatellite; }
    const QString& GetCatalog() const { return m_strCatalog; }
    void UpdatePicture();
    void RestartTick();
    void OnOutputTick();

    // Commands of the view.
    void OnSunPosition();
    void OnMoonPosition();
    void OnFootprints();
    void OnSunlight();

    QImage Picture() const;
    int PictureUpdates() const { return m_nPictureUpdates; }
    int OutputTicks() const { return m_nOutputTicks; }
    QSize PictureSize() const { return QSize(m_nWidth, m_nHeight); }
    // The picture position of a body at the last update, (-1, -1) when not drawn.
    QPoint IconPosition(const QString& strName) const;

    int32_t m_bFootprints = 0;
    int32_t m_bSunlight = 0;
    uint32_t m_nTrackSeconds = 1800;
    int m_nPictureTicks = 0;
    uint32_t m_nZoom = 100;
    int m_nCentreMode = 2;
    int m_nTracks = 0;
    // The frame's clock: mode 0 seconds to AOS, 1 seconds to LOS, 2 unknown.
    int m_nClockMode = 2;
    int64_t m_nClockSeconds = 0;
    COutputTick m_tick;
    OutputTickInputs m_tickInputs;

signals:
    void satelliteChanged(const QString& strName);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    void OnPictureTimer();
    void EnsureBuffer(int w, int h);

    TrackingContext m_ctx;
    QString m_strSatellite = QStringLiteral("MOON");
    QString m_strCatalog;
    int m_nWidth = 0, m_nHeight = 0;
    QImage m_bitmap;
    QRect m_rcPicture;
    mutable QMutex m_csPicture;
    QTimer m_timerPicture;  // picture update (1000 ms; 100 ms after a restart)
    QTimer m_timerOutput;   // output tick (50 ms)
    int m_nPictureUpdates = 0;
    int m_nOutputTicks = 0;
    std::vector<std::pair<QString, QPoint>> m_iconPositions;
};
