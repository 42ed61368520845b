#pragma once

// The transmit meters a model shows, and the generic filter and AGC codes of the radio view's
// messages turned into the option index of the model's "Filter" or "AGC" dropdown.

#include <QString>
#include <QStringList>

// Clears the list and appends the meter names of the model from the Icom, Elecraft, Yaesu
// binary, Yaesu text and Ten-Tec meter tables, in that order (the Kenwood and PowerSDR meters
// are reported by the reading alone).
void GetMeterNames(const QString& strModel, QStringList& lstNames);

// Generic filter codes: 0 "Nar", 1 "None", 2 "Wide", other n "Unk" + n.
QString GenericFilterLabel(int nCode);
// Generic AGC codes: 0 "Auto", 1 "Fast", 2 "Slow", 3 "Off", other n "Unk" + n.
QString GenericAgcLabel(int nCode);

// The position of the code's label among the options of the model's first "Filter" dropdown
// (compared ignoring case); -1 when absent. The K2 names its filters "FL1" (narrow) and "FL4".
int GetFilterOptionIndex(const QString& strModel, int nCode);
// The same for the "AGC" dropdown; the K2 calls them "Fast On", "Slow On" and "Fast Off".
int GetAgcOptionIndex(const QString& strModel, int nCode);
