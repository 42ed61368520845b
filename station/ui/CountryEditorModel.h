#pragma once

// The logic of the country-data editor: one country list of the editor's own copy of the
// country data shown as rows of fifteen texts; new, modify, delete and sort rows, write
// them back into the copy, save the copy to the logbook's country file, test an entry's
// prefix patterns, look callsigns up live, import a list from another country file or from
// the DX Atlas prefix list (Prefix.lst).
//
// Row columns: 0 Country, 1 Status, 2 DXCC, 3 ZLV Number, 4 CQ Zone, 5 ITU Zone,
// 6 Continent, 7 Latitude, 8 Longitude, 9 Start Date, 10 End Date, 11 ARRL Prefix,
// 12 Prefix List, 13 Comment, 14 Wiki. Each row also carries the entry's CQ_Name,
// WAE_Name and Buro values, which the table does not show.

#include "station/country/LogbookCountriesData.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

class CCountryEditorModel {
public:
    enum Column { Country, Status, DXCC, Number, CQZone, ITUZone, Continent, Latitude, Longitude, StartDate,
                  EndDate, ARRLPrefix, PrefixList, Comment, Wiki, ColumnCount };
    struct Row {
        std::array<QString, ColumnCount> astr;
        QString strCQName;
        QString strWAEName;
        bool bBuro = false;
    };

    CCountryEditorModel();
    static QStringList Headers();

    // Loads the copy from the own file or the built-in copy (the newer) and shows the first list.
    void Open();
    CLogbookCountriesData& Data() { return *m_pData; }
    QStringList ListNames() const;
    int DisplayedList() const { return m_nList; }
    // Shows another list (by display name; the first when none matches).
    void SwitchList(const QString& strName);

    // The rows of the displayed list; the unsaved-changes mark goes off.
    void FillRows();
    const QList<Row>& Rows() const { return m_aRows; }
    // Writes the rows back into the displayed list and rebuilds the indexes.
    void WriteRowsBack();

    bool IsModified() const { return m_bModified; }
    // "Countries (%s) %s" or "Countries%s".
    QString WindowTitle() const;

    void AddRow(const Row& row);
    void ModifyRow(int nRow, const Row& row);  // Wiki and the hidden values stay
    void DeleteRows(QList<int> anRows);
    void SortRows(int nColumn, bool bAscending);
    // Saves the country lists to the own file and reloads the process-wide data.
    bool Save();

    // Live lookup: "%d match%s" and the candidates; the row indices of the found country.
    QString LookupResults(const QString& strCall, QStringList& astrMatches, QString& strCountry) const;
    QList<int> RowsOfCountry(const QString& strCountry) const;

    // The test dialog: whether the callsign matches one of the prefix patterns.
    static bool TestDefinition(const QString& strPrefixList, const QString& strCallsign);

    // Import of another country file's lists; false for the editor's own file.
    bool ImportCountryFile(const QString& strPath);
    // Import of the DX Atlas prefix list lines into the rows (then written back).
    int ImportDxAtlas(const QStringList& astrLines);
    // The DX Atlas notation of a prefix as a prefix pattern.
    static QString ConvertDxAtlasPrefix(const QString& strText);

private:
    std::unique_ptr<CLogbookCountriesData> m_pData;
    int m_nList = 0;
    QList<Row> m_aRows;
    bool m_bModified = false;
};
