#pragma once

// The About box: "About Zelvane", the version and build, and a line of acknowledgements
// that changes every 3 seconds.

#include <QDialog>
#include <QStringList>

class QLabel;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* pParent);
    QString VersionText() const;
    QString ThanksText() const;

protected:
    void timerEvent(QTimerEvent* pEvent) override;

private:
    QLabel* m_pVersion = nullptr;
    QLabel* m_pThanks = nullptr;
    QStringList m_lstThanks;
    int m_nThanks = 0;
    int m_nTimer = 0;
};
