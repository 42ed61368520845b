#include "rig/features/LockoutLook.h"

SLockoutLook LockoutLook(const CControlSettings& settings)
{
    SLockoutLook look;
    look.font = ParseFontSpec(settings.m_strButtonFont);
    look.colFace = settings.m_colButtonFace;
    look.colText = settings.m_colButtonText;
    return look;
}
