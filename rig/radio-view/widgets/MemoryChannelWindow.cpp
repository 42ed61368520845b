#include "rig/radio-view/widgets/MemoryChannelWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

CMemoryChannelWindow::CMemoryChannelWindow(int nFirst, int nLast, QWidget* pParent) : QDialog(pParent)
{
    setObjectName("MemoryChannelWindow");
    setWindowTitle("Memory Channel");
    setModal(false);
    auto* pLayout = new QHBoxLayout(this);
    pLayout->addWidget(new QLabel("Channel", this));
    m_pChannel = new QSpinBox(this);
    m_pChannel->setObjectName("Channel");
    m_pChannel->setRange(nFirst, nLast);
    pLayout->addWidget(m_pChannel);
    auto* pSelect = new QPushButton("Select", this);
    pSelect->setObjectName("Select");
    pLayout->addWidget(pSelect);
    connect(pSelect, &QPushButton::clicked, this, [this] { SelectChannel(m_pChannel->value()); });
}

int CMemoryChannelWindow::FirstChannel() const
{
    return m_pChannel->minimum();
}

int CMemoryChannelWindow::LastChannel() const
{
    return m_pChannel->maximum();
}

void CMemoryChannelWindow::SelectChannel(int nChannel)
{
    m_pChannel->setValue(nChannel);
    emit ChannelChosen(m_pChannel->value());
}
