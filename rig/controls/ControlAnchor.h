#pragma once

// Anchored layout of a dialog's controls: each control declares how its size and place
// follow the change d of the dialog's size.
//
// Rule codes (integer divisions truncate toward zero; two thirds is (2 x d) / 3):
//   code  width/height rule   x/y rule
//   0     unchanged           unchanged
//   1     + d / 2             + d / 2
//   2     + d                 + d
//   4     + d / 3             (no effect)
//   5     + (2 x d) / 3       (no effect)
//   6     (no effect)         + d / 3
//   7     (no effect)         + (2 x d) / 3
// Sizes use 4 and 5 for the thirds, positions 6 and 7; the dialogs' tables rely on it.

#include <QRect>
#include <QSize>
#include <optional>

// One anchored control, five 32-bit integers in this order.
struct ControlAnchor {
    int nId;
    int nWidthRule;
    int nHeightRule;
    int nXRule;
    int nYRule;
};

// The change a size rule gives for the dialog's change d.
int AnchorSizeChange(int nRule, int d);
// The change a position rule gives for the dialog's change d.
int AnchorPositionChange(int nRule, int d);

// Where one anchored control goes. The recorded rectangle and the dialog's recorded and
// current sizes are in the same coordinates (the dialog's client area here, so the frame
// and caption terms of a framed window are 0). The change is the size difference plus
// one, so a dialog made 50 pixels taller moves a y-rule-2 control by 51.
struct AnchorPlacement {
    std::optional<QSize> size;       // set when a width or height rule is non-zero
    std::optional<QPoint> position;  // set when an x or y rule is non-zero
};
AnchorPlacement PlaceAnchoredControl(const ControlAnchor& anchor, const QRect& rcRecorded, const QSize& sizeRecorded,
                                     const QSize& sizeNow);
