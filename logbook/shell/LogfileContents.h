#pragma once

// The log window's rows as a text file: one line per row, the time and the class padded
// to the longest of their column, two blanks between the columns:
//
//   "12:00:01  Startup   ZLVLogbook Started"
//   "          Database  a line logged without a time"
//
// The file is written through the station library's text file (Windows-1252, CR LF).

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

struct CLogfileRow {
    QString strTime;
    QString strCategory;
    QString strText;
};

// The lines of the rows, in order.
QStringList FormatLogfileLines(const std::vector<CLogfileRow>& aRows);
// Writes the lines to the file, replacing it; false when it cannot be written.
bool WriteLogfileContents(const QString& strPath, const std::vector<CLogfileRow>& aRows);
// "<folder>/ZLV Logbook Logfile <YYYY-MM-DD HHMMSS>.txt": the default file of Save and
// Text View, with the local time given.
QString DefaultLogfileName(const QString& strFolder, const QDateTime& dtLocal);
