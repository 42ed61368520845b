#pragma once

// The listing of everything the program knows about one radio model, for the preferences'
// information page: four parallel lists, one entry per row (section, item, details, found
// flag). It reads nothing from the radio.

#include <QList>
#include <QString>
#include <QStringList>

// The lists are emptied first. The model is resolved to its base model first; an unknown
// model gives no rows.
void ListRadioCapabilities(QList<unsigned int>& lstFound, const QString& strModel, QStringList& lstSections,
                           QStringList& lstItems, QStringList& lstDetails);

// The description text of an item of a model for the listing's "Tooltip" parts; empty when
// there is none.
QString LookupControlDescription(const QString& strBaseModel, const QString& strItem);
