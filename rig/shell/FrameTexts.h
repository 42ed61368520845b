#pragma once

// Texts the main frame shows for what it is told: the frequency under the pointer in the
// status bar and the tooltips of the toolbar buttons. Qt Core only.

#include <QString>
#include <cstdint>

namespace FrameTexts {

// The value a radio window reports under the pointer for its "Select Bands" button.
constexpr uint32_t kHitSelectBands = 4294967294u;  // -2 as a signed 32-bit number
// The highest value that is a frequency.
constexpr uint32_t kHitHighestFrequency = 4294967280u;

// The frequency in decimal with a "." before its last 3 digits (when longer than 3) and
// then another 7 characters before the end (when longer than 7): 14074000 gives
// "14.074.000", 7000 gives "7.000", 999 stays "999".
QString DottedFrequency(uint32_t nHertz);

// The status-bar text for a value reported under the pointer: "Select Bands" for
// kHitSelectBands, the dotted frequency and " MHz" for 1 to kHitHighestFrequency, else
// empty (0: nothing under the pointer).
QString HitFrequencyText(uint32_t nHit);

// A button's tooltip: the user's own text when set, otherwise the tooltip part of the
// command's text (what follows its first line break; the whole text when it has none);
// " (" shortcut ")" appended when a shortcut is assigned; cut to 79 characters.
QString CommandToolTip(const QString& strUserText, const QString& strCommandText, const QString& strShortcut);
constexpr int kToolTipMaxLength = 79;

}  // namespace FrameTexts
