#pragma once

// The one lookup object over the QSO table's column definitions (owned by the
// application object): between a column's id, SQL name, display title, type, width,
// alignment and help text; the custom field titles; the value lists of the list columns
// and the band table; and the per-engine creation and upgrade of the QSO table.
//
// Lookups answer from hash maps built by Initialise; unknown ids and names give neutral
// answers (empty text, -1, 0, false or type 13), never errors.

#include "logbook/db/DatabaseEngine.h"
#include "logbook/db/QsoColumns.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>

class CLogbookRecordDefns {
public:
    CLogbookRecordDefns() = default;
    virtual ~CLogbookRecordDefns() = default;

    // Set-up.
    void Initialise();
    void BuildLookups();
    void LoadCustomTitles();

    // By id (0-121, or a pseudo id 9001, 9002, 123).
    static QString GetColumnTitleById(int nId);
    static int GetColumnType(int nId);
    static int GetColumnWidth(int nId);
    static int GetColumnAlignment(int nId);
    static bool IsColumnEditable(int nId);
    static bool IsColumnDateType(int nId);
    static QString GetColumnDescription(int nId, bool bFull);
    static QString GetAdifFieldName(int nId);
    // The column's SQL name ("COL_..."), empty for an unknown id.
    static QString GetColumnName(int nId);

    // By name.
    int FindColumn(const QString& strName) const;
    bool IsKnownColumn(const QString& strName) const;
    static QString GetColumnTitle(const QString& strName);
    static void TitlesFromNames(const QStringList& astrNames, QStringList& astrTitles);

    // By title.
    QString GetMappedName(const QString& strTitle) const;
    void NamesFromTitles(const QStringList& astrTitles, QStringList& astrNames) const;
    QString NameFromTitleOrQsoDate(const QString& strTitle) const;
    int FindColumnByTitle(const QString& strTitle) const;
    int GetAlignmentByTitle(const QString& strTitle) const;
    int GetWidthByTitle(const QString& strTitle) const;
    int GetColumnTypeByTitle(const QString& strTitle) const;
    bool IsDateColumnByTitle(const QString& strTitle) const;
    bool IsNumericColumnByTitle(const QString& strTitle) const;

    // Lists.
    static void FillSelectableTitleList(QStringList& astrTitles);
    const QStringList& GetAdifNames() const { return m_astrAdifNames; }
    const QStringList& GetTitles() const { return m_astrTitles; }
    const QStringList& GetNames() const { return m_astrNames; }
    const QStringList& GetDefaultColumns1() const { return m_astrDefaultColumns1; }
    const QStringList& GetDefaultTitles1() const { return m_astrDefaultTitles1; }
    const QStringList& GetDefaultColumns2() const { return m_astrDefaultColumns2; }
    const QStringList& GetDefaultTitles2() const { return m_astrDefaultTitles2; }
    const QStringList& GetCustomTitles() const { return m_astrCustomTitles; }

    // Table creation and upgrade. Each opens its own connection (login time-out 30 s,
    // query time-out 120 s, no driver dialog) and closes it before returning; errors go to
    // the program log and, without line feeds, to strError.
    static void BuildColumnDefinition(const QString& strName, int nId, int nWidth, int nType, int nEngine,
                                      QString& strDefinition);
    // The CREATE TABLE statement of the QSO table for an engine.
    static QString BuildCreateTableStatement(const QString& strTable, int nEngine);
    // The DROP INDEX / CREATE INDEX statements (in pairs) for an engine; none for an
    // unknown engine.
    static QStringList BuildIndexStatements(const QString& strTable, int nEngine);
    // SQLite: the index of the list's sort on the call (see the statement); none elsewhere.
    static constexpr const char* kCallSortIndex = "ZLV_IDX_COL_CALL_NOCASE";
    static QString BuildCallSortIndexStatement(const QString& strTable, int nEngine);
    static QString BuildAddColumnStatement(const QString& strTable, int nId, int nEngine);
    // The statement that widens a frequency column of an older table (a 32-bit integer)
    // to the engine's hertz type in place, rows kept; empty where the engine's integer
    // already holds 64 bits (SQLite).
    static QString BuildWidenColumnStatement(const QString& strTable, int nId, int nEngine);
    // COL_FREQ and COL_FREQ_RX: hertz, up to the microwave bands (beyond 32 bits).
    static bool IsHertzColumn(int nId) { return nId == 31 || nId == 32; }
    static bool CreateTable(const QString& strConnect, const QString& strTable, int nEngine, QString& strError);
    static bool CreateIndexes(const QString& strConnect, const QString& strTable, int nEngine, QString& strError);
    // Adds the columns a table lacks and widens frequency columns kept in 32 bits.
    static bool AddMissingColumns(const QString& strConnect, const QString& strTable, int nEngine, QString& strError);

    // Value lists and band table. Fill operations empty the list first; "names" selects
    // the texts instead of the codes.
    static void FillBandList(QStringList& astrList, bool bNames);
    static void FillArrlSectionList(QStringList& astrList, bool bNames);
    static void FillAntennaPathList(QStringList& astrList, bool bNames);
    static void FillContinentList(QStringList& astrList, bool bNames);
    static void FillUsStateList(QStringList& astrList, bool bNames);
    static void FillContestTypeList(QStringList& astrList, bool bNames);
    static void FillContestIdList(QStringList& astrList, bool bNames);
    static void FillPropagationModeList(QStringList& astrList);
    static void FillQsoCompleteList(QStringList& astrList);
    static void FillQslReceivedList(QStringList& astrList);
    static void FillQslSentList(QStringList& astrList);
    static void FillQslViaList(QStringList& astrList);
    static void FillUsCountyList(QStringList& astrList, const QString& strState, bool bWithState);
    static void FillModeList(QStringList& astrList);
    static bool IsKnownMode(const QString& strMode);
    static int GetContestType(int nIndex);
    static QString GetContinentName(const QString& strCode);
    static bool IsContinentCode(const QString& strCode);
    static QString QslReceivedText(const QString& strCode);
    static QString QslSentText(const QString& strCode);
    static QString QslViaText(const QString& strCode);
    static QString CodeFromListText(const QString& strText);
    static bool IsYesText(const QString& strText);
    static double GetBandUpperLimit(const QString& strBand);
    static double GetBandLowerLimit(const QString& strBand);
    static QString BandFromFrequency(double dMHz);
    static QString BandFromFrequencyHz(int64_t nHertz);
    static QString FormatFrequencyShort(int64_t nHertz);
    static QString LogModeFromRadioMode(const QString& strRadioMode);

private:
    void AddDefinition(const QsoColumnDefinition& row, int nValue);

    QHash<QString, QString> m_mapTitleByName;
    QHash<QString, QString> m_mapNameByTitle;   // upper-cased title
    QHash<QString, int> m_mapAlignmentByTitle;
    QHash<QString, int> m_mapIdByTitle;         // upper-cased title
    QHash<QString, int> m_mapWidthByTitle;
    QHash<QString, int> m_mapIdByName;          // upper-cased name
    QStringList m_astrAdifNames;
    QStringList m_astrTitles;
    QStringList m_astrNames;
    QStringList m_astrDefaultColumns1;
    QStringList m_astrDefaultTitles1;
    QStringList m_astrDefaultColumns2;
    QStringList m_astrDefaultTitles2;
    QStringList m_astrCustomTitles;
};
