#pragma once

// The texts of the frequency edit box: a frequency is a whole number of hertz shown as
// megahertz, kilohertz and hertz ("   14.074.500", megahertz right-aligned in five places)
// or, in display mode 1, as megahertz and kilohertz ("   14.074").
//
// The box keeps the value it was given: in mode 1 the hertz digits are not shown but
// are not lost either; only text the user typed is read back into a value.

#include <QString>
#include <cstdint>

namespace FrequencyText {
// Text typed in megahertz ("14.074", "7,0305", "14"): the value in hertz.
uint64_t TypedTextToHertz(const QString& strText);
// Text in hertz with groups of three digits ("14.074.000", "0014074000", "14.074").
uint64_t GroupedTextToHertz(const QString& strText);
// The display text of a value.
QString FormatHertz(uint64_t nHertz, int nDisplayMode);
// Whether a typed character is accepted (digits, "." and backspace).
bool IsAcceptedCharacter(QChar c);
}  // namespace FrequencyText

// The value behind a frequency edit box.
class CFrequencyValue {
public:
    void SetDisplayMode(int nMode) { m_nMode = nMode; }
    int DisplayMode() const { return m_nMode; }
    void SetFrequency(uint64_t nHertz) { m_nHertz = nHertz; }
    // Text from the owner in grouped hertz.
    void ParseFrequencyText(const QString& strText) { m_nHertz = FrequencyText::GroupedTextToHertz(strText); }
    uint64_t GetFrequency() const { return m_nHertz; }
    QString DisplayText() const { return FrequencyText::FormatHertz(m_nHertz, m_nMode); }
    // The box's text after a keystroke: read as typed megahertz.
    void OnTyped(const QString& strText) { m_nHertz = FrequencyText::TypedTextToHertz(strText); }
    // Focus leaves the box: text the user changed is read as typed megahertz; the display
    // text of the value itself leaves the value (and its hertz) as it is. Returns the new
    // display text.
    QString OnFocusLost(const QString& strText)
    {
        if (strText != DisplayText())
            OnTyped(strText);
        return DisplayText();
    }

private:
    uint64_t m_nHertz = 0;
    int m_nMode = 0;
};
