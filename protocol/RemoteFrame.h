#pragma once

// Wire format of the remote server and the serial-port server: the framed requests and
// replies through which a client on another computer drives the station's serial ports
// over TCP. Shared by the rig program's remote-port client, both servers and the fake
// remote server of the radio simulator; this is its only definition.
//
// All integers are unsigned 32-bit LITTLE-ENDIAN. Texts are 8-bit (Windows-1252) and
// zero-terminated inside fixed fields; unused bytes are zero.
//
// Frame header (12 bytes, at the start of every request and every reply):
//
//   offset  size  field
//   0       4     total frame length in bytes, header included (12 ... 65536)
//   4       4     magic: the bytes "ZLV*" (5A 4C 56 2A). A client may send 0 here (its
//                 compatibility setting); in a reply to command 9 a server may carry
//                 another value here, which the client shows as the server's status.
//   8       4     command number (below)
//
// A header that announces more than 65,536 bytes or fewer than 12 is invalid
// ("Invalid header"); the link that sent it cannot be trusted any further.
//
// Commands, request length and the longest reply:
//
//   no.  operation                            request        reply
//   0    log in                               1680           1680
//   1    list the server's ports              4112           4112
//   2    open a port                          520            520
//   3    device I/O control                   520            520
//   4    set the event mask                   520            520
//   5    purge                                520            520
//   6    set the line settings (DCB)          520            520
//   7    set the time-outs                    520            520
//   8    read                                 20             52 + 4096
//   9    read until a terminator byte         21             52 + 4096
//   10   write, with a reply                  48 + n         48 + 4096
//   11   close a port                         520            520
//   12   write, no reply                      48 + n         none
//   13   escape function                      520            none
//   14   station status text                 1076           none
//   15   read the server log                  12             65044
//   16   restart the remote service           12             12
//
// Port record (commands 2 to 7, 11 and 13; 520 bytes; request and reply alike):
//
//   0    12   header
//   12   32   port name, at most 31 characters (2: "\\.\" + port; 11: the port name)
//   44   4    port kind: 0 radio port, 1 PTT port                        (2, 11)
//   48   4    desired access, 0xC0000000 = read and write                (2)
//   52   4    creation disposition, 3 = open existing                    (2)
//   56   4    I/O control code                                           (3)
//   60   64   I/O control input bytes                                    (3)
//   124  4    I/O control input length                                   (3)
//   128  64   reserved, zero
//   192  4    output buffer length (the client sends 0)                  (3)
//   196  4    reply: bytes returned                                      (3)
//   200  4    purge flags, or the escape function                        (5, 13)
//   204  4    event mask                                                 (4)
//   208  28   device control block (layout below)                        (6)
//   236  20   time-outs (layout below)                                   (7)
//   256  4    request: port handle; reply of 2: the new handle,
//             0xFFFFFFFF on failure                                      (2 to 7, 11, 13)
//   260  4    reply: result, nonzero = success                           (3 to 7, 11)
//   264  256  reply of 2 on failure: error text
//
// Read record (commands 8 and 9):
//
//   0    12   header
//   12   4    port handle
//   16   4    bytes wanted (at most 4096)
//   20   1    terminator byte (9 only: the request is 21 bytes; 8 sends 20)
//   24   4    reply: bytes read
//   28   4    reply: result, nonzero = success
//   32   20   reserved, zero
//   52   n    reply: the bytes read (the reply is 52 + n bytes)
//
// Write record (commands 10 and 12):
//
//   0    12   header
//   12   4    port handle
//   16   4    data length n (at most 4096)
//   20   4    reply: bytes written
//   24   20   reply: the server's overlapped record (opaque)
//   44   4    result: 1 in the request, the server's result in the reply
//   48   n    data (the request is 48 + n bytes; the reply of 10 is 48 bytes)
//
// Login record (command 0, 1680 bytes):
//
//   12   4    reply: result, nonzero = accepted
//   16   64   user name
//   80   64   password (as the user typed it: the protocol carries it in the clear)
//   144  512  request: the client version "340"; reply: a message to show, or the
//             reason for the rejection
//   656  1024 reply: server information text
//
// Port list (command 1, 4112 bytes):      12 reply result; 16 the port names separated
//                                         by "," (4096 bytes); the remote server's reply
//                                         ends after the names' zero (16 + text + 1 bytes)
// Status text (command 14, 1076 bytes):   12 the value 1; 16 the value 1; 20 the remote
//                                         port name (32 bytes); 52 the text (1024 bytes)
// Server log (command 15):                request: the header alone; reply: 12 truncated
//                                         flag (nonzero: only the most recent entries);
//                                         16 reserved; 20 the log text, lines separated
//                                         by LF, zero-terminated (at most 65024 bytes)
// Restart (command 16):                   request and reply: the header alone
//
// Device control block (the Windows DCB, 28 bytes):
//
//   0    4    DCBlength (28)
//   4    4    BaudRate
//   8    4    bit field: bit 0 fBinary, 1 fParity, 2 fOutxCtsFlow, 3 fOutxDsrFlow,
//             4-5 fDtrControl, 6 fDsrSensitivity, 7 fTXContinueOnXoff, 8 fOutX,
//             9 fInX, 10 fErrorChar, 11 fNull, 12-13 fRtsControl, 14 fAbortOnError,
//             15-31 zero
//   12   2    reserved, zero
//   14   2    XonLim
//   16   2    XoffLim
//   18   1    ByteSize (5 ... 8)
//   19   1    Parity: 0 none, 1 odd, 2 even, 3 mark, 4 space
//   20   1    StopBits: 0 one, 1 one and a half, 2 two
//   21   1    XonChar
//   22   1    XoffChar
//   23   1    ErrorChar
//   24   1    EofChar
//   25   1    EvtChar
//   26   2    reserved, zero
//
// Time-outs (the Windows COMMTIMEOUTS, 20 bytes, milliseconds): read interval, read
// total multiplier, read total constant, write total multiplier, write total constant.
//
// API summary
//   remote::CheckHeader(bytes, header)         Incomplete / Valid / Invalid ("Invalid header")
//   remote::WriteHeader(frame, command, magic) fills the 12 bytes, length = frame size
//   remote::RequestLength / ReplyCapacity / HasReply   the table above
//   remote::PutU32 / GetU32 / PutText / GetText        field access
//   remote::header / com / readrec / writerec / login / portlist / status / serverlog /
//   dcb / timeouts                             the field offsets of the layouts above
//   SerialDcb + EncodeDcb / DecodeDcb, SerialTimeouts + EncodeTimeouts / DecodeTimeouts
//   RemoteComRecord, RemoteReadRecord, RemoteWriteRecord, RemoteLoginRecord,
//   RemotePortListRecord, RemoteStatusTextRecord, RemoteServerLogRecord
//                                              Encode() -> whole frame; Decode(frame)

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace remote {

constexpr int kHeaderLength = 12;
constexpr uint32_t kMaxFrameLength = 65536;
constexpr uint32_t kMagic = 0x2A564C5A;  // "ZLV*" read as a little-endian number
constexpr const char* kInvalidHeaderText = "Invalid header";

enum Command : uint32_t {
    kLogin = 0,
    kListPorts = 1,
    kOpenPort = 2,
    kIoControl = 3,
    kSetEventMask = 4,
    kPurge = 5,
    kSetState = 6,
    kSetTimeouts = 7,
    kRead = 8,
    kReadUntil = 9,
    kWrite = 10,
    kClosePort = 11,
    kWriteNoReply = 12,
    kEscape = 13,
    kStatusText = 14,
    kServerLog = 15,
    kRestart = 16,
};
constexpr uint32_t kLastCommand = kRestart;

// Record sizes.
constexpr int kComRecordLength = 520;
constexpr int kLoginRecordLength = 1680;
constexpr int kPortListRecordLength = 4112;
constexpr int kStatusTextRecordLength = 1076;
constexpr int kReadRequestLength = 20;
constexpr int kReadUntilRequestLength = 21;
constexpr int kReadReplyHeaderLength = 52;
constexpr int kWriteRecordHeaderLength = 48;
constexpr int kMaxDataLength = 4096;
constexpr int kServerLogReplyHeaderLength = 20;
constexpr int kServerLogReplyLength = 65044;
constexpr int kMaxServerLogText = kServerLogReplyLength - kServerLogReplyHeaderLength - 1;

// Fixed field sizes.
constexpr int kPortNameField = 32;
constexpr int kIoInputField = 64;
constexpr int kErrorTextField = 256;
constexpr int kUserField = 64;
constexpr int kPasswordField = 64;
constexpr int kLoginTextField = 512;
constexpr int kServerInfoField = 1024;
constexpr int kPortListField = 4096;
constexpr int kStatusTextField = 1024;

// Field offsets inside a frame (the layouts above), by record.
namespace header {
constexpr int kLength = 0;
constexpr int kMagic = 4;
constexpr int kCommand = 8;
}  // namespace header
namespace com {
constexpr int kPortName = 12;
constexpr int kPortKind = 44;
constexpr int kAccess = 48;
constexpr int kDisposition = 52;
constexpr int kIoCode = 56;
constexpr int kIoInput = 60;
constexpr int kIoInputLength = 124;
constexpr int kOutputLength = 192;
constexpr int kBytesReturned = 196;
constexpr int kPurgeOrEscape = 200;
constexpr int kEventMask = 204;
constexpr int kDcb = 208;
constexpr int kTimeouts = 236;
constexpr int kHandle = 256;
constexpr int kResult = 260;
constexpr int kError = 264;
}  // namespace com
namespace readrec {
constexpr int kHandle = 12;
constexpr int kWanted = 16;
constexpr int kTerminator = 20;
constexpr int kBytesRead = 24;
constexpr int kResult = 28;
constexpr int kData = 52;
}  // namespace readrec
namespace writerec {
constexpr int kHandle = 12;
constexpr int kLength = 16;
constexpr int kBytesWritten = 20;
constexpr int kOverlapped = 24;
constexpr int kOverlappedField = 20;
constexpr int kResult = 44;
constexpr int kData = 48;
}  // namespace writerec
namespace login {
constexpr int kResult = 12;
constexpr int kUser = 16;
constexpr int kPassword = 80;
constexpr int kText = 144;
constexpr int kServerInfo = 656;
}  // namespace login
namespace portlist {
constexpr int kResult = 12;
constexpr int kPorts = 16;
}  // namespace portlist
namespace status {
constexpr int kFixedOne = 12;
constexpr int kFixedTwo = 16;
constexpr int kPortName = 20;
constexpr int kText = 52;
}  // namespace status
namespace serverlog {
constexpr int kTruncated = 12;
constexpr int kText = 20;
}  // namespace serverlog
// Device control block (relative to the block's start).
namespace dcb {
constexpr int kLength = 0;
constexpr int kBaudRate = 4;
constexpr int kBits = 8;
constexpr int kXonLim = 14;
constexpr int kXoffLim = 16;
constexpr int kByteSize = 18;
constexpr int kParity = 19;
constexpr int kStopBits = 20;
constexpr int kXonChar = 21;
constexpr int kXoffChar = 22;
constexpr int kErrorChar = 23;
constexpr int kEofChar = 24;
constexpr int kEvtChar = 25;
}  // namespace dcb
// Time-outs (relative to the block's start).
namespace timeouts {
constexpr int kReadInterval = 0;
constexpr int kReadMultiplier = 4;
constexpr int kReadConstant = 8;
constexpr int kWriteMultiplier = 12;
constexpr int kWriteConstant = 16;
}  // namespace timeouts

// ---- the serial-port server ------------------------------------------------------------
// The same 12-byte header; its own commands and records. A client keeps two connections:
// a send connection for its commands and a receive connection on which the server sends
// the replies to Echo, Connect and Close and, unasked, the bytes and line changes of the
// open ports in relayed frames whose magic is 0xC0DEFEED (bytes ED FE DE C0) instead of
// "ZLV*". Integers little-endian u32; 8-bit texts zero-terminated in their fields; port
// names in data and line records are UTF-16LE, at most 7 characters and a zero.
//
//   no. command            request                  reply
//   0   log in             login record, 5272       5272, same connection
//   1   disconnect user    header                   none (both connections end)
//   2   echo               header + 12 bytes        the first 24 bytes, receive connection
//   3   connect            port record, 636         636, receive connection
//   4   close              port record, 636         636, receive connection
//   5   port data          data record, 32 + n      none
//   6   DTR / RTS          lines record, 44         none
//   7   read the log       header                   log reply, 65044, same connection
//   8   restart service    header                   none
//
// Login record (5272):  12 result | 16 receive role | 20 send role | 24 user (64) |
//                       88 password (64) | 152 text (1024): reply welcome or refusal |
//                       1176 port list (4096): reply, names joined with ","
// Port record (636):    12 status | 16 raise DTR | 20 raise RTS | 24 local name (32) |
//                       56 remote name (32) "COM<n>" | 88 settings (32) "9600,N,8,1" |
//                       120 text (512) | 632 reserved (4)
// Data record:          12 count n | 16 port name (16, UTF-16LE) | 32 n data bytes
// Lines record (44):    12 port name (16, UTF-16LE) | 28 DTR valid / DSR changed |
//                       32 RTS valid / CTS changed | 36 DTR / DSR | 40 RTS / CTS
// Log reply (65044):    12 truncated | 16 reserved | 20 text (65024): lines ended by LF
namespace serialsvr {
constexpr uint32_t kRelayMagic = 0xC0DEFEED;
enum Command : uint32_t {
    kLogin = 0,
    kDisconnect = 1,
    kEcho = 2,
    kConnect = 3,
    kClose = 4,
    kPortData = 5,
    kComFunction = 6,
    kReadLog = 7,
    kRestart = 8,
};
constexpr int kLoginRecordLength = 5272;
constexpr int kPortRecordLength = 636;
constexpr int kEchoLength = 24;
constexpr int kDataHeaderLength = 32;
constexpr int kLinesRecordLength = 44;
constexpr int kLogReplyLength = 65044;
constexpr int kNameField = 32;
constexpr int kWideNameField = 16;
constexpr int kLoginTextField = 1024;
constexpr int kPortListField = 4096;
constexpr int kPortTextField = 512;
constexpr int kLogTextField = 65024;
namespace login {
constexpr int kResult = 12;
constexpr int kRxRole = 16;
constexpr int kTxRole = 20;
constexpr int kUser = 24;
constexpr int kPassword = 88;
constexpr int kText = 152;
constexpr int kPortList = 1176;
}  // namespace login
namespace port {
constexpr int kStatus = 12;
constexpr int kEnableDtr = 16;
constexpr int kEnableRts = 20;
constexpr int kLocalName = 24;
constexpr int kRemoteName = 56;
constexpr int kSettings = 88;
constexpr int kText = 120;
}  // namespace port
namespace data {
constexpr int kCount = 12;
constexpr int kPortName = 16;
constexpr int kData = 32;
}  // namespace data
namespace lines {
constexpr int kPortName = 12;
constexpr int kFirstValid = 28;   // DTR valid (request) / DSR changed (relayed)
constexpr int kSecondValid = 32;  // RTS valid / CTS changed
constexpr int kFirst = 36;        // DTR / DSR
constexpr int kSecond = 40;       // RTS / CTS
}  // namespace lines
namespace logreply {
constexpr int kTruncated = 12;
constexpr int kText = 20;
}  // namespace logreply
// A port name of a data or lines record (UTF-16LE, at most 7 characters and a zero).
void PutWideName(QByteArray& aby, int nOffset, const QString& strName);
QString GetWideName(const QByteArray& aby, int nOffset);
}  // namespace serialsvr

constexpr uint32_t kInvalidHandle = 0xFFFFFFFF;
constexpr uint32_t kPortKindRadio = 0;
constexpr uint32_t kPortKindPtt = 1;
constexpr uint32_t kAccessReadWrite = 0xC0000000;  // GENERIC_READ | GENERIC_WRITE
constexpr uint32_t kOpenExisting = 3;
constexpr const char* kPortPathPrefix = "\\\\.\\";  // the four characters \\.\ before a port name
constexpr const char* kClientVersion = "340";

// Device I/O control codes of a serial port (input bytes in the record; the remote form
// carries no output buffer).
namespace ioctl {
constexpr uint32_t kSetQueueSize = 0x001B0008;  // input: u32 input queue size, u32 output queue size
constexpr uint32_t kSetDtr = 0x001B0024;
constexpr uint32_t kClrDtr = 0x001B0028;
constexpr uint32_t kSetRts = 0x001B0030;
constexpr uint32_t kClrRts = 0x001B0034;
constexpr uint32_t kGetCommStatus = 0x001B006C;
}  // namespace ioctl

// PurgeComm flags.
namespace purge {
constexpr uint32_t kTxAbort = 0x01;
constexpr uint32_t kRxAbort = 0x02;
constexpr uint32_t kTxClear = 0x04;
constexpr uint32_t kRxClear = 0x08;
constexpr uint32_t kAll = 0x0F;
}  // namespace purge

// EscapeCommFunction codes.
namespace escape {
constexpr uint32_t kSetXoff = 1;
constexpr uint32_t kSetXon = 2;
constexpr uint32_t kSetRts = 3;
constexpr uint32_t kClrRts = 4;
constexpr uint32_t kSetDtr = 5;
constexpr uint32_t kClrDtr = 6;
constexpr uint32_t kResetDev = 7;
constexpr uint32_t kSetBreak = 8;
constexpr uint32_t kClrBreak = 9;
}  // namespace escape

// SetCommMask event bits.
namespace event {
constexpr uint32_t kRxChar = 0x0001;
constexpr uint32_t kRxFlag = 0x0002;
constexpr uint32_t kTxEmpty = 0x0004;
constexpr uint32_t kCts = 0x0008;
constexpr uint32_t kDsr = 0x0010;
constexpr uint32_t kRlsd = 0x0020;
constexpr uint32_t kBreak = 0x0040;
constexpr uint32_t kErr = 0x0080;
constexpr uint32_t kRing = 0x0100;
constexpr uint32_t kAllEvents = 0x1FFF;
}  // namespace event

struct FrameHeader {
    uint32_t nLength = 0;
    uint32_t nMagic = kMagic;
    uint32_t nCommand = 0;
};

enum class HeaderCheck { Incomplete, Valid, Invalid };

// True for a total frame length the protocol allows (12 ... 65536).
bool IsValidFrameLength(uint32_t nLength);
// Reads the header at the start of the bytes: Incomplete while fewer than 12 bytes are
// there, Invalid when the length is out of range, else Valid with the fields filled.
HeaderCheck CheckHeader(const char* pData, qsizetype nSize, FrameHeader& header);
HeaderCheck CheckHeader(const QByteArray& abyData, FrameHeader& header);
// Writes the header into the first 12 bytes (the frame is grown to 12 when shorter); the
// length field becomes the frame's size.
void WriteHeader(QByteArray& abyFrame, uint32_t nCommand, uint32_t nMagic = kMagic);

// The request length of a command (data length n for the write commands); -1 for an
// unknown command.
int RequestLength(uint32_t nCommand, int nDataLength = 0);
// The longest reply of a command; 0 when it has none; -1 for an unknown command.
int ReplyCapacity(uint32_t nCommand);
bool HasReply(uint32_t nCommand);

// Little-endian fields. Reads past the end give 0; writes grow the array.
void PutU32(QByteArray& aby, int nOffset, uint32_t nValue);
uint32_t GetU32(const QByteArray& aby, int nOffset);
void PutU16(QByteArray& aby, int nOffset, uint16_t nValue);
uint16_t GetU16(const QByteArray& aby, int nOffset);
// A text in a fixed field: Windows-1252, cut to nField - 1 bytes, zero-terminated, the
// rest of the field zeroed.
void PutText(QByteArray& aby, int nOffset, int nField, const QString& strText);
// The text of a fixed field up to its first zero byte (or the field's end).
QString GetText(const QByteArray& aby, int nOffset, int nField);
// The same for raw 8-bit bytes.
void PutBytesText(QByteArray& aby, int nOffset, int nField, const QByteArray& abyText);
QByteArray GetBytesText(const QByteArray& aby, int nOffset, int nField);

}  // namespace remote

// The Windows device control block of a serial port, field by field (line speed, framing,
// handshake lines, flow control). The CAT engine keeps a port's settings in it too, so the
// block it sets on a local port is the one it sends to a remote one.
struct SerialDcb {
    enum : uint8_t { DtrControlDisable = 0, DtrControlEnable = 1, DtrControlHandshake = 2 };
    enum : uint8_t { RtsControlDisable = 0, RtsControlEnable = 1, RtsControlHandshake = 2, RtsControlToggle = 3 };
    enum : uint8_t { NoParity = 0, OddParity = 1, EvenParity = 2, MarkParity = 3, SpaceParity = 4 };
    enum : uint8_t { OneStopBit = 0, One5StopBits = 1, TwoStopBits = 2 };

    uint32_t DCBlength = 28;
    uint32_t BaudRate = 0;
    bool fBinary = true;
    bool fParity = false;
    bool fOutxCtsFlow = false;  // output waits for CTS
    bool fOutxDsrFlow = false;
    uint8_t fDtrControl = DtrControlDisable;
    bool fDsrSensitivity = false;
    bool fTXContinueOnXoff = false;
    bool fOutX = false;  // XON/XOFF on output
    bool fInX = false;   // XON/XOFF on input
    bool fErrorChar = false;
    bool fNull = false;
    uint8_t fRtsControl = RtsControlDisable;
    bool fAbortOnError = false;
    uint16_t XonLim = 0;
    uint16_t XoffLim = 0;
    uint8_t ByteSize = 8;
    uint8_t Parity = NoParity;
    uint8_t StopBits = OneStopBit;
    char XonChar = 0;
    char XoffChar = 0;
    char ErrorChar = 0;
    char EofChar = 0;
    char EvtChar = 0;

    bool operator==(const SerialDcb&) const = default;
    // True when the fields a port can take are in range (byte size 5 to 8, parity 0 to 4,
    // stop bits 0 to 2, a speed above 0).
    bool IsUsable() const;
};

constexpr int kSerialDcbLength = 28;
QByteArray EncodeDcb(const SerialDcb& dcb);
// Empty when fewer than 28 bytes are given.
std::optional<SerialDcb> DecodeDcb(const QByteArray& aby, int nOffset = 0);

// The Windows COMMTIMEOUTS: read and write time-outs of a port, in milliseconds:
//  - read interval: the longest gap allowed between two bytes once a read has received one;
//  - read total = multiplier x bytes asked + constant;
//  - write total = multiplier x bytes written + constant.
// A value of 0 switches that limit off. (Interval 0xFFFFFFFF with both read totals 0 makes a
// read return at once with what is waiting.)
struct SerialTimeouts {
    uint32_t ReadIntervalTimeout = 0;
    uint32_t ReadTotalTimeoutMultiplier = 0;
    uint32_t ReadTotalTimeoutConstant = 0;
    uint32_t WriteTotalTimeoutMultiplier = 0;
    uint32_t WriteTotalTimeoutConstant = 0;

    bool operator==(const SerialTimeouts&) const = default;
};

constexpr int kSerialTimeoutsLength = 20;
QByteArray EncodeTimeouts(const SerialTimeouts& timeouts);
std::optional<SerialTimeouts> DecodeTimeouts(const QByteArray& aby, int nOffset = 0);

// The port record of commands 2 to 7, 11 and 13 (layout above).
struct RemoteComRecord {
    uint32_t nCommand = 0;
    uint32_t nMagic = remote::kMagic;
    QString strPortName;
    uint32_t nPortKind = 0;
    uint32_t nDesiredAccess = 0;
    uint32_t nCreationDisposition = 0;
    uint32_t nIoControlCode = 0;
    QByteArray abyIoInput;  // at most 64 bytes; its size is the input length field
    uint32_t nOutputLength = 0;
    uint32_t nBytesReturned = 0;
    uint32_t nPurgeOrEscape = 0;
    uint32_t nEventMask = 0;
    SerialDcb dcb;
    SerialTimeouts timeouts;
    uint32_t nHandle = 0;
    uint32_t nResult = 0;
    QString strError;

    // The whole 520-byte frame, header included.
    QByteArray Encode() const;
    // Empty when the frame is shorter than 520 bytes or its input length is above 64.
    static std::optional<RemoteComRecord> Decode(const QByteArray& abyFrame);
};

// The read record of commands 8 and 9 (layout above).
struct RemoteReadRecord {
    uint32_t nCommand = remote::kRead;
    uint32_t nMagic = remote::kMagic;
    uint32_t nHandle = 0;
    uint32_t nWanted = 0;
    uint8_t nTerminator = 0;  // command 9
    uint32_t nBytesRead = 0;  // reply
    uint32_t nResult = 0;     // reply
    QByteArray abyData;       // reply

    QByteArray EncodeRequest() const;  // 20 bytes (8) or 21 bytes (9)
    QByteArray EncodeReply() const;    // 52 + data bytes; nBytesRead written as stored
    static std::optional<RemoteReadRecord> DecodeRequest(const QByteArray& abyFrame);
    // The data taken is limited by the frame and by the bytes-read field.
    static std::optional<RemoteReadRecord> DecodeReply(const QByteArray& abyFrame);
};

// The write record of commands 10 and 12 (layout above).
struct RemoteWriteRecord {
    uint32_t nCommand = remote::kWrite;
    uint32_t nMagic = remote::kMagic;
    uint32_t nHandle = 0;
    uint32_t nLength = 0;        // data length
    uint32_t nBytesWritten = 0;  // reply
    QByteArray abyOverlapped;    // reply, 20 bytes (zero when empty)
    uint32_t nResult = 1;
    QByteArray abyData;          // request

    QByteArray EncodeRequest() const;  // 48 + data bytes; the length field is the data's size
    QByteArray EncodeReply() const;    // 48 bytes
    // Empty when the frame is not 48 + n bytes with n = the length field, or n > 4096.
    static std::optional<RemoteWriteRecord> DecodeRequest(const QByteArray& abyFrame);
    static std::optional<RemoteWriteRecord> DecodeReply(const QByteArray& abyFrame);
};

// The login record of command 0.
struct RemoteLoginRecord {
    uint32_t nMagic = remote::kMagic;
    uint32_t nResult = 0;
    QString strUser;
    QString strPassword;
    QString strText;  // request: client version; reply: message or reason
    QString strServerInfo;

    QByteArray Encode() const;  // 1680 bytes
    static std::optional<RemoteLoginRecord> Decode(const QByteArray& abyFrame);
};

// The port list of command 1.
struct RemotePortListRecord {
    uint32_t nMagic = remote::kMagic;
    uint32_t nResult = 0;
    QString strPorts;  // "COM1,COM2"

    QByteArray Encode() const;  // 4112 bytes
    static std::optional<RemotePortListRecord> Decode(const QByteArray& abyFrame);
};

// The station status text of command 14.
struct RemoteStatusTextRecord {
    uint32_t nMagic = remote::kMagic;
    QString strPortName;
    QString strText;

    QByteArray Encode() const;  // 1076 bytes; the two fixed values 1 included
    static std::optional<RemoteStatusTextRecord> Decode(const QByteArray& abyFrame);
};

// The reply of command 15.
struct RemoteServerLogRecord {
    uint32_t nMagic = remote::kMagic;
    bool bTruncated = false;
    QByteArray abyLog;  // 8-bit lines separated by LF

    // 20 + text + terminating zero; a longer text keeps only its last 65023 bytes, from
    // the first whole line, and sets the truncated flag.
    QByteArray Encode() const;
    static std::optional<RemoteServerLogRecord> Decode(const QByteArray& abyFrame);
};
