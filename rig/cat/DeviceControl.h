#pragma once

// Serial line settings as the connection describes them. The device control block
// (SerialDcb), the time-outs (SerialTimeouts) and the control codes of the port operations
// (remote::ioctl, remote::purge, remote::escape) are the platform serial API's, defined once
// in protocol/RemoteFrame.h with their byte layout, so a block or a code travels unchanged to
// a port on another computer; CPortTransport maps them onto termios for a local port.

#include "protocol/RemoteFrame.h"

#include <QString>
#include <cstdint>

// Builds a block from a mode text "speed,parity,data bits,stop bits" ("9600,n,8,1"), as the
// platform's builder does: speed, parity (n, o, e, m, s), data bits (5 to 8), stop bits (1, 1.5,
// 2); no flow control, DTR and RTS enabled. The block is reset first. False (errno EINVAL) when
// the text does not parse.
bool BuildDeviceControlBlock(const QString& strMode, SerialDcb& dcb);

// The block as a mode text ("9600,n,8,2").
QString DescribeDeviceControlBlock(const SerialDcb& dcb);

// The port status that remote::ioctl::kGetCommStatus returns (in its output buffer): error
// flags, then the number of bytes waiting in the input and in the output queue.
struct PortCommStatus {
    uint32_t nErrors = 0;
    uint32_t nInQueue = 0;
    uint32_t nOutQueue = 0;
};
