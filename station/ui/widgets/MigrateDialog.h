#pragma once

// The migration assistant's window: title and advice lines, five sections (6.0 files,
// 5.x files, 6.0 registry, 5.x registry, databases) with their step buttons, OK and
// Cancel; a copy shows its progress. The logic is CMigration.

#include "station/migrate/Migration.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

class CMigrateDialog : public QDialog {
    Q_OBJECT
public:
    // nInitial 1 forces the automatic run, which starts once the dialog shows.
    explicit CMigrateDialog(int nInitial, QWidget* pParent = nullptr);
    CMigration& Migration() { return m_migration; }
    QLabel* TitleLine() const { return m_pTitle; }
    QLabel* AdviceLine() const { return m_pAdvice; }
    QPushButton* StepButton(int n) const { return m_apButtons[n]; }
    // The automatic run (posted at opening when it is automatic); ends the dialog.
    void RunAutomatic();
    // Questions go to a message box unless a test sets this.
    std::function<AskAnswer(const QString&, const QString&)> fnAsk;

private:
    void ShowState();
    CMigration m_migration;
    QLabel* m_pTitle = nullptr;
    QLabel* m_pAdvice = nullptr;
    QLabel* m_apTexts[5] = {};
    QPushButton* m_apButtons[5] = {};
    QProgressBar* m_pProgress = nullptr;
    QLabel* m_pPath = nullptr;
};

// Runs the assistant modally; 1 when it ended with OK.
int ShowMigrateDialog(QWidget* pOwner, int nInitial);
// The start-up test of the logbook: shows the assistant (automatic run) when needed.
// Always 0.
int CheckMigrationNeeded(QWidget* pOwner);
