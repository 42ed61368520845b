// ZLVSerialPortSvr: shares the station computer's serial ports with outside programs over
// the network, as a console program or a system service.
#include "servers/serialport/SerialPortSvr.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList lstArgs = QCoreApplication::arguments();
    lstArgs.removeFirst();
    return servers::CSerialPortSvr::Run(lstArgs);
}
