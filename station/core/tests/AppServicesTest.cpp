#include "station/core/AppServices.h"

#include <QStringList>
#include <gtest/gtest.h>

// Messages and the busy state reach whatever the program installed; a busy scope ends
// what it started even when the indicator is replaced while it lives.
TEST(AppServices, UserMessagesAndBusyStateGoToTheInstalledHooks)
{
    QStringList astrSeen;
    AppServices::SetUserMessageShower([&](const QString& strText) { astrSeen << "message " + strText; });
    AppServices::SetBusyIndicator([&](bool bBusy) { astrSeen << (bBusy ? "busy" : "idle"); });
    {
        const AppServices::CBusyScope busy;
        AppServices::ShowUserMessage("Couldn't create the file!");
        AppServices::SetBusyIndicator([&](bool bBusy) { astrSeen << (bBusy ? "other busy" : "other idle"); });
    }
    {
        const AppServices::CBusyScope busy;
    }
    AppServices::SetUserMessageShower(nullptr);
    AppServices::SetBusyIndicator(nullptr);
    {
        const AppServices::CBusyScope busy;  // nothing installed: nothing happens
        AppServices::ShowUserMessage("to the debug output");
    }
    EXPECT_EQ(astrSeen, (QStringList{"busy", "message Couldn't create the file!", "idle", "other busy", "other idle"}));
}
