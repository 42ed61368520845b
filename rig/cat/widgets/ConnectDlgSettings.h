#pragma once

// The connection settings as the connect dialog uses them: its New and Preset pages work
// on the settings object itself, the connect road reads, writes and saves them through the
// store. Both views are of one object, so what the road stores the pages show.

#include "rig/cat/ConnectRoad.h"

class CConnectSettings;

class IConnectDlgSettings : public IConnectSettingsStore {
public:
    virtual CConnectSettings& Settings() = 0;
};
