#pragma once

// The text rules of ADIF files shared by the writer and the readers.
//
// Tag:    "<" NAME ":" LENGTH [":" TYPE] ">" VALUE      LENGTH counts bytes of VALUE
//         "<EOH>" ends the header, "<EOR>" ends a record (any case)
// Values in the 8-bit form: characters U+0000-U+00FF are the byte of the same value,
// the extra letters of Windows-1252 (euro sign, S/Z/O-E with caron and ligature, quotes)
// their Windows-1252 byte; any other character is transliterated to a Latin letter
// (Ł -> L, Greek and Cyrillic letters by their usual Latin forms, accents dropped) or "?".
// The exact text of such a value travels in the field's "_INTL" twin as UTF-8.
// Reading: a value is Windows-1252, except in a file that declares UTF-8 (or starts with
// a UTF-8 byte-order mark), in "_INTL" fields, and where the bytes of the value are
// well-formed UTF-8 holding at least one multi-byte sequence.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>

namespace adif {

// The 8-bit form of a text; bExact is cleared when a character had to be replaced.
QByteArray To8Bit(const QString& strText, bool* pbExact = nullptr);
// Windows-1252 bytes as text.
QString FromWindows1252(const char* pData, qsizetype nSize);
// True when the bytes are well-formed UTF-8 with at least one multi-byte sequence.
bool IsMultiByteUtf8(const char* pData, qsizetype nSize);
// True when the bytes are well-formed UTF-8 (ASCII included).
bool IsValidUtf8(const char* pData, qsizetype nSize);
// The value as text: UTF-8 when bUtf8 and well-formed, or when it looks like UTF-8;
// else Windows-1252.
QString DecodeValue(const char* pData, qsizetype nSize, bool bUtf8);

// The "_INTL" twin of a field ("NAME" -> "NAME_INTL"), empty when the field has none.
QString IntlFieldName(const QString& strField);
// The plain field of an "_INTL" name ("QTH_INTL" -> "QTH"), empty for other names.
QString FieldOfIntlName(const QString& strName);

// Hertz as megahertz with six decimals ("14.074000", "0.475000"); empty for 0.
QString FormatFrequencyMHz(uint64_t nHertz);
// A megahertz text (its leading decimal number) as whole hertz, rounded to the nearest
// hertz (half up). False when there is no number or it is negative or too large.
bool ParseFrequencyMHz(QStringView strText, uint64_t& nHertz);

// "N051 30.000": hemisphere letter, three-digit degrees, minutes with three decimals.
QString LocationForm(double dValue, bool bLatitude);

// The propagation-mode code whose description begins with the text; the text otherwise.
QString PropagationCode(const QString& strText);

// Names in a file that are taken as another column.
struct FieldAlias {
    const char* pszName;
    const char* pszColumn;  // field name without "COL_"
    bool bAppend;           // added to the column's value with ", " between
};
// The alias of a field name (upper case), nullptr when it has none.
const FieldAlias* LookupAdifFieldAlias(QStringView strName);

}  // namespace adif
