#include "rig/features/widgets/Lockout.h"

#include "rig/features/LockoutLook.h"
#include "rig/features/widgets/RoundButton.h"
#include "station/gui/FontFactory.h"

#include <QVBoxLayout>

CLockout::CLockout(QWidget* pParent) : CBaseDialog(401, pParent)
{
    setWindowTitle("Locked!");
    // No close box: the window ends through its button or the keyboard's cancel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    m_bResizable = false;

    const SLockoutLook look = LockoutLook(ControlSettings());
    m_pUnlock = new CRoundButton("Unlock", this);
    SetControlId(m_pUnlock, 1);
    m_pUnlock->setDefault(true);
    m_pUnlock->SetColours(ToQColor(look.colFace), ToQColor(look.colText));
    m_pUnlock->SetRadii(look.nOuterRadius, look.nInnerRadius);
    m_pUnlock->setFont(CFontFactory(this).CreateFaceFont(look.font.strFace, look.font.nSize, look.font.bBold,
                                                         look.font.bItalic));
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pUnlock);
    // 76 x 20 dialog units.
    const QFontMetrics metrics(font());
    const int nBaseX = metrics.averageCharWidth();
    const int nBaseY = metrics.height();
    setFixedSize(76 * nBaseX / 4, 20 * nBaseY / 8);
    connect(m_pUnlock, &QPushButton::clicked, this, &QDialog::accept);
}
