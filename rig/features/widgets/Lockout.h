#pragma once

// "Locked!": the program lock window. Shown modally over the whole program, it takes all
// input until its one round button "Unlock" (or the keyboard's cancel) closes it.

#include "rig/controls/widgets/BaseDialog.h"

class CRoundButton;

class CLockout : public CBaseDialog {
    Q_OBJECT
public:
    explicit CLockout(QWidget* pParent = nullptr);
    CRoundButton* UnlockButton() const { return m_pUnlock; }

private:
    CRoundButton* m_pUnlock = nullptr;
};
