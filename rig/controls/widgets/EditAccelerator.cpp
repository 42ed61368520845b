#include "rig/controls/widgets/EditAccelerator.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CEditAccelerator::CEditAccelerator(QWidget* pParent, const QStringList& astrAssignedNames,
                                   const QList<uint32_t>& anAssignedCodes, bool bAlt, bool bCtrl, const QString& strKey,
                                   const QString& strTarget)
    : QDialog(pParent)
{
    setWindowTitle(QStringLiteral("Accelerator"));
    m_state.m_anAssigned = anAssignedCodes;
    m_state.m_bAlt = bAlt;
    m_state.m_bCtrl = bCtrl;
    m_state.m_strKey = strKey.left(1).toUpper();
    m_state.m_nTarget = TargetFromText(strTarget);
    m_state.m_strText = m_state.m_nTarget == 4 ? strTarget : QString();

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(new QLabel(QStringLiteral("Define a keyboard combination"), this));

    auto* pKeyBox = new QGroupBox(QStringLiteral("Keyboard Combination"), this);
    auto* pKeyLayout = new QGridLayout(pKeyBox);
    pKeyLayout->addWidget(new QLabel(QStringLiteral("&Key:"), pKeyBox), 0, 0);
    m_pKey = new QLineEdit(m_state.m_strKey, pKeyBox);
    m_pKey->setMaxLength(1);
    pKeyLayout->addWidget(m_pKey, 0, 1);
    m_pAlt = new QCheckBox(QStringLiteral("&Alt"), pKeyBox);
    m_pAlt->setChecked(bAlt);
    m_pCtrl = new QCheckBox(QStringLiteral("&Ctrl"), pKeyBox);
    m_pCtrl->setChecked(bCtrl);
    pKeyLayout->addWidget(m_pAlt, 1, 0);
    pKeyLayout->addWidget(m_pCtrl, 1, 1);
    pLayout->addWidget(pKeyBox);

    auto* pTargetBox = new QGroupBox(QStringLiteral("= Zelvane Option"), this);
    auto* pTargetLayout = new QGridLayout(pTargetBox);
    pTargetLayout->addWidget(new QLabel(QStringLiteral("Arrow Keys"), pTargetBox), 0, 0, 1, 2);
    const char* apszArrows[] = {"Up", "Down", "&Left", "&Right"};
    for (int i = 0; i < 4; ++i) {
        m_apTarget[i] = new QRadioButton(QString::fromLatin1(apszArrows[i]), pTargetBox);
        pTargetLayout->addWidget(m_apTarget[i], 1 + i / 2, i % 2);
    }
    pTargetLayout->addWidget(new QLabel(QStringLiteral("ZLV Button"), pTargetBox), 3, 0, 1, 2);
    m_apTarget[4] = new QRadioButton(QStringLiteral("&Text:"), pTargetBox);
    m_pText = new QLineEdit(m_state.m_strText, pTargetBox);
    m_pText->setMaxLength(32);
    pTargetLayout->addWidget(m_apTarget[4], 4, 0);
    pTargetLayout->addWidget(m_pText, 4, 1);
    m_apTarget[m_state.m_nTarget]->setChecked(true);
    pLayout->addWidget(pTargetBox);

    auto* pLists = new QGridLayout;
    pLists->addWidget(new QLabel(QStringLiteral("Assigned"), this), 0, 0);
    pLists->addWidget(new QLabel(QStringLiteral("Reserved"), this), 0, 1);
    m_pAssigned = new QListWidget(this);
    m_pAssigned->addItems(astrAssignedNames);
    m_pReserved = new QListWidget(this);
    m_pReserved->addItems(ReservedShortcutNames());
    pLists->addWidget(m_pAssigned, 1, 0);
    pLists->addWidget(m_pReserved, 1, 1);
    pLayout->addLayout(pLists);

    m_pWarning = new QLabel(QStringLiteral("Already assigned"), this);
    m_pWarning->setVisible(false);
    pLayout->addWidget(m_pWarning);

    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_pOk = pButtons->button(QDialogButtonBox::Ok);
    connect(pButtons, &QDialogButtonBox::accepted, this, &CEditAccelerator::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &CEditAccelerator::reject);
    pLayout->addWidget(pButtons);

    connect(m_pKey, &QLineEdit::textEdited, this, [this](const QString& strText) {
        // The key edit holds one upper-case character.
        const QString strUpper = strText.toUpper();
        if (strUpper != strText) {
            const QSignalBlocker block(m_pKey);
            m_pKey->setText(strUpper);
        }
        m_state.m_strKey = strUpper;
        Validate();
    });
    connect(m_pText, &QLineEdit::textChanged, this, [this](const QString& strText) {
        m_state.m_strText = strText;
        Validate();
    });
    connect(m_pAlt, &QCheckBox::toggled, this, [this](bool b) {
        m_state.m_bAlt = b;
        Validate();
    });
    connect(m_pCtrl, &QCheckBox::toggled, this, [this](bool b) {
        m_state.m_bCtrl = b;
        Validate();
    });
    for (int i = 0; i < 5; ++i) {
        connect(m_apTarget[i], &QRadioButton::toggled, this, [this, i](bool bOn) {
            if (bOn) {
                m_state.m_nTarget = i;
                Validate();
            }
        });
    }
    m_pText->installEventFilter(this);
    Validate();
}

void CEditAccelerator::Validate()
{
    m_pOk->setEnabled(m_state.OkEnabled());
    // setVisible on a hidden dialog's child only records the wish; isHidden tells it.
    m_pWarning->setHidden(!m_state.AlreadyAssigned());
}

bool CEditAccelerator::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == m_pText && pEvent->type() == QEvent::FocusIn)
        m_apTarget[4]->setChecked(true);
    return QDialog::eventFilter(pWatched, pEvent);
}

void CEditAccelerator::accept()
{
    if (!m_state.OkEnabled())
        return;
    if (m_state.AlreadyAssigned()) {
        if (QMessageBox::question(this, QStringLiteral("Overwrite"), m_state.OverwriteQuestion(),
                                  QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return;
    }
    QDialog::accept();
}

void CEditAccelerator::ApplyToSet(CCustomAccelerators& set) const
{
    set.Set(Code(), TargetText());
    set.SaveOptions();
}

CAcceleratorDispatcher::CAcceleratorDispatcher(const CCustomAccelerators& set, QObject* pParent)
    : QObject(pParent), m_set(set)
{
}

bool CAcceleratorDispatcher::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() == QEvent::KeyPress) {
        const uint32_t nCode = AcceleratorCodeFromKeyEvent(*static_cast<QKeyEvent*>(pEvent));
        if (nCode != 0) {
            const QString strText =
                m_set.Lookup((nCode & AccelBits::Alt) != 0, (nCode & AccelBits::Ctrl) != 0, nCode & ~(AccelBits::Alt | AccelBits::Ctrl));
            if (!strText.isEmpty()) {
                emit triggered(strText);
                return true;
            }
        }
    }
    return QObject::eventFilter(pWatched, pEvent);
}
