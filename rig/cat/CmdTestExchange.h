#pragma once

// The CAT command tester's logic, without windows: the protocol and terminator lists, the
// checks of the hand-typed fields, one exchange of each command format on the tester's own
// connection, the texts of the list rows and the layout of the saved list.
//
// Command formats:
//   CI-V       FE FE <to> <from> <cmd> [<sub>] [<data>...] FD; the reply is the radio's
//              frame for that command (any sub-command when the sub field is 0 or empty)
//   Yaesu      five bytes P1 P2 P3 P4 <opcode>; the reply is every byte that comes until a
//              read brings nothing (at most 255)
//   text       the command's 8-bit characters and the chosen terminator; the reply is read
//              up to the awaited terminator byte
//
// A row is three texts: title, sent and received. Sent and received are made of parts
// joined by single blanks (empty parts left out): first "[OK]" or "[Error]", then the
// bytes ("FE FE 94 E0 03", the text "FA;" or "FA<cr>").
//
// Saved list (plain text, one line each):
//   header line   the three column headers, each padded with blanks (and cut) to its
//                 column's width, two blanks between the columns
//   rule          "-" repeated to the header line's length
//   row lines     the row's three texts in the same layout
// A column's width is the longest of its header and its cells, in characters.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class CConnection;

namespace cmdtest {

enum Format { FormatCiv = 0, FormatYaesu = 1, FormatText = 2 };

struct SProtocol {
    const char* pszText;
    int nFamily;  // the connection family (RadioFamily)
    int nFormat;
};
// The protocol list, in the order it is shown.
const std::array<SProtocol, 10>& Protocols();
// A protocol item's data: family x 65536 + format.
constexpr uint32_t ItemData(const SProtocol& protocol)
{
    return static_cast<uint32_t>(protocol.nFamily) * 65536u + static_cast<uint32_t>(protocol.nFormat);
}
constexpr int FamilyOf(uint32_t nItemData) { return static_cast<int>(nItemData >> 16); }
constexpr int FormatOf(uint32_t nItemData) { return static_cast<int>(nItemData & 0xFFFF); }
// The families whose replies end with ";" (the awaited terminator is set to it).
bool RepliesEndWithSemicolon(int nFamily);

struct STerminator {
    const char* pszText;
    uint32_t nData;
};
// Appended to a text command: "none" 0, "<cr>" 13, "<lf>" 10, "<cr>+<lf>" 0x0D0A.
const std::array<STerminator, 4>& AppendedTerminators();
// Ends a text reply: "none" 0, "<cr>" 13, "<lf>" 10, "<cr>+<lf>" 10, ";" 59.
const std::array<STerminator, 5>& AwaitedTerminators();
// The line speeds offered.
const QStringList& Speeds();
// The help text's lines.
QStringList HelpLines();

// Field checks: the message for a failed check, empty when the field passes.
// "<name> cannot be empty"
QString CheckNotEmpty(const QString& strName, const QString& strValue);
// "<name> must have a hexadecimal value" (an empty field passes)
QString CheckHexDigits(const QString& strName, const QString& strValue);

struct SRow {
    QString strTitle;
    QString strSent;
    QString strReceived;
};
// The parts joined by single blanks, empty parts left out.
QString JoinParts(const QStringList& lstParts);
SRow MakeRow(const QString& strTitle, const QStringList& lstSent, const QStringList& lstReceived);

// The fields of a CI-V command as typed (two hexadecimal digits each at most).
struct SCivFields {
    QString strFrom;
    QString strTo;
    QString strCmd;
    QString strSub;
    std::array<QString, 8> astrData;
};
// Upper-cases the fields and pads every one-character field with a leading "0", then
// checks the fields; the first failure's message, or empty.
QString PrepareCivFields(SCivFields& fields);

struct SYaesuFields {
    std::array<QString, 5> astrP;  // P1 to P4, then the opcode
};
// Upper-cases the fields and pads each to two characters with leading "0" (empty becomes
// "00"), then checks them; the first failure's message, or empty.
QString PrepareYaesuFields(SYaesuFields& fields);

struct STextCommand {
    QString strText;
    uint32_t nAppended = 0;         // appended terminator's item data
    QString strAppendedText;        // and its text ("<cr>")
    uint32_t nAwaited = 0;          // awaited terminator's item data
    bool bHexRow = false;           // add a row with the reply in hexadecimal
};
// The command's bytes: its characters in the ANSI code page, Windows-1252 (at most 1024),
// and the appended terminator
// (CR then LF for the pair, else the single byte when not 0).
QByteArray TextCommandBytes(const QString& strText, uint32_t nAppended);
// Printable bytes as themselves, a byte equal to the appended terminator as its text, any
// other byte as "<0x%02X>".
QString DisplayText(const QByteArray& abyBytes, uint32_t nAppended, const QString& strAppendedText);

// One exchange on the tester's connection (open, its family set); each purges the port
// first and holds the connection's exchange locks until the row is made. The fields must
// have been prepared.
SRow SendCiv(CConnection& connection, const QString& strTitle, const SCivFields& fields);
SRow SendYaesu(CConnection& connection, const QString& strTitle, const SYaesuFields& fields);
// One row, or two with the hexadecimal row.
QList<SRow> SendText(CConnection& connection, const QString& strTitle, const STextCommand& command);

// The saved file's lines for the headers and rows.
QStringList SavedLines(const std::array<QString, 3>& astrHeaders, const QList<SRow>& lstRows);

}  // namespace cmdtest
