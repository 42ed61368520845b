#pragma once

// The station library's abstract list of texts, each paired with an object value. The
// interface and the operations written only in terms of it; ifc::CStrList is the list
// that stores entries.
//
// Texts of the form name=value are entries with a name part and a value part. The text
// form of a list is its texts each followed by a line feed.
//
// Errors are ifc:: exceptions (IfcException.h); the stream and file operations catch them
// and return false.

#include "station/core/ZLVObject.h"

#include <QString>
#include <cstdint>

namespace ifc {

class CStream;

class CStrings : public CZLVObject {
public:
    // The value kept with each text. The list never owns what it stands for; it is wide
    // enough to hold a pointer.
    using ObjectValue = intptr_t;

    CStrings() = default;
    ~CStrings() override = default;

    virtual void SetUpdating(bool bUpdating);
    // -1, 0 or 1. The base compares in the user's locale, ignoring case.
    virtual int Compare(const QString& strA, const QString& strB) const;
    virtual int AddWithObject(const QString& strText, ObjectValue nObject);
    virtual int Add(const QString& strText);
    // Adds every text and object of the other list, in order, in one batch.
    virtual void AddAll(const CStrings& other);
    virtual void InsertWithObject(int nIndex, const QString& strText, ObjectValue nObject);
    virtual void Insert(int nIndex, const QString& strText) = 0;
    virtual void Clear() = 0;
    virtual void Delete(int nIndex) = 0;
    // Same count and every text equal in code-unit order.
    virtual bool IsEqual(const CStrings& other) const;
    virtual void Swap(int nIndex1, int nIndex2);
    virtual void MoveItem(int nFrom, int nTo);
    virtual bool Contains(const QString& strText) const;
    virtual int IndexOf(const QString& strText) const;
    virtual int IndexOfName(const QString& strName) const;
    virtual int IndexOfObject(ObjectValue nObject) const;
    // The bytes from the stream's position to its end: UTF-16LE with bWide, else ANSI
    // (Windows-1252) text, up to the first zero character; replaces the list's content.
    virtual bool LoadFromStream(CStream& stream, bool bWide);
    // Opens the file for reading (others may read); false when it cannot be opened.
    virtual bool LoadFromFile(const QString& strPath, bool bWide);
    // GetText as UTF-16LE code units with bWide, else in ANSI; no byte-order mark, no
    // terminating zero.
    virtual bool SaveToStream(CStream& stream, bool bWide) const;
    // Creates or truncates the file (others may read); false when that fails.
    virtual bool SaveToFile(const QString& strPath, bool bWide) const;
    virtual int GetCapacity() const;
    virtual void SetCapacity(int nCount);
    virtual int GetCount() const = 0;
    virtual ObjectValue GetObject(int nIndex) const;
    virtual void SetObject(int nIndex, ObjectValue nObject);
    // Every text followed by the line break.
    virtual QString GetText() const;
    // Replaces the list with the pieces of the text between line feeds; a last piece after
    // the last line feed is added only when it is not empty.
    virtual void SetText(const QString& strText);
    virtual QString Get(int nIndex) const = 0;
    virtual void Put(int nIndex, const QString& strText);

    // Batches of changes: the first BeginUpdate calls SetUpdating(true), the EndUpdate
    // that closes the outermost batch calls SetUpdating(false).
    void BeginUpdate();
    void EndUpdate();

    // The part before the first name-value separator; "" when there is none.
    QString ExtractName(const QString& strText) const;
    QString GetValueAt(int nIndex) const;
    // A non-empty value sets the entry to name, separator, value (a negative index adds an
    // empty entry first); an empty value deletes the entry.
    void SetValueAt(int nIndex, const QString& strValue);
    const QString& GetLineBreak() const { return m_strLineBreak; }

protected:
    // Closes a batch also when an exception passes.
    class CUpdateBatch {
    public:
        explicit CUpdateBatch(CStrings& strings) : m_strings(strings) { m_strings.BeginUpdate(); }
        ~CUpdateBatch() { m_strings.EndUpdate(); }
        CUpdateBatch(const CUpdateBatch&) = delete;
        CUpdateBatch& operator=(const CUpdateBatch&) = delete;

    private:
        CStrings& m_strings;
    };

    QString m_strLineBreak = QStringLiteral("\n");
    QChar m_chNameValueSeparator = QLatin1Char('=');
    int m_nUpdateCount = 0;
};

}  // namespace ifc
