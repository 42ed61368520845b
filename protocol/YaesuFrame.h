#pragma once

// Wire format of the older Yaesu radios' binary CAT protocol (FT-817, FT-847, FT-1000MP,
// FT-900, FT-767GX and their relatives), shared by the CAT engine and the radio simulators.
//
// Every command is one block of exactly five bytes, parameters first, opcode last:
//
//   byte  0    1    2    3    4
//         P1   P2   P3   P4   opcode
//
// Parameters a command does not use are 00. There is no terminator and no checksum; the
// radio counts five bytes. Replies are raw bytes whose number depends on the command and
// the model (none, one acknowledgement byte, a 5-byte frequency-and-mode block, status
// records of 16 to 86 bytes).
//
// Frequencies travel in units of 10 Hz as packed BCD, two decimal digits per byte, the
// higher digit in the upper nibble, eight digits in four bytes:
//   - most significant pair FIRST on the FT-817 and FT-847 family (set 01, read 03):
//       14,250,000 Hz -> 01 42 50 00
//   - least significant pair FIRST on the FT-1000MP, FT-900 and FT-767GX family
//     (set 0A / 08): 14,250,000 Hz -> 00 50 42 01
// Digits above the eighth (1 GHz and up) are dropped. A nibble above 9 ends the number.
//
// API summary
//   yaesu::BuildCommand(p1, p2, p3, p4, op)      the 5-byte block
//   yaesu::EncodeBcd(units, msbFirst)            4 packed BCD bytes of an 8-digit number
//   yaesu::DecodeBcd(bytes, offset, msbFirst)    the number, digits up to a bad nibble
//   CYaesuCommandAssembler                       splits a byte stream into 5-byte blocks

#include <QByteArray>
#include <QList>
#include <cstdint>

namespace yaesu {

constexpr int kCommandLength = 5;
constexpr int kOpcodeIndex = 4;

QByteArray BuildCommand(uint8_t nP1, uint8_t nP2, uint8_t nP3, uint8_t nP4, uint8_t nOpcode);

// nValue (0 ... 99,999,999; higher digits are dropped) as four packed BCD bytes.
QByteArray EncodeBcd(uint32_t nValue, bool bMsbFirst);
// The number of four packed BCD bytes at nOffset; the digits before the first nibble above
// 9 count (none: 0).
uint32_t DecodeBcd(const QByteArray& aby, int nOffset, bool bMsbFirst);

}  // namespace yaesu

// Collects bytes into 5-byte command blocks.
class CYaesuCommandAssembler {
public:
    QList<QByteArray> Push(const QByteArray& abyBytes);
    void Reset() { m_abyBuffer.clear(); }
    int PendingBytes() const { return static_cast<int>(m_abyBuffer.size()); }

private:
    QByteArray m_abyBuffer;
};
