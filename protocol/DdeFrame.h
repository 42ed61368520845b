#pragma once

// Wire format of a DDE conversation between two programs of the suite: the frames that a
// client and a server exchange over the service's local socket. Shared by every program
// that serves or asks through the DDE classes; this is its only definition.
//
// A conversation is one socket. The client opens it, sends Connect with the topic and
// waits for the Reply; every later transaction is one frame from the client answered by
// one Reply carrying the same transaction number. The server pushes AdviseData frames
// (transaction number 0) at any time while an advise loop runs; they are not answered.
//
// All numbers are LITTLE-ENDIAN.
//
//   offset  size  field
//   0       4     u32  total length of the frame in bytes, this header included
//                      (28 + 2 * name characters + data bytes; at most 28 + 2 * 255 + 65536)
//   4       4     u32  magic 0x5A444445 (the bytes 45 44 44 5A)
//   8       2     u16  type (below)
//   10      2     u16  clipboard format of the data (1 = CF_TEXT); 0 where none applies
//   12      4     u32  transaction number: chosen by the client, copied into the Reply;
//                      0 in AdviseData
//   16      4     u32  status, in a Reply: 0x8000 acknowledged (DDE_FACK), 0 not processed,
//                      1 connect accepted; 0 in other frames
//   20      2     u16  characters of the name (at most 255)
//   22      2     u16  0
//   24      4     u32  bytes of data (at most 65536)
//   28      2n    the name, UTF-16LE without a terminating zero: the topic in Connect, the
//                      item in Request, Poke, AdviseStart, AdviseStop and AdviseData,
//                      empty otherwise
//   28+2n   m     the data: Poke and Execute carry the text with its terminating zero;
//                      a Reply to Request and AdviseData carry the item's value
//
// Types: 1 Connect, 2 Request, 3 Poke, 4 Execute, 5 AdviseStart, 6 AdviseStop,
// 7 Reply, 8 AdviseData.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace protocol {

struct DdeFrame {
    static constexpr uint32_t kMagic = 0x5A444445;
    static constexpr int kHeaderSize = 28;
    static constexpr int kMaxNameChars = 255;
    static constexpr int kMaxDataBytes = 65536;
    static constexpr uint32_t kAck = 0x8000;
    static constexpr uint32_t kNotProcessed = 0;
    static constexpr uint32_t kConnectAccepted = 1;

    enum Type : uint16_t {
        Connect = 1,
        Request = 2,
        Poke = 3,
        Execute = 4,
        AdviseStart = 5,
        AdviseStop = 6,
        Reply = 7,
        AdviseData = 8,
    };

    uint16_t nType = Request;
    uint16_t nFormat = 0;
    uint32_t nTransaction = 0;
    uint32_t nStatus = 0;
    QString strName;
    QByteArray abyData;

    // The frame's bytes; a name or data beyond the limits is cut to them.
    QByteArray Encode() const;
    // Takes one frame from the front of the bytes: returns the bytes it used, 0 when the
    // frame is not complete yet, -1 when the bytes are not a valid frame (wrong magic,
    // unknown type, a length that disagrees with its parts or exceeds the limits).
    static qsizetype Decode(const QByteArray& abyBytes, DdeFrame& frame);
};

}  // namespace protocol
