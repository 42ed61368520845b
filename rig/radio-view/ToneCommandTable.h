#pragma once

// The text commands that set a radio's CTCSS tone by its index in the model's tone list.
//
//   model                                                  transmit     receive
//   "TS-480", "TS-590", "TS-2000", "TS-990"                 "TN%02d"     "CN%02d"
//   "FT-991", "FT-991A", "FT-891", "FTDX-101D-MP", "FTDX-10" "CN00%03d"   "CN00%03d"
//
// The connection's text send adds the ";".

#include <QString>

// The command for the model (exact name), or empty when the model has none.
QString ToneCommandText(const QString& strModel, bool bTransmit, int nIndex);
