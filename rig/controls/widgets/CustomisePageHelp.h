#pragma once

// The "Help" page of the toolbar-customisation sheet: a help text about toolbar buttons,
// "&Help" (the text opened as a file), "&Themes" (the preferences' theme page, through
// themesRequested) and the transparent colour for button images, which is the system's
// button-face colour.

#include <QWidget>

class CMagicRichEditCtrl;
class QLabel;
class QPushButton;

class CCustomisePageHelp : public QWidget {
    Q_OBJECT
public:
    explicit CCustomisePageHelp(QWidget* pParent = nullptr);

    CMagicRichEditCtrl* m_pText = nullptr;
    QPushButton* m_pHelp = nullptr;
    QPushButton* m_pThemes = nullptr;
    QLabel* m_pTransparent = nullptr;

signals:
    void themesRequested(int nPage);
};
