// The main frame's commands for bands, favourites, quick saves and preferences, run in the
// started program: the band manager saves the bands and tells the Selection window and the
// frame's windows; a favourite is added under the last folder and shown selected in the
// Selection window's tree; quick saves are erased in part or whole; each preferences
// command opens the sheet on its page.

#include "rig/app/MainFrame.h"
#include "rig/shell/Settings.h"
#include "rig/app/PaneWindows.h"
#include "rig/app/SelectionLists.h"
#include "rig/app/ZelvaneApp.h"
#include "rig/app/tests/ConnectDialogAnswers.h"
#include "rig/app/tests/HubTestBase.h"
#include "rig/controls/FileFunctions.h"
#include "rig/controls/OptionArrays.h"
#include "rig/controls/RigOptionStore.h"
#include "rig/favourites/BandPlan.h"
#include "rig/favourites/FavoritesList.h"
#include "rig/favourites/widgets/AddToFavourites.h"
#include "rig/favourites/widgets/BandsMgr.h"
#include "rig/favourites/widgets/FavoritesOrganiser.h"
#include "rig/favourites/widgets/PrefsSheet.h"
#include "rig/favourites/widgets/QuickSaveErase.h"
#include "rig/shell/IpServerSettings.h"
#include "rig/shell/RigRegisteredMessages.h"
#include "station/core/RegisteredMessage.h"
#include "testsupport/FreePort.h"
#include "testsupport/ModalWindows.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// A window of the frame that counts the registered messages it receives.
class CWitness : public QWidget {
public:
    using QWidget::QWidget;
    QList<unsigned int> m_anReceived;
    int Count(unsigned int nMsg) const { return static_cast<int>(m_anReceived.count(nMsg)); }

protected:
    bool event(QEvent* pEvent) override
    {
        if (pEvent->type() == CRegisteredMessageEvent::EventType())
            m_anReceived << static_cast<CRegisteredMessageEvent*>(pEvent)->m_nMsg;
        return QWidget::event(pEvent);
    }
};

class HubFavourites : public CHubTestBase {
protected:
    // Starts the program with what the options hold at that moment.
    void Start()
    {
        StartHub();
        m_pWitness = new CWitness(m_pFrame);
    }
    // Triggers the command; fnAnswer runs on the modal window of type T it opens.
    template <typename T>
    void RunModal(int nCommand, std::function<void(T*)> fnAnswer)
    {
        QAction* pAction = Command(nCommand);
        ASSERT_NE(pAction, nullptr) << nCommand;
        bool bAnswered = false;
        zlvtest::OnNextModal<T>([&](T* p) {
            bAnswered = true;
            fnAnswer(p);
        });
        pAction->trigger();
        EXPECT_TRUE(bAnswered) << nCommand;
    }
    QStringList Lines(QListWidget* pList) const
    {
        QStringList astr;
        for (int i = 0; i < pList->count(); ++i)
            astr << pList->item(i)->text();
        return astr;
    }
    CWitness* m_pWitness = nullptr;
};

TEST_F(HubFavourites, BandManagerSavesOnOkAndTellsTheWindows)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CSelectionDlg& selection = *m_pFrame->Selection();
    // The default bands, loaded at start.
    ASSERT_EQ(SelectionBandList(selection)->count(), 14);
    EXPECT_EQ(SelectionBandList(selection)->item(0)->text(), "160m  1.800.000 - 2.000.000");
    const QString strPath = BandPlan::DefinitionFilePath();

    // Cancel: nothing saved, nobody told.
    RunModal<CBandsMgr>(32925, [](CBandsMgr* p) {
        p->AddBand();
        p->reject();
    });
    EXPECT_FALSE(QFile::exists(strPath));
    EXPECT_EQ(m_pWitness->Count(RigMessage::nMsgNewBands), 0);

    // The message from the Selection window or the dial opens the same manager, sorted.
    QStringList astrTitles;
    zlvtest::OnNextModal<CBandsMgr>([&astrTitles](CBandsMgr* p) {
        for (int i = 0; i < p->List()->rowCount(); ++i)
            astrTitles << p->List()->item(i, CBandsMgr::ColTitle)->text();
        p->AddBand();
        const int nRow = p->List()->rowCount() - 1;
        p->List()->item(nRow, CBandsMgr::ColTitle)->setText("Local");
        p->List()->item(nRow, CBandsMgr::ColLow)->setText("144500000");
        p->List()->item(nRow, CBandsMgr::ColHigh)->setText("144600000");
        p->List()->item(0, CBandsMgr::ColEnabled)->setCheckState(Qt::Unchecked);  // "10m"
        QTest::mouseClick(p->GetDlgItem(CBandsMgr::IdOk), Qt::LeftButton);
    });
    SendRegisteredMessage(m_pFrame->MessageWindow(), RigMessage::nMsgBandMgr);
    ASSERT_EQ(astrTitles.size(), 14);
    EXPECT_EQ(astrTitles.mid(0, 4), (QStringList{"10m", "12m", "15m", "160m"}));

    QStringList astrLines;
    ASSERT_TRUE(CFileFunctions(strPath, true).ReadLines(astrLines));
    EXPECT_TRUE(astrLines.contains("Local\t144500000\t144600000"));
    EXPECT_TRUE(QFile::exists(strPath + ".xml"));
    const QStringList astrShown = Lines(SelectionBandList(selection));
    EXPECT_EQ(astrShown.size(), 14);  // "10m" switched off, "Local" added
    EXPECT_FALSE(astrShown.contains("10m  28.000.000 - 29.700.000"));
    EXPECT_TRUE(astrShown.contains("Local  144.500.000 - 144.600.000"));
    EXPECT_EQ(m_pWitness->Count(RigMessage::nMsgNewBands), 1);
}

TEST_F(HubFavourites, SavedBandsAreLoadedAtTheNextStart)
{
    BandPlan plan;
    plan.m_aBands = {CBandDefinition{"Net", 3760000, 3770000, true, false},
                     CBandDefinition{"20m", 14000000, 14350000, true, true}};
    ASSERT_TRUE(SaveBandDefinitions(plan, BandPlan::DefinitionFilePath()));
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(Lines(SelectionBandList(*m_pFrame->Selection())),
              (QStringList{"Net  3.760.000 - 3.770.000", "20m  14.000.000 - 14.350.000"}));
}

TEST_F(HubFavourites, AddedFavouriteIsSavedAndSelectedUnderTheLastFolder)
{
    RigOptions::WriteString("CMainFrame::m_strAddFaveFolder", "Nets");
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(m_pFrame->LastFavouritesFolder(), "Nets");
    const auto Add = [this](const char* pszFolder, const char* pszName, const char* pszHz) {
        RunModal<CAddToFavourites>(32776, [=, this](CAddToFavourites* p) {
            EXPECT_EQ(p->Folder(), m_pFrame->LastFavouritesFolder());
            p->FolderBox()->setEditText(pszFolder);
            p->NameEdit()->setText(pszName);
            p->FrequencyEdit()->setText(pszHz);
            p->accept();
        });
    };
    Add("Nets", "Sunday", "3760000");
    Add("DX", "Beacon", "14100000");
    Add("", "Loose", "10000000");
    Add("(no folder)", "Odd", "10100000");
    // The same name again in the same folder: the new one is shown, not the older one.
    Add("Nets", "Sunday", "7060000");
    EXPECT_EQ(m_pFrame->LastFavouritesFolder(), "Nets");
    EXPECT_EQ(RigOptions::ReadString("CMainFrame::m_strAddFaveFolder"), "Nets");
    EXPECT_EQ(m_pWitness->Count(RigMessage::nMsgRefreshDial), 5);

    CFavoritesList saved;
    ASSERT_TRUE(saved.Load());
    ASSERT_EQ(saved.Items().size(), 5);
    EXPECT_EQ(saved.Items()[4], (CFavoritesItem{"Nets", "Sunday", 7060000, 1}));

    QTreeWidget* pTree = SelectionFavouritesTree(*m_pFrame->Selection());
    ASSERT_NE(pTree->currentItem(), nullptr);
    EXPECT_EQ(pTree->currentItem()->text(0), "Sunday  7.060.000");
    EXPECT_EQ(pTree->currentItem()->parent()->text(0), "Nets");
    // A folder named like the place of favourites without a folder stays a folder of its own.
    EXPECT_EQ(pTree->topLevelItemCount(), 4);

    // The manager: a rename on OK reaches the file and the tree.
    RunModal<CFavoritesOrganiser>(32779, [](CFavoritesOrganiser* p) {
        p->Select(1);
        p->RenameSelected("Beacon 20");
        p->accept();
    });
    ASSERT_TRUE(saved.Load());
    EXPECT_EQ(saved.Find("DX", "Beacon 20"), 1);
    EXPECT_EQ(pTree->findItems("Beacon 20  14.100.000", Qt::MatchExactly | Qt::MatchRecursive).size(), 1);
    EXPECT_EQ(m_pWitness->Count(RigMessage::nMsgRefreshDial), 6);
}

TEST_F(HubFavourites, QuickSavesErasedInPartAndWhole)
{
    WriteOptionIntArray("CQuickSave::m_anFreq", {14074000, 7074000, 3573000});
    WriteOptionIntArray("CQuickSave::m_anMode", {2, 1, 3});
    ASSERT_NO_FATAL_FAILURE(Start());
    QListWidget* pShown = SelectionQuickSaveList(*m_pFrame->Selection());
    EXPECT_EQ(Lines(pShown), (QStringList{"14.074.000  USB", "7.074.000  LSB", "3.573.000  CW"}));
    ASSERT_TRUE(Command(33585)->isEnabled());
    ASSERT_TRUE(Command(33586)->isEnabled());

    RunModal<CQuickSaveErase>(33585, [](CQuickSaveErase* p) {
        p->List()->item(1)->setCheckState(Qt::Checked);
        p->accept();
    });
    EXPECT_EQ(Lines(pShown), (QStringList{"14.074.000  USB", "3.573.000  CW"}));

    // "No" keeps everything.
    QString strAsked;
    RunModal<QMessageBox>(33586, [&strAsked](QMessageBox* p) {
        strAsked = p->windowTitle() + "|" + p->text();
        p->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(strAsked, "Erase All|Really erase all definitions ?");
    EXPECT_EQ(RigOptions::ReadString("CQuickSave::m_anFreq"), "14074000,3573000");
    EXPECT_EQ(m_pWitness->Count(RigMessage::nMsgRefreshDial), 0);

    RunModal<QMessageBox>(33586, [](QMessageBox* p) { p->button(QMessageBox::Yes)->click(); });
    EXPECT_EQ(RigOptions::ReadString("CQuickSave::m_anFreq", "x"), "");
    EXPECT_EQ(RigOptions::ReadString("CQuickSave::m_anMode", "x"), "");
    EXPECT_EQ(pShown->count(), 0);
    EXPECT_EQ(m_pWitness->Count(RigMessage::nMsgRefreshDial), 1);
    EXPECT_FALSE(Command(33585)->isEnabled());
    EXPECT_FALSE(Command(33586)->isEnabled());
}

TEST_F(HubFavourites, PreferenceCommandsOpenTheSheetOnTheirPage)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const struct {
        int nCommand;
        int nPage;
    } cases[] = {{33079, 1}, {33867, 1}, {33296, 7}, {33119, 8}, {33684, 10}, {33665, 10}};
    for (const auto& c : cases) {
        RunModal<CPrefsSheet>(c.nCommand, [&c](CPrefsSheet* p) {
            EXPECT_EQ(p->CurrentPage(), c.nPage) << c.nCommand;
            EXPECT_EQ(p->parentWidget(), p->parentWidget()->window());
            p->reject();
        });
    }

    // OK saves and tells the frame.
    int nNewSettings = 0;
    static_cast<CRegisteredMessageReceiver*>(m_pFrame->MessageWindow())
        ->SetHandler(RigMessage::nMsgNewSettings, [&nNewSettings](const CRegisteredMessageEvent&) {
            ++nNewSettings;
            return intptr_t(0);
        });
    RunModal<CPrefsSheet>(33296, [](CPrefsSheet* p) {
        EXPECT_FALSE(p->OutOfBand()->isChecked());  // off by default
        p->OutOfBand()->setChecked(true);
        p->accept();
    });
    EXPECT_EQ(nNewSettings, 1);
    CSettings stored;
    stored.Load();
    EXPECT_EQ(stored.m_bOOB, 1);
}

}  // namespace
