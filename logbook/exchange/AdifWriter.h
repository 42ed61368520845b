#pragma once

// CADIFWriter turns the rows of a logbook view into the text of an ADIF file.
//
// Layout (each line ends with "\n" in the text; the file has CR LF):
//   #++ / # / #   <product> version <version>, <copyright> / #   <web address> / #
//   #   Created:  YYYYMMDD HHMMSS / # / #-- / (empty)
//   <ADIF_VERS:3>2.2 / <PROGRAMID:n>Zelvane / <PROGRAMVERSION:n>Version x /
//   <CREATED_TIMESTAMP:15>YYYYMMDD HHMMSS / <EOH> / (empty)
//   then per QSO: tags "<name:len>value " (names lower case, len in bytes), a new line
//   begun before a tag whenever the collected line is over 100 bytes, closed by
//   "<qso_date:8>YYYYMMDD <EOR>" and an empty line.
// Times are UTC. Values are in the 8-bit form of AdifText.h; a value that the 8-bit
// form cannot hold exactly is followed by its "_intl" twin in UTF-8.

#include "logbook/db/QsoFieldTexts.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

// Field sets.
enum ADIFFieldMode { ADIFStandardFields = 1, ADIFAllFields = 2, ADIFEqslFields = 3 };

class CADIFWriter {
public:
    using Progress = std::function<void(double dPercent)>;

    // The rows are kept by reference and must outlive the writer; the flags are copied.
    CADIFWriter(const std::vector<QsoFieldTexts>& aRows, const std::vector<unsigned>& anSelected, int nFieldMode,
                const QString& strQslMessage = QString());

    void SetSelectedOnly(bool bSelectedOnly) { m_bSelectedOnly = bSelectedOnly; }
    void SetQslMessage(const QString& strMessage) { m_strQslMessage = strMessage; }
    void SetShortTime(bool bShortTime) { m_bShortTime = bShortTime; }
    void SetFieldMode(int nFieldMode) { m_nFieldMode = nFieldMode; }
    // Ends the lines of the text with CR LF (as the file has them) instead of LF; line
    // breaks inside values stay as they are, so that their lengths hold.
    void SetCrLf(bool bCrLf) { m_bCrLf = bCrLf; }
    bool GetSelectedOnly() const { return m_bSelectedOnly; }
    int GetSelectedCount() const { return m_nSelected; }

    // Builds the header and every chosen record.
    void WriteHeader(const Progress& fnProgress = {});

    const QByteArray& GetOutput() const { return m_abyOutput; }
    int GetWrittenCount() const { return m_nWritten; }

private:
    void WriteQsoRecord(const QsoFieldTexts& row);
    void WriteField(const QsoFieldTexts& row, int nId);
    void AppendTag(const QByteArray& abyName, const QByteArray& abyValue);
    void AddLine(const QByteArray& abyLine) { m_aLines.push_back(abyLine); }

    const std::vector<QsoFieldTexts>& m_aRows;
    std::vector<unsigned> m_anSelected;
    int m_nSelected = 0;
    bool m_bSelectedOnly = false;
    bool m_bShortTime = false;
    int m_nFieldMode = 0;
    bool m_bCrLf = false;
    QString m_strQslMessage;
    int m_nWritten = 0;
    std::vector<QByteArray> m_aLines;
    QByteArray m_abyLine;  // the record line being collected
    QByteArray m_abyOutput;
};

// Writes a text to a file, replacing it. False with an error text when the file cannot
// be written.
bool WriteAdifFile(const QString& strPath, const QByteArray& abyText, QString& strError);

// The product web address of the file banner.
extern const char* const kProductWebAddress;
