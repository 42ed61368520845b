#include "logbook/shell/MdiBackgroundArea.h"

#include "logbook/shell/FontDC.h"

#include <QPainter>

CMdiBackgroundArea::CMdiBackgroundArea(QWidget* pParent) : QMdiArea(pParent)
{
    setBackground(QColor(236, 240, 245));
}

void CMdiBackgroundArea::paintEvent(QPaintEvent* pEvent)
{
    QMdiArea::paintEvent(pEvent);
    QPainter painter(viewport());
    CFontDC fontDC;
    fontDC.Paint(viewport(), painter, viewport()->width(), viewport()->height(), true, true);
}
