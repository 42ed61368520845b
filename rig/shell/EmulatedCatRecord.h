#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// One message read from an emulated port, handed to the user-interface thread with
// "RegisteredMessage::nMsgEmulData" and filled in there with the reply. A receiver that
// leaves it alone makes the message come back unchanged.
struct EmulatedCatRecord {
    static constexpr int kTextSize = 1024;
    QByteArray abyText;    // the message as read; on the way back the reply
    uint32_t nLength = 0;  // bytes read; on the way back bytes of the reply (0: nothing)
    uint32_t nMode = 0;    // the port's mode: 0 "None", 1 "Icom", 3 "Kenwood"
};

// The status of an emulated port, posted with "RegisteredMessage::nMsgSerialPortStatus".
struct SerialPortStatusRecord {
    QString strStatus;   // "%s [COM%u] %s": local time, port number, status text
    uint32_t nReads = 0;
    uint32_t nWrites = 0;
};
