#pragma once

// Export of a report list as text lines in one of four formats, and the file it is
// written to.
//
// Formats: 0 "Text, border" (ruler lines "+---+", cells "text | "), 1 "Text, no border"
// (cells padded to the column width, separated by a blank), 2 "Multi-column, tab spaced"
// (cells joined by tabs), 3 "Multi-column, spreadsheet formatting" (as 2, a cell with a
// comma or a double quote put in double quotes with inner quotes doubled). Every line is
// trimmed at both ends. The file is plain text (no header), lines ended by CR LF, written
// to a new file that is then renamed over the old one.

#include <QList>
#include <QString>
#include <QStringList>

struct ExportColumn {
    QString m_strHeading;
    int m_nAlign = 0;  // 0 left, 1 right, 2 centre
};

struct ExportRow {
    QStringList m_astrTexts;
    bool m_bSelected = false;
};

struct CExportText {
    QStringList m_astrLines;
    int m_nFormat = 0;
    QString m_strPath;  // empty: the temporary folder
};

CExportText FormatAlignedColumns(const QList<ExportColumn>& aColumns, const QList<ExportRow>& aRows, int nFormat,
                                 bool bWholeList, const QString& strPath);
// The target path: the text's path, or the temporary folder + "/" + the file name.
QString ExportTargetPath(const CExportText& text, const QString& strFileName);
// Writes the lines; false with strError ("Error creating <path>") when it cannot be
// written, the previous file then unchanged.
bool SaveExportFile(const CExportText& text, const QString& strFileName, QString* pstrError = nullptr);
