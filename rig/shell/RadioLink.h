#pragma once

// What the links to other programs (the DDE topic, the emulated serial ports) need of the
// rig program's radio windows. The main frame hands them the radio to act on: the DDE
// topic's target radio (the first radio window with a view) or the active radio for the
// emulated ports. Every call comes on the user-interface thread, as the window messages
// of the radio view do; the radio window answers reads from its polled state and queues
// the set requests to its worker.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class CConnection;

class IRadioLink {
public:
    virtual ~IRadioLink() = default;

    // "RegisteredMessage::nMsgGetRadio": the radio's name; empty while it is not started.
    virtual QString RadioName() const = 0;
    // "RegisteredMessage::nMsgGetFreqs": VFO A and VFO B in hertz.
    virtual bool GetFrequencies(uint32_t& nHzA, uint32_t& nHzB) = 0;
    // "RegisteredMessage::nMsgGetFreq": the operating frequency and the mode code
    // (the program-wide mode number 0 to 27).
    virtual bool GetFrequencyAndMode(uint32_t& nHz, int& nModeCode) = 0;
    // "RegisteredMessage::nMsgGetSMeter": the signal reading; negative when not known.
    virtual int GetSMeter() = 0;
    // The state of the radio window's "TX" button.
    virtual bool IsTransmitting() = 0;

    // "RegisteredMessage::nMsgSetFreq": nVfo 0 the operating VFO, 16 VFO A, 32 VFO B.
    virtual void SetFrequency(int nVfo, uint32_t nHz) = 0;
    // "RegisteredMessage::nMsgSetModeEnum".
    virtual void SetModeCode(int nModeCode) = 0;
    // "RegisteredMessage::nMsgProgCommand": 3 transmit, 4 receive, 16 and 17 the
    // transmit sources of "TX1" and "TX2".
    virtual void ProgCommand(int nCommand) = 0;
    // Switches the on/off button of that name (without regard to case).
    virtual void PressButton(const QString& strName, bool bOn) = 0;
    // Selects the entry in the dropdown of that name, when the dropdown has the entry
    // (names and entries without regard to case).
    virtual void SelectDropdown(const QString& strName, const QString& strEntry) = 0;
    // Button states: "%s=%s" per on/off button with "On" or "Off", then "@%s=%s" per
    // dropdown with its current entry, joined by ",".
    virtual QString ButtonStatusText() = 0;
    // The entries of the dropdown named so for the radio's model; empty when none.
    virtual QStringList DropdownEntries(const QString& strName) = 0;

    // "RegisteredMessage::nMsgBlock": an outside exchange begins (true) or ends (false);
    // the window holds its polling meanwhile.
    virtual void BlockPolling(bool bBlock) = 0;
    // Runs fnExchange with the radio's open connection, which stays alive and open until
    // it returns (the caller takes the connection's locks for its exchange). False,
    // without running it, when the radio has no open connection: a connection that was
    // closed, or that belongs to a radio window that has gone, is never handed out.
    virtual bool WithConnection(const std::function<void(CConnection&)>& fnExchange) = 0;
};

// The radio the links act on, chosen afresh at each use (windows open and close).
using RadioLinkProvider = std::function<IRadioLink*()>;
