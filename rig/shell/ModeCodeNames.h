#pragma once

#include <QString>

// The display text of a program-wide mode code (0 to 27): "NONE", "LSB", "USB", "CW", ...;
// codes 0, 12 and those above 27 give "NONE".
QString ModeCodeDisplayName(int nModeCode);

// The Kenwood mode digit of a mode code (the "MD" and "IF" answers); -1 for a mode
// that has none.
int KenwoodDigitOfModeCode(int nModeCode);
// The mode code that a Kenwood mode digit sets; -1 for digits that set nothing (0, 8).
int ModeCodeOfKenwoodDigit(int nDigit);
