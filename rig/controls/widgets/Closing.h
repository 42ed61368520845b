#pragma once

// The small "Closing..." window shown while the program shuts down: the current stage's
// label and a progress bar over the 13 stages.

#include <QDialog>

class QLabel;
class QProgressBar;

class CClosing : public QDialog {
    Q_OBJECT
public:
    explicit CClosing(QWidget* pParent = nullptr);
    // Shows the stage's label (a number outside 0 to 12 keeps the label), moves the bar
    // to stage + 1, paints at once and waits nWaitMs (100 ms in the program) so the
    // window stays readable while the shutdown keeps the thread busy.
    void SetStage(int nStage, int nWaitMs = 100);

    QLabel* m_pLabel = nullptr;
    QProgressBar* m_pProgress = nullptr;
};
