#pragma once

// The four mouse-wheel tuning steps in hertz, options "CMouseWheelSettings::0" to "::3"
// of section "Options": 0 narrow modes fine (50), 1 narrow modes hot (1000), 2 wide
// modes fine (50), 3 wide modes hot (1000). The preference page shows each limited to
// 10 ... 50000.

class CMouseWheelSettings {
public:
    static int Default(int nIndex);
    static void Save(int nIndex, int nValue);
    // The stored step, or the default when none is stored.
    static int Read(int nIndex);
    // The stored step limited to the page's range 10 ... 50000.
    static int ReadLimited(int nIndex);
};
