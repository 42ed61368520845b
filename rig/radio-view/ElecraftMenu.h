#pragma once

// The configuration menu of an Elecraft K3, KX2, K2 or KX3 as the radio itself displays it.
// The radio has no command that reads a menu value as data: each entry is opened with
// "MNnnn;" and the radio's front-panel display is read with "DS;" and decoded; a change is
// made with the radio's own keys ("UP;", "DN;", keypad taps "SWTnn;"), so the radio applies
// it at once. "MN255;" leaves the menu.
//
// "DS" answer: "DS" d1..d8 a f ";" -- eight display bytes, the icon byte and the flash
// byte. Each display byte carries a character code in its low 7 bits, and bit 7 lights the
// decimal point shown before the decoded character. Codes that do not show their own
// character: 0x3C "L", 0x3E "-", 0x40 blank, 0x4B "H", 0x4D "N", 0x51 "O", 0x56 "U",
// 0x57 "I", 0x58 "C", 0x5A "X", 0x5B "R".
//
// Every exchange (a command, or a command and its query) holds the connection's exchange
// locks, so it never interleaves with the radio window's polls; polls may fall between
// the exchanges.

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

class CConnection;

// One row of a model's menu table; rows with an empty title are never shown or read.
struct ElecraftMenuEntry {
    QString strGroup;        // "Config" or "Menu"
    QString strTitle;
    int nMenu = 0;           // the "MN" number
    QString strDefault;
    QString strDescription;  // the short summary stands between the first two "^"
};

// The table of a model: "K3" 105 rows, "KX2" 70 rows, any other model the K2 and KX3
// table of 70 rows.
const QList<ElecraftMenuEntry>& ElecraftMenuTable(const QString& strModel);
// The entry with that menu number in the model's table; null when none.
const ElecraftMenuEntry* FindElecraftMenuEntry(const QString& strModel, int nMenu);
// The rows that are read and shown: titled rows; for the K3 also not one below row 70
// whose row in the K2 and KX3 table has no title.
bool IsElecraftMenuRowShown(const QString& strModel, int nRow);
// The progress range of a full read: 105 for the K3, 65 for the KX2, 70 otherwise.
int ElecraftMenuProgressRange(const QString& strModel);

// The first eight display bytes as text (not trimmed).
QString DecodeElecraftDisplay(const QByteArray& abyDisplay);
// The short summary of a description: the text between the first two "^" (empty when
// there are not two), a lower-case first letter made upper case, trimmed, ending in ".".
QString ElecraftShortDescription(const QString& strDescription);
// The description with every "^" removed (the edit window shows it whole).
QString ElecraftFullDescription(const QString& strDescription);

// One row of the menu as read from the radio.
struct ElecraftMenuRow {
    int nTableRow = 0;
    QString strGroup;
    QString strTitle;
    QString strValue;  // the display text, trimmed
    QString strDefault;
    QString strSummary;
    int nMenu = 0;
};

// The exchanges of the menu window and its edit window with one radio.
class CElecraftMenuSession {
public:
    static constexpr int kTechModeMenu = 72;
    static constexpr int kLeaveMenu = 255;

    CElecraftMenuSession(CConnection& connection, const QString& strModel);

    // Reads every shown entry: "DB00;", then per row "MNnnn;", 100 ms, "DS;"; then
    // "MN255;" twice. The rows come sorted by group, in table order within a group.
    // fnProgress gets each row's table index as it is read.
    QList<ElecraftMenuRow> ReadAllEntries(const std::function<void(int)>& fnProgress = {});
    // The Tech Mode value of the last read, lower case ("on", "off"); empty when the model
    // has no such entry or nothing was read.
    const QString& TechMode() const { return m_strTechMode; }
    // Steps the Tech Mode entry: "MN072;", "UP;", "MN255;" (the caller reads again).
    void ToggleTechMode();

    // The edit window's exchanges: opens the entry, sends a key ("UP", "DN", "SWT11" ...),
    // reads the value (and for a filter entry the first seven characters of the VFO B
    // display) after 250 ms, and leaves the menu.
    void OpenEntry(int nMenu);
    void SendKey(const QString& strCommand);
    void ReadEntry(bool bFilter, QString& strValue, QString& strEntry);
    void LeaveMenu();

    // The keypad taps of the edit window's buttons "1" to "9".
    static QString KeypadCommand(int nKey);

private:
    QString QueryDisplay();

    CConnection& m_connection;
    QString m_strModel;
    QString m_strTechMode;
};
