#pragma once

// The start-up splash: a frameless window with the program's picture, drawn in code. It
// stays until the user presses a key or a mouse button anywhere in the program; that press
// only takes the splash away.

#include <QWidget>

class CSplashWnd : public QWidget {
    Q_OBJECT
public:
    CSplashWnd();
    static constexpr int kWidth = 420;
    static constexpr int kHeight = 240;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
};
