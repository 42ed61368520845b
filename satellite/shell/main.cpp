// The satellite tracker.
#include "satellite/shell/OrbitraceApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Amateur Radio"));
    QApplication::setApplicationName(QStringLiteral("ZLVOrbitrace"));
    QString commandLine;
    for (int i = 0; i < argc; ++i)
        commandLine += QLatin1Char(' ') + QString::fromLocal8Bit(argv[i]);
    COrbitraceApp app;
    if (!app.InitInstance(commandLine))
        return 0;
    return QApplication::exec();
}
