#pragma once

// The values the preferences sheet edits, read from and written to the rig program's
// option store. Members of the user settings set go through it (rig/shell/Settings.h),
// the other radio options under their settings names; the comms settings are
// also the engine's program-wide set (rig/cat/RigOptions.h), the theme the display
// settings' (rig/controls/ControlSettings.h), the wheel steps CMouseWheelSettings'.

#include <array>

struct CPrefsValues {
    // Radio options.
    int m_nCommsRxTimeout = 500;  // ms
    bool m_bPowerOffPrompt = true;
    bool m_bPowerOff = true;
    bool m_bCommsTimeoutMsg = true;  // "Display timeout warnings"
    // Out-of-band warnings.
    bool m_bOOB = false;
    // Mouse wheel: narrow fine, narrow hot, wide fine, wide hot (Hz).
    std::array<int, 4> m_anWheelStep{50, 1000, 50, 1000};
    // Theme and toolbars.
    int m_nPaintTheme = 3;   // theme style 0 ... 9
    int m_nSystemTheme = 7;  // colour scheme 0 ... 9
    bool m_bToolbarText = true;

    static constexpr int kMinWheelStep = 10;
    static constexpr int kMaxWheelStep = 50000;
    static constexpr int kMinRxTimeout = 10;
    static constexpr int kMaxRxTimeout = 60000;
    static constexpr int kThemeCount = 10;

    // The stored values (the defaults above where none is stored; stored values outside a
    // setting's range are limited to it).
    void Load();
    // Writes every value and hands the comms, theme and wheel values to their program-wide
    // sets.
    void Save() const;
};
