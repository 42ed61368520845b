#pragma once

// Icom CI-V wire format, shared by the CAT engine, the radio simulators and the emulated
// COM ports.
//
// One frame on the bus:
//
//   offset  bytes  field
//   0       FE     preamble
//   1       FE     preamble
//   2       to     destination address (00 = broadcast "transceive", E0 = the controller)
//   3       from   source address
//   4       cmd    command byte (FB / FA in an acknowledgement frame)
//   5 ..    sub-command byte(s) and data bytes, any number (possibly none)
//   last    FD     end of message
//
// The bus is a single wire that every device hears, so a controller reads back each of its
// own frames (the echo: source = the controller's address) before the radio's answer.
// Acknowledgement: FE FE E0 radio FB FD (accepted) or FE FE E0 radio FA FD (refused).
// A device that detects a collision sends the jammer code FC FC FC; the frame around it
// is worthless.
//
// Numbers are BCD, two decimal digits per byte, the higher digit in the upper nibble.
// A frequency is 5 bytes (10 digits), least significant pair FIRST:
//   14,250,000 Hz -> 00 00 25 14 00   (byte 1: tens/units of Hz ... byte 5: GHz / 100 MHz)
// Some old radios use 4 bytes (8 digits) in the same order.
// A level or setting is 1 or 2 bytes, most significant pair FIRST: 255 -> 02 55.
//
// Reply frames with a fixed layout (radio -> controller, "to" = E0):
//   read frequency 03:       FE FE E0 radio 03 f1 f2 f3 f4 f5 FD          11 bytes, f1 at 5
//   transceive frequency 00: FE FE 00 radio 00 f1 f2 f3 f4 f5 FD          11 bytes, f1 at 5
//   VFO frequency 25 sub:    FE FE E0 radio 25 sub f1 f2 f3 f4 f5 FD      12 bytes, f1 at 6
//                            (sub 00 = selected / VFO A, 01 = unselected / VFO B)
//   read mode 04:            FE FE E0 radio 04 mode filter FD             8 bytes
//   transceive mode 01:      FE FE 00 radio 01 mode filter FD             8 bytes
//
// API summary
//   civ::BuildFrame(to, from, body)        FE FE to from body FD (body = cmd, sub, data)
//   CCivFrame::Parse(raw) / ToBytes()      structured view of one complete frame
//   civ::IsAck / IsNak / IsBroadcast / IsFrom / ContainsJam   tests on a raw frame
//   CCivFrameAssembler                     splits a byte stream into frames (echo-tolerant)
//   civ::EncodeFrequency / DecodeFrequency BCD frequency, LSB pair first, 4 or 5 bytes
//   civ::EncodeBcdValue / DecodeBcdValue   level values, MSB pair first, 1 or 2 bytes
//   civ::ToBcdByte / FromBcdByte           one byte of two digits
//   civ::BuildFrequencyReply / ParseFrequencyReply       the 03 / 00 frames above
//   civ::BuildVfoFrequencyReply / ParseVfoFrequencyReply the 12-byte 25 frame above
//   civ::BuildModeReply / ParseModeReply                 the 04 / 01 frames above

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <optional>

namespace civ {

constexpr uint8_t kPreamble = 0xFE;
constexpr uint8_t kEnd = 0xFD;
constexpr uint8_t kAck = 0xFB;
constexpr uint8_t kNak = 0xFA;
constexpr uint8_t kJam = 0xFC;
constexpr uint8_t kControllerAddress = 0xE0;
constexpr uint8_t kBroadcastAddress = 0x00;

// Commands with a fixed meaning on the wire.
constexpr uint8_t kCmdTransceiveFrequency = 0x00;
constexpr uint8_t kCmdTransceiveMode = 0x01;
constexpr uint8_t kCmdReadFrequency = 0x03;
constexpr uint8_t kCmdReadMode = 0x04;
constexpr uint8_t kCmdSetFrequency = 0x05;
constexpr uint8_t kCmdSetMode = 0x06;
constexpr uint8_t kCmdVfo = 0x07;
constexpr uint8_t kCmdMeter = 0x15;
constexpr uint8_t kCmdPower = 0x18;
constexpr uint8_t kCmdTransceiverId = 0x19;
constexpr uint8_t kCmdVfoFrequency = 0x25;
constexpr uint8_t kCmdScope = 0x27;

// Byte positions inside a frame.
constexpr int kPosTo = 2;
constexpr int kPosFrom = 3;
constexpr int kPosCmd = 4;
constexpr int kPosSub = 5;

constexpr int kMinFrameLength = 6;     // FE FE to from cmd FD
constexpr int kMaxFrameLength = 1024;  // a frame buffer never holds more
constexpr int kFrequencyBytes = 5;

constexpr int kFrequencyReplyLength = 11;     // FE FE to from 03 f1..f5 FD
constexpr int kVfoFrequencyReplyLength = 12;  // FE FE to from 25 sub f1..f5 FD
constexpr int kModeReplyLength = 8;           // FE FE to from 04 mode filter FD

// FE FE to from body FD.
QByteArray BuildFrame(uint8_t nTo, uint8_t nFrom, const QByteArray& abyBody);

// Tests on one complete raw frame (as CCivFrameAssembler delivers it).
// An acknowledgement is a frame longer than 3 bytes whose last byte before FD is FB / FA.
bool IsAck(const QByteArray& abyFrame);
bool IsNak(const QByteArray& abyFrame);
bool IsBroadcast(const QByteArray& abyFrame);                 // destination 00
bool IsFrom(const QByteArray& abyFrame, uint8_t nAddress);    // source address (echo test)
bool IsTo(const QByteArray& abyFrame, uint8_t nAddress);
bool ContainsJam(const QByteArray& abyFrame);                 // collision jammer byte seen
int Command(const QByteArray& abyFrame);                      // -1 when too short
int SubCommand(const QByteArray& abyFrame);                   // -1 when the frame has none

// BCD helpers. FromBcdByte returns -1 for a nibble above 9.
uint8_t ToBcdByte(unsigned int nValue);  // 0..99
int FromBcdByte(uint8_t nByte);

// Frequency in hertz as nBytes BCD bytes, least significant pair first; digits above the
// field's width are dropped.
QByteArray EncodeFrequency(uint64_t nHz, int nBytes = kFrequencyBytes);
// Decodes nBytes from pData; empty when a nibble is not a decimal digit.
std::optional<uint64_t> DecodeFrequency(const char* pData, int nBytes = kFrequencyBytes);
std::optional<uint64_t> DecodeFrequency(const QByteArray& abyData, int nOffset, int nBytes = kFrequencyBytes);

// A level: below 100 one byte, else two (thousands and hundreds, then tens and units).
QByteArray EncodeBcdValue(unsigned int nValue);
// Two-digit pairs, first pair highest ("02 55" -> 255); empty for a bad nibble or no bytes.
std::optional<unsigned int> DecodeBcdValue(const QByteArray& abyData);

// Fixed reply frames (see the layouts above).
QByteArray BuildFrequencyReply(uint8_t nTo, uint8_t nFrom, uint64_t nHz, uint8_t nCmd = kCmdReadFrequency,
                               int nBytes = kFrequencyBytes);
// The frequency of an 03 reply or a 00 broadcast of the given width; empty otherwise.
std::optional<uint64_t> ParseFrequencyReply(const QByteArray& abyFrame, int nBytes = kFrequencyBytes);
QByteArray BuildVfoFrequencyReply(uint8_t nTo, uint8_t nFrom, uint8_t nVfo, uint64_t nHz);
// The frequency of a 12-byte 25 reply for that VFO (any VFO when nVfo is -1).
std::optional<uint64_t> ParseVfoFrequencyReply(const QByteArray& abyFrame, int nVfo = -1);
QByteArray BuildModeReply(uint8_t nTo, uint8_t nFrom, uint8_t nMode, uint8_t nFilter,
                          uint8_t nCmd = kCmdReadMode);
struct ModeAndFilter {
    uint8_t nMode = 0;
    uint8_t nFilter = 0;
};
std::optional<ModeAndFilter> ParseModeReply(const QByteArray& abyFrame);

}  // namespace civ

// A structured view of one complete frame.
struct CCivFrame {
    uint8_t m_nTo = 0;
    uint8_t m_nFrom = 0;
    uint8_t m_nCmd = 0;
    QByteArray m_abyData;  // sub-command(s) and data: every byte after cmd up to FD

    // Empty unless abyRaw is FE FE to from cmd ... FD of at least 6 bytes.
    static std::optional<CCivFrame> Parse(const QByteArray& abyRaw);
    QByteArray ToBytes() const;
    int SubCommand() const { return m_abyData.isEmpty() ? -1 : static_cast<uint8_t>(m_abyData.at(0)); }
};

// Splits the bytes read from a CI-V bus into frames.
//  - A frame starts with FE FE; any other byte while fewer than two bytes are collected is
//    dropped (line noise, the tail of a broken frame).
//  - Extra preamble bytes (FE FE FE ...) are absorbed.
//  - An FE after the frame's content has started begins a new frame: the unfinished one was
//    cut off (a collision or a lost FD) and is discarded.
//  - FD completes the frame. A frame that reaches kMaxFrameLength without FD is discarded.
class CCivFrameAssembler {
public:
    // Feeds one byte; true when it completed a frame, which is then in abyFrame.
    bool Push(uint8_t nByte, QByteArray& abyFrame);
    // Feeds many bytes; returns the frames they completed, in order.
    QList<QByteArray> Push(const QByteArray& abyBytes);
    void Reset() { m_abyBuffer.clear(); }
    int PendingBytes() const { return static_cast<int>(m_abyBuffer.size()); }

private:
    QByteArray m_abyBuffer;
};
