#pragma once

// A list of texts with the search, join, split, sort and de-duplication operations the
// station library uses everywhere. It is a QStringList, so every Qt list operation works
// on it as well and it can be passed wherever a QStringList is expected.

#include <QString>
#include <QStringList>

class COwnStringArray : public QStringList {
public:
    // A compare function: negative, 0 or positive as a sorts before, like or after b.
    using CompareFunction = int (*)(const QString& a, const QString& b);

    COwnStringArray() = default;
    COwnStringArray(const QStringList& astrOther) : QStringList(astrOther) {}
    COwnStringArray(std::initializer_list<QString> astrInit) : QStringList(astrInit) {}

    // Exact, case-sensitive comparisons.
    bool Contains(const QString& strText) const;
    int Find(const QString& strText) const;
    // Removes every element equal to the text.
    void Remove(const QString& strText);

    // The elements with the separator between each two; an empty array gives "".
    QString Join(const QString& strSeparator = QString()) const;

    // Appends a printf-style formatted text (%s takes UTF-8 char*, %ls wchar_t*).
    void AddFormat(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
    void AppendArray(const QStringList& astrOther);

    // Fills the array from the text split at the separator (see SplitText: an empty
    // text leaves the array as it is; otherwise one element per piece, empty pieces kept).
    void Split(const QString& strText, QChar chSeparator);

    // Sorts with the compare function (ties keep no particular order).
    void Sort(CompareFunction pfnCompare);
    // CompareCase when bCase is set, CompareNoCase when it is not.
    void Sort(bool bCase);
    void SortNumeric();
    // Keeps the first of every run of equal texts (exact comparison), in order.
    void RemoveDuplicates();

    // "[" compares like a blank, so "[Group]" sorts before "Alpha"; ordinal, case-sensitive.
    static int CompareCase(const QString& a, const QString& b);
    // The same, ignoring case.
    static int CompareNoCase(const QString& a, const QString& b);
    // By the signed 32-bit decimal value at the start of each text (no number counts 0).
    static int CompareNumeric(const QString& a, const QString& b);
};
