#pragma once

// Small text, list, font and XML helpers that the rig program adds to the station
// library's utilities.

#include "station/core/XMLMgr.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <cstdint>

class QPaintDevice;

// Index of the first element equal to the text (exactly with bCase, ignoring case
// without), or -1.
int StringArrayFind(const QStringList& astrList, const QString& strText, bool bCase);
// Removes every element equal to the text ignoring case.
void StringArrayRemoveAllNoCase(QStringList& astrList, const QString& strText);
// Reverses the order of the elements.
void StringArrayReverse(QStringList& astrList);

// The value with its sign always written and "," between groups of three digits:
// 0 -> "+0", -1000 -> "-1,000", 12345 -> "+12,345".
QString FormatSignedGroupedNumber(int nValue);

// The local date in the user's short date format, a blank and the local time in the
// user's time format; empty when the time cannot be converted to local time (before
// 1970 or after the year 3000).
QString FormatDateTimeLocal(int64_t nTime);

// The "Small Fonts" face at 6 points for the window's vertical resolution (Swiss family,
// variable pitch, weight left to the font matcher).
QFont CreateSmallFont(const QPaintDevice* pWindow);

// The rig build's child lookup: the first child whose node name equals the name exactly
// (case-sensitive); null when there is none.
XmlNode GetChildNodeExact(const CXMLMgr& xml, XmlNode pParent, const QString& strName);
