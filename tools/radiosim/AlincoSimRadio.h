#pragma once

// Simulated Alinco radio (DX-77) of the "AL" text protocol, after the radio's published
// remote-control commands. A command is "AL", a command code and its parameters, ended by
// CR (a following LF is ignored). The radio echoes every command with CR LF, then sends
// one answer line ended by CR LF:
//
//   AL3H        current data, 26 characters: [0] "V" (VFO), [1] the VFO letter, [2] "0",
//               [3] the mode digit, [4..15] "0", [16..25] the frequency in hertz, 10 digits
//   AL3G        the operating VFO: "VFOA" or "VFOB"
//   AL0B<hz>    set the frequency of the operating VFO                  -> "OK"
//   AL2G<m>     set the mode: 0 LSB, 1 USB, 2 CW (USB side), 3 CW (LSB side), 4 AM, 5 FM -> "OK"
//   AL1A<n>     select VFO A (1) or VFO B (2)                           -> "OK"
//   anything else                                                       -> "NG"

#include "tools/radiosim/SimRadio.h"

#include <vector>

struct SAlincoSimModel {
    QString m_strName;
    uint64_t m_nDefaultHz = 14250000;
    uint64_t m_nDefaultHzB = 7074000;
    std::vector<SFrequencyRange> m_ranges;
    QByteArray m_abyModes;  // mode digits the radio takes
};

const SAlincoSimModel* FindAlincoSimModel(const QString& strName);
QStringList AlincoSimModelNames();

class CAlincoSimRadio : public CSimRadio {
public:
    CAlincoSimRadio(const SAlincoSimModel& model, const SSimRadioOptions& options);

    QString ModelName() const override { return m_model.m_strName; }
    void Receive(const QByteArray& abyBytes) override;
    void ResetInput() override { m_abyInput.clear(); }
    bool FrontPanelTune(uint64_t nHz) override;
    bool Announce() override { return false; }
    QString StatusText() const override;

    // The 26 characters of the current-data answer.
    QByteArray CurrentData() const;

private:
    void HandleCommand(const QByteArray& abyCommand);
    bool InRange(uint64_t nHz) const;

    const SAlincoSimModel& m_model;
    QByteArray m_abyInput;
    uint64_t m_anHz[2] = {};
    char m_achMode[2] = {'1', '0'};
    int m_nVfo = 0;
};
