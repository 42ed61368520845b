#include "rig/controls/widgets/LayoutSheet.h"

#include "rig/controls/ColourSchemes.h"
#include "rig/controls/ControlMessages.h"
#include "rig/controls/FileFunctions.h"
#include "rig/controls/RigOptionStore.h"
#include "rig/controls/SettingsText.h"
#include "rig/controls/widgets/ListControlOps.h"
#include "station/core/RegisteredMessage.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

class CWaitCursor {
public:
    CWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWaitCursor() { QApplication::restoreOverrideCursor(); }
};

// The message to the window and every window below it.
void SendToTree(QObject* pTarget, unsigned int nMsg)
{
    if (!pTarget)
        return;
    SendRegisteredMessage(pTarget, nMsg, 0, 0);
    for (QWidget* p : pTarget->findChildren<QWidget*>())
        SendRegisteredMessage(p, nMsg, 0, 0);
}

const QString kFilter = QStringLiteral("Option Files (*.OPT)|*.OPT||");

}  // namespace

const QStringList& CLayoutSheet::PageTitles()
{
    static const QStringList s_astr{QStringLiteral("Schemes"),   QStringLiteral("Layout"),
                                    QStringLiteral("Buttons"),   QStringLiteral("Faceplate"),
                                    QStringLiteral("Frequency"), QStringLiteral("Meters"),
                                    QStringLiteral("Sliders: Appearance"), QStringLiteral("Sliders: Layout"),
                                    QStringLiteral("Tuning Dial")};
    return s_astr;
}

CLayoutSheet::CLayoutSheet(QWidget* pParent, int nStartPage, const QString& strRadio) : QDialog(pParent)
{
    setWindowTitle(QStringLiteral("Customize Layout"));
    if (nStartPage < 0)
        nStartPage = RigOptions::ReadInt(QStringLiteral("Layout Page"), nStartPage);
    m_nStartPage = nStartPage < 0 || nStartPage > 8 ? 0 : nStartPage;
    m_strLayoutFile = CustomLayoutPath(strRadio);
    QStringList astrUnused;
    ExchangeSettings(m_snapshot, SettingsExchange::LoadRegistry, astrUnused);

    auto* pLayout = new QVBoxLayout(this);
    m_pTabs = new QTabWidget(this);
    pLayout->addWidget(m_pTabs);
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    connect(pButtons, &QDialogButtonBox::accepted, this, &CLayoutSheet::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &CLayoutSheet::reject);
    connect(pButtons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, [this] { Apply(true); });
    pLayout->addWidget(pButtons);
}

void CLayoutSheet::AddPage(CLayoutPage* pPage)
{
    const qsizetype n = m_apPages.size();
    m_apPages << pPage;
    m_pTabs->addTab(pPage, n < PageTitles().size() ? PageTitles().at(n) : pPage->windowTitle());
}

void CLayoutSheet::SetTargets(QObject* pMainFrame, QObject* pRadioView)
{
    m_pMainFrame = pMainFrame;
    m_pRadioView = pRadioView;
}

void CLayoutSheet::showEvent(QShowEvent* pEvent)
{
    QDialog::showEvent(pEvent);
    if (m_bInitialised)
        return;
    LoadPages(ControlSettings());
    if (m_nStartPage < m_pTabs->count())
        m_pTabs->setCurrentIndex(m_nStartPage);
    for (CLayoutPage* p : m_apPages)
        p->m_bChanged = false;
    m_bInitialised = true;
}

CLayoutPage* CLayoutSheet::PageOf(CLayoutPage::Kind eKind) const
{
    for (CLayoutPage* p : m_apPages) {
        if (p->m_eKind == eKind)
            return p;
    }
    return nullptr;
}

CControlSettings CLayoutSheet::PagesSettings() const
{
    CControlSettings settings;
    for (CLayoutPage* p : m_apPages)
        p->SaveInto(settings);
    return settings;
}

void CLayoutSheet::LoadPages(const CControlSettings& settings)
{
    for (CLayoutPage* p : m_apPages) {
        p->LoadFrom(settings);
        p->m_bModified = false;
    }
}

void CLayoutSheet::Apply(bool bFlag)
{
    CWaitCursor wait;
    if (bFlag) {
        for (CLayoutPage* p : m_apPages)
            p->SaveInto(ControlSettings());
        for (CLayoutPage* p : m_apPages)
            p->m_bModified = false;
    }
    SendToTree(m_pMainFrame, ControlMessages::NewSettings());
    if (bFlag) {
        CLayoutPage* pLayout = PageOf(CLayoutPage::Layout);
        CLayoutPage* pButtons = PageOf(CLayoutPage::Buttons);
        CLayoutPage* pSliders = PageOf(CLayoutPage::SlidersLayout);
        const bool bAny = (pLayout && pLayout->m_bChanged) || (pButtons && pButtons->m_bChanged) ||
                          (pSliders && pSliders->m_bChanged);
        if (bAny) {
            if (pLayout && pLayout->m_bChanged) {
                pLayout->ApplyCustomLayout(1);
                m_bLayoutApplied = true;
            }
            if (pButtons && pButtons->m_bChanged)
                m_bButtonsApplied = true;
            SendToTree(m_pRadioView, ControlMessages::Restart());
            for (CLayoutPage* p : {pLayout, pButtons, pSliders}) {
                if (p)
                    p->m_bChanged = false;
            }
        }
    } else {
        if (m_bLayoutApplied) {
            if (CLayoutPage* pLayout = PageOf(CLayoutPage::Layout))
                pLayout->ApplyCustomLayout(0);
        }
        if (m_bLayoutApplied || m_bButtonsApplied)
            SendToTree(m_pRadioView, ControlMessages::Restart());
    }
}

void CLayoutSheet::StorePage()
{
    RigOptions::WriteInt(QStringLiteral("Layout Page"), m_pTabs->currentIndex());
}

void CLayoutSheet::accept()
{
    Apply(true);
    QStringList astrUnused;
    ExchangeSettings(ControlSettings(), SettingsExchange::SaveRegistry, astrUnused);
    StorePage();
    QDialog::accept();
}

void CLayoutSheet::reject()
{
    QStringList astrUnused;
    ExchangeSettings(m_snapshot, SettingsExchange::SaveRegistry, astrUnused);
    ExchangeSettings(ControlSettings(), SettingsExchange::LoadRegistry, astrUnused);
    Apply(false);
    StorePage();
    QDialog::reject();
}

bool CLayoutSheet::AskSchemeName(const QString& strCaption, const QString& strInitial, QString& strName)
{
    QInputDialog dlg(this);
    dlg.setWindowTitle(strCaption);
    dlg.setLabelText(QStringLiteral("Scheme name:"));
    dlg.setComboBoxEditable(true);
    dlg.setComboBoxItems(ListSchemes());
    dlg.setTextValue(strInitial);
    if (dlg.exec() != QDialog::Accepted || dlg.textValue().trimmed().isEmpty())
        return false;
    strName = dlg.textValue().left(64);
    return true;
}

void CLayoutSheet::ShowError(const QString& strCaption, const QString& strText)
{
    QMessageBox::critical(this, strCaption, strText);
}

void CLayoutSheet::OnLoadDefaults()
{
    CWaitCursor wait;
    CControlSettings settings = PagesSettings();
    LoadDefaultSettings(settings);
    LoadPages(settings);
    Apply(true);
}

void CLayoutSheet::OnSaveScheme()
{
    QString strName;
    if (!AskSchemeName(QStringLiteral("Save Current Scheme"), QString(), strName))
        return;
    QString strError;
    if (!SaveScheme(strName, PagesSettings(), strError))
        ShowError(QStringLiteral("Save Scheme"), strError);
    if (CLayoutPage* p = PageOf(CLayoutPage::Schemes))
        p->RefreshSchemes();
}

void CLayoutSheet::OnRenameScheme()
{
    CLayoutPage* pSchemes = PageOf(CLayoutPage::Schemes);
    const QString strOld = pSchemes ? pSchemes->SelectedScheme() : QString();
    if (strOld.isEmpty())
        return;
    QString strNew;
    if (!AskSchemeName(QStringLiteral("Rename Scheme: ") + strOld, strOld, strNew))
        return;
    QString strError;
    if (!RenameScheme(strOld, strNew, strError))
        ShowError(QStringLiteral("Rename Error"), strError);
    pSchemes->RefreshSchemes();
}

void CLayoutSheet::OnLoadFromFile(const QString& strPathIn, bool bSelected)
{
    QString strPath = strPathIn;
    if (strPath.isEmpty() && bSelected) {
        CLayoutPage* pSchemes = PageOf(CLayoutPage::Schemes);
        const QString strName = pSchemes ? pSchemes->SelectedScheme() : QString();
        strPath = strName.isEmpty() ? QString() : SchemePath(strName);
        if (strPath.isEmpty())
            return;
    }
    if (strPath.isEmpty()) {
        strPath = RigDataFolder() + m_strLastFileName;
        if (!OpenFileDialog(QStringLiteral(".txt"), kFilter, this, strPath, QStringLiteral("Select File")))
            return;
        m_strLastFileName = QFileInfo(strPath).fileName();
    }
    CControlSettings settings = PagesSettings();
    QString strError;
    if (!LoadSettingsFromFile(strPath, settings, strError)) {
        // A damaged file changes nothing: the pages keep the current scheme.
        ShowError(QStringLiteral("Load Scheme"), strError);
        return;
    }
    LoadPages(settings);
    Apply(true);
}

void CLayoutSheet::OnSaveToFile()
{
    const CControlSettings settings = PagesSettings();
    QString strPath = RigDataFolder() + m_strLastFileName;
    if (!SaveFileDialog(QStringLiteral(".txt"), kFilter, this, strPath, QStringLiteral("Save to File")))
        return;
    QString strError;
    if (!SaveSettingsToFile(strPath, settings, strError))
        ShowError(QStringLiteral("Save to File"), strError);
    if (CLayoutPage* p = PageOf(CLayoutPage::Schemes))
        p->RefreshSchemes();
}

bool CLayoutSheet::event(QEvent* pEvent)
{
    if (pEvent->type() == CRegisteredMessageEvent::EventType()) {
        const auto* p = static_cast<CRegisteredMessageEvent*>(pEvent);
        if (p->m_nMsg == ControlMessages::LoadDefaults())
            OnLoadDefaults();
        else if (p->m_nMsg == ControlMessages::SaveScheme())
            OnSaveScheme();
        else if (p->m_nMsg == ControlMessages::RenameScheme())
            OnRenameScheme();
        else if (p->m_nMsg == ControlMessages::LoadFromFile())
            OnLoadFromFile(p->m_varPayload.toString(), p->m_lParam != 0);
        else if (p->m_nMsg == ControlMessages::SaveToFile())
            OnSaveToFile();
        else if (p->m_nMsg == ControlMessages::Select()) {
            CLayoutPage* pLayout = PageOf(CLayoutPage::Layout);
            if (m_bInitialised && pLayout && m_pTabs->currentWidget() == pLayout) {
                for (CLayoutPage* pPage : m_apPages)
                    pPage->SaveInto(ControlSettings());
                pLayout->update();
            }
        } else
            return QDialog::event(pEvent);
        return true;
    }
    return QDialog::event(pEvent);
}
