#pragma once

// The world map pane: the map picture with the grey line, either as the rectangular view
// with the locator grid or as the round map centred on the station with the compass ring.
// A click on the round map reports its bearing (for the antenna rotator).

#include "station/ui/widgets/BackgroundImage.h"

#include <QWidget>

class CWorldMapWidget : public QWidget {
    Q_OBJECT
public:
    explicit CWorldMapWidget(QWidget* pParent = nullptr);

    CBackgroundImage& Image() { return m_image; }
    void SetGrid(bool bOn) { m_bGrid = bOn; update(); }
    // Shades for the given time (seconds since 1970 UTC; the clock when negative),
    // projects in azimuthal mode and repaints.
    void Refresh(int64_t nUtcSeconds = -1);

signals:
    void BearingClicked(double dBearing);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;

private:
    CBackgroundImage m_image;
    bool m_bGrid = true;
};
