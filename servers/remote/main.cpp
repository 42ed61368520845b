// ZLVRemoteSvr: shares the station computer's serial ports with the rig-control program on
// another computer, as a console program or a system service.
#include "servers/remote/RemoteSvr.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList lstArgs = QCoreApplication::arguments();
    lstArgs.removeFirst();
    return servers::CRemoteSvr::Run(lstArgs);
}
