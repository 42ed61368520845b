#include "logbook/shell/MyXTPTaskDialog.h"

#include "logbook/shell/ShellDocument.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QStyle::StandardPixmap StockIcon(CMyXTPTaskDialog::Icon eIcon)
{
    switch (eIcon) {
    case CMyXTPTaskDialog::Icon::Warning: return QStyle::SP_MessageBoxWarning;
    case CMyXTPTaskDialog::Icon::Error: return QStyle::SP_MessageBoxCritical;
    default: return QStyle::SP_MessageBoxInformation;
    }
}

const QString kShowDetails = QStringLiteral("Show details");
const QString kHideDetails = QStringLiteral("Hide details");

}  // namespace

CMyXTPTaskDialog::CMyXTPTaskDialog(QWidget* pParentWnd) : QDialog(pParentWnd), m_pParentWnd(pParentWnd)
{
    connect(&m_timer, &QTimer::timeout, this, &CMyXTPTaskDialog::OnTimer);
}

CMyXTPTaskDialog::~CMyXTPTaskDialog() = default;

int CMyXTPTaskDialog::ShowError(const QString& strTitle, const QString& strContent)
{
    SetMainIcon(Icon::Error);
    SetWindowTitleText(strTitle);
    SetContent(strContent);
    SetCommonButtons(ButtonOk);
    return Show(true);
}

void CMyXTPTaskDialog::ShowErrorDetails(const QString& strTitle, const QString& strInstruction,
                                        const QString& strDetails)
{
    SetMainIcon(Icon::Error);
    SetWindowTitleText(strTitle);
    SetMainInstruction(strInstruction);
    if (!strDetails.isEmpty()) {
        SetExpandedInformation(strDetails);
        SetExpandedByDefault(true);
    }
    SetCommonButtons(ButtonOk);
}

void CMyXTPTaskDialog::ShowErrorWithList(const QString& strTitle, const QString& strInstruction,
                                         const QString& strDetails, const QStringList& astrEntries)
{
    SetMainIcon(Icon::Error);
    SetWindowTitleText(strTitle);
    SetMainInstruction(strInstruction);
    QString strContent;
    if (!astrEntries.isEmpty()) {
        strContent = QStringLiteral("Check:");
        for (const QString& strEntry : astrEntries)
            strContent += QStringLiteral("\n        ") + strEntry;
    }
    SetContent(strContent);
    if (!strDetails.isEmpty()) {
        SetExpandedInformation(strDetails);
        SetExpandedByDefault(true);
    }
    SetCommonButtons(ButtonOk);
}

int CMyXTPTaskDialog::ShowWarning(const QString& strTitle, const QString& strContent)
{
    SetMainIcon(Icon::Warning);
    SetWindowTitleText(strTitle);
    SetContent(strContent);
    SetCommonButtons(ButtonOk);
    return Show(true);
}

int CMyXTPTaskDialog::ShowInfo(const QString& strTitle, const QString& strContent)
{
    SetMainIcon(Icon::Information);
    SetWindowTitleText(strTitle);
    SetContent(strContent);
    SetCommonButtons(ButtonOk);
    return Show(true);
}

int CMyXTPTaskDialog::ShowInfoDetails(const QString& strTitle, const QString& strContent, const QString& strDetails)
{
    SetMainIcon(Icon::Information);
    SetWindowTitleText(strTitle);
    SetContent(strContent);
    SetExpandedInformation(strDetails);
    SetExpandedByDefault(false);
    SetCommonButtons(ButtonOk);
    return Show(true);
}

int CMyXTPTaskDialog::AskYesNo(const QString& strTitle, const QString& strInstruction, const QString& strContent)
{
    SetMainIcon(Icon::Information);
    SetWindowTitleText(strTitle);
    SetMainInstruction(strInstruction);
    SetContent(strContent);
    SetCommonButtons(ButtonYes | ButtonNo);
    return Show(true);
}

void CMyXTPTaskDialog::ConfirmDeleteEntries()
{
    SetMainIcon(Icon::Information);
    SetWindowTitleText(m_pParentWnd ? m_pParentWnd->windowTitle() : QString());
    if (m_nEntries < 1)
        SetMainInstruction(QStringLiteral("Delete entries"));
    else if (m_nEntries == 1)
        SetMainInstruction(QStringLiteral("Delete 1 entry"));
    else
        SetMainInstruction(QStringLiteral("Delete %1 entries").arg(m_nEntries));
    SetContent(QStringLiteral("Really delete the selected entries?"));
    SetCommonButtons(ButtonYes | ButtonNo);
}

void CMyXTPTaskDialog::Build()
{
    setWindowTitle(m_strTitle);
    auto* pMain = new QVBoxLayout(this);
    auto* pTop = new QHBoxLayout;
    pMain->addLayout(pTop);
    if (m_eIcon != Icon::None) {
        auto* pIcon = new QLabel(this);
        pIcon->setObjectName(QStringLiteral("icon"));
        pIcon->setPixmap(style()->standardIcon(StockIcon(m_eIcon), nullptr, this).pixmap(32, 32));
        pIcon->setAlignment(Qt::AlignTop);
        pTop->addWidget(pIcon);
    }
    auto* pTexts = new QVBoxLayout;
    pTop->addLayout(pTexts, 1);
    // Texts are plain unless they carry links, whose clicks go to the shell.
    const auto fnText = [this, pTexts](const QString& strText, const QString& strName) {
        auto* pLabel = new QLabel(strText, this);
        pLabel->setObjectName(strName);
        pLabel->setWordWrap(true);
        pLabel->setTextFormat(strText.contains(QStringLiteral("<a ")) ? Qt::RichText : Qt::PlainText);
        pLabel->setTextInteractionFlags(Qt::TextBrowserInteraction);
        connect(pLabel, &QLabel::linkActivated, this, &CMyXTPTaskDialog::OnLink);
        pTexts->addWidget(pLabel);
        return pLabel;
    };
    if (!m_strInstruction.isEmpty()) {
        QLabel* pInstruction = fnText(m_strInstruction, QStringLiteral("instruction"));
        QFont font = pInstruction->font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 1.25);
        pInstruction->setFont(font);
    }
    if (!m_strContent.isEmpty())
        fnText(m_strContent, QStringLiteral("content"));
    if (!m_strDetails.isEmpty()) {
        m_pDetailsSwitch = new QPushButton(m_bExpandedByDefault ? kHideDetails : kShowDetails, this);
        m_pDetailsSwitch->setFlat(true);
        m_pDetailsSwitch->setAutoDefault(false);
        pMain->addWidget(m_pDetailsSwitch, 0, Qt::AlignLeft);
        m_pDetails = new QLabel(m_strDetails, this);
        m_pDetails->setObjectName(QStringLiteral("details"));
        m_pDetails->setWordWrap(true);
        m_pDetails->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_pDetails->setVisible(m_bExpandedByDefault);
        pMain->addWidget(m_pDetails);
        connect(m_pDetailsSwitch, &QPushButton::clicked, this, [this] {
            const bool bShow = !m_pDetails->isVisible();
            m_pDetails->setVisible(bShow);
            m_pDetailsSwitch->setText(bShow ? kHideDetails : kShowDetails);
            adjustSize();
        });
    }
    if (m_bTimeout) {
        m_pProgress = new QProgressBar(this);
        m_pProgress->setTextVisible(false);
        m_pProgress->setRange(m_nProgressMin, m_nTimeoutMs);
        m_pProgress->setValue(m_nProgressPos);
        pMain->addWidget(m_pProgress);
    }
    auto* pButtons = new QHBoxLayout;
    pButtons->addStretch(1);
    pMain->addLayout(pButtons);
    const struct {
        int nFlag;
        int nId;
        const char* pszText;
    } aButtons[] = {{ButtonOk, IDOK, "OK"}, {ButtonYes, IDYES, "&Yes"}, {ButtonNo, IDNO, "&No"}, {ButtonCancel, IDCANCEL, "Cancel"}};
    bool bFirst = true;
    for (const auto& button : aButtons) {
        if (!(m_nButtons & button.nFlag))
            continue;
        auto* pButton = new QPushButton(QString::fromLatin1(button.pszText), this);
        pButton->setProperty("buttonId", button.nId);
        pButton->setDefault(bFirst);
        bFirst = false;
        connect(pButton, &QPushButton::clicked, this, [this, nId = button.nId] { done(nId); });
        pButtons->addWidget(pButton);
    }
}

int CMyXTPTaskDialog::Show(bool bUseSystemDialog)
{
    Q_UNUSED(bUseSystemDialog);
    if (!layout())
        Build();
    if (m_bTimeout) {
        m_elapsed.start();
        m_timer.start(100);
    }
    const int nResult = exec();
    m_timer.stop();
    return nResult;
}

void CMyXTPTaskDialog::OnTimer()
{
    const qint64 nElapsed = m_elapsed.elapsed();
    if (m_pProgress)
        m_pProgress->setValue(static_cast<int>(std::min<qint64>(nElapsed, m_nTimeoutMs)));
    if (nElapsed >= m_nTimeoutMs)
        done(IDCANCEL);
}

void CMyXTPTaskDialog::OnLink(const QString& strLink)
{
    ShellExecuteOpen(strLink);
}

void CMyXTPTaskDialog::reject()
{
    // Escape and the close box answer Cancel where the box has it (or closes itself),
    // OK on a box with only OK; a yes/no question waits for one of its buttons.
    if ((m_nButtons & ButtonCancel) || m_bTimeout)
        done(IDCANCEL);
    else if (m_nButtons == ButtonOk)
        done(IDOK);
}

bool CMyXTPTaskDialog::IsDetailsShown() const
{
    return m_pDetails && !m_pDetails->isHidden();
}

int CMyXTPTaskDialog::GetProgressPos() const
{
    return m_pProgress ? m_pProgress->value() : 0;
}

QPushButton* CMyXTPTaskDialog::GetButton(int nId) const
{
    for (QPushButton* pButton : findChildren<QPushButton*>())
        if (pButton->property("buttonId").toInt() == nId)
            return pButton;
    return nullptr;
}
