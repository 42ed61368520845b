#pragma once

// The serial-port operations that the port servers perform for their clients, on this
// platform's terminal devices (termios), with the meaning the protocol gives them: the
// 28-byte device control block sets speed, framing and handshake; the 20-byte time-out
// record sets how long a read waits (total = multiplier x bytes + constant, the interval
// between bytes; interval 0xFFFFFFFF with both read totals 0 returns at once with what
// has arrived). Every failing operation sets the thread's last error (platform/LastError.h).
//
// Port names: clients name ports "COM<n>" (optionally "\\.\COM<n>"). The device behind
// COM<n> is the configuration value "com<n>" when set (a path such as /dev/ttyUSB0 or a
// pseudo-terminal's link), else /dev/ttyS<n-1>.

#include "protocol/RemoteFrame.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

namespace servers {

// The COM number of a port name ("COM3" or "\\.\COM3" -> 3); 0 when the name is no
// serial port name.
int ComNumberOf(const QString& strName);

class CSerialDevice {
public:
    using DeviceOf = std::function<QString(int nComNumber)>;

    // Opens the device not shared; -1 on failure (last error set).
    static int Open(const QString& strDevicePath);
    // True when the device exists and can be opened (the port probe of the port list).
    static bool Exists(const QString& strDevicePath);
    static bool Close(int fd);
    static bool SetState(int fd, const SerialDcb& dcb);
    static bool Purge(int fd, uint32_t nFlags);
    static bool Escape(int fd, uint32_t nFunction);
    // Device control: queue sizes (accepted), DTR and RTS, and the port status.
    static bool IoControl(int fd, uint32_t nCode, uint32_t& nReturned);
    // Reads up to nSize bytes under the time-outs. False on a device error.
    static bool Read(int fd, int nSize, const SerialTimeouts& timeouts, QByteArray& abyData);
    static bool Write(int fd, const char* pData, int nSize, const SerialTimeouts& timeouts, int& nWritten);
    // The modem status lines (CTS and DSR); false when the device has none.
    static bool ModemLines(int fd, bool& bCts, bool& bDsr);
};

// Line settings in the platform's device-control string forms, "9600,N,8,1" or
// "baud=9600 parity=N data=8 stop=1" (parity N, O, E, M or S; stop bits 1, 1.5 or 2);
// fields not given keep their value. False when a field is not understood.
bool ParseDcbSettings(const QString& strSettings, SerialDcb& dcb);

}  // namespace servers
