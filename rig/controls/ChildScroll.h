#pragma once

// Vertical scrolling of a child dialog that its parent shows in less height than the
// dialog was designed for. Range r = designed height - client height (nothing to scroll
// when 0 or less); a line step is max(5, r / 20), a page step max(5, r / 10).

namespace ChildScroll {

enum class Code { LineUp, LineDown, PageUp, PageDown, ThumbPosition, ThumbTrack, Top, Bottom, EndScroll };

int Range(int nDesignedHeight, int nClientHeight);
int LineStep(int nRange);
int PageStep(int nRange);
// The scroll for a scroll-bar request at position p (0 when nothing moves).
int ScrollDelta(Code eCode, int nRange, int p, int nThumbPosition = 0);
// One wheel message: towards the user (negative delta) scrolls down by a line step,
// away from the user up; the step is computed in 16-bit arithmetic.
int WheelDelta(int nWheelDelta, int nRange, int p);

}  // namespace ChildScroll
