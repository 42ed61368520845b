#include "rig/controls/ControlAnchor.h"

int AnchorSizeChange(int nRule, int d)
{
    switch (nRule) {
    case 1: return d / 2;
    case 2: return d;
    case 4: return d / 3;
    case 5: return (2 * d) / 3;
    default: return 0;
    }
}

int AnchorPositionChange(int nRule, int d)
{
    switch (nRule) {
    case 1: return d / 2;
    case 2: return d;
    case 6: return d / 3;
    case 7: return (2 * d) / 3;
    default: return 0;
    }
}

AnchorPlacement PlaceAnchoredControl(const ControlAnchor& anchor, const QRect& rcRecorded, const QSize& sizeRecorded,
                                     const QSize& sizeNow)
{
    const int dx = sizeNow.width() + 1 - sizeRecorded.width();
    const int dy = sizeNow.height() + 1 - sizeRecorded.height();
    AnchorPlacement placement;
    if (anchor.nWidthRule != 0 || anchor.nHeightRule != 0)
        placement.size = QSize(rcRecorded.width() + AnchorSizeChange(anchor.nWidthRule, dx),
                               rcRecorded.height() + AnchorSizeChange(anchor.nHeightRule, dy));
    if (anchor.nXRule != 0 || anchor.nYRule != 0)
        placement.position = QPoint(rcRecorded.left() + AnchorPositionChange(anchor.nXRule, dx),
                                    rcRecorded.top() + AnchorPositionChange(anchor.nYRule, dy));
    return placement;
}
