#include "station/ui/widgets/MyStationDialog.h"

#include "station/core/Locator.h"
#include "station/profile/SharedStationBlock.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cstring>

namespace {
// The clipboard's station record, when it holds one.
bool ClipboardRecord(StationProfile& record)
{
    const QMimeData* pData = QApplication::clipboard() ? QApplication::clipboard()->mimeData() : nullptr;
    if (!pData || !pData->hasFormat(StationClipboardFormat))
        return false;
    const QByteArray aby = pData->data(StationClipboardFormat);
    if (aby.size() != kStationProfileSize)
        return false;
    std::memcpy(record.aby, aby.constData(), kStationProfileSize);
    return true;
}
}  // namespace

CPrefsWndMyStation::CPrefsWndMyStation(const QStringList& astrCountries, const QStringList& astrIotaReferences,
                                       const QStringList& astrIslandLists, QWidget* pParent)
    : QDialog(pParent), m_astrIota(astrIotaReferences), m_astrIslands(astrIslandLists)
{
    setWindowTitle(QStringLiteral("My Station"));
    auto* pMain = new QVBoxLayout(this);
    auto* pBanner = new QLabel(QStringLiteral("These values are used in the Add/Modify Logbook window."), this);
    pBanner->setAlignment(Qt::AlignCenter);
    pBanner->setFrameShape(QFrame::StyledPanel);
    pMain->addWidget(pBanner);
    m_pTabs = new QTabBar(this);
    pMain->addWidget(m_pTabs);

    auto* pBody = new QHBoxLayout;
    pMain->addLayout(pBody);
    auto* pLeft = new QVBoxLayout;
    pLeft->addWidget(new QLabel(QStringLiteral("Locations:"), this));
    m_pList = new QListWidget(this);
    pLeft->addWidget(m_pList);
    auto* pAdd = new QPushButton(QStringLiteral("Add Location"), this);
    auto* pRemove = new QPushButton(QStringLiteral("Remove Location"), this);
    auto* pImport = new QPushButton(QStringLiteral("&Import from 5.x"), this);
    auto* pCopy = new QPushButton(QStringLiteral("&Copy All"), this);
    m_pPaste = new QPushButton(QStringLiteral("&Paste All"), this);
    for (QPushButton* p : {pAdd, pRemove, pImport, pCopy, m_pPaste})
        pLeft->addWidget(p);
    pBody->addLayout(pLeft);

    auto* pForm = new QGridLayout;
    pBody->addLayout(pForm, 1);
    int nRow = 0, nColumn = 0;
    for (const StationControlRow& row : StationControlTable()) {
        QWidget* pControl = nullptr;
        if (row.bList) {
            auto* pCombo = new QComboBox(this);
            pControl = pCombo;
            if (QString(row.pszField) == QStringLiteral("Country")) {
                QStringList a = astrCountries;
                a.sort(Qt::CaseSensitive);
                pCombo->addItem(QString());
                pCombo->addItems(a);
            } else if (QString(row.pszField) == QStringLiteral("ComboIOTA")) {
                pCombo->addItem(QString());
                pCombo->addItems(m_astrIota);
                connect(pCombo, &QComboBox::activated, this, [this, pCombo] { FillIslands(pCombo->currentText()); });
            }
        } else {
            auto* pEdit = new QLineEdit(this);
            if (row.nEditLimit > 0)
                pEdit->setMaxLength(row.nEditLimit);
            pControl = pEdit;
        }
        pControl->setObjectName(row.pszField);
        m_controls[row.pszField] = pControl;
        pForm->addWidget(new QLabel(QString::fromUtf8(row.pszLabel), this), nRow, nColumn);
        pForm->addWidget(pControl, nRow, nColumn + 1);
        if (++nRow == 13) {
            nRow = 0;
            nColumn += 3;
        }
    }
    m_pLatDms = new QLabel(this);
    m_pLonDms = new QLabel(this);
    auto* pToLocator = new QPushButton(QStringLiteral("\u2192"), this);
    pToLocator->setToolTip(QStringLiteral("Position to locator"));
    m_pLocatorToPosition = new QPushButton(QStringLiteral("\u2190"), this);
    m_pLocatorToPosition->setToolTip(QStringLiteral("Locator to position"));
    auto* pExtras = new QHBoxLayout;
    pExtras->addWidget(m_pLatDms);
    pExtras->addWidget(m_pLonDms);
    pExtras->addWidget(pToLocator);
    pExtras->addWidget(m_pLocatorToPosition);
    pMain->addLayout(pExtras);
    pMain->addWidget(new QLabel(QStringLiteral(" = Required by DX Cluster for Connection in Logbook"), this));

    auto* pLat = qobject_cast<QLineEdit*>(Control("Latitude"));
    auto* pLon = qobject_cast<QLineEdit*>(Control("Longitude"));
    auto* pLocator = qobject_cast<QLineEdit*>(Control("Locator"));
    connect(pLat, &QLineEdit::textChanged, this, [this] { UpdateDms(); });
    connect(pLon, &QLineEdit::textChanged, this, [this] { UpdateDms(); });
    connect(pLat, &QLineEdit::editingFinished, this, [pLat] {
        pLat->setText(QString::asprintf("%3.6f", ParseLatLonText(pLat->text(), false)));
    });
    connect(pLon, &QLineEdit::editingFinished, this, [pLon] {
        pLon->setText(QString::asprintf("%3.6f", ParseLatLonText(pLon->text(), true)));
    });
    connect(pLocator, &QLineEdit::textChanged, this, [this](const QString& s) {
        if (s.size() >= 4)
            m_pLocatorToPosition->setEnabled(IsValidLocator(s.toUpper()));
    });
    connect(pToLocator, &QPushButton::clicked, this, &CPrefsWndMyStation::OnPositionToLocator);
    connect(m_pLocatorToPosition, &QPushButton::clicked, this, &CPrefsWndMyStation::OnLocatorToPosition);
    connect(pAdd, &QPushButton::clicked, this, &CPrefsWndMyStation::OnAddLocation);
    connect(pRemove, &QPushButton::clicked, this, &CPrefsWndMyStation::OnRemoveLocation);
    connect(pImport, &QPushButton::clicked, this, &CPrefsWndMyStation::OnImport);
    connect(pCopy, &QPushButton::clicked, this, &CPrefsWndMyStation::OnCopyAll);
    connect(m_pPaste, &QPushButton::clicked, this, &CPrefsWndMyStation::OnPasteAll);

    m_model.Open();
    m_bBusy = true;
    for (const QString& s : m_model.TabLabels())
        m_pTabs->addTab(s);
    if (m_model.CurrentStation() >= 0)
        m_pTabs->setCurrentIndex(m_model.CurrentStation());
    m_bBusy = false;
    RefillLocations();
    LoadLocationToForm();
    StationProfile clip;
    m_pPaste->setEnabled(ClipboardRecord(clip));
    connect(m_pTabs, &QTabBar::currentChanged, this, &CPrefsWndMyStation::OnTabChanged);
    connect(m_pList, &QListWidget::currentRowChanged, this, &CPrefsWndMyStation::OnRowChanged);
}

QString CPrefsWndMyStation::ControlText(const QString& strField) const
{
    QWidget* p = Control(strField);
    if (auto* pEdit = qobject_cast<QLineEdit*>(p))
        return pEdit->text();
    if (auto* pCombo = qobject_cast<QComboBox*>(p))
        return pCombo->currentText();
    return QString();
}

void CPrefsWndMyStation::SetControlText(const QString& strField, const QString& strText)
{
    QWidget* p = Control(strField);
    if (auto* pEdit = qobject_cast<QLineEdit*>(p)) {
        pEdit->setText(strText);
    } else if (auto* pCombo = qobject_cast<QComboBox*>(p)) {
        int n = pCombo->findText(strText, Qt::MatchFixedString);
        if (n < 0 && !strText.isEmpty() && (strField == "ComboIOTA" ? m_astrIota.contains(strText) : true)) {
            pCombo->addItem(strText);
            n = pCombo->count() - 1;
        }
        pCombo->setCurrentIndex(std::max(n, 0));
    }
}

void CPrefsWndMyStation::RefillLocations()
{
    m_bBusy = true;
    m_pList->clear();
    m_pList->addItems(m_model.LocationRows());
    m_pList->setCurrentRow(m_model.CurrentLocation() + 1);
    m_bBusy = false;
}

void CPrefsWndMyStation::LoadLocationToForm()
{
    const CMyStationModel::Form form = m_model.LoadForm();
    const QString strIsland = form.value("ComboIsland");
    for (auto it = form.begin(); it != form.end(); ++it)
        SetControlText(it.key(), it.value());
    FillIslands(form.value("ComboIOTA"));
    if (!strIsland.isEmpty())
        SetControlText("ComboIsland", strIsland);
    Control("Description")->setEnabled(m_model.CurrentLocation() >= 0);
    UpdateDms();
}

bool CPrefsWndMyStation::SaveFormToLocation()
{
    if (m_model.CurrentStation() < 0)
        return true;
    CMyStationModel::Form form;
    for (auto it = m_controls.begin(); it != m_controls.end(); ++it)
        form[it.key()] = ControlText(it.key());
    return m_model.SaveForm(form);
}

void CPrefsWndMyStation::OnTabChanged(int nTab)
{
    if (m_bBusy)
        return;
    if (!SaveFormToLocation()) {
        m_bBusy = true;
        m_pTabs->setCurrentIndex(m_model.CurrentStation());
        m_bBusy = false;
        return;
    }
    m_model.SelectStation(nTab);
    RefillLocations();
    LoadLocationToForm();
}

void CPrefsWndMyStation::OnRowChanged(int nRow)
{
    if (m_bBusy || nRow < 0)
        return;
    if (!SaveFormToLocation()) {
        m_bBusy = true;
        m_pList->setCurrentRow(m_model.CurrentLocation() + 1);
        m_bBusy = false;
        return;
    }
    m_model.SelectLocationRow(nRow);
    LoadLocationToForm();
}

void CPrefsWndMyStation::OnAddLocation()
{
    if (!SaveFormToLocation() || !m_model.AddLocation())
        return;
    RefillLocations();
    LoadLocationToForm();
}

void CPrefsWndMyStation::OnRemoveLocation()
{
    if (!m_model.RemoveLocation())
        return;
    RefillLocations();
    LoadLocationToForm();
}

void CPrefsWndMyStation::OnImport()
{
    CSelectStationImportDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted || dialog.Chosen() < 0)
        return;
    if (m_model.ImportClientProfile(dialog.Chosen())) {
        RefillLocations();
        LoadLocationToForm();
    }
}

void CPrefsWndMyStation::OnCopyAll()
{
    if (!SaveFormToLocation())
        return;
    const StationProfile record = m_model.CurrentRecord();
    CopyStationToClipboard(&record);
    StationProfile clip;
    m_pPaste->setEnabled(ClipboardRecord(clip));
}

void CPrefsWndMyStation::OnPasteAll()
{
    StationProfile record;
    if (!ClipboardRecord(record) || !SaveFormToLocation())
        return;
    if (m_model.PasteRecord(record)) {
        RefillLocations();
        LoadLocationToForm();
    }
}

void CPrefsWndMyStation::OnPositionToLocator()
{
    const double dLat = LeadingNumber(ControlText("Latitude"));
    const double dLon = LeadingNumber(ControlText("Longitude"));
    const QString s = LatLonToLocator(dLon, dLat);
    if (!s.isEmpty())
        SetControlText("Locator", s);
}

void CPrefsWndMyStation::OnLocatorToPosition()
{
    const QString s = ControlText("Locator").toUpper();
    double dLon = 0, dLat = 0;
    if (!IsValidLocator(s) || !LocatorToLatLon(s, dLon, dLat))
        return;
    SetControlText("Latitude", QString::asprintf("%.6f", dLat));
    SetControlText("Longitude", QString::asprintf("%.6f", dLon));
}

void CPrefsWndMyStation::FillIslands(const QString& strIota)
{
    auto* pIslands = qobject_cast<QComboBox*>(Control("ComboIsland"));
    pIslands->clear();
    const int n = m_astrIota.indexOf(strIota);
    if (n < 0 || n >= m_astrIslands.size())
        return;
    const QStringList names = m_astrIslands[n].split('\t');
    if (names.size() > 1)
        pIslands->addItem(QString());
    pIslands->addItems(names);
    pIslands->setCurrentIndex(0);
}

void CPrefsWndMyStation::UpdateDms()
{
    m_pLatDms->setText(FormatDms(ParseLatLonText(ControlText("Latitude"), false), 'N', 'S'));
    m_pLonDms->setText(FormatDms(ParseLatLonText(ControlText("Longitude"), true), 'E', 'W'));
}

void CPrefsWndMyStation::done(int nResult)
{
    // Closing stores the form; a refused form has shown its message and stored nothing.
    SaveFormToLocation();
    if (m_model.CurrentStation() >= 0) {
        SetSelectedStation(m_model.CurrentStation());
        SetSelectedSubStation(m_model.CurrentLocation());
    }
    QDialog::done(nResult);
}

CSelectStationImportDlg::CSelectStationImportDlg(QWidget* pParent) : QDialog(pParent)
{
    setWindowTitle(QStringLiteral("5.x Import"));
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(new QLabel(QStringLiteral("Select the 5.x profile to import."), this));
    m_pList = new QTreeWidget(this);
    m_pList->setRootIsDecorated(false);
    m_pList->setHeaderLabels({"Call", "Name", "City", "State", "Grid", "From"});
    for (int i = 0; i < 5; ++i)
        m_pList->setColumnWidth(i, 100);
    for (int i : CMyStationModel::ImportableProfiles()) {
        StationProfile r;
        CopyStationRecord(SharedStation::kFirstClientProfileIndex + i, -1, r);
        auto* pItem = new QTreeWidgetItem(m_pList, {r.Callsign(), r.Name(), r.City(), GetStationProfileField(r, "State"),
                                                   r.Locator(), GetStationProfileField(r, "OldFilename")});
        pItem->setData(0, Qt::UserRole, i);
    }
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    pLayout->addWidget(pButtons);
    QPushButton* pOk = pButtons->button(QDialogButtonBox::Ok);
    pOk->setEnabled(false);
    connect(m_pList, &QTreeWidget::itemSelectionChanged, this,
            [this, pOk] { pOk->setEnabled(!m_pList->selectedItems().isEmpty()); });
    connect(pButtons, &QDialogButtonBox::accepted, this, [this] {
        const auto items = m_pList->selectedItems();
        if (items.isEmpty())
            return;
        m_nChosen = items.first()->data(0, Qt::UserRole).toInt();
        accept();
    });
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}
