#pragma once

// Wire format of the rig program's text commands on TCP (default port 7809): one frame
// carries one request (one command, or several separated by tabs) and one frame carries
// its reply. The same frame in both directions; the only definition of it.
//
// All numbers are unsigned 32-bit LITTLE-ENDIAN:
//
//   offset  size  field
//   0       4     total length of the frame in bytes, header included
//   4       4     magic 0x1234ABCD (bytes CD AB 34 12)
//   8       4     magic 0xABCD1234 (bytes 34 12 CD AB)
//   12      4     0 (written as 0, ignored on receipt)
//   16      rest  text, UTF-16LE, ended by a zero unit
//
// A frame built here for a text of n units has the total length 2n + 22: the header, the
// n units and three zero units (the first ends the text). A receiver takes the text from
// offset 16 up to its first zero unit, or up to the end of the frame when there is none.
// A reply text is cut to its first 4095 units.
//
// A receiver refuses (and closes the link on) a header whose magic words differ, whose
// total length is below the 16-byte header or above kMaxFrameBytes (2 MiB, the most that
// 64 receive calls of 32768 bytes carry), and a text that is not valid UTF-16 (a lone
// surrogate).

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace rigcmd {

inline constexpr uint32_t kMagic1 = 0x1234ABCDu;
inline constexpr uint32_t kMagic2 = 0xABCD1234u;
inline constexpr size_t kHeaderBytes = 16;
inline constexpr size_t kMaxFrameBytes = 64 * 32768;
inline constexpr int kMaxReplyUnits = 4095;

enum class HeaderCheck {
    Ok,         // nTotal holds the frame's total length
    NeedMore,   // fewer than 16 bytes given
    BadMagic,
    TooShort,   // total length below the header
    TooLong,    // total length above kMaxFrameBytes
};

// Checks the first bytes of a frame; nTotal receives its total length when Ok.
HeaderCheck CheckHeader(const char* pBytes, size_t nBytes, uint32_t& nTotal);

// A whole frame (header, text, three zero units) around the text.
QByteArray BuildFrame(const QString& strText);

// A reply frame: the text cut to its first 4095 units first.
QByteArray BuildReplyFrame(const QString& strText);

// The text of a received frame (header included): from offset 16 up to the first zero
// unit, or to the end (an odd last byte is ignored). False when it is not valid UTF-16.
bool DecodeText(const char* pFrame, size_t nFrameBytes, QString& strText);

// True when the UTF-16 units hold no lone surrogate.
bool IsValidUtf16(const char16_t* pUnits, size_t nUnits);

}  // namespace rigcmd
