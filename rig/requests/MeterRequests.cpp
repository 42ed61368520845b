#include "rig/requests/RequestRoutines.h"
#include "rig/requests/RadioDataResult.h"
void ReadMeters(const QString&, QList<uint32_t>& a, QList<uint32_t>& b, QStringList& c, CConnection*) { a.clear(); b.clear(); c.clear(); }
int ReadSignalMeter(const QString&, CConnection*, RadioDataResult&) { return 1; }
void ReadRadioStatusLines(const QString&, CConnection*, QStringList&, QList<int>&) {}
void LoadYaesuStatusOpcodes(const QString&, CConnection*) {}
