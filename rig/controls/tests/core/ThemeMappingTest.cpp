// Theme index to component codes, including the fall-back row.
#include "rig/controls/ThemeMapping.h"

#include <gtest/gtest.h>

TEST(ThemeMapping, Rows)
{
    const std::pair<int, ThemeCodes> cases[] = {
        {0, {0, 0, 0, 0, 0, 3}}, {1, {1, 1, 1, 4, 4, 2}}, {3, {3, 3, 3, 0, 2, 2}}, {4, {4, 4, 6, 5, 2, 2}},
        {9, {9, 9, 10, 5, 2, 2}}, {10, {8, 7, 2, 5, 2, 2}}, {-1, {8, 7, 2, 5, 2, 2}}};
    for (const auto& [n, codes] : cases)
        EXPECT_EQ(MapThemeIndex(n), codes) << n;
}
