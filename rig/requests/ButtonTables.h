#pragma once

// The name maps of a model's on/off buttons, VFO buttons, Icom memory buttons and dropdowns,
// built once from the definition tables, and the lookups that list them.

#include <QString>
#include <QStringList>
#include <map>

// Model name (exact, ordinary ordering) -> the model's names in insertion order; a name
// added twice is listed twice.
using NameMap = std::map<QString, QStringList>;

namespace ButtonTable {
// Splits the names text at "," and appends every item to the model's list.
void AddName(NameMap& map, const QString& strModel, const QString& strNames);
// Replaces the list with the model's names; an unknown model gives an empty list.
void GetButtonNames(const NameMap& map, const QString& strModel, QStringList& lstNames);
}  // namespace ButtonTable

// The on/off button map: the Yaesu binary, Alinco, Elecraft, SIENNA, PCR-1000 and NRD-535
// tables, the text on/off buttons built at start-up, then the Ten-Tec and the three Icom
// tables. Built on the first call and shared for the life of the process.
const NameMap& GetButtonTable();

// The Icom VFO operations of the model when it has a group (appended to what the list
// holds); otherwise the list is replaced with the model's VFO-button names.
void GetVfoButtonNames(const QString& strModel, QStringList& lstNames);

// The model's Icom memory buttons (the list is replaced).
void GetIcomMemoryButtonNames(const QString& strModel, QStringList& lstNames);

// The control name ("M-CH") of the model's memory-channel row; empty when it has none.
void GetMemoryChannelControl(const QString& strModel, QString& strControl);
