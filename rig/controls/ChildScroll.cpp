#include "rig/controls/ChildScroll.h"

#include <algorithm>
#include <cstdint>

namespace ChildScroll {

int Range(int nDesignedHeight, int nClientHeight)
{
    return nDesignedHeight - nClientHeight;
}

int LineStep(int nRange)
{
    return std::max(5, nRange / 20);
}

int PageStep(int nRange)
{
    return std::max(5, nRange / 10);
}

int ScrollDelta(Code eCode, int r, int p, int nThumbPosition)
{
    switch (eCode) {
    case Code::LineUp: return p > 0 ? -std::min(LineStep(r), p) : 0;
    case Code::PageUp: return p > 0 ? -std::min(PageStep(r), p) : 0;
    case Code::LineDown: return p < r ? std::min(LineStep(r), r - p) : 0;
    case Code::PageDown: return p < r ? std::min(PageStep(r), r - p) : 0;
    case Code::ThumbPosition:
    case Code::ThumbTrack: return nThumbPosition - p;
    default: return 0;
    }
}

int WheelDelta(int nWheelDelta, int r, int p)
{
    const int16_t nStep = static_cast<int16_t>(std::max<int16_t>(5, static_cast<int16_t>(static_cast<int16_t>(r) / 20)));
    if (nWheelDelta < 0)
        return p < r ? std::min<int>(nStep, r - p) : 0;
    return p > 0 ? -std::min<int>(nStep, p) : 0;
}

}  // namespace ChildScroll
