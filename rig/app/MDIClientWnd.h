#pragma once

// The main frame's client area behind the radio windows: the window colour with the
// background picture tiled over it from the top-left corner, each tile whole and
// unchanged (the last ones clipped at the edges).

#include <QMdiArea>
#include <QPixmap>

class CMDIClientWnd : public QMdiArea {
    Q_OBJECT
public:
    explicit CMDIClientWnd(QWidget* pParent);
    // The background tile: drawn in code, the same every time.
    static QPixmap BackgroundTile();
};
