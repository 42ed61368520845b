#pragma once

// The migration assistant's logic: what of the older settings generations ("5.x",
// "6.0") and of the current one ("6.3") is present, the texts that show it, and the
// steps that bring the old settings over: copy an old folder into the current one
// (rewriting the old folder's path inside the copied XML files), rewrite paths in the old
// registry tree, re-register the databases' data sources. The dialog (a window) shows
// the texts and buttons and forwards its commands here; questions and progress go
// through the callbacks of CMigrationUi.
//
// Registry places: 5.x HKCU "Software\Halvorsk"; 6.0 HKLM "Software\Amateur Radio";
// 6.3 HKCU "Software\Amateur Radio\ZLV User Profile".

#include "station/migrate/DataSources.h"
#include "station/migrate/FolderCopy.h"

#include <QString>
#include <functional>

enum class AskAnswer { Yes, No, Cancel };

struct CMigrationUi {
    std::function<void()> fnRefresh;                                    // title and advice changed
    std::function<AskAnswer(const QString& strCaption, const QString& strText)> fnAsk;  // Yes/No/Cancel
    std::function<void(const QString& strPath, uint32_t nTotal, uint32_t nRange)> fnProgress;
};

struct MigrationState {
    QString strOld5x;    // no trailing separator
    QString strOld60;
    QString strCurrent;
    bool bFilesPresent = false;
    bool bRegistryPresent = false;
    bool bAutomatic = false;
    bool bCurrentDatabaseFile = false;
    bool bCurrentStationKey = false;
    bool bFiles5x = false;
    bool bFiles60 = false;
    bool bRegistry5x = false;
    bool bRegistry60 = false;
    QList<DataSourceRecord> aDataSources;
    QList<RegisteredDatabase> aDatabases;
};

struct MigrationSection {
    QString strText;
    bool bEnabled = false;
};

class CMigration {
public:
    explicit CMigration(CMigrationUi ui = CMigrationUi()) : m_ui(std::move(ui)) {}

    // The dialog's opening: folders, what is present, new-installation set-up, the
    // data-source lists. nInitial 1 forces the automatic run.
    void Open(int nInitial);
    const MigrationState& State() const { return m_state; }
    QString Title() const { return m_strTitle; }
    QString Advice() const { return m_strAdvice; }

    // The five sections and the title/advice of the analysis.
    MigrationSection Files5x() const;
    MigrationSection Registry5x() const;
    MigrationSection Files60() const;
    MigrationSection Registry60() const;
    MigrationSection Databases() const;
    void ShowMigrationState();

    // The steps; each sets the title. A step that is running refuses a second one.
    void MigrateFolder60();
    void MigrateFolder5x();
    void MigrateRegistry60();
    void MigrateRegistry5x();
    QStringList ReRegister();
    // The automatic run; true when the dialog ends (always).
    void RunAutomatic();

    // What the last folder step did.
    const FolderCopyResult& LastCopy() const { return m_lastCopy; }

private:
    void MigrateFolder(const QString& strSource, const QString& strVersion);
    void MigrateRegistry(bool b60);
    bool Confirm(const QString& strText);
    void SetTitle(const QString& strTitle, const QString& strAdvice = QString());

    CMigrationUi m_ui;
    MigrationState m_state;
    QString m_strTitle;
    QString m_strAdvice;
    FolderCopyResult m_lastCopy;
    bool m_bBusy = false;
};

// The start-up test: true when the migration dialog is needed (the current folder lacks
// "ZLV Logbook/LogbookDatabases.xml" or the profile key is missing).
bool IsMigrationNeeded();
