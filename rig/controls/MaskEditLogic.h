#pragma once

// The masked entry field's rules without a window. A mask holds digit positions "#" and
// literal characters ("\" makes the next character literal, so "#####\.### MHz" has a
// literal dot); empty digit positions show the prompt symbol. Typing overwrites
// positions. In frequency mode the field keeps the megahertz right-aligned in the group
// before the first ".", fills the rest with zeros and blanks the leading zeros; "." jumps
// to the next group and backspace clears one position.
//
// The value is the digits times the multiplier (the digits of "##.###.## MHz" are tens
// of hertz). An empty position counts as 0 in its place, so the digits keep their units
// while the user edits; and a value set with SetValue keeps the hertz below the mask's
// resolution for as long as the digits it produced stay unchanged, so a frequency read
// back is the frequency that was set.

#include <QString>
#include <cstdint>
#include <vector>

class CMaskEditLogic {
public:
    CMaskEditLogic() = default;

    void SetMask(const QString& strMask);
    void SetPromptSymbol(QChar chPrompt);
    QChar GetPromptSymbol() const { return m_chPrompt; }

    // Input data: the digit positions only, prompt symbols where empty.
    QString GetInputData() const;
    // Sets the input data from the first position on (missing positions become empty),
    // caret at the start.
    void SetInputData(const QString& strData);
    // The displayed text with the literals.
    QString GetWindowText() const;

    bool m_bFrequencyMode = true;
    int64_t m_nMultiplier = 10;

    // The input data without prompts (each empty position counting 0), as a decimal
    // number, times the multiplier; plus the sub-resolution hertz of SetValue while its
    // digits stand.
    int64_t GetValue() const;
    // Shows nValue / multiplier right-aligned in the digit positions and reformats; false
    // (and the field unchanged) when the value is negative or needs more digits than the
    // mask has.
    bool SetValue(int64_t nValue);

    // The base validation: right-aligns the first group, zero-fills, blanks leading zeros.
    // Always true.
    bool Reformat();

    // Caret and selection, in window-text positions.
    int m_nCaret = 0;
    int m_nSelStart = 0;
    int m_nSelEnd = 0;  // equal to m_nSelStart when nothing is selected

    // A typed character; returns true when the control should post itself the update
    // message (Reformat soon after).
    bool OnChar(QChar ch);
    bool OnBackspace();
    void OnDelete();
    // Arrow keys after moving the caret; true when the update message is to be posted.
    bool OnLeft();
    bool OnRight();

private:
    struct Slot {
        bool bDigit;
        QChar ch;  // the literal, or the position's digit or prompt
    };
    bool HasSelection() const { return m_nSelStart != m_nSelEnd; }
    void ClearSelection();
    void TypeIntoSlot(QChar ch);
    QString WindowCharAt(int nPos) const;

    std::vector<Slot> m_aSlots;
    QChar m_chPrompt = QLatin1Char('_');
    // SetValue's hertz below the resolution and the digits they belong to.
    int64_t m_nRemainder = 0;
    QString m_strRemainderDigits;
};
