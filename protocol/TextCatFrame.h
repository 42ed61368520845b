#pragma once

// Text CAT wire format (Kenwood, Elecraft and the Yaesu text models, and the software
// radios that speak the same commands), shared by the CAT engine, the radio simulators and
// the emulated COM ports.
//
// One message, in either direction:
//
//   code       parameters      terminator
//   "FA"       "00014250000"   ";"          -> bytes 46 41 30 30 ... 30 3B
//
//   - ASCII only, no length field, no checksum; ";" ends every message.
//   - The command code is two letters ("FA", "IF", "MD", "SM"); the extended commands of
//     the software radios are four ("ZZSM", "ZZTX"). Some codes carry a fixed selector
//     right after the letters that a caller may treat as part of the command ("SM0",
//     "MD0", "BP00", "EX001"); Split() takes the length the caller knows.
//   - A query is the code alone ("FA;"); the answer repeats the code and adds the
//     parameters ("FA00014250000;"). A set command is code + parameters and is not answered.
//   - Error answers: "?;" (refused, or the radio is busy), "E;" (communication error),
//     "O;" (overflow).
//   - Numbers are decimal with leading zeros to a fixed width ("%*.*u": width = precision
//     = digit count, so a longer value keeps all its digits).
//   - Unsolicited band-scope data arrives as messages beginning "DD4".
//
// API summary
//   textcat::BuildCommand(text)              8-bit text + ";" unless it ends with ";"
//   textcat::FormatNumber(digits, value)     "%*.*u"
//   textcat::BuildNumberCommand(prefix, digits, value)  prefix + number + ";"
//   textcat::CommandCodeLength(message)      2, or 4 for a "ZZ" extended command
//   CTextCatMessage::Split(message[, n])     code and parameters of one message
//   textcat::IsErrorReply(message)           "?;", "E;" or "O;"
//   textcat::ReplyParameters(reply, echo)    the text after the echoed command, ";" removed
//   CTextCatSplitter                         splits a byte stream at ";" into messages

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace textcat {

constexpr char kTerminator = ';';
constexpr int kMaxMessageLength = 1024;

// The command as 8-bit text with one ";" at its end. Characters outside Latin-1 become "?"
// (the commands of these radios are ASCII).
QByteArray BuildCommand(const QString& strCommand);
QByteArray BuildCommand(const QByteArray& abyCommand);

// The value in decimal, zero-padded to at least nDigits digits.
QByteArray FormatNumber(int nDigits, uint64_t nValue);
// prefix + FormatNumber + ";" ("FA", 11, 14250000 -> "FA00014250000;").
QByteArray BuildNumberCommand(const QString& strPrefix, int nDigits, uint64_t nValue);

// Length of the command code at the start of a message: 4 for "ZZ" extended commands,
// else 2 (less when the message is shorter, the terminator not counted).
int CommandCodeLength(const QByteArray& abyMessage);

bool IsErrorReply(const QByteArray& abyMessage);

// When abyReply begins with abyEcho (the query without ";"), the characters after it with
// a final ";" removed; otherwise empty.
std::optional<QByteArray> ReplyParameters(const QByteArray& abyReply, const QByteArray& abyEcho);

// The decimal value of a parameter text, leading "0" characters skipped; 0 for an empty
// or all-zero text; empty when the text is not a plain decimal number.
std::optional<uint64_t> ParseNumber(const QByteArray& abyText);

}  // namespace textcat

// One text CAT message split into its command code and its parameters (terminator removed).
struct CTextCatMessage {
    QByteArray m_abyCode;
    QByteArray m_abyParameters;

    // Splits after nCodeLength characters (textcat::CommandCodeLength when negative).
    static CTextCatMessage Split(const QByteArray& abyMessage, int nCodeLength = -1);
};

// Splits the bytes read from a text CAT port into messages, each ending with ";".
// A message that grows past kMaxMessageLength without ";" is discarded; CR and LF between
// messages (some programs add them) are dropped.
class CTextCatSplitter {
public:
    // Feeds one byte; true when it completed a message (terminator included).
    bool Push(char ch, QByteArray& abyMessage);
    QList<QByteArray> Push(const QByteArray& abyBytes);
    void Reset() { m_abyBuffer.clear(); }
    int PendingBytes() const { return static_cast<int>(m_abyBuffer.size()); }

private:
    QByteArray m_abyBuffer;
};
