#include "station/gui/StationGui.h"

#include "station/core/AppServices.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>

void InstallStationGui()
{
    AppServices::SetUserMessageShower([](const QString& strText) {
        QMessageBox::warning(QApplication::activeWindow(), QCoreApplication::applicationName(), strText);
    });
    AppServices::SetBusyIndicator([](bool bBusy) {
        if (bBusy)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    });
}
