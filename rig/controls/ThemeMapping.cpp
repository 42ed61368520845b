#include "rig/controls/ThemeMapping.h"

ThemeCodes MapThemeIndex(int nTheme)
{
    static const ThemeCodes table[10] = {{0, 0, 0, 0, 0, 3},  {1, 1, 1, 4, 4, 2},  {2, 2, 2, 5, 2, 2},
                                         {3, 3, 3, 0, 2, 2},  {4, 4, 6, 5, 2, 2},  {5, 5, 10, 5, 2, 2},
                                         {6, 6, 10, 5, 2, 2}, {7, 7, 10, 5, 2, 2}, {8, 8, 10, 5, 2, 2},
                                         {9, 9, 10, 5, 2, 2}};
    if (nTheme < 0 || nTheme > 9)
        return {8, 7, 2, 5, 2, 2};
    return table[nTheme];
}
