#pragma once

// The modeless "Enter Frequency" dialog: the A and B frequencies typed in megahertz and
// posted to the radio view as "RegisteredMessage::nMsgSetFreq" (wParam 0x10 for A, 0x20
// for B, lParam hertz). Options "CFreqDirect::m_bAuto" and "CFreqDirect::m_bTrack".
// Text that is not a frequency is never posted: Apply then posts nothing at all and puts
// the focus on the field to mend.

#include "rig/controls/widgets/BaseDialog.h"

#include <QPointer>
#include <cstdint>

class QCheckBox;
class QLabel;
class QPushButton;
class CFreqEditCtrl;

class CFreqDirect : public CBaseDialog {
    Q_OBJECT
public:
    static constexpr uint32_t kTemplateId = 331;
    explicit CFreqDirect(QObject* pRadioView, QWidget* pParent = nullptr);

    void SetFrequencies(uint64_t nA, uint64_t nB);
    void OnApply();

    CFreqEditCtrl* EditA() const { return m_pEditA; }
    CFreqEditCtrl* EditB() const { return m_pEditB; }
    QLabel* LabelB() const { return m_pLabelB; }
    QCheckBox* AutoApply() const { return m_pAuto; }
    QCheckBox* Track() const { return m_pTrack; }
    QPushButton* ApplyButton() const { return m_pApply; }
    bool IsTracking() const;

protected:
    void OnInitDialog() override;
    void reject() override;

private:
    void Post(unsigned wParam, uint64_t nHz);
    void OnEditChanged(CFreqEditCtrl* pEdit, unsigned wParam);
    void OnCheck(QCheckBox* pBox, const QString& strOption);

    QPointer<QObject> m_pRadioView;
    CFreqEditCtrl* m_pEditA;
    CFreqEditCtrl* m_pEditB;
    QLabel* m_pLabelB;
    QCheckBox* m_pAuto;
    QCheckBox* m_pTrack;
    QPushButton* m_pApply;
    bool m_bAutoSuspended = false;
    uint64_t m_nA = 0;
    uint64_t m_nB = 0;
};
