#pragma once

// The program's custom keyboard shortcuts and the rules of the shortcut editor and of the
// button-mapping dialog.
//
// Shortcut code (32-bit): the key's character in the low 16 bits, bit 31 Ctrl, bit 30
// Alt, bit 29 Shift.
//
// Stored in section "Options": "CCustomAccelerators::anParams" (the codes as signed
// decimal numbers joined by ",") and "CCustomAccelerators::astrText" (the texts, a text
// list kept under the name + "W"), parallel, in the map's order.
//
// Shortcut file: a definition text file of type 16 with one line per shortcut,
// "A=%10u-%s" (code as unsigned decimal, right-aligned in ten places, "-", text).

#include <QMap>
#include <QString>
#include <QStringList>
#include <cstdint>

class QKeyEvent;

namespace AccelBits {
constexpr uint32_t Ctrl = 0x80000000u;
constexpr uint32_t Alt = 0x40000000u;
constexpr uint32_t Shift = 0x20000000u;
constexpr uint32_t Key = 0x0000FFFFu;
}  // namespace AccelBits

// "Ctrl", "Alt", "Shift" (for the bits set) and the key ("space" for 32) joined by " + ".
QString FormatAcceleratorKey(uint32_t nCode);
uint32_t MakeAcceleratorCode(QChar chKey, bool bAlt, bool bCtrl, bool bShift = false);

// The code of a key press (its text's character upper-cased, or the key's own code for
// letters and digits typed with Ctrl or Alt), with the modifiers held; 0 for a press that
// carries no character key (a modifier alone, a function key).
uint32_t AcceleratorCodeFromKeyEvent(const QKeyEvent& event);

class CCustomAccelerators {
public:
    void GetLists(QList<uint32_t>& anCodes, QStringList& astrKeys, QStringList& astrTexts) const;
    void SaveOptions() const;
    // Fills the map from the two options (the application at start); lists of different
    // lengths are read up to the shorter.
    void LoadOptions();
    // The text for key | Ctrl | Alt (the caller includes the Shift bit in nKey), or "".
    QString Lookup(bool bAlt, bool bCtrl, uint32_t nKey) const;
    // Empties the map, reads the shortcut file (a later line for a code wins), stores the
    // options. A missing file leaves the map empty (and the options empty).
    void LoadFile(const QString& strPath);
    // Writes the shortcut file (header type 16); false with strError when it cannot be
    // written, leaving the previous file whole.
    bool SaveFile(const QString& strPath, QString* pstrError = nullptr) const;

    void Set(uint32_t nCode, const QString& strText) { m_map.insert(nCode, strText); }
    void Remove(uint32_t nCode) { m_map.remove(nCode); }
    int Count() const { return static_cast<int>(m_map.size()); }

    QMap<uint32_t, QString> m_map;
};

// The application's set.
CCustomAccelerators& AppAccelerators();

// ---- shortcut editor ----------------------------------------------------------------------
// The program's built-in shortcuts (names only), in table order.
const QStringList& ReservedShortcutNames();
// "Up-Arrow", "Down-Arrow", "Left-Arrow", "Right-Arrow" for targets 0 to 3.
QString ArrowTargetText(int nTarget);
// 0 to 3 for an arrow name (exact), else 4 (button text).
int TargetFromText(const QString& strTarget);

struct CEditAcceleratorState {
    QString m_strKey;
    QString m_strText;
    bool m_bAlt = false;
    bool m_bCtrl = false;
    int m_nTarget = 4;
    QList<uint32_t> m_anAssigned;

    uint32_t Code() const;
    bool OkEnabled() const;
    bool AlreadyAssigned() const;
    // The text the caller stores: the arrow name or the button text.
    QString TargetText() const;
    // "The keystroke combination '<name>' has already been assigned.\n\nOverwrite the
    // current definition ?"
    QString OverwriteQuestion() const;
};

// ---- button mapping -----------------------------------------------------------------------
// Removes ":" and "="; bChanged tells whether anything was removed.
QString CleanButtonText(const QString& strText, bool& bChanged);
// The part after ": " of an entry "Group: Option" cut to 10 characters; strCurrent when
// the entry has no ":" after its first character.
QString DeriveButtonText(const QString& strEntry, const QString& strCurrent);
bool IsMappingSeparator(const QString& strEntry);
// "" when the text may be used, else the refusal: "The button text \"<text>\" is reserved
// for standard buttons." (reserved texts are held in lower case).
QString ReservedButtonMessage(const QString& strText, const QStringList& astrReservedLower);
