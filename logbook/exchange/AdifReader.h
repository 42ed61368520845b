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
#include <QStringView>
#include <deque>
#include <vector>

struct AdifField {
    const QString* pName = nullptr;  // upper case; lives as long as the reader
    QStringView value;               // decoded, not trimmed; lives as long as the reader
    const QString& Name() const { return *pName; }
};

struct AdifRecord {
    int nNumber = 0;          // 1-based, in file order
    qsizetype nStart = 0;     // byte range of the record's text in the file
    qsizetype nEnd = 0;
    const AdifField* pFields = nullptr;
    int nFields = 0;
    const AdifField* begin() const { return pFields; }
    const AdifField* end() const { return pFields + nFields; }
};

struct AdifReadError {
    int nRecord = 0;  // the record the error belongs to
    QString strText;
};

class CADIFReader {
public:
    CADIFReader() = default;
    // The fields point into the reader: it is neither copied nor moved.
    CADIFReader(const CADIFReader&) = delete;
    CADIFReader& operator=(const CADIFReader&) = delete;

    // Reads the whole file content (the reader keeps a shared copy). Records and fields
    // of an earlier Read are then no longer valid.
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
    // All fields of the file, in order; the records point into them.
    const std::vector<AdifField>& Fields() const { return m_aFields; }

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
    const QString* FieldName(const Tag& tag, size_t nPosition);
    qsizetype ValueEndByCharacters(const Tag& tag) const;

    QByteArray m_abyFile;
    const char* m_pData = nullptr;
    qsizetype m_nSize = 0;
    QHash<QByteArray, const QString*> m_mapNames;
    std::deque<QString> m_aNameStore;  // the names, at fixed addresses
    // The name at each position of the previous record: records of one file mostly
    // repeat their fields in the same order, so a byte comparison usually finds it.
    std::vector<std::pair<QByteArray, const QString*>> m_aLastNames;
    // The decoded values of all fields, one after another. Reserved to the file's size at
    // the start (decoding never makes a text longer than its bytes), so it never moves
    // and the fields' views stay valid.
    QString m_strValues;
    std::vector<AdifField> m_aFields;
    void AppendValue(const Tag& tag, const QString& strName, AdifField& field);  // upper-case names by their bytes in the file
};
