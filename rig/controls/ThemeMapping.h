#pragma once

// The theme codes that the chosen theme index ("m_nPaintTheme") gives each themed
// component: theme object, paint manager, command bars, docking, panes, property grid.
// Indexes outside 0 to 9 take the fall-back row.

struct ThemeCodes {
    int a, b, c, d, e, f;
    bool operator==(const ThemeCodes&) const = default;
};

ThemeCodes MapThemeIndex(int nTheme);
