#pragma once

// Base of every simulated radio: takes the bytes a controller wrote, keeps the radio's
// state and hands its answers to a sink. The harness (SimHarness.h) owns the port and the
// faults; a radio only knows its protocol.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// A band the radio tunes, in hertz, both ends included.
struct SFrequencyRange {
    uint64_t m_nLowHz;
    uint64_t m_nHighHz;
};

// True when nHz lies in one of the bands.
inline bool InRanges(const std::vector<SFrequencyRange>& ranges, uint64_t nHz)
{
    for (const SFrequencyRange& range : ranges) {
        if (nHz >= range.m_nLowHz && nHz <= range.m_nHighHz)
            return true;
    }
    return false;
}

// True for a text of one or more decimal digits and nothing else.
inline bool AllDigits(const QByteArray& aby)
{
    for (char ch : aby) {
        if (ch < '0' || ch > '9')
            return false;
    }
    return !aby.isEmpty();
}

// A family's model table (structs with m_strName): the model of that name, nullptr when
// the family has none, and all the names in table order.
template <typename Model>
const Model* FindSimModelIn(const std::vector<Model>& models, const QString& strName)
{
    for (const Model& model : models) {
        if (model.m_strName == strName)
            return &model;
    }
    return nullptr;
}

template <typename Model>
QStringList SimModelNamesIn(const std::vector<Model>& models)
{
    QStringList lst;
    for (const Model& model : models)
        lst.append(model.m_strName);
    return lst;
}

// Options that shape one simulated radio, from the command line.
struct SSimRadioOptions {
    bool m_bCivEcho = false;        // CI-V: echo every received byte (the bus / USB echo back)
    bool m_bTransceive = true;      // CI-V: broadcast front-panel frequency changes (00 frames)
    int m_nCivAddress = -1;         // CI-V: radio address, -1 = the model's default
    bool m_bPoweredOn = true;       // state at start
    uint64_t m_nFrequencyHz = 0;    // VFO A at start, 0 = the model's default

    // VFO A at start for a model whose default is nDefaultHz.
    uint64_t StartFrequency(uint64_t nDefaultHz) const { return m_nFrequencyHz != 0 ? m_nFrequencyHz : nDefaultHz; }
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
    // radio has none (the default).
    virtual bool Announce() { return false; }
    // One line "key=value ..." of the radio's state, for the control channel.
    virtual QString StatusText() const = 0;
    // A value of the radio's settings store (a meter reading, a menu choice) as the radio
    // answers it, read or changed from the control channel as the operator's hand or the
    // signal on the air would. The key and value are the radio's own notation (text CAT:
    // the command code and its parameters; CI-V: hexadecimal bytes). Empty when the radio
    // has no such setting; the default radio has no store.
    virtual std::optional<QByteArray> StoredSetting(const QByteArray& abyKey, const QByteArray* pabyNewValue)
    {
        (void)abyKey;
        (void)pabyNewValue;
        return std::nullopt;
    }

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

// A radio played from one row of its family's model table (a struct with m_strName and
// m_ranges, which the table keeps for the life of the program).
template <typename Model>
class CModelSimRadio : public CSimRadio {
public:
    QString ModelName() const override { return m_model.m_strName; }

protected:
    explicit CModelSimRadio(const Model& model) : m_model(model) {}

    // True when the radio tunes nHz.
    bool InRange(uint64_t nHz) const { return InRanges(m_model.m_ranges, nHz); }

    const Model& m_model;
};
