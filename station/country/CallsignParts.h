#pragma once

// Callsign analysis: a callsign as typed or heard (EA8/K1ABC/P, K1ABC/4, VP8GAB) cut into
// a prefix, a base call and a suffix, held in the fixed-size record CCallsignParts.
//
//   call         prefix  base call  suffix  lookup  formatted
//   K1ABC        K1      K1ABC              K1      K1ABC
//   K1ABC/4      K1      K1ABC      4       K4      K1ABC\4
//   EA8/K1ABC/P  EA8     K1ABC      P       EA8     EA8\K1ABC\P
//   F/K1ABC      F1      K1ABC              F1      F1\K1ABC
//   VP8GAB       VP8G    VP8GAB             VP8G    VP8GAB
//
// Where a prefix mixing letters and digits ends comes from the special-prefix tables
// (PrefixPatterns.h). Letter case stays as typed. The record holds no heap memory; every
// copy into a field is cut to the field's capacity less one and always terminated.

#include <QString>
#include <QStringView>

struct CCallsignParts {
    CCallsignParts() = default;
    explicit CCallsignParts(QStringView strCall);

    char16_t m_szCall[128] = {};      // the callsign exactly as passed in
    char16_t m_szPrefix[64] = {};     // prefix part
    char16_t m_szBaseCall[64] = {};   // base call part
    char16_t m_szSuffix[64] = {};     // suffix part (portable or other designator)
    char m_szCallA[128] = {};         // the same four in the "ANSI" code page (Windows-1252)
    char m_szPrefixA[64] = {};
    char m_szBaseCallA[64] = {};
    char m_szSuffixA[64] = {};
    char16_t m_szLookup[64] = {};     // work buffer of GetLookupCall
    char16_t m_szLetters[64] = {};    // work buffer of GetCallLetters

    QString Call() const { return QString::fromUtf16(m_szCall); }
    QString Prefix() const { return QString::fromUtf16(m_szPrefix); }
    QString BaseCall() const { return QString::fromUtf16(m_szBaseCall); }
    QString Suffix() const { return QString::fromUtf16(m_szSuffix); }
};

// Fills the eight text fields of the record from the callsign.
void BuildCallsignVariants(CCallsignParts& parts, QStringView strCall);

// The prefix, or, when the suffix is one digit, the prefix with its trailing digits
// replaced by that digit (K1ABC/4 gives K4). Points into the record.
const char16_t* GetLookupCall(CCallsignParts& parts);
// The letters after the prefix of the base call (K1ABC gives ABC). Points into the record.
const char16_t* GetCallLetters(CCallsignParts& parts);
// True when the base call does not begin with the prefix (F/K1ABC).
bool HasPrefixOverride(const CCallsignParts& parts);
bool HasSuffix(const CCallsignParts& parts);
// Prefix (only when it overrides), base call and suffix joined by backslashes.
QString FormatCallsignParts(const CCallsignParts& parts);

// True when the text is not empty and holds a decimal digit and a letter.
bool IsCallsignShaped(QStringView strText);
int FirstDigitIndex(QStringView strText);
int FirstLetterIndex(QStringView strText);
