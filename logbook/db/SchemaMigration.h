#pragma once

// What a database says about the QSO table's columns in its own terms (the schema
// catalogs), the rules that convert ten free-text columns of older tables so that they
// take international characters, and the check that finds the rules a database still
// needs before it may be opened.
//
//   CSchemaMigration migration(strConnect, MySQL, "My Logbook");
//   if (migration.Check(pParent)) ... the database may be used
//
// When rules are required, Check runs the migration dialog through the runner the
// program installs (SetDialogRunner); without one the database is not opened.

#include "logbook/db/DatabaseEngine.h"
#include "logbook/db/OdbcDatabase.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CSchemaMigrationCatalogInfo {
public:
    virtual ~CSchemaMigrationCatalogInfo() = default;
    virtual bool Read(COdbcDatabase& db) = 0;
    QString GetLastError() const { return m_strLastError; }

protected:
    QString m_strLastError;
};

class CMySQLCatalogInfo : public CSchemaMigrationCatalogInfo {
public:
    struct Entry {
        QString strColumnName;
        QString strColumnType;
        QString strCollationName;
        QString strCharacterSetName;
    };
    bool Read(COdbcDatabase& db) override;
    const Entry* Find(const QString& strColumn) const;

    QHash<QString, Entry> m_mapColumns;
};

class CSQLServerCatalogInfo : public CSchemaMigrationCatalogInfo {
public:
    struct Entry {
        QString strColumnName;
        QString strDataType;
        int32_t nMaxLength = -1;
    };
    bool Read(COdbcDatabase& db) override;
    const Entry* Find(const QString& strColumn) const;

    QHash<QString, Entry> m_mapColumns;
};

// The ODBC column catalog of the QSO table; serves Access and SQLite, which have no
// information schema.
class CAccessCatalogInfo : public CSchemaMigrationCatalogInfo {
public:
    struct Entry {
        QString strColumnName;
        int16_t nSqlDataType = 0;
        int32_t nColumnSize = 0;
        int16_t nDataType = 0;
    };
    bool Read(COdbcDatabase& db) override;

    QHash<QString, Entry> m_mapColumns;
};

class CSchemaMigrationStep {
public:
    CSchemaMigrationStep(const QString& strColumn, const QString& strTitle) : m_strColumn(strColumn), m_strTitle(strTitle) {}
    virtual ~CSchemaMigrationStep() = default;

    virtual QString GetDescription() const;
    virtual bool IsRequired(COdbcDatabase& db, CSchemaMigrationCatalogInfo& catalog) = 0;
    virtual bool Apply(COdbcDatabase& db) = 0;
    virtual QString GetResult() const { return m_strResult; }

    // The statement Apply runs.
    virtual QString BuildStatement() const = 0;

    QString m_strColumn;
    QString m_strResult;
    QString m_strTitle;

protected:
    bool Execute(COdbcDatabase& db);
};

class CMySQLUTFRule : public CSchemaMigrationStep {
public:
    using CSchemaMigrationStep::CSchemaMigrationStep;
    bool IsRequired(COdbcDatabase& db, CSchemaMigrationCatalogInfo& catalog) override;
    bool Apply(COdbcDatabase& db) override;
    QString BuildStatement() const override;

    QString m_strColumnType;
};

class CSQLServerNVARCHARRule : public CSchemaMigrationStep {
public:
    using CSchemaMigrationStep::CSchemaMigrationStep;
    bool IsRequired(COdbcDatabase& db, CSchemaMigrationCatalogInfo& catalog) override;
    bool Apply(COdbcDatabase& db) override;
    QString BuildStatement() const override;

    int32_t m_nMaxLength = -1;
};

using MigrationSteps = std::vector<std::shared_ptr<CSchemaMigrationStep>>;
const MigrationSteps& MySQLMigrationSteps();
const MigrationSteps& SQLServerMigrationSteps();
const MigrationSteps& AccessMigrationSteps();
const MigrationSteps& SQLiteMigrationSteps();

class CSchemaMigration;

// The migration dialog's logic: the reason, one row per required step with its status,
// the Migrate, Backup and Cancel actions. The window shows it and forwards its buttons.
class CDatabaseMigrationDialog {
public:
    CDatabaseMigrationDialog(CSchemaMigration& migration, const QString& strReason);

    QString m_strReason;
    QStringList m_astrStatus;       // per row: "", "Succeeded" or "Failed"
    QStringList m_astrDescription;  // per row
    bool m_bMigrateEnabled = true;
    QString m_strCancelText = QStringLiteral("Cancel");
    bool m_bMigrated = false;

    // "&Migrate": applies every required step in order, even after a failure.
    void OnMigrate();
    // "Cancel": true (the dialog ends with OK) when migrated, false otherwise.
    bool OnCancel() const { return m_bMigrated; }

    CSchemaMigration& m_migration;
};

class CSchemaMigration {
public:
    // Runs the dialog modally; returns true when it ended with OK. The parent is the
    // logbook view (or null).
    using DialogRunner = std::function<bool(CDatabaseMigrationDialog& dialog, void* pParent)>;
    static void SetDialogRunner(DialogRunner fnRunner);

    CSchemaMigration(const QString& strConnect, DatabaseEngine eEngine, const QString& strTitle);
    ~CSchemaMigration() = default;

    // True when the database may be opened.
    bool Check(void* pParent);
    int GetStepCount() const { return static_cast<int>(m_apRequired.size()); }
    QString GetStepDescription(int nIndex) const;
    QString GetStepResult(int nIndex) const;
    bool ApplyStep(int nIndex);
    QString GetLastError() const { return m_strLastError; }
    QString GetTitle() const { return m_strTitle; }
    QString GetConnect() const { return m_strConnect; }

    static QString ReasonText(const QString& strTitle);

private:
    QString m_strConnect;
    QString m_strLastError;
    QString m_strTitle;
    DatabaseEngine m_eEngine;
    MigrationSteps m_apRequired;
    COdbcDatabase m_database;
};
