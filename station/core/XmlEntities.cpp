#include "station/core/XmlEntities.h"

#include <cstdint>

const std::array<XmlEntity, 126> XmlEntityTable = {{
    {0x0022, "&quot;"},   {0x0027, "&apos;"},   {0x0026, "&amp;"},    {0x003C, "&lt;"},
    {0x003E, "&gt;"},
    {0x20AC, "&euro;"},   {0x201A, "&sbquo;"},  {0x0192, "&fnof;"},   {0x201E, "&bdquo;"},
    {0x2026, "&hellip;"}, {0x2020, "&dagger;"}, {0x2021, "&Dagger;"}, {0x02C6, "&circ;"},
    {0x2030, "&permil;"}, {0x0160, "&Scaron;"}, {0x2039, "&lsaquo;"}, {0x0152, "&OElig;"},
    {0x2018, "&lsquo;"},  {0x2019, "&rsquo;"},  {0x201C, "&ldquo;"},  {0x201D, "&rdquo;"},
    {0x2022, "&bull;"},   {0x2013, "&ndash;"},  {0x2014, "&mdash;"},  {0x02DC, "&tilde;"},
    {0x2122, "&trade;"},  {0x0161, "&scaron;"}, {0x203A, "&rsaquo;"}, {0x0153, "&oelig;"},
    {0x0178, "&Yuml;"},
    {0x00A0, "&nbsp;"},   {0x00A1, "&iexcl;"},  {0x00A2, "&cent;"},   {0x00A3, "&pound;"},
    {0x00A4, "&curren;"}, {0x00A5, "&yen;"},    {0x00A6, "&brvbar;"}, {0x00A7, "&sect;"},
    {0x00A8, "&uml;"},    {0x00A9, "&copy;"},   {0x00AA, "&ordf;"},   {0x00AB, "&laquo;"},
    {0x00AC, "&not;"},    {0x00AD, "&shy;"},    {0x00AE, "&reg;"},    {0x00AF, "&macr;"},
    {0x00B0, "&deg;"},    {0x00B1, "&plusmn;"}, {0x00B2, "&sup2;"},   {0x00B3, "&sup3;"},
    {0x00B4, "&acute;"},  {0x00B5, "&micro;"},  {0x00B6, "&para;"},   {0x00B7, "&middot;"},
    {0x00B8, "&cedil;"},  {0x00B9, "&sup1;"},   {0x00BA, "&ordm;"},   {0x00BB, "&raquo;"},
    {0x00BC, "&frac14;"}, {0x00BD, "&frac12;"}, {0x00BE, "&frac34;"}, {0x00BF, "&iquest;"},
    {0x00C0, "&Agrave;"}, {0x00C1, "&Aacute;"}, {0x00C2, "&Acirc;"},  {0x00C3, "&Atilde;"},
    {0x00C4, "&Auml;"},   {0x00C5, "&Aring;"},  {0x00C6, "&AElig;"},  {0x00C7, "&Ccedil;"},
    {0x00C8, "&Egrave;"}, {0x00C9, "&Eacute;"}, {0x00CA, "&Ecirc;"},  {0x00CB, "&Euml;"},
    {0x00CC, "&Igrave;"}, {0x00CD, "&Iacute;"}, {0x00CE, "&Icirc;"},  {0x00CF, "&Iuml;"},
    {0x00D0, "&ETH;"},    {0x00D1, "&Ntilde;"}, {0x00D2, "&Ograve;"}, {0x00D3, "&Oacute;"},
    {0x00D4, "&Ocirc;"},  {0x00D5, "&Otilde;"}, {0x00D6, "&Ouml;"},
    // U+00D7 to U+00DC: the pairing the suite's files use (see the header).
    {0x00D7, "&Oslash;"}, {0x00D8, "&Ugrave;"}, {0x00D9, "&Uacute;"}, {0x00DA, "&Ucirc;"},
    {0x00DB, "&Uuml;"},   {0x00DC, "&times;"},
    {0x00DD, "&Yacute;"}, {0x00DE, "&THORN;"},  {0x00DF, "&szlig;"},  {0x00E0, "&agrave;"},
    {0x00E1, "&aacute;"}, {0x00E2, "&acirc;"},  {0x00E3, "&atilde;"}, {0x00E4, "&auml;"},
    {0x00E5, "&aring;"},  {0x00E6, "&aelig;"},  {0x00E7, "&ccedil;"}, {0x00E8, "&egrave;"},
    {0x00E9, "&eacute;"}, {0x00EA, "&ecirc;"},  {0x00EB, "&euml;"},   {0x00EC, "&igrave;"},
    {0x00ED, "&iacute;"}, {0x00EE, "&icirc;"},  {0x00EF, "&iuml;"},   {0x00F0, "&eth;"},
    {0x00F1, "&ntilde;"}, {0x00F2, "&ograve;"}, {0x00F3, "&oacute;"}, {0x00F4, "&ocirc;"},
    {0x00F5, "&otilde;"}, {0x00F6, "&ouml;"},   {0x00F7, "&divide;"}, {0x00F8, "&oslash;"},
    {0x00F9, "&ugrave;"}, {0x00FA, "&uacute;"}, {0x00FB, "&ucirc;"},  {0x00FC, "&uuml;"},
    {0x00FD, "&yacute;"}, {0x00FE, "&thorn;"},  {0x00FF, "&yuml;"},
}};

namespace {

// True when strText holds the ASCII text pszAscii at nPos.
bool MatchesAt(const QString& strText, qsizetype nPos, const char* pszAscii)
{
    for (qsizetype k = 0; pszAscii[k] != '\0'; ++k) {
        if (nPos + k >= strText.size() || strText[nPos + k].unicode() != static_cast<unsigned char>(pszAscii[k]))
            return false;
    }
    return true;
}

bool StaysAsItIs(char16_t ch)
{
    return ch == 0x20 || ch == 0x21 || (ch >= 0x23 && ch <= 0x25) || (ch >= 0x28 && ch <= 0x3B) || ch == 0x3D ||
           (ch >= 0x3F && ch <= 0x7F);
}

const XmlEntity* FindByCode(char16_t ch)
{
    for (const XmlEntity& entity : XmlEntityTable) {
        if (entity.chCode == ch)
            return &entity;
    }
    return nullptr;
}

// An "&" that already begins an escape is kept: an entity of the table within the next
// ten characters (only when the text's first ";" is not its first character), a
// character reference, or "&amp;".
bool AmpersandStays(const QString& strText, qsizetype i)
{
    if (strText.indexOf(QLatin1Char(';')) != 0) {
        const QString strWindow = strText.mid(i, 10);
        for (const XmlEntity& entity : XmlEntityTable) {
            if (MatchesAt(strWindow, 0, entity.pszName))
                return true;
        }
    }
    if (i + 1 < strText.size() && strText[i + 1] == QLatin1Char('#'))
        return true;
    return MatchesAt(strText, i + 1, "amp;");
}

// wcstol-style reading of the digits that follow: stops at the first character that is
// not a digit of the base, none gives 0, values beyond the 32-bit signed range saturate.
uint32_t ReadReferenceNumber(const QString& strDigits, int nBase)
{
    int64_t nValue = 0;
    for (QChar ch : strDigits) {
        const int nDigit = ch.isDigit() && ch.unicode() < 0x80 ? ch.unicode() - u'0'
                           : nBase == 16 && ch.unicode() >= u'a' && ch.unicode() <= u'f' ? ch.unicode() - u'a' + 10
                           : nBase == 16 && ch.unicode() >= u'A' && ch.unicode() <= u'F' ? ch.unicode() - u'A' + 10
                                                                                        : -1;
        if (nDigit < 0)
            break;
        nValue = nValue * nBase + nDigit;
        if (nValue > INT32_MAX) {
            nValue = INT32_MAX;
            break;
        }
    }
    return static_cast<uint32_t>(nValue);
}

}  // namespace

void XmlEscapeText(QString& strText)
{
    qsizetype i = 0;
    while (i < strText.size()) {
        const char16_t ch = strText[i].unicode();
        if (StaysAsItIs(ch)) {
            ++i;
            continue;
        }
        if (ch == u'&' && AmpersandStays(strText, i)) {
            ++i;
            continue;
        }
        QString strReplacement;
        if (const XmlEntity* pEntity = FindByCode(ch))
            strReplacement = QString::fromLatin1(pEntity->pszName);
        else if (ch < 0x20 || ch > 0xFF)
            strReplacement = QStringLiteral("&#%1;").arg(static_cast<unsigned>(ch));
        else {
            ++i;  // U+0080 to U+009F outside the table
            continue;
        }
        strText.replace(i, 1, strReplacement);
        i += strReplacement.size();
    }
}

void XmlUnescapeText(QString& strText)
{
    strText.replace(QStringLiteral("&amp;amp;"), QStringLiteral("&amp;"));
    constexpr qsizetype kMaxCandidate = 31;
    for (qsizetype i = 0; i < strText.size(); ++i) {
        if (strText[i] != QLatin1Char('&'))
            continue;
        qsizetype nEnd = i + 1;
        while (nEnd < strText.size() && (strText[nEnd].isLetterOrNumber() || strText[nEnd] == QLatin1Char('#')))
            ++nEnd;
        if (nEnd >= strText.size() || strText[nEnd] != QLatin1Char(';'))
            continue;
        const qsizetype nLength = nEnd - i + 1;
        if (nLength > kMaxCandidate)
            continue;
        if (nLength >= 2 && strText[i + 1] == QLatin1Char('#')) {
            const bool bHex = nLength >= 3 && strText[i + 2] == QLatin1Char('x');
            const qsizetype nDigits = i + (bHex ? 3 : 2);
            const uint32_t nValue = ReadReferenceNumber(strText.mid(nDigits, nEnd - nDigits), bHex ? 16 : 10);
            strText.replace(i, nLength, QChar(static_cast<char16_t>(nValue & 0xFFFF)));
            continue;
        }
        const QString strCandidate = strText.mid(i, nLength);
        for (const XmlEntity& entity : XmlEntityTable) {
            if (strCandidate == QLatin1String(entity.pszName)) {
                strText.replace(i, nLength, QChar(entity.chCode));
                break;
            }
        }
    }
}
