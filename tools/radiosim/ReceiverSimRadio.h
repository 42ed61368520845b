#pragma once

// Simulated computer-controlled receivers: the ICOM PCR-1000 and the JRC NRD-535, each
// after its published command protocol. Each family is one class with a per-model table.
//
// PCR-1000 (CPcrSimRadio): ASCII commands ended by LF (a CR before it is ignored), upper
// or lower case. Every answer is LF, four characters, CR LF ("\nG000\r\n").
//   H101 / H100      power on / off; "H1?" answers "H101" or "H100"
//   G300 / G301      automatic status output off / on; G1nn the line speed
//   K0 f(10) m(2) w(2) 00   frequency in hertz, mode (00 LSB, 01 USB, 02 AM, 03 CW,
//                    05 FM, 06 wide FM), filter (00 2.8k, 01 6k, 02 15k, 03 50k, 04 230k)
//   Jnnvv, ME..., LD...  settings (volume, squelch, IF shift, AGC, noise blanker,
//                    attenuator, tone squelch, band scope ...)
//   I0? I1? I2? I3?  squelch status, signal strength (hex), centring, DTMF
//   G2? G4? GD? GE?  protocol version, firmware, options, country
// A setting is acknowledged "G000"; a bad or unknown command "G001". Switched off, the
// receiver only takes H1 commands.
//
// NRD-535 (CNrdSimRadio): ASCII commands ended by CR. "H1" puts the receiver under remote
// control and "H0" gives it back to the front panel; other commands count only under
// remote control. None is answered except the two queries:
//   I1               status line (then status output stays on until "I0"):
//                    "I", attenuator, bandwidth, mode, frequency (8 digits, Hz), AGC, CR
//   M                S-meter: "M" and three digits (000 to 255), CR
//   F<8 digits>      frequency in hertz; D<n> mode (0 RTTY, 1 CW, 2 USB, 3 LSB, 4 AM,
//                    5 FM, 6 ECSS); B<n> bandwidth (0 wide, 1 intermediate, 2 narrow,
//                    3 auxiliary); G<n> AGC (0 fast, 1 slow, 2 off); A<n> attenuator;
//                    N, O, P, T, W ... other settings

#include "tools/radiosim/SimLineSplitter.h"
#include "tools/radiosim/SimRadio.h"

#include <QMap>
#include <vector>

struct SPcrSimModel {
    QString m_strName;
    uint64_t m_nDefaultHz = 145000000;
    std::vector<SFrequencyRange> m_ranges;
    QByteArray m_abyFirmware;  // two hex digits of "G4?"
    QByteArray m_abyCountry;   // two hex digits of "GE?"
};

const SPcrSimModel* FindPcrSimModel(const QString& strName);
QStringList PcrSimModelNames();

class CPcrSimRadio : public CModelSimRadio<SPcrSimModel> {
public:
    CPcrSimRadio(const SPcrSimModel& model, const SSimRadioOptions& options);

    void Receive(const QByteArray& abyBytes) override;
    void ResetInput() override { m_lines.Reset(); }
    bool FrontPanelTune(uint64_t nHz) override;
    QString StatusText() const override;

private:
    void HandleCommand(const QByteArray& abyCommand);
    void Answer(const QByteArray& aby) { Reply("\n" + aby + "\r\n"); }

    CSimLineSplitter m_lines {'\n', '\r'};
    bool m_bPower;
    uint64_t m_nHz = 0;
    QByteArray m_abyMode = "05";
    QByteArray m_abyFilter = "02";
    QMap<QByteArray, QByteArray> m_mapSettings;
};

struct SNrdSimModel {
    QString m_strName;
    uint64_t m_nDefaultHz = 14250000;
    std::vector<SFrequencyRange> m_ranges;
};

const SNrdSimModel* FindNrdSimModel(const QString& strName);
QStringList NrdSimModelNames();

class CNrdSimRadio : public CModelSimRadio<SNrdSimModel> {
public:
    CNrdSimRadio(const SNrdSimModel& model, const SSimRadioOptions& options);

    void Receive(const QByteArray& abyBytes) override;
    void ResetInput() override { m_lines.Reset(); }
    bool FrontPanelTune(uint64_t nHz) override;
    QString StatusText() const override;

    // The 13 characters of the status line.
    QByteArray StatusLine() const;

private:
    void HandleCommand(const QByteArray& abyCommand);

    CSimLineSplitter m_lines {'\r', '\n'};
    bool m_bRemote = false;
    bool m_bStatusOutput = false;
    uint64_t m_nHz = 0;
    char m_chMode = '2';
    char m_chBandwidth = '1';
    char m_chAgc = '1';
    char m_chAttenuator = '0';
    QMap<QByteArray, QByteArray> m_mapSettings;
};
