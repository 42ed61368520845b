#pragma once

// Simulated Ten-Tec radios. Commands are short texts that begin with "*" (set) or "?"
// (query) and end with a carriage return (CR, 0D). Two dialects, after the radios'
// programmer's references:
//
//   at-sign (TT-Orion, TT-Eagle): ASCII only. "?AF" is answered "@AF14250000" + CR; a set
//     such as "*AF14250000" or "*RMM1" is not answered. "?V" answers the firmware text.
//     A command the radio does not know is ignored.
//   binary (TT-OMNI VII): the set commands "*A" / "*B" carry four binary frequency bytes
//     (most significant first), "*W" one filter byte, "*M" two mode characters; a query
//     "?A" is answered "A", the four bytes and CR. A data byte may itself be 0D: the radio
//     counts the data bytes of a command instead of stopping at the first CR, and a
//     controller must do the same with the answer. Sets are not answered; an unknown or
//     malformed command is answered "Z", the command and CR.

#include "tools/radiosim/SimRadio.h"

#include <QMap>
#include <vector>

enum class ETenTecDialect { AtSign, Binary };

struct STenTecSimModel {
    QString m_strName;
    ETenTecDialect m_eDialect = ETenTecDialect::AtSign;
    QByteArray m_abyVersion;         // answer to "?V" (without CR)
    uint64_t m_nDefaultHz = 14250000;
    uint64_t m_nDefaultHzB = 7074000;
    std::vector<SFrequencyRange> m_ranges;
    QMap<QByteArray, QByteArray> m_mapSettings;  // at-sign: setting key -> initial value
};

const STenTecSimModel* FindTenTecSimModel(const QString& strName);
QStringList TenTecSimModelNames();

class CTenTecSimRadio : public CModelSimRadio<STenTecSimModel> {
public:
    CTenTecSimRadio(const STenTecSimModel& model, const SSimRadioOptions& options);

    void Receive(const QByteArray& abyBytes) override;
    void ResetInput() override { m_abyInput.clear(); }
    bool FrontPanelTune(uint64_t nHz) override;
    QString StatusText() const override;
    std::optional<QByteArray> StoredSetting(const QByteArray& abyKey, const QByteArray* pabyNewValue) override;

private:
    // The length of the complete command at the start of the input, 0 while incomplete.
    int CommandLength() const;
    void HandleAtSign(const QByteArray& abyCommand);
    void HandleBinary(const QByteArray& abyCommand);
    // Level settings the program's sliders use: the at-sign radios' binary VFO frequency
    // ("*A" / "*B" and four bytes, most significant first) and the binary radios' noise
    // blanker, noise reduction and auto notch levels ("?K" / "*K" and three bytes). True
    // when the command was one of them.
    bool HandleAtSignBinaryFrequency(const QByteArray& abyBody);
    bool HandleBinaryLevels(const QByteArray& abyCommand);
    QByteArray SMeterText() const;

    QByteArray m_abyInput;
    uint64_t m_anHz[2] = {};
    bool m_bTransmit = false;
    QMap<QByteArray, QByteArray> m_mapSettings;
    // Binary dialect.
    char m_achMode[2] = {'1', '1'};  // receive and transmit mode: 0 AM, 1 USB, 2 LSB, 3 CW, 4 FM
    uint8_t m_nFilter = 0x0A;
    bool m_bSplit = false;
    QByteArray m_abyLevels = QByteArray(3, '\0');  // "K": noise blanker, noise reduction, auto notch
};
