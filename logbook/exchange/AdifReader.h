#pragma once

// Reads the bytes of an ADIF file into its header values and its records.
//
// Tags are "<NAME:LENGTH[:TYPE]>VALUE" in any letter case; LENGTH counts bytes and alone
// decides where a value ends (a value may hold "<"). "<EOH>" ends the header, "<EOR>" a
// record. Text between tags (comments, line ends CR, LF or CR LF) is skipped; a "<" that
// does not start a well-formed tag is text.
// Header: the tags before an "<EOH>" that comes before the first "<EOR>"; a file without
// such an "<EOH>" has no header and its first tag already belongs to a record. A UTF-8
// byte-order mark is skipped and makes the file UTF-8.
// Errors: a record that the file ends in without its "<EOR>", and a length that runs
// past the end of the file, end the reading; the records before them are kept.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

struct AdifField {
    QString strName;   // upper case
    QString strValue;  // decoded, not trimmed
};

struct AdifRecord {
    int nNumber = 0;          // 1-based, in file order
    qsizetype nStart = 0;     // byte range of the record's text in the file
    qsizetype nEnd = 0;
    std::vector<AdifField> aFields;
};

struct AdifReadError {
    int nRecord = 0;  // the record the error belongs to
    QString strText;
};

class CADIFReader {
public:
    // Reads the whole file content; the content must stay alive while the records' text
    // is asked for (RecordText).
    void Read(const QByteArray& abyFile);

    QString m_strVersion = QStringLiteral("Unknown");
    QString m_strEncoding = QStringLiteral("ISO-8859-1");
    QString m_strProgramId = QStringLiteral("Unknown");
    QString m_strProgramVersion = QStringLiteral("Unknown");
    bool m_bUtf8 = false;
    bool m_bHeader = false;
    int m_nLines = 0;
    std::vector<AdifRecord> m_aRecords;
    std::vector<AdifReadError> m_aErrors;

    // The raw text of a record as text (for reports).
    QString RecordText(const AdifRecord& record) const;

private:
    enum class TagKind { NotATag, Field, EndOfHeader, EndOfRecord, PastEnd };
    struct Tag {
        TagKind eKind = TagKind::NotATag;
        qsizetype nNameStart = 0, nNameLength = 0;
        qsizetype nValueStart = 0, nValueLength = 0;
        qsizetype nNext = 0;  // where scanning goes on
        unsigned long long nDeclared = 0;
    };
    Tag ParseTag(qsizetype nPos) const;
    QString FieldName(const Tag& tag);
    QString FieldValue(const Tag& tag, const QString& strName) const;
    qsizetype ValueEndByCharacters(const Tag& tag) const;

    QByteArray m_abyFile;
    const char* m_pData = nullptr;
    qsizetype m_nSize = 0;
    QHash<QByteArray, QString> m_mapNames;  // upper-case names by their bytes in the file
};
