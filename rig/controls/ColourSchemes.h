#pragma once

// Colour schemes of the rig program: named files "<name>.opt" in the data folder holding
// the text form of the display settings (SettingsText.h) as a definition file of type 2
// ("Configuration Options"), and option files of that form anywhere the user chooses.
//
// A name that becomes a file name (scheme names, the radio name of a custom layout) may
// not hold "/", "\" or "..", so that it cannot reach outside the data folder.

#include "rig/controls/ControlSettings.h"

#include <QString>
#include <QStringList>

// "" when the name may be used, else the message to show.
QString CheckFileNamePart(const QString& strName);

// Data folder + name + ".opt" ("" when the name is refused).
QString SchemePath(const QString& strName);
// The names (file titles) of the "*.opt" files in the data folder, sorted.
QStringList ListSchemes();

// Writes the settings as an option file; false with strError.
bool SaveSettingsToFile(const QString& strPath, const CControlSettings& settings, QString& strError);
// Saves the settings as the named scheme (an existing scheme is replaced).
bool SaveScheme(const QString& strName, const CControlSettings& settings, QString& strError);
// Renames a scheme's file; a target that exists, or any other failure, gives false with
// "The scheme cannot be renamed to <new path>\n\n<reason>" and leaves the file as it was.
bool RenameScheme(const QString& strOldName, const QString& strNewName, QString& strError);
// Reads an option file and applies it over the settings (lines that the file leaves out
// keep their values; alternate button colours follow the ordinary ones). A file that
// cannot be read, is not text, holds a setting with a value that is not valid, or sets
// no setting at all is refused: false with strError, and the settings are unchanged.
bool LoadSettingsFromFile(const QString& strPath, CControlSettings& settings, QString& strError);
// The built-in defaults over the settings.
void LoadDefaultSettings(CControlSettings& settings);

// "ZLV Customize Layout - <radio>.txt" in the data folder ("" when the name is refused).
QString CustomLayoutPath(const QString& strRadio);

// The program's own set: put into effect (ControlSettings()), saved in the registry and
// announced to the windows through the hook set by the window layer.
void ApplyProgramSettings(const CControlSettings& settings);
void LoadProgramSettingsFromRegistry();
void SetSettingsChangedHook(void (*pfnHook)());
