// Yaesu 5-byte binary protocol: turning the raw replies and status records of each model
// into frequency, mode, meters, status bits and the FT-1000 filter names.
#include "rig/cat/Connection.h"
#include "rig/cat/ConnectionLock.h"

#include "rig/cat/ConnectionHelpers.h"
#include "rig/cat/RigMessages.h"
#include "protocol/YaesuFrame.h"
#include "station/core/RegisteredMessage.h"

#include <algorithm>

namespace {


// Big-endian numbers at a byte position of a record.
uint32_t BigEndian32(const uint8_t* p, int nFirst)
{
    return (static_cast<uint32_t>(p[nFirst]) << 24) | (static_cast<uint32_t>(p[nFirst + 1]) << 16) |
           (static_cast<uint32_t>(p[nFirst + 2]) << 8) | static_cast<uint32_t>(p[nFirst + 3]);
}

uint32_t BigEndian24(const uint8_t* p, int nFirst)
{
    return (static_cast<uint32_t>(p[nFirst]) << 16) | (static_cast<uint32_t>(p[nFirst + 1]) << 8) |
           static_cast<uint32_t>(p[nFirst + 2]);
}

uint32_t LittleEndian32(const uint8_t* p, int nFirst)
{
    return static_cast<uint32_t>(p[nFirst]) | (static_cast<uint32_t>(p[nFirst + 1]) << 8) |
           (static_cast<uint32_t>(p[nFirst + 2]) << 16) | (static_cast<uint32_t>(p[nFirst + 3]) << 24);
}

// Eight packed decimal digits, most significant pair first, in units of 10 Hz.
uint32_t PackedDecimalHz(const uint8_t* p)
{
    const QByteArray aby(reinterpret_cast<const char*>(p), 4);
    return yaesu::DecodeBcd(aby, 0, true) * 10;
}

// Mode code of the FT-990 and FT-1000D from the mode byte m and the option byte o.
uint8_t ModeFromBytes(uint8_t m, uint8_t o, bool bFt1000D)
{
    switch (m & 7) {
    case 1: return 1;
    case 2: return bFt1000D ? ((o & 0x7F) != 0 ? 3 : 2) : (o > 1 ? 3 : 2);
    case 3: return bFt1000D ? ((o & 0x7F) == 4 ? 5 : 4) : (o == 4 ? 5 : 4);
    case 4: return 6;
    case 5: return o >= 0x80 ? 9 : 8;
    case 6: return o >= 0x80 ? 11 : 10;
    default: return 0;
    }
}

bool IsAcceptedFt847Frequency(uint32_t nHz)
{
    return nHz <= 77000000u || (nHz >= 108000000u && nHz <= 175000000u) || (nHz >= 400000000u && nHz <= 500000000u);
}

QString Ft1000FirstFilter(uint8_t n)
{
    static const char* const apsz[] = {"Thru", "2.4k", "2.0k", "500", "250", "", "", ""};
    return apsz[(n >> 4) & 7];
}

QString Ft1000SecondFilter(uint8_t n)
{
    static const char* const apsz[] = {"6.0k", "2.4k", "2.0k", "500", "250", "", "", ""};
    return apsz[n & 7];
}

}  // namespace

bool CConnection::ReadYaesuFrequency(int nKind, uint32_t& nHz)
{
    CExchangeLock lock(*this);
    using yaesu::BuildCommand;
    nHz = 0;
    if (YaesuDialectOf(m_strModel) == YaesuFt100) {
        ReadYaesuStatusForModel();
        // Computed in 32 bits, as the radio's own unit conversion is.
        nHz = (BigEndian32(m_ft100Update, 1) * 5u) / 4u;
    } else if (YaesuDialectOf(m_strModel) == YaesuFt1000MkV) {
        ReadYaesuStatusForModel();
        nHz = (BigEndian32(m_ft1000Update, nKind == 1 ? 17 : 1) >> 4) * 10u;
    } else if (YaesuDialectOf(m_strModel) == YaesuFt900) {
        ReadYaesuStatusForModel();
        nHz = BigEndian24(m_ft900Update, (m_ft900Flags[0] & 0x40) ? 10 : 1) * 10u;
    } else if (YaesuDialectOf(m_strModel) == YaesuFt767) {
        m_bYaesuStatusFailed =
            !ExchangeFT767(BuildCommand(0, 0, 0, 0, 0x01), m_ft767Block, 86, "Read FT-767GX status update");
        // The decimal digits of the frequency in tens of hertz, held as hexadecimal nibbles.
        nHz = LittleEndian32(m_ft767Block, 81);
    } else if (YaesuDialectOf(m_strModel) == YaesuFt920) {
        ReadYaesuStatusForModel();
        nHz = BigEndian32(m_ft920Update, nKind == 1 ? 15 : 1);
    } else if (YaesuDialectOf(m_strModel) == YaesuFt990) {
        ReadYaesuStatusForModel();
        nHz = BigEndian24(m_ft990Update, (m_ft990Flags[0] & 0x02) ? 17 : 1) * 10u;
    } else if (YaesuDialectOf(m_strModel) == YaesuFt1000D) {
        ReadYaesuStatusForModel();
        nHz = BigEndian24(m_ft1000Update, nKind == 1 ? 17 : 1) * 10u;
    } else if (YaesuDialectOf(m_strModel) == YaesuFt847) {
        const bool bSat = GetButtonState("SAT") != 0;
        for (int nAttempt = 0; nAttempt < 3; ++nAttempt) {
            if (IsAbortRequested())
                break;  // the radio's window is closing
            nHz = 0;
            if (bSat && (nKind == 0 || nKind == 1)) {
                const bool bRx = nKind == 0;
                ReadYaesuFreqMode(bRx ? m_nYaesuSatRxReadOp : m_nYaesuSatTxReadOp, bRx ? 2 : 3);
                const uint8_t* pReply = bRx ? m_yaesuSatRxReply : m_yaesuSatTxReply;
                if (bRx && std::all_of(pReply, pReply + 5, [](uint8_t n) { return n == 0; })) {
                    // The radio left satellite mode: the program's satellite button follows.
                    if (QObject* pMainFrame = GetMainFrameWindow()) {
                        ButtonStateRecord record;
                        record.strName = "SAT";
                        record.nState = 0;
                        PostRegisteredMessage(pMainFrame, RigMessages::SetButton(), 0, 0, QVariant::fromValue(record));
                    }
                }
                nHz = PackedDecimalHz(pReply);
            } else if (!bSat && nKind == 0) {
                ReadYaesuFreqMode(m_nYaesuReadOp, 1);
                nHz = PackedDecimalHz(m_yaesuMainReply);
            }
            if (IsAcceptedFt847Frequency(nHz))
                break;
            if (nAttempt < 2)
                m_transport.Purge(m_hPort, remote::purge::kAll);
        }
    } else if (YaesuDialectOf(m_strModel) == YaesuFt817) {
        if (nKind == 0) {
            ReadYaesuFreqMode(m_nYaesuReadOp, 1);
            nHz = PackedDecimalHz(m_yaesuMainReply);
        } else if (nKind == 1) {
            // The other VFO's record in the radio memory: its bytes 10 to 13.
            const uint16_t nRecord = GetFT817VfoRecordAddress(0);
            uint8_t ab[4] = {};
            if (nRecord != 0 && ReadYaesuEeprom(static_cast<uint16_t>(nRecord + 10), ab[0], ab[1]) &&
                ReadYaesuEeprom(static_cast<uint16_t>(nRecord + 12), ab[2], ab[3]))
                nHz = BigEndian32(ab, 0) * 10u;
        }
    }
    return nHz != 0;
}

uint8_t CConnection::ReadYaesuMode(int nKind)
{
    CExchangeLock lock(*this);
    const int nDialect = YaesuDialectOf(m_strModel);
    if (YaesuDialectIn(m_strModel, {YaesuFt900, YaesuFt767, YaesuFt920, YaesuFt990, YaesuFt100, YaesuFt1000MkV,
                                    YaesuFt1000D}) &&
        m_bYaesuStatusFailed)
        return kYaesuModeUnknown;
    if (nDialect == YaesuFt900)
        return (m_ft900Flags[0] & 0x40) ? (m_ft900Update[15] & 0x0F) : (m_ft900Update[6] & 0x0F);
    if (nDialect == YaesuFt767)
        return (m_ft767Block[85] & 0x10) ? (m_ft767Block[60] ^ 0x08) : (m_ft767Block[79] ^ 0x08);
    if (nDialect == YaesuFt920)
        return (m_ft920Flags[0] & 0x10) ? (m_ft920Update[21] & 0x47) : (m_ft920Update[7] & 0x47);
    if (nDialect == YaesuFt990) {
        const bool bB = m_ft990Flags[0] & 0x02;
        return ModeFromBytes(m_ft990Update[bB ? 23 : 7], m_ft990Update[bB ? 24 : 8], false);
    }
    if (nDialect == YaesuFt100)
        return m_ft100Update[5] & 0x0F;
    if (nDialect == YaesuFt1000MkV) {
        const int nMode = nKind == 0 ? 7 : 23;
        return static_cast<uint8_t>(((m_ft1000Update[nMode] & 7) << 1) | (m_ft1000Update[nMode + 1] >> 7));
    }
    if (nDialect == YaesuFt1000D)
        return ModeFromBytes(m_ft1000Update[7], m_ft1000Update[8], true);
    const bool bSat = GetButtonState("SAT") != 0;
    if (nDialect == YaesuFt847 && bSat && (nKind == 1 || nKind == 2)) {
        if (!ReadYaesuFreqMode(nKind == 1 ? m_nYaesuSatRxReadOp : m_nYaesuSatTxReadOp, nKind == 1 ? 2 : 3))
            return kYaesuModeUnknown;
        return nKind == 1 ? m_yaesuSatRxReply[4] : m_yaesuSatTxReply[4];
    }
    if (nDialect == YaesuFt847 && (nKind == 0 || nKind > 2)) {
        if (!ReadYaesuFreqMode(m_nYaesuReadOp, 1))
            return kYaesuModeUnknown;
        return m_yaesuMainReply[4];
    }
    // The FT-817 family answers from the reply this request already read, when it has one.
    if (!m_bYaesuMainFresh)
        ReadYaesuFreqMode(m_nYaesuReadOp, 1);
    return m_bYaesuMainOk ? m_yaesuMainReply[4] : kYaesuModeUnknown;
}

uint32_t CConnection::ReadYaesuSMeter(uint8_t nMask)
{
    CExchangeLock lock(*this);
    using yaesu::BuildCommand;
    if (YaesuDialectOf(m_strModel) == YaesuFt100) {
        ExchangeYaesu(BuildCommand(0, 0, 0, 0, 0xF7), m_ft100Meters, 9, "Read FT-100 meters");
        return 204u - std::clamp<uint32_t>(m_ft100Meters[3], 84, 204);
    }
    if (YaesuDialectIn(m_strModel, {YaesuFt900, YaesuFt920, YaesuFt990, YaesuFt1000MkV, YaesuFt1000D})) {
        uint8_t abyMain[5] = {};
        ExchangeYaesu(BuildCommand(0, 0, 0, 0, 0xF7), abyMain, 5, "Read Yaesu main meter");
        if (YaesuDialectOf(m_strModel) != YaesuFt1000MkV)
            return abyMain[0];
        uint8_t abySub[5] = {};
        ExchangeYaesu(BuildCommand(1, 1, 1, 1, 0xF7), abySub, 5, "Read Yaesu sub meter");
        return (static_cast<uint32_t>(abySub[0]) << 16) | abyMain[0];
    }
    uint8_t nStatus = 0;
    ExchangeYaesu(BuildCommand(0, 0, 0, 0, m_nYaesuRxStatusOp), &nStatus, 1, "Read RX status");
    m_nYaesuRxStatus = nStatus;
    m_bYaesuRxStatusFresh = true;
    return nStatus == 0xFF ? 0u : static_cast<uint32_t>(nStatus & nMask);
}

uint8_t CConnection::ReadYaesuMeter(const QString& strName, bool bRefresh)
{
    CExchangeLock lock(*this);
    using yaesu::BuildCommand;
    const QString strLower = strName.toLower();
    if (YaesuDialectOf(m_strModel) == YaesuFt900) {
        if (bRefresh)
            ExchangeYaesu(BuildCommand(0, 0, 0, 0, 0xF7), m_ft900Meter, 5, "Read FT-900 meter");
        return m_ft900Meter[1];
    }
    if (YaesuDialectOf(m_strModel) == YaesuFt920) {
        if (bRefresh)
            ExchangeYaesu(BuildCommand(0, 0, 0, 0, 0xF7), m_ft920Meter, 5, "Read FT-920 meter");
        return strLower == "pwr" ? m_ft920Meter[0] : (strLower == "alc" ? m_ft920Meter[1] : 0);
    }
    if (YaesuDialectOf(m_strModel) == YaesuFt990) {
        if (bRefresh)
            ExchangeYaesu(BuildCommand(0, 0, 0, 0, 0xF7), m_ft990Meter, 5, "Read FT-990 meter");
        return m_ft990Meter[0];
    }
    if (YaesuDialectOf(m_strModel) == YaesuFt100) {
        if (bRefresh)
            ExchangeYaesu(BuildCommand(0, 0, 0, 0, 0xF7), m_ft100Meters, 9, "Read FT-100 meters");
        if (strLower == "alc")
            return static_cast<uint8_t>(204 - std::min<int>(m_ft100Meters[8], 204));
        if (strLower == "fwd")
            return m_ft100Meters[1];
        if (strLower == "rev")
            return m_ft100Meters[2];
        return 0;
    }
    if (YaesuDialectOf(m_strModel) == YaesuFt1000MkV) {
        uint8_t nSelector = 0x00;
        if (strLower == "po" || strLower == "pwr")
            nSelector = 0x80;
        else if (strLower == "alc")
            nSelector = 0x81;
        else if (strLower == "swr")
            nSelector = 0x85;
        uint8_t abyReply[5] = {};
        ExchangeYaesu(BuildCommand(nSelector, nSelector, nSelector, nSelector, 0xF7), abyReply, 5,
                      "Read meter " + strName);
        return abyReply[0];
    }
    return 0;
}

bool CConnection::TestYaesuStatusBit(const QString& strModel, int nPosition, uint8_t nMask, uint8_t nValue) const
{
    const uint8_t* pFlags = nullptr;
    int nFlags = 0;
    const uint8_t* pUpdate = nullptr;
    int nUpdate = 0;
    const auto Use = [&](const uint8_t* pF, int nF, const uint8_t* pU, int nU) {
        pFlags = pF;
        nFlags = nF;
        pUpdate = pU;
        nUpdate = nU;
    };
    if (YaesuDialectOf(strModel) == YaesuFt900)
        Use(m_ft900Flags, 5, m_ft900Update, 18);
    else if (YaesuDialectOf(strModel) == YaesuFt920)
        Use(m_ft920Flags, 8, m_ft920Update, 28);
    else if (YaesuDialectOf(strModel) == YaesuFt990)
        Use(m_ft990Flags, 5, m_ft990Update, 32);
    else if (YaesuDialectOf(strModel) == YaesuFt100)
        Use(m_ft100Flags, 8, m_ft100Update, 32);
    else if (YaesuDialectIn(strModel, {YaesuFt1000MkV, YaesuFt1000D}))
        Use(m_ft1000Flags, 6, m_ft1000Update, 32);
    else if (YaesuDialectOf(strModel) == YaesuFt767)
        Use(m_ft767Block, 86, nullptr, 0);
    else
        return HasModelTrait(strModel, TraitYaesuStatusBitsAlwaysTrue);

    // Positions count from the first flag byte on through the status update; a position
    // past the record is not a bit of the radio's status.
    uint8_t nByte = 0;
    if (nPosition >= 0 && nPosition < nFlags)
        nByte = pFlags[nPosition];
    else if (nPosition >= nFlags && nPosition < nFlags + nUpdate)
        nByte = pUpdate[nPosition - nFlags];
    else
        return false;
    return (nByte & nMask) == nValue;
}

QString CConnection::GetFT1000FilterText(bool bVfoB) const
{
    if (bVfoB)
        return "Thru/" + Ft1000SecondFilter(m_ft1000Update[24]);
    return Ft1000FirstFilter(m_ft1000Update[8]) + "/" + Ft1000SecondFilter(m_ft1000Update[8]);
}
