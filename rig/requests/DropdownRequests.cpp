#include "rig/requests/RequestRoutines.h"
void ReadDropdownValues(const QString&, CConnection*, QStringList& n, QStringList& v) { n.clear(); v.clear(); }
bool SetDropdownOption(const QString&, const QString&, int, CConnection*) { return false; }
bool SetModeByCode(const QString&, int, CConnection*) { return false; }
bool StepModeOption(const QString&, CConnection*) { return false; }
