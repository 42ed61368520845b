// The main frame's commands for bands, favourites, quick saves and the preferences sheet.
#include "rig/app/MainFrame.h"

#include "rig/app/PaneWindows.h"
#include "rig/app/SelectionLists.h"
#include "rig/app/ZelvaneApp.h"
#include "rig/controls/RigOptionStore.h"
#include "rig/favourites/BandPlan.h"
#include "rig/favourites/FavoritesList.h"
#include "rig/favourites/QuickSave.h"
#include "rig/favourites/widgets/AddToFavourites.h"
#include "rig/favourites/widgets/BandsMgr.h"
#include "rig/favourites/widgets/FavoritesOrganiser.h"
#include "rig/favourites/widgets/PrefsSheet.h"
#include "rig/favourites/widgets/QuickSaveErase.h"
#include "rig/shell/RigRegisteredMessages.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>

namespace {

const QString kAddFaveFolderKey = QStringLiteral("CMainFrame::m_strAddFaveFolder");

// The wait cursor while a modal window is prepared.
class CWaitCursor {
public:
    CWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWaitCursor() { Restore(); }
    void Restore()
    {
        if (m_bOn)
            QApplication::restoreOverrideCursor();
        m_bOn = false;
    }

private:
    bool m_bOn = true;
};

}  // namespace

void CMainFrame::BuildFavouriteCommands()
{
    m_strAddFaveFolder = RigOptions::ReadString(kAddFaveFolderKey);

    // The band definitions and the favourites are loaded once, at start.
    QStringList astrSkipped;
    TheBandPlan().Load(BandPlan::DefinitionFilePath(), &astrSkipped);
    for (const QString& strSkipped : astrSkipped)
        CZelvaneApp::Trace(QStringLiteral("band definition skipped: ") + strSkipped);
    CFavoritesList& favourites = TheFavoritesList();
    favourites.LoadOnce();
    if (!favourites.m_strError.isEmpty())
        CZelvaneApp::Trace(favourites.m_strError);
    if (m_pSelection) {
        ReloadSelectionBands(*m_pSelection, TheBandPlan());
        ReloadSelectionFavourites(*m_pSelection, favourites);
        CQuickSave quickSave;
        quickSave.Load();
        ReloadSelectionQuickSaves(*m_pSelection, quickSave);
    }

    const auto Add = [this](QMenu* pMenu, const QString& strText, int nCommand, auto fnHandler) {
        QAction* pAction = pMenu ? pMenu->addAction(strText) : new QAction(strText, this);
        if (!pMenu)
            addAction(pAction);
        pAction->setObjectName(QStringLiteral("cmd%1").arg(nCommand));
        connect(pAction, &QAction::triggered, this, fnHandler);
        return pAction;
    };
    Add(MenuNamed("Bands"), "&Manager", 32925, [this] { OpenBandManager(); });
    QMenu* pFavourites = MenuNamed("Favourites");
    Add(pFavourites, "&Add", 32776, [this] { AddFavourite(0, 1); });
    Add(pFavourites, "&Manager", 32779, [this] { OpenFavouritesOrganiser(); });
    QMenu* pQuick = MenuNamed("Quick Save");
    Add(pQuick, "&Erase...", 33585, [this] { EraseQuickSaves(); });
    Add(pQuick, "E&rase All", 33586, [this] { EraseAllQuickSaves(); });
    connect(pQuick, &QMenu::aboutToShow, this, &CMainFrame::UpdateQuickSaveCommands);
    UpdateQuickSaveCommands();

    Add(MenuNamed("Tools"), "Program &Options", 33079, [this] { OpenPreferences(CPrefsSheet::kDefaultPage); });
    Add(MenuNamed("Tools/Radio Options"), "&Options", 33867, [this] { OpenPreferences(CPrefsSheet::kRadioOptions); });
    Add(MenuNamed("Tools/Out Of Band Warnings"), "&Configure", 33296,
        [this] { OpenPreferences(CPrefsSheet::kOutOfBand); });
    Add(MenuNamed("Tuning"), "Mouse Wheel", 33119, [this] { OpenPreferences(CPrefsSheet::kMouseWheel); });
    Add(MenuNamed("Customize"), "&Framework Theme", 33684, [this] { OpenPreferences(CPrefsSheet::kTheme); });
    // The toolbar's "Toolbar Options" button.
    Add(nullptr, "Toolbar Options", 33665, [this] { OpenPreferences(CPrefsSheet::kTheme); });

    m_pMessages->SetHandler(RigMessage::nMsgBandMgr, [this](const CRegisteredMessageEvent&) {
        OpenBandManager();
        return intptr_t(0);
    });
}

void CMainFrame::UpdateQuickSaveCommands()
{
    CQuickSave quickSave;
    quickSave.Load();
    for (const char* pszName : {"cmd33585", "cmd33586"}) {
        if (QAction* pAction = findChild<QAction*>(QString::fromLatin1(pszName)))
            pAction->setEnabled(!quickSave.IsEmpty());
    }
}

void CMainFrame::SendToDescendants(unsigned int nMsg, uintptr_t wParam, intptr_t lParam)
{
    // A receiver may close windows: each one is checked before it gets the message.
    QList<QPointer<QWidget>> apWindows;
    for (QWidget* pWindow : findChildren<QWidget*>())
        apWindows << pWindow;
    for (const QPointer<QWidget>& pWindow : apWindows) {
        if (pWindow)
            SendRegisteredMessage(pWindow, nMsg, wParam, lParam);
    }
}

void CMainFrame::OpenBandManager()
{
    CWaitCursor wait;
    BandPlan working;
    CopyBandDefinitions(working, TheBandPlan());
    SortBandDefinitions(working);
    CBandsMgr dlg(working, this);
    wait.Restore();
    if (dlg.exec() != QDialog::Accepted)
        return;
    CopyBandDefinitions(TheBandPlan(), working);
    SaveBandDefinitions(TheBandPlan(), BandPlan::DefinitionFilePath());  // failures are reported there
    if (m_pSelection)
        ReloadSelectionBands(*m_pSelection, TheBandPlan());
    SendToDescendants(RigMessage::nMsgNewBands);
}

void CMainFrame::AddFavourite(uint32_t nFrequency, int nMode)
{
    CWaitCursor wait;
    CFavoritesList& list = TheFavoritesList();
    CAddToFavourites dlg(list, m_strAddFaveFolder, nFrequency, nMode, this);
    wait.Restore();
    if (dlg.exec() != QDialog::Accepted)
        return;
    m_strAddFaveFolder = dlg.Folder();
    RigOptions::WriteString(kAddFaveFolderKey, m_strAddFaveFolder);
    // The index of the new favourite itself: an older one of the same name in the same
    // folder must not be shown in its place.
    const int nIndex = list.Add(m_strAddFaveFolder, dlg.Item());
    if (!list.Save())
        QMessageBox::critical(this, QStringLiteral("Error"), list.m_strError);
    if (m_pSelection)
        AddSelectionFavourite(*m_pSelection, list, nIndex);
    SendToDescendants(RigMessage::nMsgRefreshDial);
}

void CMainFrame::OpenFavouritesOrganiser()
{
    CWaitCursor wait;
    CFavoritesOrganiser dlg(TheFavoritesList(), this);
    wait.Restore();
    // The tree's items carry list indexes, which the changes move.
    if (dlg.exec() == QDialog::Accepted && m_pSelection)
        ReloadSelectionFavourites(*m_pSelection, TheFavoritesList());
    SendToDescendants(RigMessage::nMsgRefreshDial);
}

void CMainFrame::EraseQuickSaves()
{
    CWaitCursor wait;
    CQuickSave quickSave;
    quickSave.Load();
    CQuickSaveErase dlg(quickSave, this);
    wait.Restore();
    if (dlg.exec() == QDialog::Accepted && m_pSelection)
        ReloadSelectionQuickSaves(*m_pSelection, quickSave);
    UpdateQuickSaveCommands();
}

void CMainFrame::EraseAllQuickSaves()
{
    if (QMessageBox::question(this, QStringLiteral("Erase All"), QStringLiteral("Really erase all definitions ?"),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    CQuickSave quickSave;
    quickSave.EraseAll();
    quickSave.Save();
    if (m_pSelection)
        ReloadSelectionQuickSaves(*m_pSelection, quickSave);
    SendToDescendants(RigMessage::nMsgRefreshDial);
    UpdateQuickSaveCommands();
}

void CMainFrame::OpenPreferences(int nPage)
{
    CWaitCursor wait;
    CPrefsSheet sheet(this, nPage, m_pMessages);
    wait.Restore();
    sheet.exec();
}
