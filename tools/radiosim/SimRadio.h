#pragma once

// Base of every simulated radio: takes the bytes a controller wrote, keeps the radio's
// state and hands its answers to a sink. The harness (SimHarness.h) owns the port and the
// faults; a radio only knows its protocol.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

// A band the radio tunes, in hertz, both ends included.
struct SFrequencyRange {
    uint64_t m_nLowHz;
    uint64_t m_nHighHz;
};

// Options that shape one simulated radio, from the command line.
struct SSimRadioOptions {
    bool m_bCivEcho = false;        // CI-V: echo every received byte (the bus / USB echo back)
    bool m_bTransceive = true;      // CI-V: broadcast front-panel frequency changes (00 frames)
    int m_nCivAddress = -1;         // CI-V: radio address, -1 = the model's default
    bool m_bPoweredOn = true;       // state at start
    uint64_t m_nFrequencyHz = 0;    // VFO A at start, 0 = the model's default
};

class CSimRadio {
public:
    // Receives every byte block the radio sends. bEcho marks the echo of the controller's
    // own bytes, which is not a reply and so is not subject to the reply faults.
    using Sink = std::function<void(const QByteArray& abyBytes, bool bEcho)>;

    virtual ~CSimRadio() = default;

    void SetSink(Sink fnSink) { m_fnSink = std::move(fnSink); }

    // The model name as given to --model.
    virtual QString ModelName() const = 0;
    // Bytes from the controller, in any chunking.
    virtual void Receive(const QByteArray& abyBytes) = 0;
    // The port was closed or reopened: forget a half-received command.
    virtual void ResetInput() = 0;
    // The operator turned the main dial: the operating VFO moves to nHz and the radio
    // announces it where its protocol does (CI-V transceive, Kenwood auto information).
    // False when the frequency is outside the radio's ranges.
    virtual bool FrontPanelTune(uint64_t nHz) = 0;
    // Sends the unsolicited frequency announcement now (timer broadcast); false when the
    // radio has none.
    virtual bool Announce() = 0;
    // One line "key=value ..." of the radio's state, for the control channel.
    virtual QString StatusText() const = 0;

    // Number of complete commands (text messages or CI-V frames) taken so far.
    int CommandsReceived() const { return m_nCommands; }

protected:
    void Reply(const QByteArray& abyBytes)
    {
        if (m_fnSink && !abyBytes.isEmpty())
            m_fnSink(abyBytes, false);
    }
    void Echo(const QByteArray& abyBytes)
    {
        if (m_fnSink && !abyBytes.isEmpty())
            m_fnSink(abyBytes, true);
    }
    void CountCommand() { ++m_nCommands; }

private:
    Sink m_fnSink;
    int m_nCommands = 0;
};
