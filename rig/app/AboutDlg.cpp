#include "rig/app/AboutDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QTimerEvent>
#include <QVBoxLayout>

namespace {
// The build text shown after the version.
QString BuildText()
{
    return QStringLiteral("(Qt %1, built %2)").arg(QString::fromLatin1(qVersion()), QStringLiteral(__DATE__));
}
}  // namespace

CAboutDlg::CAboutDlg(QWidget* pParent) : QDialog(pParent)
{
    setObjectName("AboutDlg");
    setWindowTitle(QString("About %1").arg(QApplication::applicationName()));
    auto* pTitle = new QLabel("<b>Zelvane</b> - rig control for the amateur radio station", this);
    m_pVersion = new QLabel(QString("%1 %2").arg(QApplication::applicationVersion(), BuildText()), this);
    m_pVersion->setObjectName("Version");
    m_lstThanks = {"Thanks to every operator who reported a fault or asked for a feature.",
                   "Thanks to the testers who kept their radios on the air for us.",
                   "Thanks to the authors of the libraries this program is built on."};
    m_pThanks = new QLabel(m_lstThanks.first(), this);
    m_pThanks->setObjectName("Thanks");
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pTitle);
    pLayout->addWidget(m_pVersion);
    pLayout->addWidget(m_pThanks);
    pLayout->addWidget(pButtons);
    m_nTimer = startTimer(3000);
}

QString CAboutDlg::VersionText() const
{
    return m_pVersion->text();
}

QString CAboutDlg::ThanksText() const
{
    return m_pThanks->text();
}

void CAboutDlg::timerEvent(QTimerEvent* pEvent)
{
    if (pEvent->timerId() != m_nTimer)
        return QDialog::timerEvent(pEvent);
    m_nThanks = (m_nThanks + 1) % static_cast<int>(m_lstThanks.size());
    m_pThanks->setText(m_lstThanks[m_nThanks]);
}
