#pragma once

// The reset dialog: the user chooses what the restart resets, every setting of the program
// (mode 1) or only the window layout (mode 2), and confirms with "OK".

#include <QDialog>

class QRadioButton;

class CResetDlg : public QDialog {
    Q_OBJECT
public:
    explicit CResetDlg(QWidget* pParent);
    // 1: all the program's settings; 2: the window layout.
    int Mode() const;
    QRadioButton* AllSettings() const { return m_pAll; }
    QRadioButton* LayoutOnly() const { return m_pLayout; }

private:
    QRadioButton* m_pAll = nullptr;
    QRadioButton* m_pLayout = nullptr;
};
