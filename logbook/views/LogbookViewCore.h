#pragma once

// The logbook view of one database without its window: the only writer of that
// database. It owns the view's connection, the row cache, the current and filter
// queries, and performs the write requests (add, update by key, modify by the key in
// the request, delete by key) and the backups. The window (logbook/shell) shows its rows
// and forwards the user's commands and the requests it receives.
//
// Row cache: the list is virtual. A reload counts the rows the query selects; their
// primary keys are read in list order (newest first) a block at a time as the list
// reaches them, and the 244 cell texts of a row when the list shows it, a page of rows at
// a time, kept in a bounded cache by key. A logbook of any size therefore opens and
// scrolls without all its QSOs in memory.
// Sorting on a column orders by that column, then call, then start time, with the list's
// comparison rules written as the ORDER BY of the key blocks (texts without regard to
// case, numbers as numbers with empty values last, bands in band order). A query with a
// row limit or a distinct column sorts its loaded rows in memory instead, so the sort
// never changes which rows are listed.
//
// Database kinds: 1 Access, 2 SQL Server, 3 MySQL/MariaDB, 4 SQLite (the file database
// of this platform: LIMIT and quoted date literals as MySQL/MariaDB).

#include "logbook/db/LogbookDatabase.h"
#include "logbook/db/OdbcDatabase.h"
#include "logbook/db/QsoFieldTexts.h"
#include "logbook/views/LogbookQuery.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The backup settings the view reads at every backup.
struct LogbookBackupSettings {
    QString strFolder;
    QString strZipFolder1, strZipFolder2;
    QString strZipArchive1, strZipArchive2;
    int nDoDelete = 0, nDoArchive1 = 0, nDoArchive2 = 0, nDoCompress1 = 0, nDoCompress2 = 0;
    int nDoChanges = 0, nChanges = 0, nDoMinutes = 0, nMinutes = 0, nDoOpen = 0, nDoClose = 0;
};

// The upload settings the view reads at every add and delete.
struct LogbookUploadSettings {
    bool bEQSLUploadAlways = false;
    bool bZLVLogUpload = false;
    bool bUDPForwardEnable = false;
    bool bQRZUploadAlways = false;
    bool bClubLogUploadAlways = false;
    bool AnyOn() const
    {
        return bEQSLUploadAlways || bZLVLogUpload || bUDPForwardEnable || bQRZUploadAlways || bClubLogUploadAlways;
    }
};

class CBackgroundProcessingThread;
class CUDPListenerBase;
class QObject;
class CViewThreadGate;
struct ContactListenerSettings;

// Whether a contact listener of the view runs and where: "UDPReceiveEnable",
// "UDPTargetDB5", "UDPReceivePort" (listener 5) and "UDPReceiveSection9Enable",
// "UDPTargetDB9", "UDPReceivePortSection9" (listener 9).
struct ContactListenerConfig {
    bool bEnable = false;
    QString strTargetDB;
    int nPort = 0;
};

// One request to the view beside its request word (see CLogbookViewCore::HandleRequest):
// what the sender hands in and what the view hands back.
struct CViewRequest {
    // The request word as senders build it: the number (a sender's window id or a row)
    // shifted left by eight bits, the request code in the low byte.
    static qint64 MakeWord(int nCode, int nNumber) { return (static_cast<qint64>(nNumber) << 8) | (nCode & 0xFF); }
    static int CodeOf(qint64 nWord) { return static_cast<int>(nWord & 0xFF); }
    static int NumberOf(qint64 nWord) { return static_cast<int>(nWord >> 8); }

    QString strPath;                 // 2, 3, 4, 6, 13: request file; 19: file to import
    int nKey = 0;                    // 3: key of the record; 10: key to show
    int nRow = -1;                   // 3: cached row of the record
    std::vector<uint32_t> anKeys;    // 11, 12: primary keys
    QString strCallsign;             // 17: the callsign of the rows wanted
    // Answers.
    uint32_t nValue = 0;             // 7, 8: frequency in hertz
    QString strText;                 // 9: mode text (at most 255 characters)
    std::vector<QsoFieldTexts> aRows;  // 14-17: copies of rows (markers kept)
};

class CLogbookViewCore {
public:
    CLogbookViewCore();
    ~CLogbookViewCore();
    CLogbookViewCore(const CLogbookViewCore&) = delete;
    CLogbookViewCore& operator=(const CLogbookViewCore&) = delete;

    static constexpr const char16_t* kTable = u"TABLE_ZLV_CONTACTS_V01";
    static constexpr int kPageRows = 50;
    static constexpr int kCacheRowLimit = 20000;

    // ---- database --------------------------------------------------------------------
    // Opens the database of the descriptor (its connect string), making sure the QSO
    // table with its columns and indexes exists. False with the error text otherwise;
    // a failed open keeps the database, connection and rows that were open.
    bool OpenDatabase(const CLogbookDatabase& database, QString& strError);
    // The same on a connect string directly (tests, tools).
    bool OpenConnectString(const QString& strName, const QString& strConnect, QString& strError);
    // Runs the close-time backup when the settings ask for it, then closes.
    void CloseDatabase();
    bool IsOpen() const { return m_database.IsOpen(); }
    int GetDatabaseType() const { return m_nDatabaseType; }
    QString GetDatabaseName() const { return m_strName; }
    QString GetConnectString() const { return m_strConnect; }
    QString GetDBMSName() const { return m_strDBMSName; }

    // The QSO table exists with every column and its indexes; false with the error text.
    static bool EnsureContactsTable(const QString& strConnect, const QString& strName, int nEngine,
                                    QString& strError);

    // ---- queries and loading ---------------------------------------------------------
    void SetQuery(const CLogbookQuery& query) { m_query.Copy(query); }
    const CLogbookQuery& GetQuery() const { return m_query; }
    void ApplyFilterQuery(const CLogbookQuery& query);
    void ClearFilterQuery() { m_filterQuery.Reset(); }
    // Reads the keys of the listed rows; with bReopen the connection is opened again
    // first. False when the rows could not be read (the error count says how often).
    bool Reload(bool bReopen);
    QString GetQueryTitle() const { return m_strQueryTitle; }
    bool IsFilterActive() const { return m_bFilterActive; }
    int GetLastErrorCount() const { return m_nReloadErrors; }
    QString GetLastError() const { return m_strLastError; }

    // The rows the QSL-status choices of a query keep, as a condition: verified only (the
    // paper or LoTW received status begins with "V") and the credit kind of the award at
    // its character position (1 submitted and not granted, 2 not submitted, 3 granted,
    // 4 not granted). Empty when the choices keep every row.
    static QString QslStatusCondition(const CLogbookQuery& query, int nKind);

    // The statement of the rows for a database kind (the key index runs it with
    // the key column alone and bound values).
    static QString BuildSelectStatement(int nKind, const QString& strColumns, const QString& strWhere,
                                        const QString& strTop);

    // ---- rows ------------------------------------------------------------------------
    int GetRowCount() const { return static_cast<int>(m_aKeys.size()); }
    int GetRowKey(int nRow);
    // The cells of a row (read with its page when not cached); null outside the list or
    // when the row cannot be read.
    const QsoFieldTexts* GetRow(int nRow);
    // The display text of column id 0-121 of a row (markers resolved).
    QString GetCellText(int nRow, int nColumnId);
    int FindRowByKey(int nKey);
    int GetCachedRowCount() const { return static_cast<int>(m_cache.size()); }
    // Sorts on a column id (COL_USER_DEFINED_9 sorts on COL_TIME_ON), then call, then
    // start time. False when the column cannot be read. QSL dates sort with their status
    // (a status beginning with "N" counts as no date); the computed columns by the texts
    // they show.
    bool SortByColumn(int nColumnId, bool bAscending);
    // The computed columns of the list.
    static constexpr int kColIotaName = 123, kColStateFull = 9001, kColCountryPrefix = 9002, kColContName = 9003;
    // The column a computed column is made from; -1 for other ids.
    static int ComputedSource(int nColumnId);
    // The status column of a QSL date column; -1 for other columns.
    static int QslStatusPartner(int nColumnId);
    // The island-group name of an IOTA reference (the application's IOTA directory).
    std::function<QString(const QString& strIota)> m_fnIotaName;

    // The award state of the logbook frame: while an award view is shown the view adds
    // no QSO ("Awards frame is visible, can't Add") and deletes no selection.
    void SetAnalysisActive(bool bActive) { m_bAnalysisActive = bActive; }
    bool IsAnalysisActive() const { return m_bAnalysisActive; }

    // ---- writing ---------------------------------------------------------------------
    // Adds one QSO (names with or without "COL_"); 1 when stored, 0 with the error text.
    int AddRecord(const QStringList& astrNames, const QStringList& astrValues, QString& strError);
    // Changes the QSO with the key to the named fields; nRow is its cached row or -1.
    int UpdateRecordByKey(int nKey, int nRow, const QStringList& astrNames, const QStringList& astrValues,
                          QString& strError);
    // Deletes the QSOs by key (one statement each), then reloads.
    void DeleteByKeys(const std::vector<uint32_t>& anKeys);
    // The highest key of the table; 0 when none or on error.
    int GetMaxPrimaryKey();

    // A write request in a request file (codes 2 add, 3 update by nKey/nRow, 13 modify
    // by the key in the file). Returns the handler's result (code 2: 1 added, 0 not).
    // A request file that already carries Results has been answered and is not run
    // again.
    long OnInterchangeRequest(int nCode, const QString& strPath, int nKey = 0, int nRow = -1);

    // Every request to the view (codes 0-20, above it nothing): the code and the number
    // come in the request word, the rest in the request. The result is 0 except for
    // code 2 (1 added, 0 not). Window-side work (closing a child window, opening a
    // record, the radio's values, spots, searches, column titles) goes through the hooks
    // below; without a hook it does nothing. An unknown code is logged and does nothing.
    long HandleRequest(qint64 nWord, CViewRequest& request);

    // The list's selection, as row indexes (the window keeps it in step).
    void SetSelectedRows(std::vector<int> anRows);
    const std::vector<int>& GetSelectedRows() const { return m_anSelectedRows; }

    // Deleting: the selected rows after the confirmation (m_fnConfirmDelete with their
    // count; unset means yes); the selected rows without one; all QSOs of the table
    // (m_fnConfirmDeleteAll; the table is dropped and made again).
    void OnDeleteSelected();
    void DeleteSelectedRecords();
    void OnDeleteAll();

    // Copy and paste: the selected rows as ADX text (empty when none is selected);
    // pasting adds the QSOs of such a text under new keys following the highest one, in
    // text order. Returns the number added.
    QString CopySelectedRows();
    int PasteRows(const QString& strAdx);
    // The private clipboard format of copied QSOs.
    static constexpr const char* kClipboardFormat = "ZLVLOGBOOKENTRY2_CCF";

    // A row's fields as ADIF names and texts for the online log's delete (date and time
    // from the row's sortable text, TIME_ON as HHMMSS with QSO_DATE as YYYYMMDD after it,
    // frequencies without dots).
    static void BuildOnlineLogDeletePayload(const QsoFieldTexts& row, QStringList& astrNames, QStringList& astrValues);

    // Window-side hooks of the requests.
    std::function<bool(int nWindowId)> m_fnCloseChildWindow;                 // 0
    std::function<void(const QString& strPath)> m_fnSearchRequest;          // 4
    std::function<void(const QString& strCall, const QString& strFrequency, const QString& strComment)>
        m_fnSendSpot;                                                        // 6
    std::function<uint32_t(bool bSecond)> m_fnRadioFrequency;                // 7, 8
    std::function<QString()> m_fnRadioMode;                                  // 9
    std::function<void(int nRow)> m_fnOpenRecord;                            // 10
    std::function<void()> m_fnRetitleCustomColumns;                          // 18
    std::function<bool(int nCount)> m_fnConfirmDelete;
    std::function<bool()> m_fnConfirmDeleteAll;
    std::function<void(int nPos, int nRange)> m_fnProgress;                  // delete selected
    // The application's notices after a write: worked-status reset, the log changed,
    // the DX cluster's worked marks (bAdded: one QSO was added).
    std::function<void(bool bAdded)> m_fnLogChanged;
    // A request refused as the framework refuses a bad argument (shown in an error box).
    std::function<void(const QString& strError)> m_fnReportError;

    // Uploads: the settings read at each add and delete, and the "Internet" worker the
    // jobs are queued on (none: nothing is queued).
    std::function<LogbookUploadSettings()> m_fnUploadSettings;
    CBackgroundProcessingThread* m_pInternetWorker = nullptr;

    // ---- contact listeners ---------------------------------------------------------------
    // Listener 5 takes contactinfo datagrams, listener 9 ADIF datagrams. Each runs while
    // its listener is enabled and its target database is this view's (without regard to
    // case); a running listener keeps running when only its port changed.
    std::function<ContactListenerConfig(int nListener)> m_fnListenerConfig;
    std::function<ContactListenerSettings(int nListener)> m_fnListenerSettings;
    void UpdateContactListener5() { UpdateContactListener(5); }
    void UpdateContactListener9() { UpdateContactListener(9); }
    void StopContactListener5() { StopContactListener(5); }
    void StopContactListener9() { StopContactListener(9); }
    // The listener (5 or 9), to wire its lookup, solar indices and own station.
    CUDPListenerBase* GetContactListener(int nListener);
    bool IsContactListenerRunning(int nListener);
    // Runs fn on the thread that made the view, waiting for it: what the listeners'
    // threads hand over runs there, one request at a time.
    void RunOnViewThread(const std::function<void()>& fn);

    // ---- services for other parts of the program ---------------------------------------
    // The number of QSOs in the table, all or of one mode (the mode a bound value);
    // false with the count unchanged when the database cannot count.
    bool GetRecordCount(const QString& strMode, int& nCount);
    // Copies of the listed rows whose cell in the named column (with or without "COL_")
    // matches the value: exact, equal texts; otherwise also a text that is the start of
    // the value or the value without regard to case. An unknown column gives none. On
    // the view's thread only.
    std::vector<QsoFieldTexts> FilterRows(const QString& strValue, const QString& strColumn, bool bExact);

    // The radio's mode and submode as the radio pane reports them: converted to logbook
    // modes and relayed to the child windows (m_fnRelayMode with bSub) at every report,
    // also when it did not change.
    void OnMode(const QString& strRadioMode);
    void OnSubMode(const QString& strRadioSubMode);
    QString GetLogbookMode() const { return m_strLogbookMode; }
    QString GetLogbookSubMode() const { return m_strLogbookSubMode; }
    std::function<void(bool bSub, const QString& strMode)> m_fnRelayMode;

    // ---- default files ----------------------------------------------------------------
    // The label templates ("DefaultLabels.csv") and logbook modes ("DefaultLogbookModes.xml")
    // that the view keeps in the product folder, downloaded from the suite's download
    // server when missing or when their profile date ("LastCSVDownload",
    // "LastModesDownload", section "Settings", month/day/two-digit year) lies more than 7
    // days back.
    QString m_strProductFolder;
    QString m_strDownloadServer;  // the server's base address (a setting)
    std::function<QString(const QString& strKey)> m_fnReadProfile;
    std::function<void(const QString& strKey, const QString& strValue)> m_fnWriteProfile;
    std::function<void()> m_fnReloadModes;
    // Queues the downloads that are due on the "Internet" worker, answered to pWindow
    // with "RegisteredMessage::nMsgNewData" or "RegisteredMessage::nMsgNewModes"; the
    // number queued.
    int QueueDefaultFileDownloads(QObject* pWindow, const QDate& dtToday);
    // A downloaded file: stored (carriage returns removed) with today's date when it has
    // at least 10 lines, else dropped with the old date kept. The modes list reloads
    // after every modes download.
    void OnNewData(const QString& strText, const QDate& dtToday);
    void OnNewModes(const QString& strText, const QDate& dtToday);

    // ---- backups and maintenance ------------------------------------------------------
    std::function<LogbookBackupSettings()> m_fnBackupSettings;
    // Runs a backup job (its document text); the shell queues it on its "General"
    // worker or runs it at once. Unset: the view runs the job itself.
    std::function<void(const QString& strJob, bool bInteractive)> m_fnRunBackup;
    void Backup(bool bInteractive, bool bSecond);
    // Builds the job document and hands it on; resets the change counter and the time.
    QString StartBackup(bool bInteractive, bool bSecond, const QDateTime& dtNow = QDateTime::currentDateTime());
    void CheckAutoBackup();
    // SQLite: VACUUM, then integrity_check and REINDEX; other kinds: recreate the
    // indexes. False with the error text.
    bool RunTableMaintenance(QString& strError);
    int m_nChanges = 0;
    QDateTime m_timeLastBackup;

    // ---- notifications to the window ---------------------------------------------------
    std::function<void()> m_fnRowsReset;           // the whole list changed
    std::function<void()> m_fnRowInsertedAtTop;    // one row more, at the top
    std::function<void(int nRow)> m_fnRowChanged;  // one row's texts changed

    // Whether the names are all QSO columns the view accepts; the first unknown name.
    static bool CheckFieldNames(const QStringList& astrNames, QString& strUnknown);

private:
    bool OpenConnection(COdbcDatabase& db, const QString& strCategory, QString& strError) const;
    bool LoadPage(int nRow);
    bool EnsureKeyBlock(int nBlock);
    bool EnsureAllKeys();
    bool ReadKeys(int nOffset, int nCount, std::vector<int32_t>& aKeys);
    bool SortLoadedRows(int nColumnId, bool bAscending);
    int FindLoadedRowByKey(int nKey) const;
    QString KeyStatement(int nOffset, int nCount) const;
    void Notify(const std::function<void()>& fn) const
    {
        if (fn)
            fn();
    }
    static QString LoggableConnect(const QString& strConnect);

    bool DeleteRowByKey(int nKey, QString& strError);
    void QueueUploads(const QStringList& astrNames, const QStringList& astrValues);
    void QueueOnlineLogDelete(const QsoFieldTexts& row);
    std::vector<QsoFieldTexts> CopyRows(const std::vector<int>& anRows);

    void UpdateContactListener(int nListener);
    void StopContactListener(int nListener);

    std::unique_ptr<CViewThreadGate> m_pViewThread;  // lives on the view's thread
    std::unique_ptr<CUDPListenerBase> m_pUdpListener5;
    std::unique_ptr<CUDPListenerBase> m_pUdpListener9;
    std::vector<int> m_anSelectedRows;
    bool m_bAnalysisActive = false;
    QString m_strRadioMode, m_strLogbookMode, m_strRadioSubMode, m_strLogbookSubMode;
    COdbcDatabase m_database;
    QString m_strName;
    QString m_strConnect;
    QString m_strDBMSName;
    int m_nDatabaseType = 0;
    CLogbookQuery m_query;
    CLogbookQuery m_filterQuery;
    QString m_strQueryTitle;
    bool m_bFilterActive = false;
    int m_nReloadErrors = 0;
    QString m_strLastError;
    int m_nLastMaxKey = 0;
    uint32_t m_nMaximum = 0;   // of the last reload's query
    bool m_bDistinct = false;  // the last reload applied a distinct column

    static constexpr int kKeyBlock = 500;
    std::vector<int32_t> m_aKeys;                // the listed rows, in list order; 0: not read yet
    std::vector<bool> m_abBlockLoaded;           // per block of kKeyBlock keys
    bool m_bAllKeys = true;                      // every key is read
    QString m_strOrderBy;                        // of the key blocks
    QHash<int32_t, QsoFieldTexts> m_cache;       // cells of rows read, by key
    CQueryCondition m_condition;                 // of the last reload
};
