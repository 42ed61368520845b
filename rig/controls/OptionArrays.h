#pragma once

// Integer and text lists kept as single options of the rig program's option store
// (section "Options", RigOptionStore.h).
//
// Integer array: one text value under the option's name, the elements as signed decimal
// numbers joined by "," without blanks ("412,1020,208"); an empty array is "".
//
// String array: one raw byte value under the option's name followed by "W" (Macros is
// kept as MacrosW). Byte layout: every string as UTF-16LE code units followed by one
// NUL code unit, all strings concatenated; length = 2 x (characters + strings). An
// empty array is a value of length 0.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

void WriteOptionIntArray(const QString& strName, const QList<int>& anValues);
// Empties the array, then fills it from the stored text; a missing value gives an empty
// array. Each part reads like the C run-time's atoi (blanks and sign accepted, reading
// stops at the first other character, nothing numeric gives 0).
void ReadOptionIntArray(const QString& strName, QList<int>& anValues);

void WriteOptionStringArray(const QString& strName, const QStringList& astrValues);
// Empties the array, then fills it from the value named strName + "W"; a missing value
// or one of a single byte gives an empty array.
void ReadOptionStringArray(const QString& strName, QStringList& astrValues);

// The two forms themselves.
QString FormatIntArrayText(const QList<int>& anValues);
QList<int> ParseIntArrayText(const QString& strText);
QByteArray EncodeStringArrayBytes(const QStringList& astrValues);
// Walks the buffer string by string while the character offset is below half the byte
// length; a last string without its NUL ends at the buffer's end.
QStringList DecodeStringArrayBytes(const QByteArray& abyValue);
