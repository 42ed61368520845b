#pragma once

// Small conversions of the definition tables' UTF-16 columns.

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <span>

// The column as a QString; an absent column (null) gives a null QString.
inline QString TableText(const char16_t* psz)
{
    return psz ? QString::fromUtf16(psz) : QString();
}

// Splits a comma-separated column at every ",": an empty (or absent) text gives no items,
// two commas in a row give an empty item, a trailing "," a trailing empty item.
inline QStringList SplitTableList(const QString& strList, QChar chSeparator = u',')
{
    if (strList.isEmpty())
        return {};
    return strList.split(chSeparator);
}

inline QStringList SplitTableList(const char16_t* psz)
{
    return SplitTableList(TableText(psz));
}

// Exact comparison of a column with a text (an absent column equals nothing).
inline bool TableEquals(const char16_t* psz, const QString& str)
{
    return psz && str == QStringView(psz);
}

// The row of a model's named control (button, VFO button) in a table; null when none.
template <typename Row>
const Row* FindRow(std::span<const Row> rows, const QString& strModel, const QString& strName)
{
    for (const Row& row : rows) {
        if (TableText(row.pszModel) == strModel && TableText(row.pszName) == strName)
            return &row;
    }
    return nullptr;
}

// True when the text is one of the listed names (model names compared exactly).
inline bool IsOneOf(const QString& str, std::initializer_list<const char*> lst)
{
    for (const char* psz : lst) {
        if (str == QLatin1String(psz))
            return true;
    }
    return false;
}
