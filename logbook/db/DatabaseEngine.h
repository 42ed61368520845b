#pragma once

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
