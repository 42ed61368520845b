#include "rig/controls/MouseWheelSettings.h"

#include "rig/controls/RigOptionStore.h"

#include <algorithm>

namespace {
QString ValueName(int nIndex)
{
    return QString::asprintf("CMouseWheelSettings::%d", nIndex);
}
}  // namespace

int CMouseWheelSettings::Default(int nIndex)
{
    return (nIndex == 1 || nIndex == 3) ? 1000 : 50;
}

void CMouseWheelSettings::Save(int nIndex, int nValue)
{
    RigOptions::WriteInt(ValueName(nIndex), nValue);
}

int CMouseWheelSettings::Read(int nIndex)
{
    return RigOptions::ReadInt(ValueName(nIndex), Default(nIndex));
}

int CMouseWheelSettings::ReadLimited(int nIndex)
{
    return std::clamp(Read(nIndex), 10, 50000);
}
