#pragma once

// The main window's MDI area: its empty background shows the program's picture with the
// version lines (CFontDC).

#include <QMdiArea>

class CMdiBackgroundArea : public QMdiArea {
    Q_OBJECT
public:
    explicit CMdiBackgroundArea(QWidget* pParent = nullptr);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
};
