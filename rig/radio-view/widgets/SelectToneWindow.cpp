#include "rig/radio-view/widgets/SelectToneWindow.h"

#include "rig/requests/PanelTables.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CSelectToneWindow::CSelectToneWindow(int nMode, const QString& strModel, QWidget* pParent)
    : QDialog(pParent), m_nMode(nMode)
{
    setObjectName(nMode == Receive ? "RxToneWindow" : nMode == Transmit ? "TxToneWindow" : "CtcssDialog");
    setWindowTitle(nMode == Receive ? "RX Tone" : nMode == Transmit ? "TX Tone" : "CTCSS");
    setModal(nMode == Ft847Family);
    if (nMode == Ft847Family)
        setAttribute(Qt::WA_DeleteOnClose);
    auto* pLayout = new QVBoxLayout(this);
    m_pTones = new QListWidget(this);
    m_pTones->setObjectName("Tones");
    QStringList lstTones;
    GetToneList(strModel, nMode != Transmit, lstTones);
    m_pTones->addItems(lstTones);
    pLayout->addWidget(m_pTones);
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Close, this);
    pLayout->addWidget(pButtons);
    connect(pButtons, &QDialogButtonBox::accepted, this, [this] { ChooseTone(m_pTones->currentRow()); });
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pTones, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* pItem) { ChooseTone(m_pTones->row(pItem)); });
}

QStringList CSelectToneWindow::Tones() const
{
    QStringList lstTones;
    for (int i = 0; i < m_pTones->count(); ++i)
        lstTones << m_pTones->item(i)->text();
    return lstTones;
}

void CSelectToneWindow::ChooseTone(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_pTones->count())
        return;
    m_pTones->setCurrentRow(nIndex);
    emit ToneChosen(m_nMode, nIndex);
    if (m_nMode == Ft847Family)
        accept();
}
