#include "station/ui/widgets/AquaGauge.h"
#include "station/ui/widgets/MagicListCtrl.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

TEST(GaugeWidget, AzimuthDialPaintsAndReportsClicks)
{
    CAquaGuage gauge;
    gauge.m_bKeepSquare = true;
    gauge.resize(300, 200);
    EXPECT_EQ(gauge.GaugeSize(), 200);
    gauge.InitAzimuthDial();
    gauge.SetValue(90);
    const QImage shot = gauge.grab().toImage();
    // The needle points right: dark pixels right of the hub, the dial colour left of it.
    auto dark = [&](int x, int y) { return qGray(shot.pixel(x, y)) < 60; };
    EXPECT_TRUE(dark(140, 98));
    EXPECT_FALSE(dark(60, 100));
    EXPECT_FALSE(dark(250, 100));  // outside the 200 x 200 gauge

    QList<int> an;
    QObject::connect(&gauge, &CAquaGuage::Clicked, [&](int n) { an << n; });
    for (QPointF p : {QPointF(100, 4), QPointF(196, 100), QPointF(1, 1)}) {
        QMouseEvent e(QEvent::MouseButtonRelease, p, gauge.mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&gauge, &e);
    }
    EXPECT_EQ(an, QList<int>({0, 900}));
}

TEST(MagicList, ColoursColumnsAndMouseMoves)
{
    CMagicListCtrl list;
    list.setHeaderLabels({"A", "B", "C"});
    EXPECT_EQ(GetListColumnCount(&list), 3);
    new QTreeWidgetItem(&list, {"a very long first column text", "b", "c"});
    AutoSizeListColumns(&list);
    EXPECT_GT(list.columnWidth(0), list.columnWidth(1));
    list.m_bUseColours = true;
    list.ApplyColours();
    EXPECT_EQ(list.palette().color(QPalette::Base), QColor(255, 255, 225));
    int nMoves = 0;
    QObject::connect(&list, &CMagicListCtrl::MouseMoved, [&] { ++nMoves; });
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &move);
    EXPECT_EQ(nMoves, 0);
    list.m_bReportMouseMoves = true;
    QApplication::sendEvent(list.viewport(), &move);
    EXPECT_EQ(nMoves, 1);
}
