#include "station/country/CountryNames.h"

#include <cmath>

namespace {

constexpr CountryAlias kAliases[] = {
    {u"United States of America", u"United States"},
    {u"USA", u"United States"},
    {u"U.S.A.", u"United States"},
    {u"US", u"United States"},
    {u"U.S.", u"United States"},
    {u"America", u"United States"},
    {u"Great Britain", u"England"},
    {u"Britain", u"England"},
    {u"Great Britian", u"England"},
    {u"Britian", u"England"},
    {u"Soviet Union", u"Russia"},
    {u"Union of Soviet Socialist Republics", u"Russia"},
    {u"USSR", u"Russia"},
    {u"U.S.S.R.", u"Russia"},
    {u"Burma", u"Myanmar"},
    {u"Gambia", u"The Gambia"},
    {u"Germany", u"Fed. Republic of Germany"},
    {u"Federal Republic of Germany", u"Fed. Republic of Germany"},
    {u"Republic of Germany", u"Fed. Republic of Germany"},
    {u"Deutschland", u"Fed. Republic of Germany"},
    {u"Korea", u"Republic of Korea (S. Korea)"},
    {u"Republic of Korea", u"Republic of Korea (S. Korea)"},
    {u"South Africa", u"Republic of South Africa"},
    {u"Sudan", u"Republic of South Sudan"},
    {u"South Sudan", u"Republic of South Sudan"},
    {u"New Guinea", u"Terr. New Guinea"},
    {u"United Nations", u"United Nations HQ"},
    {u"Borneo", u"British North Borneo"},
    {u"Central Africa", u"Central African Republic"},
    {u"Congo", u"Dem. Rep. of Congo"},
    {u"Democratic Republic of Congo", u"Dem. Rep. of Congo"},
};
constexpr int kAliasCount = static_cast<int>(sizeof(kAliases) / sizeof(kAliases[0]));

// The decimal number at the start of the text as the C run time reads it: blanks, an
// optional sign, digits with an optional point, an optional exponent. 0 when there is
// no number; reading stops at the first character that does not fit.
double LeadingDouble(QStringView strText)
{
    qsizetype i = 0;
    const qsizetype n = strText.size();
    while (i < n && strText[i].isSpace())
        ++i;
    QString strNumber;
    if (i < n && (strText[i] == u'+' || strText[i] == u'-'))
        strNumber += strText[i++];
    bool bDigits = false;
    while (i < n && strText[i] >= u'0' && strText[i] <= u'9') {
        strNumber += strText[i++];
        bDigits = true;
    }
    if (i < n && strText[i] == u'.') {
        strNumber += strText[i++];
        while (i < n && strText[i] >= u'0' && strText[i] <= u'9') {
            strNumber += strText[i++];
            bDigits = true;
        }
    }
    if (!bDigits)
        return 0.0;
    if (i < n && (strText[i] == u'e' || strText[i] == u'E')) {
        qsizetype j = i + 1;
        QString strExponent = QStringLiteral("e");
        if (j < n && (strText[j] == u'+' || strText[j] == u'-'))
            strExponent += strText[j++];
        bool bExponentDigits = false;
        while (j < n && strText[j] >= u'0' && strText[j] <= u'9') {
            strExponent += strText[j++];
            bExponentDigits = true;
        }
        if (bExponentDigits)
            strNumber += strExponent;
    }
    bool bOk = false;
    const double dValue = strNumber.toDouble(&bOk);
    return bOk && std::isfinite(dValue) ? dValue : 0.0;
}

bool NegativeBy(QStringView strText, QChar chHemisphere)
{
    const qsizetype nLetter = strText.indexOf(chHemisphere);
    if (nLetter >= 0)
        return nLetter >= 1;
    return strText.indexOf(u'-') >= 1;
}

void ReplaceAtStart(QString& strText, const QString& strFrom, const QString& strTo)
{
    if (strText.startsWith(strFrom))
        strText.replace(0, strFrom.size(), strTo);
}

void ReplaceAll(QString& strText, const QString& strFrom, const QString& strTo)
{
    qsizetype nAt;
    while ((nAt = strText.indexOf(strFrom)) >= 0)
        strText.replace(nAt, strFrom.size(), strTo);
}

}  // namespace

double ParseLatitudeText(QStringView strText)
{
    const bool bNegative = NegativeBy(strText, u'S');
    QString strNumber = strText.toString();
    strNumber.remove(u'N');
    strNumber.remove(u'S');
    strNumber.remove(u'-');
    const double dValue = LeadingDouble(strNumber);
    return bNegative ? -dValue : dValue;
}

double ParseLongitudeText(QStringView strText)
{
    const bool bNegative = NegativeBy(strText, u'W');
    QString strNumber = strText.toString();
    strNumber.remove(u'W');
    while (!strNumber.isEmpty() && (strNumber.back() == u'E' || strNumber.back() == u' '))
        strNumber.chop(1);
    strNumber.remove(u'-');
    const double dValue = LeadingDouble(strNumber);
    return bNegative ? -dValue : dValue;
}

const CountryAlias* CountryAliasTable(int* pnCount)
{
    if (pnCount)
        *pnCount = kAliasCount;
    return kAliases;
}

QString NormaliseCountryName(const QString& strName)
{
    for (const CountryAlias& alias : kAliases) {
        if (strName == QStringView(alias.pszFrom))
            return QString::fromUtf16(alias.pszTo);
    }
    QString strText = strName;
    ReplaceAtStart(strText, QStringLiteral("East "), QStringLiteral("Eastern "));
    ReplaceAtStart(strText, QStringLiteral("West "), QStringLiteral("Western "));
    ReplaceAtStart(strText, QStringLiteral("North "), QStringLiteral("Northern "));
    ReplaceAtStart(strText, QStringLiteral("South "), QStringLiteral("Southern "));
    ReplaceAll(strText, QStringLiteral("St."), QStringLiteral("Saint"));
    ReplaceAll(strText, QStringLiteral("St "), QStringLiteral("Saint "));
    ReplaceAll(strText, QStringLiteral(" and "), QStringLiteral(" & "));
    ReplaceAll(strText, QStringLiteral("I."), QStringLiteral("Is."));
    ReplaceAll(strText, QStringLiteral("Islands"), QStringLiteral("Is."));
    ReplaceAll(strText, QStringLiteral("Island"), QStringLiteral("Is."));
    ReplaceAll(strText, QStringLiteral("Federal"), QStringLiteral("Fed."));
    ReplaceAll(strText, QStringLiteral("Democratic"), QStringLiteral("Dem."));
    ReplaceAll(strText, QStringLiteral("Republic"), QStringLiteral("Rep."));
    return strText;
}
