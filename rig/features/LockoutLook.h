#pragma once

// The look of the program lock window's round button: the current colour scheme's button
// font and colours, an outer sphere radius of 6 and an inner one of 3.

#include "rig/controls/ControlSettings.h"

struct SLockoutLook {
    FontSpec font;
    COLORREF colFace = 0;
    COLORREF colText = 0;
    int nOuterRadius = 6;
    int nInnerRadius = 3;
};

SLockoutLook LockoutLook(const CControlSettings& settings);
