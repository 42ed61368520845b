#include "rig/favourites/widgets/PrefsSheet.h"

#include "rig/shell/RigRegisteredMessages.h"
#include "station/core/RegisteredMessage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QWidget* AddPage(QTabWidget* pTabs, int nPage, const QString& strTitle, QFormLayout*& pForm)
{
    auto* pPage = new QWidget(pTabs);
    pPage->setProperty("page", nPage);
    pForm = new QFormLayout(pPage);
    pTabs->addTab(pPage, strTitle);
    return pPage;
}

QComboBox* NumberedBox(QWidget* pParent, const QString& strPrefix, int nCount)
{
    auto* pBox = new QComboBox(pParent);
    for (int i = 0; i < nCount; ++i)
        pBox->addItem(QStringLiteral("%1 %2").arg(strPrefix).arg(i + 1), i);
    return pBox;
}

}  // namespace

CPrefsSheet::CPrefsSheet(QWidget* pOwner, int nPage, QObject* pSettingsTarget)
    : QDialog(pOwner), m_pSettingsTarget(pSettingsTarget)
{
    setWindowTitle(QStringLiteral("Program Options"));
    m_pTabs = new QTabWidget(this);
    m_pTabs->setObjectName(QStringLiteral("PrefsPages"));
    QFormLayout* pForm = nullptr;

    QWidget* pPage = AddPage(m_pTabs, kRadioOptions, QStringLiteral("Comms"), pForm);
    m_pRxTimeout = new QSpinBox(pPage);
    m_pRxTimeout->setRange(CPrefsValues::kMinRxTimeout, CPrefsValues::kMaxRxTimeout);
    m_pRxTimeout->setSuffix(QStringLiteral(" ms"));
    pForm->addRow(QStringLiteral("Serial read time-out"), m_pRxTimeout);
    m_pPowerOffPrompt = new QCheckBox(QStringLiteral("Ask before switching a radio off"), pPage);
    pForm->addRow(m_pPowerOffPrompt);
    m_pPowerOff = new QCheckBox(QStringLiteral("Switch the radio off when its window closes"), pPage);
    pForm->addRow(m_pPowerOff);
    m_pTimeoutMsg = new QCheckBox(QStringLiteral("Display timeout warnings"), pPage);
    pForm->addRow(m_pTimeoutMsg);

    pPage = AddPage(m_pTabs, kOutOfBand, QStringLiteral("Out Of Band"), pForm);
    m_pOOB = new QCheckBox(QStringLiteral("Warn when the radio is tuned outside the bands"), pPage);
    pForm->addRow(m_pOOB);

    pPage = AddPage(m_pTabs, kMouseWheel, QStringLiteral("Mouse Wheel"), pForm);
    const char* const apszWheel[4] = {"Narrow modes, fine step", "Narrow modes, fast step", "Wide modes, fine step",
                                      "Wide modes, fast step"};
    for (int i = 0; i < 4; ++i) {
        m_apWheel[i] = new QSpinBox(pPage);
        m_apWheel[i]->setRange(CPrefsValues::kMinWheelStep, CPrefsValues::kMaxWheelStep);
        m_apWheel[i]->setSuffix(QStringLiteral(" Hz"));
        pForm->addRow(QString::fromLatin1(apszWheel[i]), m_apWheel[i]);
    }

    pPage = AddPage(m_pTabs, kTheme, QStringLiteral("Theme"), pForm);
    m_pTheme = NumberedBox(pPage, QStringLiteral("Style"), CPrefsValues::kThemeCount);
    pForm->addRow(QStringLiteral("Theme style"), m_pTheme);
    m_pScheme = NumberedBox(pPage, QStringLiteral("Scheme"), CPrefsValues::kThemeCount);
    pForm->addRow(QStringLiteral("Colour scheme"), m_pScheme);
    m_pToolbarText = new QCheckBox(QStringLiteral("Toolbar text"), pPage);
    pForm->addRow(m_pToolbarText);

    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(pButtons, &QDialogButtonBox::accepted, this, &CPrefsSheet::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pTabs);
    pLayout->addWidget(pButtons);

    CPrefsValues values;
    values.Load();
    Show(values);
    SetPage(nPage);
}

void CPrefsSheet::Show(const CPrefsValues& values)
{
    m_pRxTimeout->setValue(values.m_nCommsRxTimeout);
    m_pPowerOffPrompt->setChecked(values.m_bPowerOffPrompt);
    m_pPowerOff->setChecked(values.m_bPowerOff);
    m_pTimeoutMsg->setChecked(values.m_bCommsTimeoutMsg);
    m_pOOB->setChecked(values.m_bOOB);
    for (int i = 0; i < 4; ++i)
        m_apWheel[i]->setValue(values.m_anWheelStep[i]);
    m_pTheme->setCurrentIndex(values.m_nPaintTheme);
    m_pScheme->setCurrentIndex(values.m_nSystemTheme);
    m_pToolbarText->setChecked(values.m_bToolbarText);
}

CPrefsValues CPrefsSheet::Values() const
{
    CPrefsValues values;
    values.m_nCommsRxTimeout = m_pRxTimeout->value();
    values.m_bPowerOffPrompt = m_pPowerOffPrompt->isChecked();
    values.m_bPowerOff = m_pPowerOff->isChecked();
    values.m_bCommsTimeoutMsg = m_pTimeoutMsg->isChecked();
    values.m_bOOB = m_pOOB->isChecked();
    for (int i = 0; i < 4; ++i)
        values.m_anWheelStep[i] = m_apWheel[i]->value();
    values.m_nPaintTheme = m_pTheme->currentData().toInt();
    values.m_nSystemTheme = m_pScheme->currentData().toInt();
    values.m_bToolbarText = m_pToolbarText->isChecked();
    return values;
}

int CPrefsSheet::CurrentPage() const
{
    return m_pTabs->currentWidget()->property("page").toInt();
}

void CPrefsSheet::SetPage(int nPage)
{
    for (int i = 0; i < m_pTabs->count(); ++i) {
        if (m_pTabs->widget(i)->property("page").toInt() == nPage) {
            m_pTabs->setCurrentIndex(i);
            return;
        }
    }
    m_pTabs->setCurrentIndex(0);  // the default page, also for a page the sheet lacks
}

void CPrefsSheet::accept()
{
    Values().Save();
    QDialog::accept();
    if (m_pSettingsTarget)
        SendRegisteredMessage(m_pSettingsTarget, RigMessage::nMsgNewSettings);
}
