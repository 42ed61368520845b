#include "tools/radiosim/YaesuSimRadio.h"

#include <QStringList>

// FT-817 memory map used by the simulator (addresses hexadecimal):
//   0055        VFO flags: bit 0 set = VFO B operates; bit 6 = memory mode (never set here)
//   0059        band numbers: low nibble VFO A, high nibble VFO B
//   007A        antenna socket per band group, bit set = rear: 01 HF, 02 50 MHz, 04 FM
//               broadcast, 08 air band, 10 144 MHz, 20 430 MHz; bit 7 split on (the
//               radio keeps its split switch here, so a controller that reads the
//               memory while receiving sees it)
//   007D + 1A*b VFO A record of band b;  0203 + 1A*b  VFO B record of band b
//   record      byte 0 the mode (CAT mode code), bytes 10 to 13 the frequency in 10 Hz
//               units, 32 bits, most significant byte first
// Bands: 0 160 m, 1 80 m, 2 40 m, 3 30 m, 4 20 m, 5 17 m, 6 15 m, 7 12 m, 8 10 m, 9 6 m,
// 10 FM broadcast, 11 air band, 12 2 m, 13 70 cm, 14 general coverage.

namespace {

constexpr uint64_t kMHz = 1000000;
constexpr int kMemorySize = 0x2000;
constexpr int kAddrVfoFlags = 0x55;
constexpr int kAddrBands = 0x59;
constexpr int kAddrAntenna = 0x7A;
constexpr uint8_t kSplitBit = 0x80;  // in the byte at kAddrAntenna
constexpr int kRecordA = 0x7D;
constexpr int kRecordB = 0x203;
constexpr int kRecordLength = 0x1A;
constexpr int kRecordFrequency = 10;
constexpr int kBands817 = 15;

struct SBand {
    uint64_t nLow, nHigh;
};
const SBand k817Bands[kBands817 - 1] = {
    {1800000, 2000000},   {3500000, 4000000},   {7000000, 7300000},     {10100000, 10150000},
    {14000000, 14350000}, {18068000, 18168000}, {21000000, 21450000},   {24890000, 24990000},
    {28000000, 29700000}, {50000000, 54000000}, {76000000, 107999999},  {108000000, 136999999},
    {144000000, 148000000}, {430000000, 450000000}};

int BandOfFrequency817(uint64_t nHz)
{
    for (int i = 0; i < kBands817 - 1; ++i) {
        if (nHz >= k817Bands[i].nLow && nHz <= k817Bands[i].nHigh)
            return i;
    }
    return kBands817 - 1;
}

QByteArray Bytes(std::initializer_list<uint8_t> bytes)
{
    QByteArray aby;
    for (uint8_t n : bytes)
        aby.append(static_cast<char>(n));
    return aby;
}

uint8_t P(const QByteArray& aby, int i)
{
    return static_cast<uint8_t>(aby.at(i));
}

// The FT-1000MP set-mode code as the record's mode number and its "alternate" bit:
// LSB, USB, CW (USB side / LSB side), AM (plain / synchronous), FM, RTTY (LSB / USB),
// packet (LSB / FM).
void SplitMode1000(uint8_t nCode, uint8_t& nMode, bool& bAlternate)
{
    static const uint8_t kMode[12] = {0, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
    static const bool kAlt[12] = {false, false, false, true, false, true, false, true, false, true, false, true};
    nMode = nCode < 12 ? kMode[nCode] : 1;
    bAlternate = nCode < 12 && kAlt[nCode];
}

// The FT-900 set-mode code as the record's mode byte: LSB 0, USB 1, CW 2 (narrow 0x82),
// AM 3 (narrow 0x83), FM 4.
uint8_t RecordMode900(uint8_t nCode)
{
    static const uint8_t kMode[7] = {0x00, 0x01, 0x02, 0x82, 0x03, 0x83, 0x04};
    return nCode < 7 ? kMode[nCode] : 0x01;
}

// FT-767GX modes of the MULTI command (0A with P4 10 to 15) and of the status block.
constexpr uint8_t kMulti767ModeFirst = 0x10;
constexpr uint8_t kMulti767ModeLast = 0x15;

std::vector<SYaesuSimModel> BuildModels()
{
    std::vector<SYaesuSimModel> models;
    const std::vector<SFrequencyRange> hf = {{100000, 30000000}};

    SYaesuSimModel ft817;
    ft817.m_strName = "FT-817";
    ft817.m_eDialect = EYaesuDialect::Ft817;
    ft817.m_ranges = {{100000, 56000000}, {76000000, 154000000}, {420000000, 470000000}};
    ft817.m_abyModes = Bytes({0x00, 0x01, 0x02, 0x03, 0x04, 0x06, 0x08, 0x0A, 0x0C});
    models.push_back(ft817);

    SYaesuSimModel ft847;
    ft847.m_strName = "FT-847";
    ft847.m_eDialect = EYaesuDialect::Ft847;
    ft847.m_ranges = {{100000, 30000000}, {36000000, 76000000}, {108000000, 174000000}, {420000000, 512000000}};
    ft847.m_abyModes = Bytes({0x00, 0x01, 0x02, 0x03, 0x04, 0x08, 0x82, 0x83, 0x84, 0x88});
    models.push_back(ft847);

    SYaesuSimModel ft1000;
    ft1000.m_strName = "FT-1000MP";
    ft1000.m_eDialect = EYaesuDialect::Ft1000Mp;
    ft1000.m_ranges = hf;
    ft1000.m_abyModes = Bytes({0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B});
    ft1000.m_nFlagBytes = 5;
    models.push_back(ft1000);
    SYaesuSimModel ft1000mkv = ft1000;
    ft1000mkv.m_strName = "FT-1000MP MkV";
    models.push_back(ft1000mkv);

    SYaesuSimModel ft900;
    ft900.m_strName = "FT-900";
    ft900.m_eDialect = EYaesuDialect::Ft900;
    ft900.m_ranges = hf;
    ft900.m_abyModes = Bytes({0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06});
    ft900.m_nFlagBytes = 5;
    models.push_back(ft900);

    SYaesuSimModel ft767;
    ft767.m_strName = "FT-767GX";
    ft767.m_eDialect = EYaesuDialect::Ft767;
    ft767.m_ranges = hf;
    ft767.m_abyModes = Bytes({0x10, 0x11, 0x12, 0x13, 0x14, 0x15});
    ft767.m_nDefaultMode = 0x11;
    models.push_back(ft767);
    return models;
}

const std::vector<SYaesuSimModel>& Models()
{
    static const std::vector<SYaesuSimModel> s_models = BuildModels();
    return s_models;
}

}  // namespace

const SYaesuSimModel* FindYaesuSimModel(const QString& strName)
{
    return FindSimModelIn(Models(), strName);
}

QStringList YaesuSimModelNames()
{
    return SimModelNamesIn(Models());
}

CYaesuSimRadio::CYaesuSimRadio(const SYaesuSimModel& model, const SSimRadioOptions& options)
    : CModelSimRadio(model), m_bPower(options.m_bPoweredOn)
{
    const uint64_t nHzA = options.StartFrequency(model.m_nDefaultHz);
    for (SVfo& vfo : m_aVfo)
        vfo.nMode = model.m_nDefaultMode;
    m_aVfo[0].nHz = nHzA;
    m_aVfo[1].nHz = model.m_nDefaultHzB;
    m_aSatVfo[0] = {435300000, 0x01};
    m_aSatVfo[1] = {145900000, 0x00};
    if (model.m_eDialect == EYaesuDialect::Ft817) {
        m_abyMemory = QByteArray(kMemorySize, '\0');
        // Every band's records start at the band's lower edge in USB (LSB below 10 MHz).
        for (int b = 0; b < kBands817; ++b) {
            const uint64_t nHz = b < kBands817 - 1 ? k817Bands[b].nLow : 5000000;
            for (int nVfo = 0; nVfo < 2; ++nVfo) {
                const int nAddr = (nVfo == 0 ? kRecordA : kRecordB) + b * kRecordLength;
                m_abyMemory[nAddr] = static_cast<char>(nHz < 10000000 ? 0x00 : 0x01);
                const uint32_t n = static_cast<uint32_t>(nHz / 10);
                for (int i = 0; i < 4; ++i)
                    m_abyMemory[nAddr + kRecordFrequency + i] = static_cast<char>(n >> (24 - 8 * i));
            }
        }
        WriteRecord817(0, nHzA, model.m_nDefaultMode);
        WriteRecord817(1, model.m_nDefaultHzB, 0x00);
    }
}

// ---- FT-817 memory ----

int CYaesuSimRadio::CurrentVfo817() const
{
    return m_abyMemory.at(kAddrVfoFlags) & 0x01;
}

int CYaesuSimRadio::BandOf817(int nVfo) const
{
    const uint8_t n = static_cast<uint8_t>(m_abyMemory.at(kAddrBands));
    const int nBand = nVfo == 0 ? (n & 0x0F) : (n >> 4);
    return std::min(nBand, kBands817 - 1);
}

int CYaesuSimRadio::RecordAddress817(int nVfo) const
{
    return (nVfo == 0 ? kRecordA : kRecordB) + BandOf817(nVfo) * kRecordLength;
}

void CYaesuSimRadio::WriteRecord817(int nVfo, uint64_t nHz, uint8_t nMode)
{
    const int nBand = BandOfFrequency817(nHz);
    uint8_t nBands = static_cast<uint8_t>(m_abyMemory.at(kAddrBands));
    nBands = nVfo == 0 ? static_cast<uint8_t>((nBands & 0xF0) | nBand) : static_cast<uint8_t>((nBands & 0x0F) | (nBand << 4));
    m_abyMemory[kAddrBands] = static_cast<char>(nBands);
    const int nAddr = RecordAddress817(nVfo);
    m_abyMemory[nAddr] = static_cast<char>(nMode);
    const uint32_t n = static_cast<uint32_t>(nHz / 10);
    for (int i = 0; i < 4; ++i)
        m_abyMemory[nAddr + kRecordFrequency + i] = static_cast<char>(n >> (24 - 8 * i));
}

bool CYaesuSimRadio::Split() const
{
    if (m_model.m_eDialect == EYaesuDialect::Ft817)
        return static_cast<uint8_t>(m_abyMemory.at(kAddrAntenna)) & kSplitBit;
    return m_bSplit;
}

void CYaesuSimRadio::SetSplit(bool bOn)
{
    if (m_model.m_eDialect != EYaesuDialect::Ft817) {
        m_bSplit = bOn;
        return;
    }
    const uint8_t n = static_cast<uint8_t>(m_abyMemory.at(kAddrAntenna));
    m_abyMemory[kAddrAntenna] = static_cast<char>(bOn ? (n | kSplitBit) : (n & ~kSplitBit));
}

// ---- VFO access ----

int CYaesuSimRadio::OperatingVfo() const
{
    return m_model.m_eDialect == EYaesuDialect::Ft817 ? CurrentVfo817() : m_nVfo;
}

uint64_t CYaesuSimRadio::Frequency(int nVfo) const
{
    if (m_model.m_eDialect == EYaesuDialect::Ft817) {
        const int nAddr = RecordAddress817(nVfo);
        uint32_t n = 0;
        for (int i = 0; i < 4; ++i)
            n = (n << 8) | static_cast<uint8_t>(m_abyMemory.at(nAddr + kRecordFrequency + i));
        return static_cast<uint64_t>(n) * 10;
    }
    return m_aVfo[nVfo].nHz;
}

uint8_t CYaesuSimRadio::Mode(int nVfo) const
{
    if (m_model.m_eDialect == EYaesuDialect::Ft817)
        return static_cast<uint8_t>(m_abyMemory.at(RecordAddress817(nVfo)));
    return m_aVfo[nVfo].nMode;
}

void CYaesuSimRadio::SetVfo(int nVfo, uint64_t nHz, uint8_t nMode)
{
    if (m_model.m_eDialect == EYaesuDialect::Ft817) {
        WriteRecord817(nVfo, nHz, nMode);
        return;
    }
    m_aVfo[nVfo].nHz = nHz;
    m_aVfo[nVfo].nMode = nMode;
}

// ---- command dispatch ----

void CYaesuSimRadio::Receive(const QByteArray& abyBytes)
{
    for (const QByteArray& abyBlock : m_assembler.Push(abyBytes)) {
        CountCommand();
        HandleCommand(abyBlock);
    }
}

void CYaesuSimRadio::HandleCommand(const QByteArray& abyBlock)
{
    const uint8_t nOp = P(abyBlock, yaesu::kOpcodeIndex);
    switch (m_model.m_eDialect) {
    case EYaesuDialect::Ft817:
        Handle817(nOp, abyBlock);
        break;
    case EYaesuDialect::Ft847:
        Handle847(nOp, abyBlock);
        break;
    case EYaesuDialect::Ft1000Mp:
    case EYaesuDialect::Ft900:
        Handle1000(nOp, abyBlock);
        break;
    case EYaesuDialect::Ft767:
        Handle767(abyBlock);
        break;
    }
}

void CYaesuSimRadio::ReplySwitch(bool& bSwitch, bool bOn)
{
    const bool bWas = bSwitch;
    bSwitch = bOn;
    ReplyByte(bWas == bOn ? 0xF0 : 0x00);
}

uint8_t CYaesuSimRadio::RxStatus() const
{
    // Bit 7 squelch (0 = open, a signal), bit 6 tone match (0 = matched), bit 5
    // discriminator (0 = centred), bits 0 to 3 (FT-847: 0 to 4) the S-meter.
    if (m_bTransmit)
        return 0xFF;
    return m_nSMeter;
}

uint8_t CYaesuSimRadio::TxStatus() const
{
    // In receive the transmit status reads FF. Keyed: bit 7 = 0, bit 5 set while split is
    // on (as CAT clients read it), bit 6 = 0 (no high SWR), bits 0 to 3 the power meter.
    if (!m_bTransmit)
        return 0xFF;
    return static_cast<uint8_t>((Split() ? 0x20 : 0x00) | 0x08);
}

void CYaesuSimRadio::Handle817(uint8_t nOp, const QByteArray& abyP)
{
    if (!m_bPower) {
        // Switched off, the radio wakes only for the power-on command.
        if (nOp == 0x0F) {
            m_bPower = true;
            ReplyByte(0x00);
        }
        return;
    }
    const int nVfo = CurrentVfo817();
    switch (nOp) {
    case 0x00:
        ReplySwitch(m_bLock, true);
        return;
    case 0x80:
        ReplySwitch(m_bLock, false);
        return;
    case 0x08:
        ReplySwitch(m_bTransmit, true);
        return;
    case 0x88:
        ReplySwitch(m_bTransmit, false);
        return;
    case 0x02:
    case 0x82: {
        const bool bOn = nOp == 0x02;
        const bool bWas = Split();
        SetSplit(bOn);
        ReplyByte(bWas == bOn ? 0xF0 : 0x00);
        return;
    }
    case 0x05:
        ReplySwitch(m_bClarifier, true);
        return;
    case 0x85:
        ReplySwitch(m_bClarifier, false);
        return;
    case 0x01: {
        const uint64_t nHz = static_cast<uint64_t>(yaesu::DecodeBcd(abyP, 0, true)) * 10;
        if (InRange(nHz))
            SetVfo(nVfo, nHz, Mode(nVfo));
        ReplyByte(0x00);
        return;
    }
    case 0x03:
        Reply(yaesu::EncodeBcd(static_cast<uint32_t>(Frequency(nVfo) / 10), true) +
              QByteArray(1, static_cast<char>(Mode(nVfo))));
        return;
    case 0x07:
        if (m_model.m_abyModes.contains(abyP.at(0)))
            SetVfo(nVfo, Frequency(nVfo), P(abyP, 0));
        ReplyByte(0x00);
        return;
    case 0x81:
        m_abyMemory[kAddrVfoFlags] = static_cast<char>(m_abyMemory.at(kAddrVfoFlags) ^ 0x01);
        ReplyByte(0x00);
        return;
    case 0x09:  // repeater shift
    case 0xF9:  // repeater offset
    case 0x0A:  // CTCSS / DCS mode
    case 0x0B:  // CTCSS tones
    case 0x0C:  // DCS codes
    case 0xF5:  // clarifier offset
        ReplyByte(0x00);
        return;
    case 0xE7:
        ReplyByte(RxStatus());
        return;
    case 0xF7:
        ReplyByte(TxStatus());
        return;
    case 0xBD:
        // Transmit meters: power and SWR nibbles, ALC and modulation nibbles.
        Reply(m_bTransmit ? Bytes({0x80, 0x20}) : Bytes({0x00, 0x00}));
        return;
    case 0xBB: {
        const int nAddr = (P(abyP, 0) << 8) | P(abyP, 1);
        Reply(m_abyMemory.mid(nAddr, 2).leftJustified(2, '\0'));
        return;
    }
    case 0xBC: {
        const int nAddr = (P(abyP, 0) << 8) | P(abyP, 1);
        if (nAddr + 1 < kMemorySize) {
            m_abyMemory[nAddr] = abyP.at(2);
            m_abyMemory[nAddr + 1] = abyP.at(3);
        }
        ReplyByte(0x00);
        return;
    }
    case 0x0F:
        ReplyByte(0x00);
        return;
    case 0x8F:
        ReplyByte(0x00);
        m_bPower = false;
        m_bTransmit = false;
        return;
    default:
        // Unknown opcodes (the FF FF FF FF FF wake-up block among them) are ignored.
        return;
    }
}

void CYaesuSimRadio::Handle847(uint8_t nOp, const QByteArray& abyP)
{
    if (nOp == 0x00) {
        m_bCatOn = true;
        return;
    }
    if (!m_bCatOn)
        return;
    auto frequency = [&]() { return static_cast<uint64_t>(yaesu::DecodeBcd(abyP, 0, true)) * 10; };
    auto readReply = [&](const SVfo& vfo) {
        Reply(yaesu::EncodeBcd(static_cast<uint32_t>(vfo.nHz / 10), true) + QByteArray(1, static_cast<char>(vfo.nMode)));
    };
    switch (nOp) {
    case 0x80:
        m_bCatOn = false;
        return;
    case 0x08:
        m_bTransmit = true;
        return;
    case 0x88:
        m_bTransmit = false;
        return;
    case 0x4E:
        m_bSatellite = true;
        return;
    case 0x8E:
        m_bSatellite = false;
        return;
    case 0x01:
    case 0x11:
    case 0x21: {
        const uint64_t nHz = frequency();
        if (!InRange(nHz))
            return;
        SVfo& vfo = nOp == 0x01 ? m_aVfo[0] : m_aSatVfo[nOp == 0x11 ? 0 : 1];
        vfo.nHz = nHz;
        return;
    }
    case 0x07:
    case 0x17:
    case 0x27: {
        if (!m_model.m_abyModes.contains(abyP.at(0)))
            return;
        SVfo& vfo = nOp == 0x07 ? m_aVfo[0] : m_aSatVfo[nOp == 0x17 ? 0 : 1];
        vfo.nMode = P(abyP, 0);
        return;
    }
    case 0x03:
        readReply(m_aVfo[0]);
        return;
    case 0x13:
    case 0x23:
        // Outside the satellite mode the satellite VFOs read as zero bytes.
        if (m_bSatellite)
            readReply(m_aSatVfo[nOp == 0x13 ? 0 : 1]);
        else
            Reply(QByteArray(5, '\0'));
        return;
    case 0xE7:
        // Bit 7 squelch (0 = open), bits 0 to 4 the S-meter (0 to 31).
        ReplyByte(m_bTransmit ? 0x00 : static_cast<uint8_t>(std::min<int>(m_nSMeter * 2, 0x1F)));
        return;
    case 0xF7:
        // Bit 7 set while keyed, bits 0 to 4 the power meter.
        ReplyByte(m_bTransmit ? 0x90 : 0x00);
        return;
    default:
        // Repeater, tone and other settings take effect without an answer.
        return;
    }
}

QByteArray CYaesuSimRadio::Record1000(int nVfo) const
{
    const SVfo& vfo = m_aVfo[nVfo];
    if (m_model.m_eDialect == EYaesuDialect::Ft900) {
        // 9 bytes: band, frequency (10 Hz units, 24 bits, most significant first),
        // clarifier offset (2), mode, CTCSS tone, flags.
        QByteArray aby(9, '\0');
        const uint32_t n = static_cast<uint32_t>(vfo.nHz / 10);
        aby[1] = static_cast<char>(n >> 16);
        aby[2] = static_cast<char>(n >> 8);
        aby[3] = static_cast<char>(n);
        aby[6] = static_cast<char>(RecordMode900(vfo.nMode));
        return aby;
    }
    // 16 bytes: band, frequency (hertz x 1.6, 32 bits, most significant first), clarifier
    // offset (2), mode, IF filter byte (bit 7 the alternate form of the mode, bits 4 to 6
    // the first and bits 0 to 2 the second IF filter), then flags.
    QByteArray aby(16, '\0');
    const uint32_t n = static_cast<uint32_t>(vfo.nHz * 16 / 10);
    for (int i = 0; i < 4; ++i)
        aby[1 + i] = static_cast<char>(n >> (24 - 8 * i));
    uint8_t nMode = 0;
    bool bAlt = false;
    SplitMode1000(vfo.nMode, nMode, bAlt);
    aby[7] = static_cast<char>(nMode);
    aby[8] = static_cast<char>((bAlt ? 0x80 : 0x00) | (m_anFilter[nVfo] & 0x77));
    return aby;
}

QByteArray CYaesuSimRadio::Flags1000() const
{
    // Flag byte 0: bit 0 split, bit 7 transmitting; FT-900 bit 6 (FT-1000MP flag byte 1
    // bit 0) VFO B operating. Then the radio's identification bytes.
    QByteArray aby(m_model.m_nFlagBytes, '\0');
    uint8_t n0 = (m_bSplit ? 0x01 : 0x00) | (m_bTransmit ? 0x80 : 0x00);
    if (m_model.m_eDialect == EYaesuDialect::Ft900) {
        n0 |= m_nVfo == 1 ? 0x40 : 0x00;
        aby[0] = static_cast<char>(n0);
        aby[3] = 0x03;
        aby[4] = static_cast<char>(0x93);
        return aby;
    }
    aby[0] = static_cast<char>(n0);
    aby[1] = static_cast<char>(m_nVfo == 1 ? 0x01 : 0x00);
    aby[3] = 0x03;
    aby[4] = static_cast<char>(0x93);
    return aby;
}

void CYaesuSimRadio::Handle1000(uint8_t nOp, const QByteArray& abyP)
{
    const bool b900 = m_model.m_eDialect == EYaesuDialect::Ft900;
    const uint8_t nP4 = P(abyP, 3);
    switch (nOp) {
    case 0x01:  // split
        m_bSplit = nP4 != 0;
        return;
    case 0x05:  // VFO select
        if (nP4 <= 1)
            m_nVfo = nP4;
        return;
    case 0x0A:
    case 0x8A: {
        const uint64_t nHz = static_cast<uint64_t>(yaesu::DecodeBcd(abyP, 0, false)) * 10;
        const int nVfo = nOp == 0x8A ? 1 : m_nVfo;
        if (InRange(nHz) && !(b900 && nOp == 0x8A))
            m_aVfo[nVfo].nHz = nHz;
        return;
    }
    case 0x0C:
        if (m_model.m_abyModes.contains(static_cast<char>(nP4)))
            m_aVfo[m_nVfo].nMode = nP4;
        return;
    case 0x0F:  // PTT
        m_bTransmit = nP4 != 0;
        return;
    case 0x10:
        switch (nP4) {
        case 0x02:  // the operating VFO
            Reply(Record1000(m_nVfo));
            return;
        case 0x03:  // VFO A and VFO B
            Reply(Record1000(0) + Record1000(1));
            return;
        case 0x01:  // memory channel number
            ReplyByte(0x00);
            return;
        default:
            Reply(QByteArray(b900 ? 9 : 16, '\0'));
            return;
        }
    case 0xFA:
        Reply(Flags1000());
        return;
    case 0xF7: {
        // Meter: four copies of the reading, then F7. The selector in P1 picks the meter
        // on the FT-1000MP (00 main S, 01 sub S, 80 power, 81 ALC, 85 SWR).
        const uint8_t nSel = P(abyP, 0);
        uint8_t nValue = m_bTransmit ? 0x80 : static_cast<uint8_t>(m_nSMeter * 14);
        if (nSel == 0x01)
            nValue = 0x20;
        else if (nSel >= 0x80)
            nValue = m_bTransmit ? 0x60 : 0x00;
        QByteArray aby(4, static_cast<char>(nValue));
        aby += static_cast<char>(0xF7);
        Reply(aby);
        return;
    }
    default:
        // Clarifier, memory and other commands take effect without an answer.
        return;
    }
}

// ---- FT-767GX ----

QByteArray CYaesuSimRadio::Status767(int nBytes) const
{
    // The status table, first byte first: 1 flags (bit 3 split, bit 4 VFO B, bit 5 memory),
    // 2-5 operating frequency (BCD, 10 Hz units, most significant pair first), 6 tone,
    // 7 mode, 8 memory channel, 9-14 the current memory channel (frequency, tone, mode),
    // 15-20 VFO A, 21-26 VFO B, 27-86 memories 0 to 9. The radio sends it last byte first.
    auto record = [](const SVfo& vfo) {
        return yaesu::EncodeBcd(static_cast<uint32_t>(vfo.nHz / 10), true) + QByteArray(1, '\0') +
               QByteArray(1, static_cast<char>(vfo.nMode - kMulti767ModeFirst));
    };
    QByteArray abyTable;
    abyTable += static_cast<char>((m_bSplit ? 0x08 : 0x00) | (m_nVfo == 1 ? 0x10 : 0x00));
    abyTable += record(m_aVfo[m_nVfo]);
    abyTable += '\0';  // memory channel 0
    const SVfo memory {7050000, kMulti767ModeFirst};
    abyTable += record(memory);
    abyTable += record(m_aVfo[0]);
    abyTable += record(m_aVfo[1]);
    for (int i = 0; i < 10; ++i)
        abyTable += record(memory);
    QByteArray abyWire;
    for (qsizetype i = std::min<qsizetype>(nBytes, abyTable.size()) - 1; i >= 0; --i)
        abyWire += abyTable.at(i);
    return abyWire;
}

void CYaesuSimRadio::Handle767(const QByteArray& abyBlock)
{
    const uint8_t nOp = P(abyBlock, yaesu::kOpcodeIndex);
    if (nOp != 0x0B) {
        // Every command is echoed at once and carried out after the acknowledgement.
        m_abyPending767 = abyBlock;
        Reply(abyBlock);
        return;
    }
    if (m_abyPending767.isEmpty())
        return;
    const QByteArray abyP = m_abyPending767;
    m_abyPending767.clear();
    const uint8_t nCmd = P(abyP, yaesu::kOpcodeIndex);
    const uint8_t nP4 = P(abyP, 3);
    // Answer length by command: the whole table for the CAT switch and the status check,
    // 8 bytes (flags to the memory channel) for a mode change, 26 bytes (flags to the VFO
    // records) for the other MULTI functions, 5 bytes (flags and frequency) for the other
    // commands.
    int nAnswer = 5;
    switch (nCmd) {
    case 0x00:
    case 0x01:
        nAnswer = 86;
        break;
    case 0x08: {  // frequency set
        const uint64_t nHz = static_cast<uint64_t>(yaesu::DecodeBcd(abyP, 0, false)) * 10;
        if (InRange(nHz))
            m_aVfo[m_nVfo].nHz = nHz;
        break;
    }
    case 0x09:  // VFO / memory: 0 VFO A, 1 VFO B
        if (nP4 <= 1)
            m_nVfo = nP4;
        break;
    case 0x0A:  // MULTI: 10 to 15 the mode; 30 split toggle
        if (nP4 >= kMulti767ModeFirst && nP4 <= kMulti767ModeLast) {
            m_aVfo[m_nVfo].nMode = nP4;
            nAnswer = 8;
        } else {
            nAnswer = 26;
            if (nP4 == 0x30)
                m_bSplit = !m_bSplit;
        }
        break;
    default:  // the stepping commands
        break;
    }
    Reply(Status767(nAnswer));
}

bool CYaesuSimRadio::FrontPanelTune(uint64_t nHz)
{
    if (!InRange(nHz))
        return false;
    const int nVfo = OperatingVfo();
    SetVfo(nVfo, nHz, Mode(nVfo));
    return true;
}

QString CYaesuSimRadio::StatusText() const
{
    return QStringLiteral("model=%1 power=%2 freqA=%3 freqB=%4 modeA=%5 modeB=%6 vfo=%7 split=%8 tx=%9 sat=%10")
        .arg(m_model.m_strName)
        .arg(m_bPower ? 1 : 0)
        .arg(Frequency(0))
        .arg(Frequency(1))
        .arg(QString::number(Mode(0), 16).toUpper().rightJustified(2, '0'))
        .arg(QString::number(Mode(1), 16).toUpper().rightJustified(2, '0'))
        .arg(OperatingVfo())
        .arg(Split() ? 1 : 0)
        .arg(m_bTransmit ? 1 : 0)
        .arg(m_bSatellite ? 1 : 0);
}
