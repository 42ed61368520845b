#pragma once

// The round instrument: dial, rim, scale with numbers, needle with hub, seven-segment
// readout, caption and an optional glossy highlight. A click inside the dial reports its
// bearing in tenths of a degree (Clicked). The geometry is CGaugeModel.

#include "station/ui/GaugeModel.h"

#include <QColor>
#include <QWidget>

class CAquaGuage : public QWidget {
    Q_OBJECT
public:
    explicit CAquaGuage(QWidget* pParent = nullptr);
    CGaugeModel& Model() { return m_model; }
    void InitAzimuthDial();
    void SetValue(float fValue);
    void SetDialColour(QRgb c);
    void SetForeColour(QRgb c);
    void SetRimColour(QRgb c);
    void SetGlossiness(float fPercent);
    bool m_bKeepSquare = false;
    bool m_bGlare = false;
    // The gauge's drawing size for the current client size.
    int GaugeSize() const;

signals:
    void Clicked(int nBearingTenths);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;

private:
    void DrawDigit(QPainter& p, QChar c, double x, double y, double h);
    CGaugeModel m_model;
    QColor m_dial = QColor::fromRgba(0xFFD2B48C);
    QColor m_fore = QColor::fromRgba(0xFF000000);
    QColor m_rim = QColor::fromRgba(0xFF708090);
};
