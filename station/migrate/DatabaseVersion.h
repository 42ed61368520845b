#pragma once

// The logic of the "Database Version" page: the logbook database files found in the data
// folders of the three settings generations, with the generation their data source points
// into, and the clean-up of the old generations.
//
// Clean-up: the page names what it will remove and asks first. "Cleanup 6.0 Data" removes
// only the files it names (the listed databases of the common data folder and the
// settings files of that generation that the migration copies); it never deletes the
// common data folder itself, so files other programs keep there (the remote server's
// configuration, the saved data-source list) stay. "Cleanup 5.x Data" removes the 5.x
// folder, which belongs to that generation alone.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

struct DatabaseEntry {
    QString strName;       // file name without its extension
    QString strExtension;  // after the last dot
    QString strFile;       // full path of the file found
    int nSlot = -1;        // folder it was found in: 0 the 5.x, 1 the 6.0, 2 documents, 3 current
    uint32_t nSize = 0;
    QString strDataSource;  // from LogbookDatabases.xml
    QString strDBQ;         // the data source's database file
    bool b5x = false, b60 = false, b63 = false;  // the generation the DBQ lies in

    // "%luK" of the size.
    QString SizeText() const;
    // "Access", "SQL", "MySQL", "SQLite" or "Unknown" by the extension.
    QString TypeText() const;
};

// The four version folders without trailing separators: 5.x, 6.0, documents, current.
QStringList VersionFolders();

// The databases of the four folders whose data source points into one of them.
QList<DatabaseEntry> RefreshDatabaseList();

// The notice above the list: "No 5.x databases available.\n" and/or
// "No 6.0 databases available.\n" for folders that are missing.
QString VersionNotice();

// The files "Cleanup 6.0 Data" removes, and the question that names them.
QStringList Cleanup60Files();
QString Cleanup60Question();
// Removes exactly those files (after the user said Yes); returns the ones removed.
QStringList Cleanup60(const QStringList& astrFiles);

inline const QString kCleanup5xQuestion =
    QStringLiteral("This will erase the old 5.x settings.  This is irreversible.\nAre You Sure?");
// Removes the 5.x folder (after the user said Yes).
void Cleanup5x();
