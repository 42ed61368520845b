#pragma once

// A radio simulator started and connected in one step, for tests whose subject is what
// comes after the connect (the request worker, the radio view, the text commands).

#include "rig/cat/Connection.h"
#include "rig/cat/tests/RadioSimProcess.h"

// Starts the model on sim and connects to it (one attempt, no handshake lines) as a radio
// of that family at that speed (and CI-V address); false (with the reason) when either fails.
inline bool StartConnected(CRadioSimProcess& sim, const QString& strModel, int nFamily, CConnection& connection,
                           const QString& strSpeed, QString& strError, const QString& strCivAddress = {})
{
    if (!sim.Start(strModel, {}, strError))
        return false;
    uint8_t nId = 0;
    QString strServer;
    return connection.Connect(nullptr, nFamily, strModel, sim.PortPath(), strSpeed, strCivAddress, false, false, false,
                              true, nId, strServer, strError);
}
