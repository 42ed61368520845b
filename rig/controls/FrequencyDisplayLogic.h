#pragma once

// Tuning rules of the frequency display, without any window: digit positions of the
// shown text, the hot digit, digit and fixed-channel steps, keys, the wheel and the
// fixed-step menu. Every tuning result is a frequency to send to the radio view; the
// display widget (widgets/FrequencyDisplay.h) paints and forwards input here.
//
// Options (section "Options"): "CFrequencyDisplay::m_nHotPos" (default 0),
// "CFrequencyDisplay::m_nStepIdx" (default 3, read limited to 0..17),
// "CFrequencyDisplay::m_bStep" (default off), "CFrequencyDisplay::m_bStepRound"
// (default on); a flag is on only when the stored value is 1.

#include <QString>
#include <cstdint>
#include <optional>

struct FixedStepRow {
    const char* pszName;
    uint32_t nStep;  // hertz
    uint32_t nGrid;  // channel grid in hertz, 0 for none
};
constexpr int kFixedStepCount = 18;
const FixedStepRow& FixedStepTableRow(int nIndex);

// Virtual key codes that the radio view forwards.
namespace FreqKey {
constexpr int Left = 0x25;
constexpr int Up = 0x26;
constexpr int Right = 0x27;
constexpr int Down = 0x28;
constexpr int Add = 0x6B;
constexpr int Subtract = 0x6D;
constexpr int OemPlus = 0xBB;
constexpr int OemMinus = 0xBD;
}  // namespace FreqKey

// Menu command ids of the fixed-step menu.
namespace FixedStepCmd {
constexpr int First = 33544;    // 33544 + table index
constexpr int Disable = 33562;  // and the unused ids up to 33582
constexpr int RoundingInfo = 33583;
constexpr int RoundingToggle = 33584;
}  // namespace FixedStepCmd

class CFrequencyDisplayLogic {
public:
    // Reads the four options.
    CFrequencyDisplayLogic();

    // Flags the owner sets.
    bool m_bDisplayOnly = false;
    bool m_bNoExtraLines = false;
    bool m_bFixedStepsAllowed = false;

    // Texts.
    void SetDisplayedText(const QString& strText) { m_strDisplayed = strText; }
    const QString& DisplayedText() const { return m_strDisplayed; }
    const QString& PendingText() const { return m_strPending; }
    void ClearPendingText() { m_strPending.clear(); }
    // The pending text when there is one, else the displayed text.
    const QString& ShownText() const { return m_strPending.isEmpty() ? m_strDisplayed : m_strPending; }

    // The fixed-step header is shown (fixed step on, allowed, extra lines not suppressed).
    bool HeaderShown() const;
    // Number of digit positions of the shown text (the "#" included with the header),
    // at most 21; 0 for an empty text or "0" and on a display-only display.
    int DigitCount() const;
    // Positions are counted from the right; with the header, position 0 is the "#".
    bool IsFixedPosition(int nPos) const { return HeaderShown() && nPos == 0; }
    // 10 to the power of the position's digit number.
    uint64_t DigitStep(int nPos) const;

    int HotPosition() const { return m_nHotPos; }
    // Makes a position hot (not saved until the next ClampAndSaveHot).
    void SetHotPosition(int nPos) { m_nHotPos = nPos; }
    // The paint step: a hot position beyond the digits becomes the leftmost one, and a hot
    // position that differs from the one last saved is saved.
    void ClampAndSaveHot();

    // The fixed step.
    bool FixedStepOn() const { return m_bStep; }
    bool Rounding() const { return m_bRound; }
    int StepIndex() const { return m_nStepIdx; }
    QString StepName() const;
    QString HeaderText() const;  // "# = Fixed step = " and the step name
    uint32_t StepFixed(uint32_t f, bool bUp) const;

    // A click in the hot digit's upper (bUp) or lower half: the frequency to send, when it
    // changes.
    std::optional<uint32_t> ClickStep(bool bUp) const;
    // The wheel over the display (delta > 0 away from the user); nMultiplier is 5 with Ctrl,
    // 2 with Shift, else 1. The result is always sent.
    std::optional<uint32_t> WheelStep(int nDelta, int nMultiplier) const;
    // The wheel over the header: a smaller step for delta >= 1, else a larger one; saved.
    void WheelOverHeader(int nDelta);

    // Forwarded keys.
    struct KeyResult {
        std::optional<uint32_t> nSend;
        bool bRepaint = false;
        bool bBeep = false;
    };
    KeyResult OnKey(int nVirtualKey, int nRepeat, int nMultiplier);
    // Alt+Ctrl+digit: step the digit at position nPos; the result to send.
    std::optional<uint32_t> StepDigit(int nPos, bool bUp);

    // Menu commands; returns true when the rounding information is to be shown.
    bool OnFixedStepCommand(int nId);

    // Reads the options again (after another window changed "CFrequencyDisplay::m_bStep").
    void ReloadOptions();

private:
    uint32_t CurrentValue() const;
    void SetPendingFrom(uint32_t nValue);
    void SaveStep();

    QString m_strDisplayed;
    QString m_strPending;
    int m_nHotPos = 0;
    int m_nSavedHotPos = 0;
    int m_nStepIdx = 3;
    bool m_bStep = false;
    bool m_bRound = true;
};
