#include "rig/audio/widgets/WinKeyDlg.h"

#include "rig/audio/WinKeyLink.h"
#include "rig/shell/WinKeyState.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

CWinKeyDlg::CWinKeyDlg(QWidget* pParent) : QWidget(pParent)
{
    setObjectName("PaneWindow148");
    setWindowTitle("WinKey");
    setMinimumSize(160, 60);
    m_pLink = new CWinKeyLink(GetWinKeyState(), this);
    auto* pLayout = new QHBoxLayout(this);
    m_pSpeed = new QSlider(Qt::Horizontal, this);
    m_pSpeed->setObjectName("SpeedControl");
    m_pSpeed->setRange(m_pLink->SpeedMin(), m_pLink->SpeedMax());
    m_pSpeedText = new QLabel(this);
    m_pSpeedText->setObjectName("SpeedText");
    pLayout->addWidget(m_pSpeed, 1);
    pLayout->addWidget(m_pSpeedText);
    ShowSpeed(m_pLink->Speed());
    connect(m_pSpeed, &QSlider::valueChanged, this, [this](int nWpm) {
        m_pSpeedText->setText(CWinKeyLink::SpeedText(nWpm));
        m_pLink->SetSpeed(nWpm);
    });
    connect(m_pLink, &CWinKeyLink::SpeedChanged, this, &CWinKeyDlg::ShowSpeed);
    connect(m_pLink, &CWinKeyLink::RangeChanged, this, [this](int nMin, int nMax) {
        const QSignalBlocker block(m_pSpeed);
        m_pSpeed->setRange(nMin, nMax);
        ShowSpeed(m_pSpeed->value());
    });
}

QString CWinKeyDlg::SpeedText() const
{
    return m_pSpeedText->text();
}

void CWinKeyDlg::ShowSpeed(int nWpm)
{
    const QSignalBlocker block(m_pSpeed);
    m_pSpeed->setValue(nWpm);
    m_pSpeedText->setText(CWinKeyLink::SpeedText(nWpm));
}
