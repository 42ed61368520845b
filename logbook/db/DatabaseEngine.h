#pragma once

#include <QString>

// The database engine behind a logbook's connection. The table definitions and the
// schema migration branch on it. SQLite is the file database of this platform, in the
// place that Access files have on Windows; Access and SQL Server keep their DDL and
// connect strings although no driver for them exists here.
enum DatabaseEngine : int {
    Unrecognised = 0,
    Access = 1,
    SQLServer = 2,
    MySQL = 3,  // MySQL or MariaDB
    SQLite = 4,
};

// The one place that tells an engine from a name: the DBMS name a driver reports
// (SQLGetInfo SQL_DBMS_NAME: "MariaDB", "MySQL", "SQLite", "Microsoft SQL Server",
// "ACCESS") or a data source's driver text (a registered driver name such as
// "MariaDB Unicode", or a driver library path such as ".../libmaodbc.so" or
// "...\sqlsrv32.dll"). Letter case does not count. Unrecognised when nothing fits.
DatabaseEngine DetectDatabaseEngine(const QString& strNameOrDriver);
