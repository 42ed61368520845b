#pragma once

// Small readers shared by the button and slider request routines: the numbers and fields of
// a radio's text reply, and one CI-V level read whose failure is told apart from a value.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

class CConnection;

namespace catreply {

// The decimal value of a text: leading blanks skipped, an optional sign, digits up to the
// first other character; 0 when there are none.
int Decimal(const QString& str);
// The value of a text read as hexadecimal after an optional "0x"; nullopt when it is not a
// hexadecimal number.
std::optional<uint32_t> Hex(const QString& str);
// True when the text is a decimal number as the radios write one: optional blanks, an
// optional sign, then digits only (a reply that is anything else is no reading).
bool IsNumber(const QString& str);

// The "value-start-count" form of an expected reply: the count characters of the reply from
// the 0-based start must equal value (missing parts count as empty / 0).
bool MatchesValueStartCount(const QString& strReply, const QString& strExpected);

// Reads a CI-V level: sends the address bytes (command, sub-commands ...) and decodes the
// one or two BCD data bytes of the matching reply (one byte 0..99, two bytes 0..9999, high
// pair first). nullopt when the radio does not answer, refuses (NG) or answers something
// else, so that a failed read is never taken for a value.
std::optional<uint32_t> ReadCivLevel(CConnection& connection, const QByteArray& abyAddress);

// The bytes of a CI-V command text ("14-07", "1A-05-00-71"): hexadecimal fields joined by
// "-", missing or unreadable fields 0.
QByteArray CivFields(const QString& strCommand, int nMaxFields);

// The address of a CI-V level command: up to three bytes of the command text, a
// sub-command of 0 left out, as the radios' level commands have none there.
QByteArray CivLevelAddress(const QString& strCommand);

}  // namespace catreply
