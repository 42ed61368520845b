#pragma once

// Small bridges between the request routines and CConnection: the exchanges the routines
// name, expressed with the connection's operations.

#include <QString>
#include <cstdint>

class CConnection;

namespace RequestIo {

// The value a query names: for Yaesu 5-byte binary radios the dropdown name chooses it
// ("Mode", "Sat Rx", ...); for the others the query text.
uint32_t ReadValue(CConnection& connection, const QString& strQuery, const QString& strName);
// The reply text of a query in the connection's family (empty when it does not answer).
QString QueryReply(CConnection& connection, const QString& strQuery);
// A Ten-Tec binary reply read as a hexadecimal number.
uint32_t QueryHexValue(CConnection& connection, const QString& strQuery);
// Sends a table command in the family's framing; for Yaesu binary radios the table notation
// (opcode first, missing parameter bytes 00) is put in wire order. True when it was sent
// (and, where the family tells, accepted).
bool SendSetCommand(CConnection& connection, const QString& strCommand);
// A whole decimal number at the start of a text (leading blanks, an optional sign, digits up to
// the first other character); 0 when there are none.
int DecimalValue(const QString& strText);

}  // namespace RequestIo
