#include "rig/cat/DeviceControl.h"

#include <QStringList>
#include <cerrno>

bool BuildDeviceControlBlock(const QString& strMode, SerialDcb& dcb)
{
    dcb = SerialDcb{};
    const QStringList lst = strMode.split(',');
    if (lst.size() != 4) {
        errno = EINVAL;
        return false;
    }
    bool bOk = false;
    const uint32_t nBaud = lst[0].trimmed().toUInt(&bOk);
    if (!bOk || nBaud == 0) {
        errno = EINVAL;
        return false;
    }
    const QString strParity = lst[1].trimmed().toLower();
    uint8_t nParity = 0;
    if (strParity == "n")
        nParity = SerialDcb::NoParity;
    else if (strParity == "o")
        nParity = SerialDcb::OddParity;
    else if (strParity == "e")
        nParity = SerialDcb::EvenParity;
    else if (strParity == "m")
        nParity = SerialDcb::MarkParity;
    else if (strParity == "s")
        nParity = SerialDcb::SpaceParity;
    else {
        errno = EINVAL;
        return false;
    }
    const uint32_t nData = lst[2].trimmed().toUInt(&bOk);
    if (!bOk || nData < 5 || nData > 8) {
        errno = EINVAL;
        return false;
    }
    const QString strStop = lst[3].trimmed();
    uint8_t nStop = 0;
    if (strStop == "1")
        nStop = SerialDcb::OneStopBit;
    else if (strStop == "1.5")
        nStop = SerialDcb::One5StopBits;
    else if (strStop == "2")
        nStop = SerialDcb::TwoStopBits;
    else {
        errno = EINVAL;
        return false;
    }
    dcb.BaudRate = nBaud;
    dcb.fBinary = true;
    dcb.fParity = nParity != SerialDcb::NoParity;
    dcb.Parity = nParity;
    dcb.ByteSize = static_cast<uint8_t>(nData);
    dcb.StopBits = nStop;
    dcb.fDtrControl = SerialDcb::DtrControlEnable;
    dcb.fRtsControl = SerialDcb::RtsControlEnable;
    return true;
}

QString DescribeDeviceControlBlock(const SerialDcb& dcb)
{
    static const char* const apszParity[] = {"n", "o", "e", "m", "s"};
    static const char* const apszStop[] = {"1", "1.5", "2"};
    return QString("%1,%2,%3,%4")
        .arg(dcb.BaudRate)
        .arg(apszParity[dcb.Parity <= 4 ? dcb.Parity : 0])
        .arg(dcb.ByteSize)
        .arg(apszStop[dcb.StopBits <= 2 ? dcb.StopBits : 0]);
}
