#pragma once

// The registry values the radio view reads and writes: the sections "Settings" and
// "Options" of the rig program's key (Software\Amateur Radio\ZelvaneRig).

#include <QString>

namespace RadioViewSettings {

int ReadInt(const QString& strSection, const QString& strName, int nDefault);
void WriteInt(const QString& strSection, const QString& strName, int nValue);

// The view's instance number: "NextOwnerContext" of "Settings" (default 1); the value
// written back is the next number, so numbers run 1, 2, ..., 998, 1, ... and never 0.
unsigned TakeNextOwnerContext();

}  // namespace RadioViewSettings
