#pragma once

// The release of CAT control that some Yaesu binary radios need when their panel closes.

#include <QString>

class CConnection;

// For the model's first release row with the "off" flag, when the model is of the Yaesu binary
// family: sends the row's five bytes (hexadecimal, joined by "-", in wire order; missing or
// unreadable bytes count as 00) as one Yaesu command. The FT-767GX's command is followed by its
// acknowledgement block, which the connection adds for that model. A model without a row sends
// nothing.
void SendCatRelease(const QString& strModel, CConnection& connection);
