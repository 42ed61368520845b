#pragma once

// The segmented level meter widget over CBarMeterLogic: paints into an off-screen image of
// the client size and copies it in one block; timer 100 lets the peak marker fall back
// every 750 ms.

#include "rig/controls/BarMeterLogic.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

class CBarMeter : public QWidget {
    Q_OBJECT
public:
    explicit CBarMeter(QWidget* pParent = nullptr);

    void Redraw(const QString& strText, bool bFullWidth);
    void SetValue(int nValue, int nSteps, const QString& strLabel);
    void SetLevel(int nLevel, const QString& strLabel, bool bPeak);
    void OnNewSettings();

    CBarMeterLogic& Logic() { return m_logic; }
    // Paints the current state into the off-screen image and returns it.
    const QImage& Render();
    bool IsPeakTimerRunning() const { return m_timerPeak.isActive(); }
    void OnPeakTimer();

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    bool event(QEvent* pEvent) override;

private:
    CBarMeterLogic m_logic;
    QImage m_image;
    bool m_bReady = false;
    QTimer m_timerPeak;
};
