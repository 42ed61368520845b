// zlv-radiosim: plays one radio byte for byte on a pseudo-terminal or a loopback TCP port,
// for the CAT engine's tests and for demonstrations without a radio.
#include "tools/radiosim/SimHarness.h"
#include "tools/radiosim/SimOptions.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    SSimOptions options;
    QString strError;
    switch (ParseSimCommandLine(app.arguments().mid(1), options, strError)) {
    case ESimCommand::Help:
        fputs(SimUsageText().toLocal8Bit().constData(), stdout);
        return 0;
    case ESimCommand::ListModels:
        for (const QString& strName : SimModelNames())
            printf("%s\n", strName.toLocal8Bit().constData());
        return 0;
    case ESimCommand::Error:
        fprintf(stderr, "zlv-radiosim: %s\n%s", strError.toLocal8Bit().constData(), SimUsageText().toLocal8Bit().constData());
        return 2;
    case ESimCommand::Run:
        break;
    }
    CSimHarness harness(options, CreateSimRadio(options.m_strModel, options.m_radio));
    return harness.Run();
}
