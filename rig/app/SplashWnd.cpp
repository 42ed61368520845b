#include "rig/app/SplashWnd.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

CSplashWnd::CSplashWnd() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("SplashWnd");
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(kWidth, kHeight);
    if (QScreen* pScreen = QGuiApplication::primaryScreen())
        move(pScreen->geometry().center() - rect().center());
}

void CSplashWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(22, 40, 70));
    sky.setColorAt(1, QColor(70, 110, 150));
    painter.fillRect(rect(), sky);
    // A mast with its radiating rings.
    const QPointF ptTop(70, 70);
    painter.setPen(QPen(QColor(230, 230, 230), 3));
    painter.drawLine(ptTop, QPointF(55, 200));
    painter.drawLine(ptTop, QPointF(85, 200));
    painter.setPen(QPen(QColor(255, 200, 80), 2));
    for (int nRing = 1; nRing <= 3; ++nRing)
        painter.drawArc(QRectF(ptTop.x() - 14 * nRing, ptTop.y() - 14 * nRing, 28 * nRing, 28 * nRing), 20 * 16,
                        140 * 16);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPointSize(26);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(130, 60, width() - 140, 50), Qt::AlignLeft | Qt::AlignVCenter, "Zelvane");
    font.setPointSize(11);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(QRect(130, 110, width() - 140, 24), Qt::AlignLeft | Qt::AlignVCenter, "Rig Control");
    painter.drawText(QRect(130, 180, width() - 140, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     QString("Version %1").arg(QApplication::applicationVersion()));
}
