// ZLVLogbook: the station's logbook.

#include "logbook/shell/LogbookApp.h"
#include "station/gui/StationGui.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    const QByteArray abyPlatform = qgetenv("QT_QPA_PLATFORM");
    if (abyPlatform.isEmpty() && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fprintf(stderr,
                     "ZLVLogbook needs a display: none is set (DISPLAY, WAYLAND_DISPLAY).\n"
                     "To run it without one: QT_QPA_PLATFORM=offscreen %s\n",
                     argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZLVLogbook"));
    QApplication::setOrganizationName(QStringLiteral("Amateur Radio"));
    InstallStationGui();
    CZLVLogbookApp logbook;
    if (!logbook.InitInstance(QApplication::arguments()))
        return 0;
    const int nResult = QApplication::exec();
    logbook.ExitInstance();
    return nResult;
}
