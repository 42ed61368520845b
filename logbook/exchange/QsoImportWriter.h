#pragma once

// The one place where the file imports (ADIF, ADX) write QSOs into a logbook database:
// two connections (the import connection with an append-only QSO record set, and the
// lookup connection for overwriting a stored QSO by its key). Database errors are thrown
// as CDBException to the caller, which reports them per record.
//
// Every write of a run passes through Add or Overwrite between Open and Close, so a
// transaction around the run (or around batches of rows) belongs here.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class COdbcDatabase;
class CLogbookQSORecordset;

class CQsoImportWriter {
public:
    CQsoImportWriter();
    ~CQsoImportWriter();

    // Opens both connections (database kinds 1 file database, 2 SQL Server, 3
    // MySQL/MariaDB; any other opens nothing). Throws CDBException.
    bool OpenConnections(const QString& strConnect, int nDatabaseKind);
    bool ConnectionsOpen() const;
    // Opens the import record set (append only); false when it does not open.
    bool OpenRecordset();
    bool RecordsetOpen() const;
    // The record set's table name without brackets.
    QString TableName() const;

    // Adds a QSO: the record cleared, the QSL statuses "N" and QSO_COMPLETE "Y" unless the
    // lists name them, distance and heading completed, a distance beyond 1,000,000 km
    // stored as 0. The log class names the record in the distance messages.
    void Add(const QStringList& astrNames, const QStringList& astrValues, const QString& strLogClass);
    // Changes the stored QSO with the key: only the columns the lists name change. False
    // when there is no such QSO.
    bool Overwrite(int32_t nKey, const QStringList& astrNames, const QStringList& astrValues);

    void Close();

private:
    std::unique_ptr<COdbcDatabase> m_pImport;
    std::unique_ptr<COdbcDatabase> m_pLookup;
    std::unique_ptr<CLogbookQSORecordset> m_pRecordset;
    int m_nDatabaseKind = 0;
};

// The flag columns FORCE_INIT, QSO_RANDOM and SWL travel as "Y"/"N" in files; the record
// stores them as 1/0. Returns the values with those three converted.
QStringList WithStoredFlagValues(const QStringList& astrNames, const QStringList& astrValues);
