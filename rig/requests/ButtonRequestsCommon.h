#pragma once

// Helpers shared by the on/off button and VFO button routines (internal to rig/requests).

#include <QList>
#include <QString>
#include <QStringList>

class CConnection;

namespace buttonreq {

// Sends a Yaesu binary command written as five hexadecimal bytes joined by "-", opcode
// first ("05-00-00-00-01"); the connection puts the opcode last on the wire.
bool SendYaesuText(CConnection& connection, const QString& strCommand);

// Records the states that are known (0 or 1) in the connection's button-state map; a state
// the radio did not give (-1) leaves the map's entry as it was.
void StoreKnownStates(CConnection& connection, const QStringList& lstNames, const QList<int>& lstStates);

// The generic press (the table steps); true when a command went out.
bool PressOnOffButton(const QString& strModel, const QString& strButton, int nValue, CConnection& connection);

// True (and the flag cleared) when a set request for the radio has been queued.
bool TakeSetPending(CConnection& connection);

}  // namespace buttonreq
