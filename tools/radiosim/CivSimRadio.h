#pragma once

// Simulated Icom radios on the CI-V bus. One class plays the family; the per-model table
// (SCivSimModel) holds the address, the ranges, the modes, the receivers, the VFO
// operations the radio accepts and its plain settings.
//
// Frames come and go in the layout of protocol/CivFrame.h. The radio
//   - takes frames addressed to it, from any controller address, and answers to the
//     sender's address;
//   - acknowledges a set with FB, and refuses an unknown command, a bad value or a query
//     of a set-only command with the NG frame FA;
//   - with echo on, sends back every byte it hears at once (the bus echo, or the IC-7300's
//     "CI-V USB Echo Back");
//   - with transceive on, announces a front-panel frequency change with a broadcast
//     FE FE 00 radio 00 f1..f5 FD;
//   - when switched off, ignores everything but the power-on command 18 01.

#include "protocol/CivFrame.h"
#include "tools/radiosim/SimRadio.h"

#include <QMap>
#include <vector>

enum class ECivAccess { ReadWrite, ReadOnly, WriteOnly };

// One plain setting: command bytes (with sub-commands) and the data bytes stored for them.
struct SCivSetting {
    QByteArray m_abyPrefix;   // command and sub-command bytes, e.g. 14 01
    int m_nDataBytes = 1;     // data bytes of a set and of the answer
    QByteArray m_abyDefault;  // answer data before the first set
    int m_nMax = -1;          // largest value a set may carry (data read as BCD), -1 = any
    ECivAccess m_eAccess = ECivAccess::ReadWrite;
};

struct SCivSimModel {
    QString m_strName;
    uint8_t m_nAddress = 0x94;
    int m_nReceivers = 1;              // 1: VFO A/B; 2: main and sub band, each with A/B
    uint64_t m_anDefaultHz[2] = {14250000, 7074000};  // per receiver (VFO A), or VFO A and B
    std::vector<SFrequencyRange> m_ranges;
    QByteArray m_abyModes;             // mode bytes accepted by 06 / 26
    QByteArray m_abyVfoOperations;     // 07 sub-commands accepted (07 alone always is)
    bool m_bDuplex = false;            // 0F 10 / 11 / 12
    // Settings of the 1A 05 block: any two-byte BCD index from 0001 up to this one is a
    // one-byte setting (0 = none).
    int m_nLastMenuItem = 0;
    int m_nKeyerMemories = 0;          // 1A 02 01 .. n: memory keyer texts (up to 70 characters)
    std::vector<SCivSetting> m_settings;
};

const SCivSimModel* FindCivSimModel(const QString& strName);
QStringList CivSimModelNames();

class CCivSimRadio : public CModelSimRadio<SCivSimModel> {
public:
    CCivSimRadio(const SCivSimModel& model, const SSimRadioOptions& options);

    void Receive(const QByteArray& abyBytes) override;
    void ResetInput() override { m_assembler.Reset(); }
    bool FrontPanelTune(uint64_t nHz) override;
    bool Announce() override;
    QString StatusText() const override;
    std::optional<QByteArray> StoredSetting(const QByteArray& abyKey, const QByteArray* pabyNewValue) override;

    uint8_t Address() const { return m_nAddress; }

private:
    struct SVfo {
        uint64_t nHz = 0;
        uint8_t nMode = 0x01;
        uint8_t nFilter = 0x01;
        uint8_t nData = 0x00;
    };
    struct SReceiver {
        SVfo aVfo[2];
        int nVfo = 0;
        SVfo& Current() { return aVfo[nVfo]; }
        const SVfo& Current() const { return aVfo[nVfo]; }
    };

    void HandleFrame(const QByteArray& abyFrame);
    // Answers the command body (command, sub-command, data); false = refuse with FA.
    bool HandleCommand(const QByteArray& abyBody);
    bool HandleVfoOperation(const QByteArray& abyData);
    // 08: memory mode (no data) or a memory channel (two BCD bytes, 0001-0099 on these radios).
    bool HandleMemorySelect(const QByteArray& abyData);
    bool HandleSetting(const QByteArray& abyBody);
    void Answer(const QByteArray& abyBody);
    void Acknowledge() { Answer(QByteArray(1, static_cast<char>(civ::kAck))); }

    bool DecodeFrequencyData(const QByteArray& abyData, uint64_t& nHz) const;
    SVfo& Operating();
    const SVfo& Operating() const;
    SVfo& Unselected();
    const SVfo& Unselected() const;

    uint8_t m_nAddress;
    bool m_bEcho;
    bool m_bTransceive;
    bool m_bPower;
    bool m_bSplit = false;
    bool m_bTransmit = false;
    uint8_t m_nDuplex = 0x10;
    int m_nReceiver = 0;
    SReceiver m_aReceiver[2];
    uint8_t m_nReplyTo = civ::kControllerAddress;
    CCivFrameAssembler m_assembler;
    QMap<QByteArray, QByteArray> m_mapSettings;
    QMap<int, QByteArray> m_mapKeyerMemories;
};
