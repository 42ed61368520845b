#pragma once

// The interpretation of messages from the emulated serial ports (the main frame's
// handler of "RegisteredMessage::nMsgEmulData"), on the user-interface thread:
//   mode 0 "None": a small Kenwood command set (FA, FB, IF, MD, SM, TX, RX) answered for
//          the active radio, whatever its family; sets are answered with nothing, what
//          is not understood with "?;";
//   mode 3 "Kenwood": Kenwood commands passed through to the active radio's connection,
//          under its locks, with the radio window's polling held meanwhile;
//   mode 1 "Icom" and any other: the message comes back unchanged.

#include "rig/shell/EmulatedCatRecord.h"
#include "rig/shell/RadioLink.h"

class CEmulDataHandler {
public:
    explicit CEmulDataHandler(RadioLinkProvider fnActiveRadio) : m_fnActiveRadio(std::move(fnActiveRadio)) {}

    void OnEmulData(EmulatedCatRecord& record);

private:
    void KenwoodEmulation(EmulatedCatRecord& record, IRadioLink* pRadio);
    void KenwoodPassThrough(EmulatedCatRecord& record, IRadioLink* pRadio);

    RadioLinkProvider m_fnActiveRadio;
};
