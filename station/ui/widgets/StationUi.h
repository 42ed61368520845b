#pragma once

// Connects the station library's shared dialogs to the program: the global settings
// sheet, the My Station dialog, the country-data start-up check and the start-up of the
// user options, which offers My Station once on a fresh installation (no station yet)
// instead of the invalid-callsign message.

#include "station/profile/StationLibrary.h"

#include <QStringList>

// Fills the dialog hooks of the program's hook set (the country-data hooks stay as set).
void AddStationUiHooks(StationLibraryHooks& hooks);

void ShowGlobalOptionsSheet();
void ShowMyStationDialogWindow();
// The process-wide lists the My Station dialog offers (set when the country data loads).
void SetMyStationLists(const QStringList& astrCountries, const QStringList& astrIota, const QStringList& astrIslands);
