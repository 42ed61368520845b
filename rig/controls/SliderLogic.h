#pragma once

// The arithmetic and state of the rig program's owner-drawn sliders: the custom slider of
// the radio panel and the slider cells of the option lists.

#include <QRect>
#include <QString>

namespace SliderMath {

// Custom slider thumb half width for the inner bar height: (2h + 1) / 2 + 2, then two
// thirds of it when rounded, half of it otherwise.
int CustomThumbHalf(int nInnerHeight, bool bRounded);
// List cell thumb half width for the cell height: (2h + 1) / 3 + 2, then as above.
int ListThumbHalf(int nCellHeight, bool bRounded);
// Left edge of the thumb inside a bar of the width: (width - 2 x half) x (v - min) /
// (max - min) with v limited to the range; 0 when max equals min.
int ThumbOffset(int nWidth, int nHalf, int nValue, int nMin, int nMax);
// Custom slider: the value for a press at x on the track (left edge, width): the
// minimum left of it, the maximum right of it, else the nearest step (rounded half up).
int CustomValueFromX(int x, int nTrackLeft, int nTrackWidth, int nMin, int nMax);
// List cell: the value for x on the track: minimum + ceiling-like step ((max - min) x g /
// width + 0.99999), g = 0 left of the track, at most the width.
int ListValueFromX(int x, int nTrackLeft, int nTrackWidth, int nMin, int nMax);
// Centre target of the context menu: min + (max - min + 1) / 2.
int CentreValue(int nMin, int nMax);
// Lightens each channel toward white by the percentage, or darkens it by it.
unsigned AdjustColour(unsigned nColour, int nPercent, bool bLighten);
// Each channel times 1.225, at most 255.
unsigned BrightenColour(unsigned nColour);

}  // namespace SliderMath

// Value state of a custom slider: the value from the user and from the radio, and the
// mark that makes the next value from outside only clear it after a user change.
class CSliderState {
public:
    int m_nMin = 0;
    int m_nMax = 255;
    int m_nValue = 0;
    bool m_bIgnoreNext = false;
    bool m_bDragging = false;

    int Limited() const;
    // A value reported by the radio: true when the shown value changed.
    bool ValueFromOutside(int nValue);
    // A user change (press or drag on the track): sets the value and the mark.
    void UserValue(int nValue);
    // Context menu command with its target: returns the value to report.
    int MenuCommand(int nTarget);
};
