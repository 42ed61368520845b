#pragma once

// "Archive": the thin window over CSettingsArchive. The target folder's last value is
// the option "CArchiveNow::m_strFilename".

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class CArchiveDlg : public QDialog {
    Q_OBJECT
public:
    CArchiveDlg(QWidget* pParent, QString strSettingsFolder);

    void SetTarget(const QString& strTarget);
    void Copy();

    QLabel* m_pSource;
    QLabel* m_pTarget;
    QListWidget* m_pProgress;
    QPushButton* m_pCopy;

private:
    QString m_strSettingsFolder;
    QString m_strTarget;
};
