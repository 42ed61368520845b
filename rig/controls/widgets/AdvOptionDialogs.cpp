#include "rig/controls/widgets/AdvOptionDialogs.h"

#include "rig/controls/ControlMessages.h"
#include "station/core/RegisteredMessage.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

CAdvOptionDialog::CAdvOptionDialog(uint32_t nTemplate, QWidget* pParent, const QString& strTitle, int nRow)
    : CBaseDialog(nTemplate, pParent), m_strTitle(strTitle), m_nRow(nRow)
{
    setWindowTitle(QStringLiteral("Advanced"));
    m_nGeometryVariant = nRow;
}

void CAdvOptionDialog::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    setWindowTitle(m_strTitle);
}

void CAdvOptionDialog::Post(int nValue)
{
    if (m_pView)
        PostRegisteredMessage(m_pView, ControlMessages::UpdateAdv(), static_cast<uintptr_t>(nValue), m_nRow);
}

// ---- on/off ---------------------------------------------------------------------------------

CAdvOnOff::CAdvOnOff(QWidget* pParent, const QString& strTitle, int nRow) : CAdvOptionDialog(176, pParent, strTitle, nRow)
{
    resize(220, 110);
    (new QLabel(QStringLiteral("Select the new value"), this))->setGeometry(10, 8, 200, 18);
    m_pOn = new QRadioButton(QStringLiteral("On"), this);
    m_pOn->setGeometry(20, 32, 80, 20);
    SetControlId(m_pOn, 1034);
    m_pOff = new QRadioButton(QStringLiteral("Off"), this);
    m_pOff->setGeometry(110, 32, 80, 20);
    SetControlId(m_pOff, 1035);
    auto* pCancel = new QPushButton(QStringLiteral("Cancel"), this);
    pCancel->setGeometry(135, 75, 75, 26);
    SetControlId(pCancel, 2);
    connect(pCancel, &QPushButton::clicked, this, &CAdvOnOff::reject);
    connect(m_pOn, &QRadioButton::clicked, this, [this] {
        Post(1);
        accept();
    });
    connect(m_pOff, &QRadioButton::clicked, this, [this] {
        Post(0);
        accept();
    });
}

void CAdvOnOff::SetCurrentValue(int nValue)
{
    (nValue != 0 ? m_pOn : m_pOff)->setChecked(true);
}

// ---- list -----------------------------------------------------------------------------------

CAdvList::CAdvList(QWidget* pParent, const QString& strTitle, int nRow, const QString& strLabels, int nMin)
    : CAdvOptionDialog(387, pParent, strTitle, nRow), m_nMin(nMin)
{
    resize(240, 260);
    (new QLabel(QStringLiteral("Select a new value."), this))->setGeometry(10, 8, 220, 18);
    m_pList = new QListWidget(this);
    m_pList->setGeometry(10, 30, 220, 185);
    SetControlId(m_pList, 1007);
    auto* pClose = new QPushButton(QStringLiteral("Close"), this);
    pClose->setGeometry(155, 225, 75, 26);
    SetControlId(pClose, 1);
    const ControlAnchor anchors[] = {{1007, 2, 2, 0, 0}, {1, 0, 0, 0, 2}};
    SetAnchors(anchors, 2);
    const QStringList astrLabels = strLabels.split(QLatin1Char(','));
    for (int i = 0; i < astrLabels.size(); ++i) {
        if (astrLabels.at(i).isEmpty())
            continue;
        auto* pItem = new QListWidgetItem(astrLabels.at(i), m_pList);
        pItem->setData(Qt::UserRole, i);
    }
    connect(pClose, &QPushButton::clicked, this, &CAdvList::accept);
    connect(m_pList, &QListWidget::itemDoubleClicked, this, &CAdvList::accept);
    connect(m_pList, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* pItem) {
        if (pItem && !signalsBlocked())
            Post(pItem->data(Qt::UserRole).toInt() + m_nMin);
    });
}

void CAdvList::SetCurrentValue(int nValue)
{
    const QSignalBlocker block(m_pList);
    const int nPos = nValue - m_nMin;
    for (int i = 0; i < m_pList->count(); ++i) {
        if (m_pList->item(i)->data(Qt::UserRole).toInt() == nPos) {
            m_pList->setCurrentRow(i);
            return;
        }
    }
    m_pList->setCurrentRow(-1);
}

// ---- range ----------------------------------------------------------------------------------

CAdvRange::CAdvRange(QWidget* pParent, const QString& strTitle, int nMin, int nMax, int nOffset, int nRow)
    : CAdvOptionDialog(386, pParent, strTitle, nRow), m_nMin(nMin), m_nMax(nMax), m_nOffset(nOffset)
{
    m_bNoGrip = true;
    resize(300, 80);
    m_pSlider = new QSlider(Qt::Horizontal, this);
    m_pSlider->setGeometry(10, 8, 280, 26);
    m_pSlider->setRange(nMin, nMax);
    m_pSlider->setValue(nMin);
    m_pSlider->setPageStep(nMax - nMin <= 9 ? 1 : (nMax - nMin) / 10);
    SetControlId(m_pSlider, 1036);
    m_pMin = new QPushButton(QString::number(nMin + nOffset), this);
    m_pMin->setGeometry(10, 44, 60, 26);
    SetControlId(m_pMin, 1577);
    m_pCentre = new QPushButton(QString::number(nMin + nOffset), this);
    m_pCentre->setGeometry(120, 44, 60, 26);
    SetControlId(m_pCentre, 1697);
    m_pMax = new QPushButton(QString::number(nMax + nOffset), this);
    m_pMax->setGeometry(230, 44, 60, 26);
    SetControlId(m_pMax, 1578);
    const ControlAnchor anchors[] = {{1036, 2, 0, 0, 0}, {1577, 0, 0, 0, 0}, {1697, 0, 0, 1, 0}, {1578, 0, 0, 2, 0}};
    SetAnchors(anchors, 4);
    connect(m_pSlider, &QSlider::actionTriggered, this, [this](int) {
        // The position the action leads to (the slider applies it after this signal).
        const int nPos = m_pSlider->sliderPosition();
        m_pCentre->setText(QString::number(nPos + m_nOffset));
        Post(nPos);
    });
    connect(m_pSlider, &QSlider::sliderMoved, this, [this](int nPos) {
        m_pCentre->setText(QString::number(nPos + m_nOffset));
        Post(nPos);
    });
    connect(m_pMin, &QPushButton::clicked, this, [this] { MoveTo(m_nMin); });
    connect(m_pCentre, &QPushButton::clicked, this, [this] { MoveTo((m_nMin + m_nMax) / 2); });
    connect(m_pMax, &QPushButton::clicked, this, [this] { MoveTo(m_nMax); });
}

void CAdvRange::MoveTo(int nValue)
{
    m_pSlider->setValue(nValue);
    m_pCentre->setText(QString::number(nValue + m_nOffset));
    Post(nValue);
}

void CAdvRange::SetCurrentValue(int nValue)
{
    if (m_pSlider->isSliderDown())
        return;
    m_pSlider->setValue(nValue);
    m_pCentre->setText(QString::number(m_pSlider->value() + m_nOffset));
}
