#pragma once

// The logbook's own XML files (settings, layouts, queries, backups, QSO interchange):
// the root element they all start with, and the numbers they store as text.

#include "station/core/XMLMgr.h"

#include <QDateTime>
#include <QString>

// Creates the "ZLV" root element of a new document with its "Description" and its
// "Created" time ("dd-MMM-yyyy HH:mm", C locale).
XmlElement CreateLogbookXmlRoot(CXMLMgr& xml, const QString& strDescription,
                                const QDateTime& dtCreated = QDateTime::currentDateTime());

// The leading whole-number part of a stored value: the text trimmed, an optional sign,
// then the digits up to the first other character ("12px" -> "12", "x" -> "").
QString LeadingIntegerText(const QString& strText);
