#include "station/ui/widgets/StationUi.h"

#include "station/ui/CountryDataUpdate.h"
#include "station/ui/UserOptions.h"
#include "station/ui/widgets/GlobalOptionsSheet.h"
#include "station/ui/widgets/MyStationDialog.h"

#include <QApplication>
#include <mutex>

namespace {
std::mutex g_lockLists;
QStringList g_astrCountries, g_astrIota, g_astrIslands;
}  // namespace

void SetMyStationLists(const QStringList& astrCountries, const QStringList& astrIota, const QStringList& astrIslands)
{
    std::lock_guard guard(g_lockLists);
    g_astrCountries = astrCountries;
    g_astrIota = astrIota;
    g_astrIslands = astrIslands;
}

void ShowGlobalOptionsSheet()
{
    CGlobalOptionsSheet sheet(QApplication::activeWindow());
    sheet.exec();
}

void ShowMyStationDialogWindow()
{
    QStringList c, i, s;
    {
        std::lock_guard guard(g_lockLists);
        c = g_astrCountries;
        i = g_astrIota;
        s = g_astrIslands;
    }
    CPrefsWndMyStation dialog(c, i, s, QApplication::activeWindow());
    dialog.exec();
}

void AddStationUiHooks(StationLibraryHooks& hooks)
{
    hooks.fnLoadGlobalOptions = [] {
        if (LoadUserOptionsAtStartup())
            ShowMyStationDialogWindow();
    };
    hooks.fnShowGlobalOptions = [] { ShowGlobalOptionsSheet(); };
    hooks.fnShowMyStationDialog = [](intptr_t, intptr_t) { ShowMyStationDialogWindow(); };
    hooks.fnStartCountryDataUpdateCheck = [] { CountryUpdate::AutoUpdateCountryData(); };
}
