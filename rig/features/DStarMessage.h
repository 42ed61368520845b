#pragma once

// The D-STAR text message exchange of an Icom radio over CI-V:
//   FE FE <radio> <controller> 1F 02 FD            the message command (no data bytes)
//   FE FE <radio> <controller> 20 01 02 FD         then the read of 20 01 02, whose two
//                                                  BCD data bytes (low pair first) the
//                                                  connection keeps under "20-01-02"
// The typed text travels only as the exchange's log label: it is logged followed by
// ": Ack" when the radio acknowledges the message.

#include <QString>

class CConnection;

// Runs both exchanges under the connection's exchange locks; true when the message
// command was written.
bool SendDStarMessage(CConnection& connection, const QString& strText);
