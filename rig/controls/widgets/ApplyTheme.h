#pragma once

// Carries the chosen theme ("m_nPaintTheme", "m_nSystemTheme") to the program's themed
// parts. Each part takes its own code from the theme index (ThemeMapping.h); parts left
// empty are skipped. Without the original user-interface kit the codes map to Qt: the
// paint-manager code 0 gives the plain "Windows" style and every other code "Fusion";
// the command bars keep their code in the property "zlvThemeCode" for their painting and
// are laid out again; the status bar is repainted; the font window takes the system's
// message font.

#include <QList>
#include <QPointer>

class QApplication;
class QStatusBar;
class QToolBar;
class QWidget;

class CApplyTheme {
public:
    CApplyTheme(int nTheme, int nSystemTheme) : m_nTheme(nTheme), m_nSystemTheme(nSystemTheme) {}
    void Apply();
    void Reset();

    int m_nTheme = 0;
    int m_nSystemTheme = 0;
    bool m_bPaintManager = false;  // the application's style
    QList<QPointer<QToolBar>> m_apCommandBars;
    QPointer<QStatusBar> m_pStatus;
    QPointer<QWidget> m_pFontWindow;
};
