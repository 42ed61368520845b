#pragma once

// Reads the published key lists checked in under rig/requests/data/keylists: the rows every
// definition table must hold, in order. The tests compare the compiled tables with them.

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace keylists {

using ModelNames = std::vector<std::pair<QString, QStringList>>;

// The first line of the file that contains the marker (fails the test when none does).
QString Line(const QString& strFile, const QString& strMarker);

// A list written as "Model": "name", "name"; "Model2": ... : a quoted text followed by ":" is a
// model, the quoted texts after it its names. Quoted texts before the first model and models
// without names are dropped; the list ends at the first ". Example", "; e.g.", ". Values",
// ". The packed", " (each of these" or ". Examples".
ModelNames Pairs(const QString& strText);

// Pairs() of the table's line, starting after strStart when it is given.
ModelNames TableKeys(const QString& strFile, const QString& strTable, const QString& strStart = {});

// Every (model, name) of the list as "model|name", in order.
QStringList Flatten(const ModelNames& list);

// The 2482 slider keys with their row numbers checked: "model|name" in row order.
QStringList SliderKeys();

}  // namespace keylists
