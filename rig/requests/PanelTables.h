#pragma once

// Status items, CTCSS tone lists, default slider layouts and control descriptions of a model.

#include <QString>
#include <QStringList>

// Clears the list and appends the model's status item labels from the PCR-1000, Yaesu
// binary, Elecraft, SIENNA, text-protocol and Ten-Tec status tables, in that order (the Icom
// status read-outs are not listed).
void GetStatusItemNames(const QString& strModel, QStringList& lstNames);

// Clears the list and fills it with the model's tone list 1 (bFirst set; it ends in "1750"
// where the radio has the tone burst) or list 2; false when the model has no tone list.
bool GetToneList(const QString& strModel, bool bFirst, QStringList& lstTones);

// Item nIndex of the model's list 2 (bSecond set) or list 1; empty when the model has no
// list or the index is outside it.
QString GetToneText(const QString& strModel, bool bSecond, int nIndex);

// Clears the list and appends the slider names of the model's default layout nLayout
// (0 = the main slider layout) in table order; an empty name is a blank place.
void GetDefaultSliderLayout(const QString& strModel, int nLayout, QStringList& lstNames);

// The description of a control in the model's own description table, or in the default
// table when the model has none; empty when the chosen table lacks the name.
QString GetControlDescription(const QString& strModel, const QString& strControl);

// The tool-tip text of an item of a model for the capability listing: the model's own
// description when its table has the name, else the default table's; empty when neither has.
QString LookupControlDescription(const QString& strBaseModel, const QString& strItem);
