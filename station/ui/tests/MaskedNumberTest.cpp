#include "station/ui/MaskedNumber.h"

#include <gtest/gtest.h>

TEST(MaskedNumber, NormalisedTexts)
{
    struct Case {
        const char* pszMask;
        char cFill;
        const char* pszTyped;  // window text as typed
        const char* pszShown;  // window text after normalising
    };
    const Case aCases[] = {
        {"##\\.####", '0', "_5.____", "_5.0000"},
        {"##\\.####", '0', "12.5___", "12.5000"},
        {"##\\.####", '0', "__.25__", "__.2500"},
        {"##\\.####", '0', "0_.____", "__.____"},  // zero becomes prompts only
        {"##\\.####", '0', "12.3456", "12.3456"},  // complete: untouched
        {"###\\.####", '0', "7__.1__", "__7.1000"},
        {"##", ' ', "7_", "7 "},
        {"###", ' ', "___", "   "},
    };
    for (const Case& c : aCases) {
        const CMaskedNumber mask(c.pszMask, '_', QChar(c.cFill));
        const QString strData = mask.InputData(c.pszTyped);
        EXPECT_EQ(mask.WindowText(mask.Normalise(strData)), c.pszShown) << c.pszMask << " " << c.pszTyped;
    }
}
