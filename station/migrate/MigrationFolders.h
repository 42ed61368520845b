#pragma once

// The data folders of the three settings generations, and their creation.
//
//   "5.x"  <roaming application data>/Halvorsk, QX9ZZZ          (legacy data folder)
//   "6.0"  <machine-wide data folder>/ZLVLLC/                    (common data folder)
//   "6.3"  <roaming application data>/ZLVLLC/                    (current data folder)
//          <documents>/ZLVLLC/                                   (documents data folder)
//
// On this platform the roaming application data is $XDG_DATA_HOME (~/.local/share), the
// documents folder the user's documents folder, and the machine-wide data folder
// $ZLV_SYSDATA_DIR, else /var/lib/zelvane. A program running as root for another logged-in
// user works on that user's folders (the user's name replaces the process's own in the
// path). Folder texts of the Locate functions end with "/".

#include <QString>

struct MigrationFolderSet {
    QString strLegacy5x;   // no trailing separator
    QString strCommon60;   // trailing "/"
    QString strCurrent;    // trailing "/"
    QString strDocuments;  // trailing "/"
};

// The folders as this platform places them.
MigrationFolderSet DefaultMigrationFolders();
// The folders in use (the default unless a test or the command line set others).
const MigrationFolderSet& MigrationFolders();
void SetMigrationFolders(const MigrationFolderSet& folders);

// The data folder: all users (the 6.0 common folder) or the user's roaming / documents one.
QString LocateDataFolder(bool bAllUsers, bool bRoaming);
QString GetLegacyDataFolder();
QString GetCommonDataFolderText();

// Creates the user's roaming (false) or documents (true) data folder; true only when it
// was created now (an existing folder is a failure with the "already exists" error 183).
bool CreateDataFolder(bool bDocuments);
// Both; stops at the first failure.
bool CreateDataFolders();

// The folder without trailing separators.
QString WithoutTrailingSeparator(const QString& strPath);
