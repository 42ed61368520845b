#pragma once

// The ODBC data sources of the migration: the saved list of file data sources
// (ODBCDSNs.xml in the common data folder), the databases the current logbook has
// registered (LogbookDatabases.xml), and the user data sources that make those databases
// reachable again under their names.
//
// On this platform the user's data sources are the sections of the user's odbc.ini
// ($ODBCINI, else ~/.odbc.ini), read and written through the driver manager's installer;
// the database file of a data source is its "Database" value (the SQLite driver's key),
// or "DBQ" when that is what the section holds. The file-database driver that takes the
// place of the Access driver is the SQLite 3 driver.
//
// ODBCDSNs.xml:
//   <?xml version="1.0"?>, the do-not-edit banner, then
//   <DSNs xml:lang="EN" Description="DSN Settings">
//     <DSN DBQ="..." Description="..." Driver="..." DriverId="25" SafeTransactions="0">name</DSN>
//   </DSNs>

#include <QList>
#include <QString>
#include <cstdint>

struct DataSourceRecord {
    QString strName;
    QString strDBQ;
    QString strDescription;
    QString strDriver;
    uint32_t nDriverId = 0;
    uint32_t nSafeTransactions = 0;
};

struct RegisteredDatabase {
    QString strDSN;
};

// "<common data folder>ODBCDSNs.xml".
QString DataSourceListPath();
// Reads the saved list; records whose database file is gone are dropped. When the file
// cannot be loaded, ScanDataSources instead.
QList<DataSourceRecord> LoadDataSourceList();
// The user's data sources with a database file; saves ODBCDSNs.xml when there is one.
QList<DataSourceRecord> ScanDataSources();
bool SaveDataSourceList(const QList<DataSourceRecord>& aRecords);
// The "Database" elements of "ZLV Logbook/LogbookDatabases.xml" in the current folder.
QList<RegisteredDatabase> LoadRegisteredDatabases();
// Re-creates the user data source of every registered database that has a saved record
// (names compared exactly); a data source that already names the same file is left alone.
// Returns the names written.
QStringList ReRegisterDatabases(const QList<DataSourceRecord>& aRecords, const QList<RegisteredDatabase>& aDatabases);
// Creates the user data source "MS Access Database" when the user has none at all.
bool EnsureAccessDataSource();
// The name of the installed file-database driver; empty when none.
QString FindAccessDriverName();

// The database file of a user data source; empty when there is none.
QString UserDataSourceFile(const QString& strName);
QStringList UserDataSourceNames();
