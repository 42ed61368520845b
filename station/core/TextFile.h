#pragma once

// A text file read and written as lines. On disk the text is 8-bit in the ANSI code page
// (Windows-1252, no byte-order mark) and every line ends in CR LF; reading accepts LF or
// CR LF line ends.

#include <QString>
#include <QStringList>

class CTextFile {
public:
    explicit CTextFile(const QString& strPath) : m_strPath(strPath) {}
    virtual ~CTextFile() = default;

    // Empties the array and appends the file's lines without their line ends. True when at
    // least one line was read; a file that cannot be opened gives an empty array and false.
    // A read error keeps the lines read before it.
    bool ReadLines(QStringList& astrLines) const;

    // Creates or truncates the file and writes the text as it is, every line feed written
    // as CR LF (no line end is added). False when the file cannot be created or a write
    // fails.
    bool WriteText(const QString& strText) const;

    // Creates or truncates the file and writes every element followed by a line end.
    bool WriteLines(const QStringList& astrLines) const;

    // Deletes the file when it exists; errors are ignored.
    void Delete() const;

    const QString& GetPath() const { return m_strPath; }

private:
    const QString m_strPath;
};
