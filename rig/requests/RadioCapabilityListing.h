#pragma once

// The listing of everything the program knows about one radio model, for the preferences'
// information page: main sliders, advanced sliders, dropdowns, transmit meters, VFO, memory
// and on/off buttons, status read-outs and CAT on/off commands, each with the commands behind
// it. Four parallel lists, one entry per row (section, item, details, found flag); it reads
// nothing from the radio.

#include <QList>
#include <QString>
#include <QStringList>

// The lists are emptied first. The model is resolved to its base model first; an unknown
// model gives no rows. The found flag is 1 except for a main slider whose name no slider row
// carries.
void ListRadioCapabilities(QList<unsigned int>& lstFound, const QString& strModel, QStringList& lstSections,
                           QStringList& lstItems, QStringList& lstDetails);
