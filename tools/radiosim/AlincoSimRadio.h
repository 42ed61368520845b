#pragma once

// Simulated Alinco radios of the "AL" text protocol, after the radios' published
// remote-control commands. A command is "AL", a command code and its parameters, ended by
// CR (a following LF is ignored; bytes without a CR wait for one, so an unterminated
// command runs into the next one). The radio echoes every command with CR LF, then sends
// one answer line ended by CR LF.
//
// DX-77 command set:
//   AL3H        current data, 26 characters: [0] "V" (VFO), [1] the VFO letter, [2] "0",
//               [3] the mode digit, [4..15] "0", [16..25] the frequency in hertz, 10 digits
//   AL3G        the operating VFO: "VFOA" or "VFOB"
//   AL0B<hz>    set the frequency of the operating VFO                  -> "OK"
//   AL2G<m>     set the mode: 0 LSB, 1 USB, 2 CW (USB side), 3 CW (LSB side), 4 AM, 5 FM -> "OK"
//   AL1A<n>     select VFO A (1) or VFO B (2)                           -> "OK"
//   anything else                                                       -> "NG"
//
// DX-SR8 / DX-SR9 command set: "AL~", then "RW_" (write) or "RR_" (read), a three-letter
// item and, for a write, the value in a fixed number of decimal digits (no blanks, no sign):
//   AL~RW_<item><value>   -> "OK" when the item takes the value, else "NG"
//   AL~RR_<item>          -> the item's value, in the digits its write takes
//   anything else         -> "NG"
// Items:
//   RXF  receive frequency in hertz, 8 digits ("AL~RW_RXF07074000"), 135 kHz to 30 MHz
//   TXF  transmit frequency in hertz, 8 digits (set apart from RXF)
//   RFM  mode, 2 digits: 00 USB, 01 LSB, 02 CW, 03 CW reverse, 04 AM, 05 FM
//   NAR  narrow filter, 2 digits: 00 off, 01 on
//   RFG  RF gain (pre-amplifier / attenuator) step, 2 digits: 00 to 03
//   AGC  AGC speed, 2 digits: 00 fast, 01 slow
//   PTT  2 digits: 00 receive, 01 transmit
//   PWR  transmit power step, 2 digits: 00 to 02
//   NZB  noise blanker: 00 off, 01 on (one digit, "0" or "1", is taken too)

#include "tools/radiosim/SimLineSplitter.h"
#include "tools/radiosim/SimRadio.h"

#include <QMap>
#include <vector>

enum class EAlincoCommandSet {
    Dx77,  // "AL3H", "AL0B", "AL2G", ...
    DxSr,  // "AL~RR_...", "AL~RW_..."
};

struct SAlincoSimModel {
    QString m_strName;
    EAlincoCommandSet m_eCommands = EAlincoCommandSet::Dx77;
    uint64_t m_nDefaultHz = 14250000;
    uint64_t m_nDefaultHzB = 7074000;
    std::vector<SFrequencyRange> m_ranges;
    QByteArray m_abyModes;  // DX-77: mode digits the radio takes
};

const SAlincoSimModel* FindAlincoSimModel(const QString& strName);
QStringList AlincoSimModelNames();

class CAlincoSimRadio : public CModelSimRadio<SAlincoSimModel> {
public:
    CAlincoSimRadio(const SAlincoSimModel& model, const SSimRadioOptions& options);

    void Receive(const QByteArray& abyBytes) override;
    void ResetInput() override { m_lines.Reset(); }
    bool FrontPanelTune(uint64_t nHz) override;
    QString StatusText() const override;

    // The 26 characters of the DX-77 current-data answer.
    QByteArray CurrentData() const;

private:
    QByteArray HandleDx77Command(const QByteArray& abyCommand);
    QByteArray HandleDxSrCommand(const QByteArray& abyCommand);

    CSimLineSplitter m_lines {'\r', '\n'};
    // DX-77: the two VFOs; DX-SR: [0] receive, [1] transmit frequency.
    uint64_t m_anHz[2] = {};
    char m_achMode[2] = {'1', '0'};
    int m_nVfo = 0;
    // DX-SR: the two-digit items by name ("RFM" -> 1).
    QMap<QByteArray, int> m_mapItems;
};
