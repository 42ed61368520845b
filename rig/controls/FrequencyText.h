#pragma once

// Frequency texts of the rig program's displays and entry fields. Frequencies are whole
// hertz; every conversion here is integer arithmetic, so no hertz digit is ever lost
// between megahertz texts and hertz values.

#include <QString>
#include <cstdint>

// "%u" with a dot before the last three digits when there are more than three and another
// before the last six when there are more than six: 14074000 -> "14.074.000",
// 1999999999 -> "1999.999.999".
QString GroupFrequencyWithDots(uint32_t nHz);

// The display's reading of its text: the dots removed, the rest read as a signed 32-bit
// decimal number (0 for an empty text).
int32_t ReadDisplayedFrequency(const QString& strText);

// The entry fields' display forms: 1 shows megahertz and kilohertz ("%5llu.%03llu"), any
// other value megahertz, kilohertz and hertz ("%5llu.%03llu.%03llu").
QString FormatFrequencyEntry(uint64_t nHz, int nDisplayForm);

// A typed frequency in megahertz: the megahertz digits, optionally a "." and up to six
// further digits (kilohertz and hertz) with an optional "." after the first three of them;
// blanks around the text are ignored. "14.074.001" is 14074001 Hz, "14.0745" 14074500 Hz,
// "7" 7000000 Hz. Anything else (letters, signs, misplaced dots, finer than one hertz,
// above 4294967295 Hz) is not a frequency.
struct FrequencyEntry {
    enum class Status { Empty, Valid, Invalid };
    Status eStatus = Status::Empty;
    uint64_t nHz = 0;
};
FrequencyEntry ParseFrequencyEntry(const QString& strText);
