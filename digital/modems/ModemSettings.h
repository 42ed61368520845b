#pragma once

// Parameter records that the program hands to the modem library. Little-endian, packed,
// zero-filled by the writer; the mask names the fields that are valid and to be applied.

#include <cstdint>

#pragma pack(push, 1)

// Byte layout (580 bytes):
//   0 int32 baud x 100 (mask 0x1)         4 int32 data bits 5/7/8 (0x4)
//   8 uint32 mask                         12 int32 shift in Hz (0x2)
//  16 int32 stop bits 0=1, 1=1.5, 2=2 (0x8)  20 int32 reverse (0x10)
//  24 int32 beep on unsendable (0x20)     28 int32 unshift on space (0x80)
//  32 int32 substitute character (0x40)   36 int32 FSK keying (0x100)
//  40 UTF-16[260] FSK port (0x200)        560..564 uint8 FSK flags (0x400..0x4000)
// 565 pad[3]                             568 int32 FSK device (0x10000)
// 572 uint8 reverse tones for USB (0x20000)  573..576 uint8 line-end options (0x40000..0x200000)
// 577 pad[3]
struct RttySettingsRecord {
    int32_t nBaud100;
    int32_t nBits;
    uint32_t dwMask;
    int32_t nShift;
    int32_t nStop;
    int32_t bReverse;
    int32_t bBeep;
    int32_t bUnshiftOnSpace;
    int32_t nSubstitute;
    int32_t bFskKeying;
    char16_t szFskPort[260];
    uint8_t bFskUsable;
    uint8_t bFskTx;
    uint8_t bFskRts;
    uint8_t bFskDtr;
    uint8_t bFskForce45;
    uint8_t pad1[3];
    int32_t nFskDevice;
    uint8_t bReverseTonesUsb;
    uint8_t bAddCrToLf;
    uint8_t bCrLf;
    uint8_t bCrCrLf;
    uint8_t bStopCrCrLf;
    uint8_t pad2[3];
};
static_assert(sizeof(RttySettingsRecord) == 580);

// Byte layout (208 bytes):
//   0 int32 beep (0x10)  4 int32 QSK (0x40)  8 int32 DTR keying (0x800)  12 int32 RTS keying (0x1000)
//  16 int32 serial keying (0x20000)  20 uint32 mask  24 int32 substitute (0x20)  28 int32 zero
//  32 float64 receive bandwidth Hz (0x1)  40 int32 1st extension (0x80)  44 int32 compensation (0x100)
//  48 int32 weighting (0x200)  52 int32 100 (0x2)  56 int32 5 (0x4)  60 int32 transmit WPM (0x8)
//  64 int32 parallel address (0x8000)  68 int32 parallel port (0x4000)  72 int32 pin (0x10000)
//  76 int32 parallel keying (0x2000)  80 UTF-16[64] serial keying port (0x400)
struct CwSettingsRecord {
    int32_t bBeep;
    int32_t bQsk;
    int32_t bKeyingDtr;
    int32_t bKeyingRts;
    int32_t bSerialKeying;
    uint32_t dwMask;
    int32_t nSubstitute;
    int32_t nZero;
    double dBandwidth;
    int32_t nFirstExtension;
    int32_t nCompensation;
    int32_t nWeighting;
    int32_t nFixed100;
    int32_t nFixed5;
    int32_t nTxSpeed;
    int32_t nParallelAddress;
    int32_t nParallelPort;
    int32_t nParallelPin;
    int32_t bParallelKeying;
    char16_t szKeyingPort[64];
};
static_assert(sizeof(CwSettingsRecord) == 208);

#pragma pack(pop)
