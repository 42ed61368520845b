#pragma once

// Text helpers of the database layer: SQLWCHAR buffers (2-byte UTF-16, never wchar_t),
// the "[name]" identifier rewrite, and connect strings made safe for logs.

#include <QString>
#include <sqltypes.h>

static_assert(sizeof(SQLWCHAR) == 2, "SQLWCHAR must be 2-byte UTF-16");

// The text of a NUL-terminated UTF-16 buffer of at most nMaxChars characters. The length
// is found by the terminator, not by the driver's length indicator, which some drivers
// report in the wrong unit.
QString Utf16BufferToString(const SQLWCHAR* pBuffer, size_t nMaxChars);

// A NUL-terminated UTF-16 pointer for an ODBC call; valid as long as the QString lives.
inline SQLWCHAR* SqlW(const QString& strText)
{
    return reinterpret_cast<SQLWCHAR*>(const_cast<char16_t*>(reinterpret_cast<const char16_t*>(strText.utf16())));
}

// The text with every CR and LF removed.
QString RemoveLineBreaks(const QString& strText);

// Rewrites identifiers written "[name]" into the driver's quote character (`name` for
// MariaDB, "name" for SQLite). Text inside '...' literals and "..."/`...` quoted
// identifiers is left alone; a quote character inside a name is doubled. With an empty
// quote character, or "[" (engines that read brackets themselves), the text is unchanged.
QString RewriteBracketIdentifiers(const QString& strSql, const QString& strQuoteChar);

// A connect string for logs and dialogs: the values of every password attribute ("PWD",
// "Password", keywords compared ignoring case) replaced by asterisks. Braced values
// ({...}) are masked whole.
QString MaskConnectString(const QString& strConnect);

// The table that a SELECT statement reads: the first name after " FROM ", without
// brackets or quotes; empty when there is none.
QString TableNameFromSelect(const QString& strSql);

// The first nWidth characters of the text, padded with blanks to nWidth ("%-N.Ns").
QString PadRight(const QString& strText, int nWidth);

// A value for a connect string: braced ({...}, "}" doubled) when it holds a character
// that would end or change the attribute (";", "{", "}", or blanks at either end);
// otherwise unchanged.
QString ConnectStringValue(const QString& strValue);
