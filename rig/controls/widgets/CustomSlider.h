#pragma once

// The owner-drawn horizontal slider of the radio panel: a framed bar with a thumb and a
// centred "caption: value" text. A press beside the thumb moves the value there, a press
// on the thumb starts a drag without moving it; the context menu offers Minimum, Center
// and Maximum. Every user change is posted to the notify object as its notify message
// (wParam value, lParam definition row). While a drag lasts the mouse is grabbed, so the
// slider keeps the pointer's moves until the button is released.

#include "rig/controls/SliderLogic.h"

#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>

class CCustomSlider : public QWidget {
    Q_OBJECT
public:
    explicit CCustomSlider(QWidget* pParent = nullptr);

    // Colours, rounding and font from the display settings.
    void ApplyColours();
    void SetRange(int nMin, int nMax);
    // The owner's update with a value reported by the radio.
    void SetValueFromOutside(int nValue);
    void SetNotify(QObject* pTarget, unsigned int nMsg);
    // The value text of (row, value, unit); the default is the plain number.
    void SetFormatter(std::function<QString(int nRow, int nValue, const QString& strUnit)> fn);

    int Value() const { return m_state.Limited(); }
    QRect ThumbRect() const { return m_rcThumb; }
    // The track for presses: the client rectangle less border + half left and right and
    // border top and bottom.
    QRect TrackRect() const;
    // Runs a context-menu command: 33121 Minimum, 33122 Center, 33123 Maximum.
    void MenuCommand(int nCommand);
    QString Text() const;

    CSliderState m_state;
    int m_nRow = 0;
    QString m_strCaption = QStringLiteral("AF");
    QString m_strUnit;
    bool m_bRaw = false;
    bool m_bRounded = true;
    int m_nBorder = 2;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void contextMenuEvent(QContextMenuEvent* pEvent) override;

private:
    void Press(const QPoint& pt);
    void Report();
    void Render();

    QPointer<QObject> m_pNotify;
    unsigned int m_nNotifyMsg = 0;
    std::function<QString(int, int, const QString&)> m_fnFormat;
    QHash<QString, QString> m_cache;
    QPixmap m_back;
    QRect m_rcThumb;
    int m_nHalf = 0;
    unsigned m_colBack = 0, m_colBorder = 0, m_colThumb = 0, m_colThumbText = 0, m_colBar = 0, m_colBarText = 0;
    QString m_strFont = QStringLiteral("Arial,8,0,0");
};
