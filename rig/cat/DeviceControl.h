#pragma once

// Serial line settings as the connection describes them: the device control block and the
// time-outs of a port, with the control codes of the port operations. The values and their
// meaning follow the platform serial API that the remote server also speaks, so a block or a
// code can travel unchanged to a port on another computer; CPortTransport maps them onto
// termios for a local port.

#include <QString>
#include <cstdint>

// Device control block of one port (line speed, framing, handshake lines, flow control).
struct DeviceControlBlock {
    enum : uint8_t { DtrControlDisable = 0, DtrControlEnable = 1, DtrControlHandshake = 2 };
    enum : uint8_t { RtsControlDisable = 0, RtsControlEnable = 1, RtsControlHandshake = 2, RtsControlToggle = 3 };
    enum : uint8_t { NoParity = 0, OddParity = 1, EvenParity = 2, MarkParity = 3, SpaceParity = 4 };
    enum : uint8_t { OneStopBit = 0, One5StopBits = 1, TwoStopBits = 2 };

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

    bool operator==(const DeviceControlBlock&) const = default;
};

// Builds a block from a mode text "speed,parity,data bits,stop bits" ("9600,n,8,1"), as the
// platform's builder does: speed, parity (n, o, e, m, s), data bits (5 to 8), stop bits (1, 1.5,
// 2); no flow control, DTR and RTS enabled. The block is reset first. False (errno EINVAL) when
// the text does not parse.
bool BuildDeviceControlBlock(const QString& strMode, DeviceControlBlock& dcb);

// The block as a mode text ("9600,n,8,2").
QString DescribeDeviceControlBlock(const DeviceControlBlock& dcb);

// Read and write time-outs of a port, in milliseconds:
//  - read interval: the longest gap allowed between two bytes once a read has received one;
//  - read total = multiplier x bytes asked + constant;
//  - write total = multiplier x bytes written + constant.
// A value of 0 switches that limit off. (Interval 0xFFFFFFFF with both read totals 0 makes a
// read return at once with what is waiting.)
struct CommTimeouts {
    uint32_t ReadIntervalTimeout = 0;
    uint32_t ReadTotalTimeoutMultiplier = 0;
    uint32_t ReadTotalTimeoutConstant = 0;
    uint32_t WriteTotalTimeoutMultiplier = 0;
    uint32_t WriteTotalTimeoutConstant = 0;
};

namespace PortControl {
// Port device I/O control codes.
constexpr uint32_t SetQueueSize = 0x001B0008;
constexpr uint32_t SetDtr = 0x001B0024;
constexpr uint32_t ClrDtr = 0x001B0028;
constexpr uint32_t SetRts = 0x001B0030;
constexpr uint32_t ClrRts = 0x001B0034;
constexpr uint32_t GetCommStatus = 0x001B006C;

// Escape functions.
constexpr uint32_t EscSetXoff = 1;
constexpr uint32_t EscSetXon = 2;
constexpr uint32_t EscSetRts = 3;
constexpr uint32_t EscClrRts = 4;
constexpr uint32_t EscSetDtr = 5;
constexpr uint32_t EscClrDtr = 6;
constexpr uint32_t EscSetBreak = 8;
constexpr uint32_t EscClrBreak = 9;

// Purge flags.
constexpr uint32_t PurgeTxAbort = 0x01;
constexpr uint32_t PurgeRxAbort = 0x02;
constexpr uint32_t PurgeTxClear = 0x04;
constexpr uint32_t PurgeRxClear = 0x08;
constexpr uint32_t PurgeAll = 0x0F;
}  // namespace PortControl

// The port status that GetCommStatus returns (in its output buffer): error flags, then the
// number of bytes waiting in the input and in the output queue.
struct PortCommStatus {
    uint32_t nErrors = 0;
    uint32_t nInQueue = 0;
    uint32_t nOutQueue = 0;
};
