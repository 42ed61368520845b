#pragma once

// Small conversions of the definition tables' UTF-16 columns.

#include <QString>
#include <QStringList>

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
