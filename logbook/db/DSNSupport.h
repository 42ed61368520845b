#pragma once

// Everything about ODBC data sources rather than QSO data: creating an empty SQLite
// database file (the file database of this platform), defining and removing data
// sources, listing them, finding out which engine stands behind a connect string and
// reading the table names of a database. Made on the stack for one or two calls; holds
// no connection between calls; belongs to the thread that made it.

#include "logbook/db/DatabaseEngine.h"

#include <QString>
#include <QStringList>

// The installer's pending error messages, read at construction, with a context text.
class ODBCInstallerErrors {
public:
    explicit ODBCInstallerErrors(const QString& strContext);
    ODBCInstallerErrors(const QString& strContext, const QStringList& astrMessages)
        : m_strContext(strContext), m_astrMessages(astrMessages) {}

    QString m_strContext;
    QStringList m_astrMessages;
};

class CDSNSupport {
public:
    explicit CDSNSupport(bool bQuiet = false) : Quiet(bQuiet) {}
    virtual ~CDSNSupport() = default;

    // True when the file already exists or was created (as an SQLite database in WAL
    // mode). Failures show the "Create Database" error dialog.
    bool CreateSQLiteDatabase(const QString& strPath);
    // Adds a user (or, with bSystem, system) data source for an SQLite database file.
    bool DefineSQLiteDSN(bool bShowSuccess, const QString& strName, const QString& strDescription,
                         const QString& strPath, bool bSystem);
    // Removes the first data source of that name that can be removed, user ones first.
    void RemoveDSN(const QString& strName);
    void EnumDataSources(QStringList& astrNames, QStringList& astrDrivers, bool bSystem);
    void ListDataSources(QStringList& astrNames, QStringList& astrDrivers);
    // False when the connection failed (LastError says why).
    bool DetectDBMS(const QString& strConnect);
    void ReadTables(const QString& strConnect);
    bool HasTable(const QString& strTable) const;

    // The engine from the flags: Access, else SQL Server, else MySQL, else SQLite.
    DatabaseEngine GetEngine() const;

    bool IsAccess = false;
    bool IsSQLServer = false;
    bool IsMySQL = false;
    bool IsSQLite = false;
    bool Quiet = false;
    QString LastError;
    QString DBMSName;
    QStringList Tables;
};
