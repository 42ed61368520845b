#include "rig/controls/widgets/Closing.h"

#include "rig/controls/ClosingStages.h"

#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QVBoxLayout>

CClosing::CClosing(QWidget* pParent) : QDialog(pParent)
{
    setWindowTitle(QStringLiteral("Closing..."));
    auto* pLayout = new QVBoxLayout(this);
    m_pLabel = new QLabel(this);
    m_pProgress = new QProgressBar(this);
    m_pProgress->setRange(0, ClosingStages::kCount);
    m_pProgress->setValue(0);
    pLayout->addWidget(m_pLabel);
    pLayout->addWidget(m_pProgress);
}

void CClosing::SetStage(int nStage, int nWaitMs)
{
    const QString strLabel = ClosingStages::Label(nStage);
    if (!strLabel.isNull())
        m_pLabel->setText(strLabel);
    m_pProgress->setValue(std::min(nStage + 1, m_pProgress->maximum()));
    repaint();
    if (nWaitMs > 0)
        QThread::msleep(static_cast<unsigned long>(nWaitMs));
}
