#pragma once

// Text helpers of the database layer: SQLWCHAR buffers (2-byte UTF-16, never wchar_t),
// the "[name]" identifier rewrite, and connect strings made safe for logs.

#include <QList>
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

// One "keyword=value" attribute of an ODBC connect string. Layout of the string:
//   attribute *( ";" attribute ) [";"]
//   attribute = keyword "=" value
//   value     = plain text up to the next ";"
//             | "{" text "}"   where "}}" inside stands for one "}" (a lone "}" ends it)
// nStart is where the keyword begins; [nValueStart, nValueEnd) is the value as written
// (braces included). strKeyword is trimmed; strValue is the value as meant (braces
// removed, "}}" read as "}").
struct ConnectAttribute {
    QString strKeyword;
    QString strValue;
    qsizetype nStart = 0;
    qsizetype nValueStart = 0;
    qsizetype nValueEnd = 0;
};

// The attributes of a connect string, in order. The one reader of the form that
// ConnectStringValue writes.
QList<ConnectAttribute> ParseConnectString(const QString& strConnect);

// "PWD" or "Password", compared ignoring case.
bool IsPasswordKeyword(const QString& strKeyword);

// A connect string for logs and dialogs: the value of every password attribute replaced
// by asterisks (an empty one stays empty); everything else as written.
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
