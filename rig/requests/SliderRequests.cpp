// Slider reading and setting: not yet built; reads report "unknown" and sets send nothing.
#include "rig/requests/RequestRoutines.h"

int ReadSliderValue(const QString&, int, CConnection*)
{
    return -1;
}

int SetSliderValue(int, const QString&, int, CConnection*)
{
    return 0;
}
