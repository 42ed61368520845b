#pragma once

// The ADIF import without its window: reads a file, prepares every record as a save
// would (field names and values for the QSO record, checks, derived fields, own station),
// looks each one up among the logbook's QSOs (date, time, call, band) and, in a save run,
// adds it or overwrites the stored QSO by the duplicate choice. An analysis run does all
// of that but writes nothing. Every report goes to the message list with its kind
// (0 record text, 2 information, 4 warning, 6 error) and class ("File", "Cache",
// "Database", "Invalid", "Rcd #n").

#include "logbook/db/DuplicateQSOCache.h"
#include "logbook/exchange/AdifReader.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

struct ImportMessage {
    int nKind = 2;
    QString strClass;
    QString strText;
};

// One record as it is written.
struct PreparedRecord {
    QStringList astrNames;   // upper case, without "COL_"
    QStringList astrValues;
    QSet<QString> setFilledIn;  // fields the import added that the file does not carry
    bool bValid = true;
    QString strDate, strTime, strCall, strBand;  // duplicate key parts
};

class CADIFImport {
public:
    enum Duplicate { Overwrite = 0, Ignore = 1, Add = 2 };

    CADIFImport(const QString& strConnect, int nDatabaseKind);

    // The options in the program's profile, section "Options" ("CADIFImport::m_nDuplicate",
    // ...): a flag counts as set only when it is 1.
    using IntReader = std::function<int(const QString& strName, int nDefault)>;
    using IntWriter = std::function<void(const QString& strName, int nValue)>;
    void ReadOptions(const IntReader& fnRead);
    void WriteOptions(const IntWriter& fnWrite) const;

    int m_nDuplicate = Ignore;
    bool m_bCountryFromDXCC = false;
    bool m_bDXCCFromCallsign = true;
    bool m_bAddMyStation = true;
    bool m_bUseFullTime = true;

    void SetFilePath(const QString& strPath) { m_strPath = strPath; }
    QString GetFilePath() const { return m_strPath; }

    // One analysis run (false) or save run (true) over the file.
    void RunImport(bool bSave);

    // Prepares one record (record number from 1); reports through the message list.
    PreparedRecord PrepareRecord(const AdifRecord& record, bool bSave);

    // Reports; the window shows them as they come.
    std::function<void(const ImportMessage&)> m_fnMessage;
    std::function<void(int nPos, int nRange)> m_fnProgress;
    std::function<void(const QString& strStatus)> m_fnStatus;
    void AddLogLine(int nKind, const QString& strClass, const QString& strText);

    // Results of the last run.
    std::vector<ImportMessage> m_aMessages;
    int m_nLines = 0, m_nRecords = 0, m_nDuplicates = 0, m_nWarnings = 0, m_nErrors = 0, m_nSaved = 0;
    bool m_bSavedOnce = false;
    QString m_strVersion, m_strEncoding, m_strProgramId, m_strProgramVersion;
    bool m_bUtf8 = false;

private:
    void ImportRecords(const CADIFReader& reader, bool bSave);
    void Status(const QString& strText);

    QString m_strConnect;
    int m_nDatabaseKind = 0;
    QString m_strPath;
    CDuplicateQSOCache m_cache;
    QMap<QString, int> m_mapWarnings;  // repeated warnings with their counts
    // The own-station fields of the selected station, read once per run.
    QHash<QString, QString> m_mapOwnStation;
    bool m_bOwnStationRead = false;
};
