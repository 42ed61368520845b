#include "station/ui/widgets/GlobalOptionsSheet.h"

#include "station/country/CountryObject.h"
#include "station/migrate/DatabaseVersion.h"
#include "station/profile/StationSingleton.h"
#include "station/ui/CountryDataUpdate.h"
#include "station/ui/UserOptions.h"
#include "station/ui/widgets/MigrateDialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

AskAnswer AskWithBox(QWidget* pParent, const QString& strText)
{
    const auto n = QMessageBox::question(pParent, QString(), strText,
                                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No);
    return n == QMessageBox::Yes ? AskAnswer::Yes : n == QMessageBox::No ? AskAnswer::No : AskAnswer::Cancel;
}

// The locale's numeric country code as the telephone plan numbers it: 1 North America,
// 44 United Kingdom, ...; only the three imperial ones matter here.
int LocaleCountryCode()
{
    switch (QLocale().territory()) {
    case QLocale::UnitedStates:
    case QLocale::Canada:
        return 1;
    case QLocale::Myanmar:
        return 95;
    case QLocale::Liberia:
        return 231;
    default:
        return 0;
    }
}

}  // namespace

// ---- Preferences ----------------------------------------------------------------------

CUserPrefPage::CUserPrefPage(QWidget* pParent) : QWidget(pParent)
{
    auto* pLayout = new QVBoxLayout(this);
    auto* pDistance = new QGroupBox(QStringLiteral("Distance Measurement"), this);
    auto* pDl = new QVBoxLayout(pDistance);
    m_pMiles = new QRadioButton(QStringLiteral("Miles (English)"), pDistance);
    m_pKilometres = new QRadioButton(QStringLiteral("Kilometers (Metric)"), pDistance);
    pDl->addWidget(m_pMiles);
    pDl->addWidget(m_pKilometres);
    auto* pTemperature = new QGroupBox(QStringLiteral("Temprature"), this);
    auto* pTl = new QVBoxLayout(pTemperature);
    m_pFahrenheit = new QRadioButton(QStringLiteral("Farenheit (English)"), pTemperature);
    m_pCelsius = new QRadioButton(QStringLiteral("Celsius (Metric)"), pTemperature);
    pTl->addWidget(m_pFahrenheit);
    pTl->addWidget(m_pCelsius);
    pLayout->addWidget(pDistance);
    pLayout->addWidget(pTemperature);
    m_bLocaleMetric = IsMetricCountryCode(LocaleCountryCode());
    pLayout->addWidget(new QLabel(QStringLiteral("Language/Country: ") + QLocale().nativeLanguageName(), this));
    pLayout->addWidget(new QLabel(QStringLiteral("Measurement: ") +
                                      (m_bLocaleMetric ? QStringLiteral("Metric") : QStringLiteral("Imperial (English)")),
                                  this));
    auto* pLocal = new QPushButton(QStringLiteral("Use Local Country/Units"), this);
    pLayout->addWidget(pLocal);
    auto* pDumps = new QGroupBox(QStringLiteral("Mini Dumps"), this);
    auto* pDumpLayout = new QHBoxLayout(pDumps);
    pDumpLayout->addWidget(new QLabel(QStringLiteral("Dump Size:"), pDumps));
    m_pDumpSize = new QComboBox(pDumps);
    m_pDumpSize->addItem(QStringLiteral("Large"), 2);
    m_pDumpSize->addItem(QStringLiteral("Small"), 1);
    pDumpLayout->addWidget(m_pDumpSize);
    pLayout->addWidget(pDumps);
    pLayout->addStretch();

    connect(m_pMiles, &QRadioButton::clicked, this, [] { UserOptions().nMetricDistance = 0; });
    connect(m_pKilometres, &QRadioButton::clicked, this, [] { UserOptions().nMetricDistance = 1; });
    connect(m_pFahrenheit, &QRadioButton::clicked, this, [] { UserOptions().nMetricTemperature = 0; });
    connect(m_pCelsius, &QRadioButton::clicked, this, [] { UserOptions().nMetricTemperature = 1; });
    connect(pLocal, &QPushButton::clicked, this, &CUserPrefPage::UseLocalUnits);
    connect(m_pDumpSize, &QComboBox::activated, this,
            [this](int n) { UserOptions().nMiniDumpMode = m_pDumpSize->itemData(n).toInt(); });
    OnSetActive();
}

void CUserPrefPage::OnSetActive()
{
    (UserOptions().nMetricDistance == 1 ? m_pKilometres : m_pMiles)->setChecked(true);
    (UserOptions().nMetricTemperature == 1 ? m_pCelsius : m_pFahrenheit)->setChecked(true);
    m_pDumpSize->setCurrentIndex(UserOptions().nMiniDumpMode == 2 ? 0 : 1);
}

void CUserPrefPage::UseLocalUnits()
{
    UserOptions().nMetricDistance = m_bLocaleMetric ? 1 : 0;
    UserOptions().nMetricTemperature = m_bLocaleMetric ? 1 : 0;
    OnSetActive();
}

void CUserPrefPage::OnOK()
{
    UserOptions().nMetricDistance = m_pMiles->isChecked() ? 0 : 1;
    UserOptions().nMetricTemperature = m_pFahrenheit->isChecked() ? 0 : 1;
    SaveUserOptions();
}

// ---- Database Version -----------------------------------------------------------------

CDatabaseVersionPage::CDatabaseVersionPage(QWidget* pParent) : QWidget(pParent)
{
    m_fnAsk = [this](const QString& s) { return AskWithBox(this, s); };
    fnRerunMigration = [this] { ShowMigrateDialog(this, 0); };
    auto* pLayout = new QVBoxLayout(this);
    m_pNotice = new QLabel(this);
    m_pNotice->setAlignment(Qt::AlignCenter);
    pLayout->addWidget(m_pNotice);
    auto* pChoose = new QLabel(
        QStringLiteral("Please choose the databases for which you want to change the version level."), this);
    pChoose->setAlignment(Qt::AlignCenter);
    pLayout->addWidget(pChoose);
    m_pList = new QTreeWidget(this);
    m_pList->setRootIsDecorated(false);
    m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pList->setHeaderLabels({"Name", "Size", "Type", "5.x", "6.0", "6.3"});
    pLayout->addWidget(m_pList);
    auto* pButtons = new QHBoxLayout;
    m_pCleanup5x = new QPushButton(QStringLiteral("Cleanup 5.x Data"), this);
    m_pCleanup60 = new QPushButton(QStringLiteral("Cleanup 6.0 Data"), this);
    auto* pRerun = new QPushButton(QStringLiteral("Re-Run Migration\nWizard"), this);
    auto* pTo60 = new QPushButton(QStringLiteral("Migrate Selected\nto 6.0"), this);
    auto* pTo6x = new QPushButton(QStringLiteral("Migrate Selected\nto 6.x"), this);
    pTo60->setEnabled(false);
    pTo6x->setEnabled(false);
    for (QPushButton* p : {m_pCleanup5x, m_pCleanup60, pRerun, pTo60, pTo6x})
        pButtons->addWidget(p);
    pLayout->addLayout(pButtons);
    connect(m_pCleanup5x, &QPushButton::clicked, this, &CDatabaseVersionPage::OnCleanup5x);
    connect(m_pCleanup60, &QPushButton::clicked, this, &CDatabaseVersionPage::OnCleanup60);
    connect(pRerun, &QPushButton::clicked, this, [this] {
        if (fnRerunMigration)
            fnRerunMigration();
        QMessageBox::information(this, QString(), QStringLiteral("ZLV will exit due to setting changes."));
        if (window())
            window()->close();
        QApplication::exit(0);
    });
    RefreshDatabaseList();
}

void CDatabaseVersionPage::RefreshDatabaseList()
{
    m_pList->clear();
    const QString strMark = QString(QChar(0x221A));
    for (const DatabaseEntry& e : ::RefreshDatabaseList()) {
        new QTreeWidgetItem(m_pList, {e.strName, e.SizeText(), e.TypeText(), e.b5x ? strMark : " ",
                                      e.b60 ? strMark : " ", e.b63 ? strMark : " "});
    }
    UpdateControls();
}

void CDatabaseVersionPage::UpdateControls()
{
    const QString strNotice = VersionNotice();
    m_pCleanup5x->setEnabled(!strNotice.contains(QStringLiteral("5.x")) && m_pCleanup5x->isEnabled());
    m_pCleanup60->setEnabled(!strNotice.contains(QStringLiteral("6.0")) && m_pCleanup60->isEnabled());
    m_pNotice->setText(strNotice.trimmed());
}

void CDatabaseVersionPage::OnCleanup5x()
{
    if (m_fnAsk(kCleanup5xQuestion) != AskAnswer::Yes)
        return;
    Cleanup5x();
    m_pCleanup5x->setEnabled(false);
    m_pNotice->setText(QStringLiteral("No 5.x databases available."));
}

void CDatabaseVersionPage::OnCleanup60()
{
    const QStringList astrFiles = Cleanup60Files();
    if (m_fnAsk(Cleanup60Question()) != AskAnswer::Yes)
        return;
    Cleanup60(astrFiles);
    m_pCleanup60->setEnabled(false);
    m_pNotice->setText(QStringLiteral("No 6.0 databases available."));
}

// ---- Auto-Update ------------------------------------------------------------------------

CAutoUpdatePage::CAutoUpdatePage(QWidget* pParent) : QWidget(pParent)
{
    auto* pLayout = new QVBoxLayout(this);
    auto* pGroup = new QGroupBox(QStringLiteral("Country and Unique Call Lists"), this);
    auto* pGl = new QVBoxLayout(pGroup);
    m_pCurrent = new QLabel(pGroup);
    pGl->addWidget(new QLabel(QStringLiteral("Current: "), pGroup));
    pGl->addWidget(m_pCurrent);
    m_pRadios = new QButtonGroup(this);
    const char* const aTexts[] = {"&No Automatic Update", "Daily &Automatic Update", "&Weekly Automatic Update",
                                  "&Monthly Automatic Update"};
    for (int i = 0; i < 4; ++i) {
        auto* p = new QRadioButton(QString::fromLatin1(aTexts[i]), pGroup);
        m_pRadios->addButton(p, i);
        pGl->addWidget(p);
    }
    pGl->addWidget(new QLabel(QStringLiteral("Note: All Automatic Updates occur on ZLV startup.\nManual Updates are "
                                             "immediate. \nDo not edit the country list while updating online."),
                              pGroup));
    pLayout->addWidget(pGroup);
    auto* pUpdate = new QGroupBox(QStringLiteral("Up&date"), this);
    auto* pUl = new QHBoxLayout(pUpdate);
    m_pCheck = new QPushButton(QStringLiteral("Chec&k for Update"), pUpdate);
    m_pUpdate = new QLabel(pUpdate);
    m_pUse = new QPushButton(QStringLiteral("&Use Updated List"), pUpdate);
    pUl->addWidget(m_pCheck);
    pUl->addWidget(m_pUpdate);
    pUl->addWidget(m_pUse);
    pLayout->addWidget(pUpdate);
    auto* pRevert = new QGroupBox(QStringLiteral("&Revert"), this);
    auto* pRl = new QHBoxLayout(pRevert);
    m_pRevertButton = new QPushButton(QStringLiteral("&Revert to Last"), pRevert);
    m_pRevert = new QLabel(pRevert);
    pRl->addWidget(m_pRevertButton);
    pRl->addWidget(m_pRevert);
    pLayout->addWidget(pRevert);
    pLayout->addStretch();

    connect(m_pRadios, &QButtonGroup::idClicked, this, [this](int n) {
        UserOptions().nCountryFileUpdateTimer = CountryUpdate::IntervalOfRadio(n);
        RefreshUpdatePage();
    });
    auto busy = [](const std::function<void()>& fn) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        fn();
        QApplication::restoreOverrideCursor();
    };
    connect(m_pCheck, &QPushButton::clicked, this, [this, busy] {
        QString strReason;
        CountryUpdate::CheckResult e = CountryUpdate::CheckResult::NoDownload;
        busy([&] { e = CountryUpdate::CheckForCountryDataUpdate(&strReason); });
        if (e == CountryUpdate::CheckResult::Refused)
            QMessageBox::warning(this, QString(), strReason);
        RefreshUpdatePage();
    });
    connect(m_pUse, &QPushButton::clicked, this, [this, busy] {
        busy([] { CountryUpdate::UseUpdatedCountryData(); });
        RefreshUpdatePage();
    });
    connect(m_pRevertButton, &QPushButton::clicked, this, [this, busy] {
        busy([] { CountryUpdate::RevertCountryData(); });
        RefreshUpdatePage();
    });
    RefreshUpdatePage();
}

void CAutoUpdatePage::RefreshUpdatePage()
{
    const CountryUpdate::PageState s = CountryUpdate::RefreshUpdatePage();
    for (QAbstractButton* p : m_pRadios->buttons())
        p->setChecked(m_pRadios->id(p) == s.nRadio);
    m_pCurrent->setText(s.strCurrent);
    m_pUpdate->setText(s.strUpdate);
    m_pUse->setEnabled(s.bUpdateEnabled);
    m_pRevert->setText(s.strRevert);
    m_pRevertButton->setEnabled(s.bRevertEnabled);
}

void CAutoUpdatePage::OnOK()
{
    SaveUserOptions();
}

// ---- Country Nodes ----------------------------------------------------------------------

CCountriesPage::CCountriesPage(QWidget* pParent) : QWidget(pParent)
{
    auto* pLayout = new QVBoxLayout(this);
    auto* pTitle = new QLabel(QStringLiteral("Zip/City/Location Databases"), this);
    pTitle->setAlignment(Qt::AlignCenter);
    pLayout->addWidget(pTitle);
    m_pList = new QTreeWidget(this);
    m_pList->setRootIsDecorated(false);
    m_pList->setHeaderLabels({"Country", "Node"});
    pLayout->addWidget(m_pList);
    for (const auto& pPlugin : GetStationSingleton().m_aCountryPlugins) {
        if (!pPlugin)
            continue;
        const QString strName = pPlugin->m_pfnGetLongName ? pPlugin->LongName().left(200) : QStringLiteral("(null)");
        new QTreeWidgetItem(m_pList, {strName, pPlugin->m_strPath});
    }
}

// ---- the sheet ----------------------------------------------------------------------------

CGlobalOptionsSheet::CGlobalOptionsSheet(QWidget* pParent) : QDialog(pParent)
{
    setWindowTitle(GlobalSettingsCaption());
    auto* pLayout = new QVBoxLayout(this);
    auto* pBody = new QHBoxLayout;
    pLayout->addLayout(pBody);
    m_pBar = new QListWidget(this);
    m_pBar->setFixedWidth(130);
    m_pBar->addItems({"Preferences", "Database Version", "Auto-Update", "Country Nodes"});
    m_pStack = new QStackedWidget(this);
    m_pPrefs = new CUserPrefPage(m_pStack);
    m_pDatabase = new CDatabaseVersionPage(m_pStack);
    m_pUpdate = new CAutoUpdatePage(m_pStack);
    m_pCountries = new CCountriesPage(m_pStack);
    for (QWidget* p : {static_cast<QWidget*>(m_pPrefs), static_cast<QWidget*>(m_pDatabase),
                       static_cast<QWidget*>(m_pUpdate), static_cast<QWidget*>(m_pCountries)})
        m_pStack->addWidget(p);
    pBody->addWidget(m_pBar);
    pBody->addWidget(m_pStack, 1);
    auto* pButtons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    pLayout->addWidget(pButtons);
    connect(m_pBar, &QListWidget::currentRowChanged, this, &CGlobalOptionsSheet::SetPage);
    connect(pButtons, &QDialogButtonBox::accepted, this, [this] {
        Apply();
        accept();
    });
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(pButtons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &CGlobalOptionsSheet::Apply);
    m_pBar->setCurrentRow(0);
}

void CGlobalOptionsSheet::SetPage(int n)
{
    if (m_pBar->currentRow() != n) {
        m_pBar->setCurrentRow(n);  // comes back here through the bar's signal
        return;
    }
    m_pStack->setCurrentIndex(n);
    if (n == 0)
        m_pPrefs->OnSetActive();
    else if (n == 2)
        m_pUpdate->RefreshUpdatePage();
}

void CGlobalOptionsSheet::Apply()
{
    if (m_pStack->currentIndex() == 0)
        m_pPrefs->OnOK();
    else
        SaveUserOptions();
}
