#pragma once

// Lookups over the slider table (every adjustable level of every model) and the display
// text of a slider's raw value. A slider is identified by its row index in SliderTable();
// raw values are in the row's units, -1 standing for a value that is not known.

#include <QString>
#include <QStringList>

struct SliderDefinition;

// The row, or null when the index is outside the table.
const SliderDefinition* GetSliderDefinition(int nRow);

// Whether the row has a CAT command: a row without one (its command is not known) is shown
// read-only and never read from or sent to the radio. False for an index outside the table.
bool SliderHasCommand(int nRow);

// Index of the first row with exactly this model and name; -1 when none.
int FindSliderDefinition(const QString& strModel, const QString& strName);

// Empties the list and fills it with the row's labels split at "," ("Mode:" labels are split
// as they stand).
void GetSliderValueLabels(int nRow, QStringList& lstLabels);

// Appends the names of all the model's rows (duplicates included) and sorts the whole list
// as text ("[" counting as a blank).
void GetSliderNames(const QString& strModel, QStringList& lstNames);
// The same for the level rows only (value kinds 1, 3, 4 and 5).
void GetLevelSliderNames(const QString& strModel, QStringList& lstNames);

// The sorted groups of the model's grouped slider pages and the sorted entries
// "page-slot-name" (page = index of the group in the group list).
void GetSliderGroups(const QString& strModel, QStringList& lstGroups, QStringList& lstEntries);

// The display text of a raw value of a row for the radio's current mode (empty when not
// known): percentages, hertz offsets, labels, scaled numbers with prefix and unit; a value
// outside the row's range shows "Unknown (%u)". Always true.
bool FormatSliderValue(int nRow, int nRaw, const QString& strMode, QString& strOut);
