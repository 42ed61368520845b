#pragma once

// Column layouts: which QSO columns a logbook list shows, in order, with widths and
// alignments, and the program's list of them in "LogbookLayouts.xml" (data folder):
//
//   <?xml version="1.0"?>
//   <!-- do-not-edit banner -->
//   <ZLV xml:lang="EN" Description="Layouts" Created="07-Mar-2024 18:05">
//     <Layout Title="Default" Fields="COL_USER_DEFINED_9&#10;COL_TIME_ON&#10;..."
//             Widths="80&#10;120&#10;..." Alignments="0&#10;1&#10;..."/>
//   </ZLV>
//
// Lists are joined by a line feed inside the attribute (written as the character
// reference &#10;, which keeps it through attribute-value normalisation); an empty value
// is an empty list; numbers are read with a leading-integer parse.

#include <QList>
#include <functional>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class CLogbookLayout {
public:
    CLogbookLayout() = default;
    virtual ~CLogbookLayout() = default;
    void CopyFrom(const CLogbookLayout& other) { *this = other; }
    CLogbookLayout(const CLogbookLayout&) = default;
    CLogbookLayout& operator=(const CLogbookLayout&) = default;

    // A selection that brings its own columns (enabled and not empty) replaces the
    // column names when they differ (count, or any name at the same place, with case);
    // title, widths and alignments stay. True when the columns changed.
    bool TakeColumnsOf(bool bLayoutEnable, const QStringList& astrColumns);

    QString m_strTitle;
    QStringList m_astrFields;
    QList<int> m_anWidths;
    QList<int> m_anAlignments;
};

class CLogbookLayouts {
public:
    CLogbookLayouts() = default;
    CLogbookLayouts(const CLogbookLayouts&) = delete;
    CLogbookLayouts& operator=(const CLogbookLayouts&) = delete;

    void Load();
    void Save();
    void Load(const QString& strPath);
    void Save(const QString& strPath);
    void CreateDefaults();
    void AddDefaults();
    void RemoveAll() { m_apLayouts.clear(); }
    void Add(const QString& strTitle, const QStringList& astrFields, const QList<int>& anWidths,
             const QList<int>& anAlignments);
    void AddFields(const QString& strTitle, const QStringList& astrFields);
    void InsertAt(int nIndex, const QString& strTitle, const QStringList& astrFields);
    void SetFieldsAt(int nIndex, const QString& strTitle, const QStringList& astrFields);
    void SetAt(int nIndex, const QString& strTitle, const QStringList& astrFields, const QList<int>& anWidths,
               const QList<int>& anAlignments);
    int FindByTitle(const QString& strTitle) const;
    void Assign(const CLogbookLayouts& other);

    int GetSize() const { return static_cast<int>(m_apLayouts.size()); }
    CLogbookLayout* GetAt(int nIndex) const { return m_apLayouts.at(static_cast<size_t>(nIndex)).get(); }

    static QString GetFilePath();

    // After the user changed the widths or alignments of a list that shows `layout`
    // (read from the list: its columns after the row number): nothing when they are
    // those the layout holds (the last width not compared when the list sized its last
    // column itself); otherwise, when the layout held widths, fnAsk gets the question
    // and only yes goes on; then the layout of that title in this list takes the column
    // names of `layout` with the new widths and alignments, and the list is saved to
    // strPath. A title no longer in the list saves nothing. True when saved.
    bool SaveChangedColumnWidths(const CLogbookLayout& layout, const QList<int>& anWidths,
                                 const QList<int>& anAlignments, bool bLastColumnSized,
                                 const std::function<bool(const QString& strQuestion)>& fnAsk,
                                 const QString& strPath);

private:
    std::vector<std::unique_ptr<CLogbookLayout>> m_apLayouts;
};
