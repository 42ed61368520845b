#pragma once

// Texts of the country data: coordinates written with a hemisphere letter, and the
// normalisation of a country name asked for by a user or another program so that it
// meets the names the country data keeps ("Cook Islands" -> "Cook Is.",
// "Germany" -> "Fed. Republic of Germany").

#include "station/core/TextUtils.h"  // LeadingLong, the text-to-long reading of the numbers

#include <QString>
#include <QStringView>

// "13.9944N" -> 13.9944, "10.3500S" -> -10.35; north positive. A hemisphere letter or
// minus sign counts only from the second character on; an empty text reads as 0.
double ParseLatitudeText(QStringView strText);
// "42.7500E" -> 42.75, "153.3556W" -> -153.3556; east positive.
double ParseLongitudeText(QStringView strText);

struct CountryAlias {
    const char16_t* pszFrom;
    const char16_t* pszTo;
};
// The 31 whole-name aliases, tried in order.
const CountryAlias* CountryAliasTable(int* pnCount);

// A whole-name alias, or else the name with "East "/"West "/"North "/"South " at its start
// made "Eastern " ... and "St." -> "Saint", "St " -> "Saint ", " and " -> " & ",
// "I." -> "Is.", "Islands" -> "Is.", "Island" -> "Is.", "Federal" -> "Fed.",
// "Democratic" -> "Dem.", "Republic" -> "Rep." (exact case).
QString NormaliseCountryName(const QString& strName);
