#pragma once

// The logbook program's application object: start-up (one running copy per user through
// the station bus, settings with their defaults, folders, definition sets, the default
// SQLite logbook of a new user), the main window, the program log, and the road of the
// write requests that other programs send over the station bus to the view of the
// listener database.
//
// Write requests from other processes: the registered message
// "RegisteredMessage::nMsgAleCallback" on the bus with
//   wParam  the request file's two numbers: (UTC seconds << 32) | milliseconds, naming
//           "ZLV_QSO_%08X_%08X.txt" in the private request folder (CQSOInterchange)
//   lParam  the request code in bits 0-7 (2 add, 13 modify by the key in the file), the
//           sender's number above
// The view performs it and writes "Results" into the file, which the sender then reads.
// "RegisteredMessage::nMsgDelete" with a primary key as wParam deletes that QSO.

#include "logbook/db/LogbookDatabase.h"
#include "logbook/db/LogbookRecordDefns.h"
#include "logbook/shell/LogbookSettings.h"
#include "logbook/shell/ProgramLog.h"
#include "logbook/views/LogbookLayouts.h"
#include "logbook/views/LogbookQueries.h"
#include "logbook/views/LogbookWorkers.h"
#include "platform/StationBus.h"

#include <QObject>
#include <QStringList>
#include <memory>

class CMainFrame;
class CZLVLogbookView;

class CZLVLogbookApp : public QObject {
    Q_OBJECT
public:
    static constexpr const char16_t* kWindowClass = u"Logbook-Application";

    CZLVLogbookApp();
    ~CZLVLogbookApp() override;

    // False when the program should end: another copy runs (it was asked to come
    // forward) or start-up failed.
    bool InitInstance(const QStringList& astrArguments);
    void ExitInstance();

    CSettings& GetSettings() { return m_settings; }
    CBackupSettings& GetBackupSettings() { return m_backupSettings; }
    CProgramLog& Log() { return m_log; }
    CMainFrame* GetMainFrame() const { return m_pMainFrame.get(); }
    CLogbookDatabaseArray& Databases() { return m_databases; }
    CLogbookLayouts& Layouts() { return m_layouts; }
    CLogbookQueries& Queries() { return m_queries; }
    platform::CStationBus& Bus() { return m_bus; }
    CLogbookWorkers& Workers() { return m_workers; }
    // Stops the workers at close ("Lookups" keeps running until the application goes).
    void StopWorkers() { m_workers.StopWorkers(); }

    // The view of the named database, opening its window when none shows it; null when
    // the name is not in the database list or it cannot be opened.
    CZLVLogbookView* FindViewByDatabase(const QString& strName);
    CZLVLogbookView* FindOpenLogbookView(const QString& strName) const;
    CZLVLogbookView* OpenLogbookWindow(int nIndex);
    void OpenListenerLogbook();
    // Renames a logbook in the database list; the listener settings that named it follow.
    bool RenameDatabase(const QString& strOld, const QString& strNew);

    // One message from the station bus (also callable directly).
    void OnBusMessage(const QString& strMessage, quint64 wParam, qint64 lParam);

    // The path of the default SQLite logbook of a new user.
    static QString DefaultLogbookPath();

signals:
    void activated();

private:
    void CreateDefaultLogbook();
    // Connects a new logbook view to the program's settings, workers and main window.
    void ConnectView(CZLVLogbookView& view);

    platform::CStationBus m_bus;
    CProgramLog m_log;
    CSettings m_settings;
    CBackupSettings m_backupSettings;
    CLogbookRecordDefns m_recordDefns;
    CLogbookDatabaseArray m_databases;
    CLogbookLayouts m_layouts;
    CLogbookQueries m_queries;
    // Before the main frame: the views queue jobs on the workers until they go.
    CLogbookWorkers m_workers;
    std::unique_ptr<CMainFrame> m_pMainFrame;
    bool m_bStarted = false;
};
