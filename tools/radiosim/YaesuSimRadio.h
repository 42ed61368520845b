#pragma once

// Simulated Yaesu radios of the five-byte binary CAT protocol (protocol/YaesuFrame.h).
// One class plays the family; the models differ in their dialect (which opcodes they know,
// how they answer) and in the data of the per-model table (SYaesuSimModel).
//
// Dialects, after the radios' published CAT references:
//   FT-817    every command is answered by one byte (00, or F0 when a switch such as PTT,
//             lock or split already was in the requested state); 03 reads frequency and
//             mode (5 bytes, BCD most significant pair first); E7 / F7 read the receive and
//             transmit status bytes; BB / BC read and write the radio's memory two bytes at
//             a time. VFO data live in that memory (see the map in YaesuSimRadio.cpp), so
//             a controller that reads the memory sees what the CAT commands changed.
//   FT-847    commands are taken only after CAT ON (00 00 00 00 00) and are not answered;
//             the reads (03, 13, 23, E7, F7) answer their bytes; 4E / 8E switch the
//             satellite mode with its receive (13 / 11 / 17) and transmit (23 / 21 / 27) VFOs.
//   FT-1000MP set commands are not answered; 10 reads VFO records (16 bytes each, the
//             frequency as hertz x 1.6 in 32 bits), FA the status flags, F7 a meter.
//   FT-900    as the FT-1000MP with 9-byte VFO records (frequency in 10 Hz units, 24 bits).
//   FT-767GX  the radio echoes every command block at once; after the controller's
//             acknowledgement (00 00 00 00 0B) it carries the command out and sends its
//             86-byte status block, last byte first.

#include "protocol/YaesuFrame.h"
#include "tools/radiosim/SimRadio.h"

#include <vector>

enum class EYaesuDialect { Ft817, Ft847, Ft1000Mp, Ft900, Ft767 };

struct SYaesuSimModel {
    QString m_strName;
    EYaesuDialect m_eDialect = EYaesuDialect::Ft817;
    uint64_t m_nDefaultHz = 14250000;
    uint64_t m_nDefaultHzB = 7074000;
    std::vector<SFrequencyRange> m_ranges;
    QByteArray m_abyModes;       // mode codes the set-mode command accepts
    uint8_t m_nDefaultMode = 0x01;
    int m_nFlagBytes = 0;        // answer length of the status-flags read (FA)
};

const SYaesuSimModel* FindYaesuSimModel(const QString& strName);
QStringList YaesuSimModelNames();

class CYaesuSimRadio : public CModelSimRadio<SYaesuSimModel> {
public:
    CYaesuSimRadio(const SYaesuSimModel& model, const SSimRadioOptions& options);

    void Receive(const QByteArray& abyBytes) override;
    void ResetInput() override { m_assembler.Reset(); }
    bool FrontPanelTune(uint64_t nHz) override;
    QString StatusText() const override;

    // Radio memory (FT-817 family): two bytes from the address; empty for other models.
    QByteArray Memory(int nAddress, int nCount) const { return m_abyMemory.mid(nAddress, nCount); }
    uint64_t Frequency(int nVfo) const;
    uint8_t Mode(int nVfo) const;

private:
    struct SVfo {
        uint64_t nHz = 0;
        uint8_t nMode = 0x01;  // the set-mode code of the model
    };

    void HandleCommand(const QByteArray& abyBlock);
    void Handle817(uint8_t nOp, const QByteArray& abyP);
    void Handle847(uint8_t nOp, const QByteArray& abyP);
    void Handle1000(uint8_t nOp, const QByteArray& abyP);
    void Handle767(const QByteArray& abyBlock);
    void ReplyByte(uint8_t n) { Reply(QByteArray(1, static_cast<char>(n))); }
    // 00 when the switch changed, F0 when it already was in that state.
    void ReplySwitch(bool& bSwitch, bool bOn);

    void SetVfo(int nVfo, uint64_t nHz, uint8_t nMode);
    // The split switch (FT-817 family: bit 7 of its memory byte 7A).
    bool Split() const;
    void SetSplit(bool bOn);
    int OperatingVfo() const;

    // FT-817 memory.
    int CurrentVfo817() const;
    int BandOf817(int nVfo) const;
    int RecordAddress817(int nVfo) const;
    void WriteRecord817(int nVfo, uint64_t nHz, uint8_t nMode);
    uint8_t RxStatus() const;
    uint8_t TxStatus() const;

    // FT-1000MP / FT-900 records.
    QByteArray Record1000(int nVfo) const;
    QByteArray Flags1000() const;
    // FT-767GX status block, as it leaves the radio (last table byte first).
    QByteArray Status767(int nBytes) const;

    CYaesuCommandAssembler m_assembler;
    bool m_bPower = true;
    bool m_bCatOn = false;  // FT-847
    bool m_bTransmit = false;
    bool m_bSplit = false;      // models without a memory map
    bool m_bLock = false;
    bool m_bClarifier = false;
    bool m_bSatellite = false;  // FT-847
    int m_nVfo = 0;             // operating VFO of the models without a memory map
    SVfo m_aVfo[2];
    SVfo m_aSatVfo[2];           // FT-847 satellite receive and transmit
    uint8_t m_anFilter[2] = {0x00, 0x00};  // FT-1000MP filter bits of each VFO record
    QByteArray m_abyMemory;      // FT-817
    uint8_t m_nSMeter = 9;
    QByteArray m_abyPending767;  // FT-767GX: command echoed, waiting for the acknowledgement
};
