#pragma once

// Reads ADX documents back into QSOs: CADXReader turns the text into rows of the 244
// texts a logbook view holds; ImportADXFile reads a file and adds every QSO of it to a
// logbook database. The XML is parsed without network access, DTD loading or entity
// expansion.

#include "logbook/db/QsoFieldTexts.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class CADXReader {
public:
    using Progress = std::function<void(double dPercent)>;

    // A leading byte-order mark character is skipped.
    void SetText(const QString& strText);
    // Parses the text into rows; a text that is not ADX gives none.
    void Parse(const Progress& fnProgress = {});

    int GetCount() const { return static_cast<int>(m_aRows.size()); }
    const std::vector<QsoFieldTexts>& GetRows() const { return m_aRows; }
    // The prepared name and value lists of record k, from which its row was made.
    const QStringList& GetNames(int k) const { return m_aNames[static_cast<size_t>(k)]; }
    const QStringList& GetValues(int k) const { return m_aValues[static_cast<size_t>(k)]; }

    // The name and value lists of one RECORD after the value rules (dates and times as
    // day numbers, frequencies in hertz, county and state, credits as bitmaps).
    static void PrepareLists(QStringList& astrNames, QStringList& astrValues);

private:
    QString m_strText;
    std::vector<QsoFieldTexts> m_aRows;
    std::vector<QStringList> m_aNames, m_aValues;
};

// The text of an ADX file: UTF-16 with a byte-order mark, UTF-16 little-endian beginning
// with "<?xml", else UTF-8. False when the bytes are none of these.
bool DecodeAdxFile(const QByteArray& abyFile, QString& strText);

// Log levels of the import: 2 information, 6 error.
using AdxLog = std::function<void(int nLevel, const QString& strCategory, const QString& strText)>;

// Reads the file (a relative path is taken in the user's documents folder) and adds its
// QSOs to the database through the import writer. Returns the number added.
int ImportADXFile(const QString& strPath, const QString& strConnect, int nDatabaseKind, const AdxLog& fnLog = {},
                  const CADXReader::Progress& fnProgress = {});
