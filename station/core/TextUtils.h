#pragma once

// Small text and number helpers used throughout the station library and the programs.

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>

// The integer at the start of a text as the C run-time reads it: leading blanks (space
// and \t to \r), an optional sign, decimal digits up to the first other character; 0
// when there are none. Saturates at nMin and nMax.
int64_t LeadingInteger(QStringView strText, int64_t nMin, int64_t nMax);
// atoi: LeadingInteger within the signed 32-bit range.
int32_t CrtAtoi(QStringView strText);
// The wide run-time's text-to-long (_wtol): as atoi, but every blank Unicode knows
// (QChar::isSpace) is skipped first. Saturates at the 32-bit range, the size of a
// Windows long.
long LeadingLong(QStringView strText);

// Splits strText at every strSeparator into astrOut. An empty text leaves astrOut as it
// is; otherwise astrOut becomes exactly 1 + (number of separators) elements, empty
// pieces included ("a,b," gives "a", "b", "").
void SplitText(const QString& strText, QChar chSeparator, QStringList& astrOut);

// Puts comma digit groups into a number text in place, keeping a leading sign and
// everything after the first full stop: "-1234.5" -> "-1,234.5". The integer part is
// read like the C run-time's atoi (saturating at the signed 32-bit range) and written
// unsigned.
void GroupDigitsInText(QString& strText);

// nValue in decimal with a comma (or chSeparator) between groups of three digits,
// followed by strSuffix: 1000, "Hz" -> "1,000Hz".
void FormatGroupedNumber(QString& strResult, uint32_t nValue, const QString& strSuffix = QString());
void FormatGroupedNumberSep(QString& strResult, uint32_t nValue, QChar chSeparator, const QString& strSuffix = QString());

// Zero-fills pBuffer (nSize bytes), then writes strText in the ANSI code page
// (Windows-1252); the result is zero-terminated only when it is shorter than the buffer.
void CopyToAnsiBuffer(const QString& strText, char* pBuffer, int nSize);

// strText in the ANSI code page. The array's data is zero-terminated (constData()).
QByteArray WideToAnsiAlloc(const QString& strText);

// Number of occurrences of chFind in strText.
int CountCharacter(const QString& strText, QChar chFind);

// The number at the start of the text, read like scanf "%f" (leading blanks, sign,
// digits, fraction, exponent; locale-independent); 0 when the text does not start with one.
float BstrToFloat(const QString& strText);

// Position of a band name in the logbook's fixed band table ("2190m" = 0 ... "1mm" = 29),
// ignoring case; -1 for an empty or unknown name.
int BandNameToIndex(const QString& strBandName);
