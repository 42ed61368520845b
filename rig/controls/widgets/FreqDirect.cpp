#include "rig/controls/widgets/FreqDirect.h"

#include "rig/controls/ControlMessages.h"
#include "rig/controls/FrequencyText.h"
#include "rig/controls/RigOptionStore.h"
#include "rig/controls/widgets/FreqEditCtrl.h"
#include "station/core/RegisteredMessage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {
const QString kAuto = QStringLiteral("CFreqDirect::m_bAuto");
const QString kTrack = QStringLiteral("CFreqDirect::m_bTrack");
}  // namespace

CFreqDirect::CFreqDirect(QObject* pRadioView, QWidget* pParent)
    : CBaseDialog(kTemplateId, pParent), m_pRadioView(pRadioView)
{
    setWindowTitle(QStringLiteral("Enter Frequency"));
    auto* pGrid = new QGridLayout(this);
    auto* pLabelA = new QLabel(QStringLiteral("A:"), this);
    m_pLabelB = new QLabel(QStringLiteral("B:"), this);
    m_pEditA = new CFreqEditCtrl(this);
    m_pEditB = new CFreqEditCtrl(this);
    auto* pUnitA = new QLabel(QStringLiteral("MHz"), this);
    auto* pUnitB = new QLabel(QStringLiteral("MHz"), this);
    m_pAuto = new QCheckBox(QStringLiteral("A&uto-apply"), this);
    m_pTrack = new QCheckBox(QStringLiteral("&Track"), this);
    m_pApply = new QPushButton(QStringLiteral("Apply"), this);
    auto* pCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_pApply->setDefault(true);
    SetControlId(pLabelA, 1150);
    SetControlId(m_pLabelB, 1151);
    SetControlId(m_pEditA, 1129);
    SetControlId(m_pEditB, 1130);
    SetControlId(m_pAuto, 1604);
    SetControlId(m_pTrack, 1540);
    SetControlId(m_pApply, 1);
    SetControlId(pCancel, 2);
    SetControlId(pUnitA, 1152);
    SetControlId(pUnitB, 1153);
    pGrid->addWidget(pLabelA, 0, 0);
    pGrid->addWidget(m_pEditA, 0, 1);
    pGrid->addWidget(pUnitA, 0, 2);
    pGrid->addWidget(m_pLabelB, 1, 0);
    pGrid->addWidget(m_pEditB, 1, 1);
    pGrid->addWidget(pUnitB, 1, 2);
    pGrid->addWidget(m_pAuto, 2, 0, 1, 2);
    pGrid->addWidget(m_pTrack, 3, 0, 1, 2);
    pGrid->addWidget(m_pApply, 2, 2);
    pGrid->addWidget(pCancel, 3, 2);
    m_pLabelB->setEnabled(false);
    m_pEditB->setEnabled(false);
    m_pAuto->setChecked(RigOptions::ReadInt(kAuto, 0) == 1);
    m_pTrack->setChecked(RigOptions::ReadInt(kTrack, 0) == 1);
    for (CFreqEditCtrl* pEdit : {m_pEditA, m_pEditB}) {
        pEdit->m_nDisplayForm = 2;
        pEdit->SetFrequency(0);
    }
    connect(m_pApply, &QPushButton::clicked, this, &CFreqDirect::OnApply);
    connect(pCancel, &QPushButton::clicked, this, &CFreqDirect::reject);
    connect(m_pEditA, &QLineEdit::textChanged, this, [this] { OnEditChanged(m_pEditA, ControlMessages::kVfoA); });
    connect(m_pEditB, &QLineEdit::textChanged, this, [this] { OnEditChanged(m_pEditB, ControlMessages::kVfoB); });
    connect(m_pAuto, &QCheckBox::clicked, this, [this] { OnCheck(m_pAuto, kAuto); });
    connect(m_pTrack, &QCheckBox::clicked, this, [this] { OnCheck(m_pTrack, kTrack); });
}

void CFreqDirect::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
}

bool CFreqDirect::IsTracking() const
{
    return m_pTrack->isChecked();
}

void CFreqDirect::Post(unsigned wParam, uint64_t nHz)
{
    if (m_pRadioView)
        PostRegisteredMessage(m_pRadioView, ControlMessages::SetFreq(), wParam, static_cast<intptr_t>(nHz));
}

void CFreqDirect::SetFrequencies(uint64_t nA, uint64_t nB)
{
    m_bAutoSuspended = true;
    m_nA = nA;
    m_nB = nB;
    if (nA != m_pEditA->GetFrequency() || !m_pEditA->IsValid()) {
        m_pEditA->SetFrequency(nA);
        m_pEditA->setFocus();
    }
    if (nB != m_pEditB->GetFrequency() || !m_pEditB->IsValid()) {
        m_pEditB->SetFrequency(nB);
        m_pEditB->setFocus();
        m_pEditB->setEnabled(nB != 0);
        m_pLabelB->setEnabled(nB != 0);
    }
    m_bAutoSuspended = false;
}

void CFreqDirect::OnApply()
{
    // Refuse the whole apply while a field holds text that is not a frequency: nothing
    // reaches the radio.
    for (CFreqEditCtrl* pEdit : {m_pEditA, m_pEditB}) {
        if (pEdit->isEnabled() && ParseFrequencyEntry(pEdit->text()).eStatus == FrequencyEntry::Status::Invalid) {
            pEdit->setFocus();
            pEdit->selectAll();
            return;
        }
    }
    const FrequencyEntry a = ParseFrequencyEntry(m_pEditA->text());
    const FrequencyEntry b = m_pEditB->isEnabled() ? ParseFrequencyEntry(m_pEditB->text()) : FrequencyEntry();
    const uint64_t nA = a.eStatus == FrequencyEntry::Status::Valid ? a.nHz : 0;
    const uint64_t nB = b.eStatus == FrequencyEntry::Status::Valid ? b.nHz : 0;
    if (nA != 0) {
        Post(ControlMessages::kVfoA, nA);
        if (nB != 0) {
            QPointer<CFreqDirect> pThis(this);
            QTimer::singleShot(200, this, [pThis, nB] {
                if (pThis)
                    pThis->Post(ControlMessages::kVfoB, nB);
            });
        }
    } else if (nB != 0) {
        Post(ControlMessages::kVfoB, nB);
    }
    m_pEditA->setFocus();
}

void CFreqDirect::OnEditChanged(CFreqEditCtrl* pEdit, unsigned wParam)
{
    if (m_bAutoSuspended || !m_pAuto->isChecked())
        return;
    const FrequencyEntry entry = ParseFrequencyEntry(pEdit->text());
    if (entry.eStatus == FrequencyEntry::Status::Valid && entry.nHz != 0)
        Post(wParam, entry.nHz);
}

void CFreqDirect::OnCheck(QCheckBox* pBox, const QString& strOption)
{
    RigOptions::WriteInt(strOption, pBox->isChecked() ? 1 : 0);
    m_pEditA->setFocus();
}

void CFreqDirect::reject()
{
    hide();  // the dialog keeps its state until it is shown again
}
