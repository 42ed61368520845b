#pragma once

// User CAT command definitions of a radio model: the record, the list, the per-model
// definition file and the steps that turn a definition's command text into what is sent.
//
// Definition file "ZLV Custom Defs - <model>.txt" in the data folder, a definition text
// file of type 17 (FileFunctions.h). Per definition, in list order, four body lines:
//     100 <title>
//     101 <command>        commands separated by ","
//     102 <description>
//     -@-
// Reading: "#" lines are skipped; "-@-" appends the record read so far and starts a new
// one; other lines carry a three-digit code, one separator character and the value (codes
// other than 100 to 102 are ignored); a record after the last "-@-" is dropped.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QIODevice;

struct CCustom {
    QString m_strTitle;
    QString m_strCommand;
    QString m_strDescription;
    bool operator==(const CCustom&) const = default;
};

class CCustomList {
public:
    void DeleteAll() { m_aItems.clear(); }
    void AddCopy(const CCustom& item) { m_aItems.push_back(item); }
    void CopyFrom(const CCustomList& other) { m_aItems = other.m_aItems; }
    // The first definition whose title equals the text exactly; null when none.
    const CCustom* FindByName(const QString& strTitle) const;
    // Empties the list, then reads the file; a missing or unreadable file leaves it empty.
    void LoadCustomFile(const QString& strPath);
    // Writes header and records; false (strError = "Error creating <path>") when the file
    // cannot be written, which leaves the previous file as it was.
    bool SaveCustomFile(const QString& strPath, QString* pstrError = nullptr) const;

    int size() const { return static_cast<int>(m_aItems.size()); }
    const CCustom& at(int i) const { return m_aItems.at(static_cast<size_t>(i)); }
    CCustom& operator[](int i) { return m_aItems[static_cast<size_t>(i)]; }
    std::vector<CCustom> m_aItems;
};

// Data folder + "ZLV Custom Defs - <model>.txt".
QString CustomDefinitionsPath(const QString& strModel);
void LoadCustomDefinitionsForModel(CCustomList& list, const QString& strModel);

// ---- the definition dialog's text rules ---------------------------------------------------
// The command as the editor shows it: each command on its own line (CR LF).
QString CustomCommandToEditText(const QString& strCommand);
// The edited text back to one line of commands joined by ","; empty lines between
// commands are kept as empty commands. False, with strError = "Commas can not be used
// anywhere in the macro definition", when the text holds a comma.
bool CustomEditTextToCommand(const QString& strEdit, QString& strCommand, QString& strError);
// OK of the definition dialog: title and command both non-empty.
bool CustomDefinitionComplete(const QString& strTitle, const QString& strCommand);

// ---- sending ----------------------------------------------------------------------------
// Radio families whose notation the definitions use.
namespace CustomFamily {
constexpr int Icom = 1;      // hexadecimal bytes with "-" between them ("14-01-00")
constexpr int Elecraft = 2;  // text command, ";" added ("AG0100")
constexpr int Kenwood = 3;   // as Elecraft
constexpr int Yaesu = 4;     // exactly five hexadecimal bytes ("00-00-00-01-0C")
constexpr int TenTec = 5;    // text, CR added; after "x" every byte as two hex digits
}  // namespace CustomFamily

// One step of a definition: a pause, or the bytes of one command in the family's
// notation. The Icom bytes are the command, sub-command and data; the connection puts
// them into its frame.
struct CustomStep {
    int m_nPauseMs = -1;  // >= 0: a pause ("@ 250"), no bytes
    QByteArray m_abyData;
};

// Turns the command text into steps: the text is split at commas, each part trimmed;
// empty parts and parts beginning with "#" (comments) are skipped, "@ n" pauses n ms.
// The whole text is checked before anything is returned: a part that cannot be encoded
// for the family, or that still holds a placeholder (text in "<...>" or "{...}", a "?"
// standing for a hexadecimal digit, a "*" in a text command of the Kenwood path), makes
// the result false with strError naming the part, and no step is returned. Family codes
// outside 1 to 5 are refused.
bool BuildCustomSteps(int nFamily, const QString& strCommand, std::vector<CustomStep>& aSteps, QString& strError);

// Runs a definition on a port: builds every step first (nothing is written when that
// fails), then writes each command's bytes to the port in order and waits for each pause
// through fnPause (given milliseconds). False with strError when the steps cannot be
// built or a write fails.
bool SendCustomDefinition(const CCustom& definition, int nFamily, QIODevice& port, QString& strError,
                          const std::function<void(int)>& fnPause = {});
