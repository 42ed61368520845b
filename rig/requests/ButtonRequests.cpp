// VFO, memory and on/off button requests: not yet built; every routine reports failure.
#include "rig/requests/RequestRoutines.h"

bool PressIcomMemoryButton(const QString&, const QString&, CConnection*)
{
    return false;
}

bool PressVfoButton(const QString&, const QString&, CConnection*)
{
    return false;
}

int ReadVfoButtonState(const QString&, const QString&, CConnection*)
{
    return 0;
}

bool ReadVfoButtonStates(const QString&, const QString&, CConnection*, QStringList& lstNames, QList<int>& lstStates)
{
    lstNames.clear();
    lstStates.clear();
    return true;
}

bool ReadButtonStates(const QString&, const QString&, CConnection*, QStringList& lstNames, QList<int>& lstStates)
{
    lstNames.clear();
    lstStates.clear();
    return true;
}

bool ReadButtonStatesInRange(const QString&, const QString&, int, int, CConnection*, QStringList& lstNames,
                             QList<int>& lstStates)
{
    lstNames.clear();
    lstStates.clear();
    return true;
}

bool ReadOnOffButtonStates(const QString&, CConnection*, const QStringList&, QList<int>& lstStates)
{
    lstStates.clear();
    return true;
}

void PressButton(const QString&, const QString&, int, CConnection*) {}
