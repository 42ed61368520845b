#pragma once

// The entity table of the suite's XML files and the two text conversions built on it.
// Values that writers pass through XmlEscapeText are stored with entity texts in place of
// markup characters, non-ASCII letters and control characters; readers turn them back
// with XmlUnescapeText. Other subsystems call both directly.

#include <QString>
#include <array>

struct XmlEntity {
    char16_t chCode;      // the character
    const char* pszName;  // its entity text, "&" name ";"
};

// 126 rows: the five markup entities, the 25 Windows-1252 characters of 0x80-0x9F, then
// U+00A0 to U+00FF. The six rows for U+00D7 to U+00DC carry the names Oslash, Ugrave,
// Uacute, Ucirc, Uuml and times in that order (so U+00D7 is "&Oslash;" and U+00DC is
// "&times;"): files of the suite carry these pairings and are read with the same table.
extern const std::array<XmlEntity, 126> XmlEntityTable;

// In place. Printable ASCII other than " & ' < > stays; an "&" that already starts an
// entity of the table, a character reference ("&#") or "&amp;" stays; other characters
// found in the table become their entity text; characters below U+0020 or above U+00FF
// that are not in the table become "&#<decimal>;"; U+0080 to U+009F that are not in the
// table stay as they are.
void XmlEscapeText(QString& strText);

// In place. "&amp;amp;" first becomes "&amp;"; then every "&name;", "&#decimal;" or
// "&#xhex;" of at most 31 characters is decoded once (a reference gives the character of
// the low 16 bits of its number; a name must match the table exactly); unknown names and
// a lone "&" stay.
void XmlUnescapeText(QString& strText);
