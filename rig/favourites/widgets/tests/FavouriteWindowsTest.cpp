// The windows over the favourites library, driven as a user drives them: the band
// manager's edits, OK and Cancel and its anchored layout; adding a favourite; the
// favourites manager; erasing chosen quick saves; the preferences sheet's pages.
#include "rig/favourites/widgets/AddToFavourites.h"
#include "rig/shell/Settings.h"
#include "rig/favourites/widgets/BandsMgr.h"
#include "rig/favourites/widgets/FavoritesOrganiser.h"
#include "rig/favourites/widgets/PrefsSheet.h"
#include "rig/favourites/widgets/QuickSaveErase.h"

#include "rig/cat/RigOptions.h"
#include "rig/controls/MouseWheelSettings.h"
#include "rig/controls/RigOptionStore.h"
#include "rig/favourites/tests/FavouritesFolderTest.h"
#include "rig/shell/RigRegisteredMessages.h"
#include "station/core/RegisteredMessage.h"
#include "testsupport/ModalWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

class Windows : public CFavouritesFolderTest {};

BandPlan TwoBands()
{
    BandPlan plan;
    plan.m_aBands = {CBandDefinition{"20m", 14000000, 14350000, true, true},
                     CBandDefinition{"Net", 3760000, 3770000, true, false}};
    return plan;
}

void SetCell(QTableWidget* pList, int nRow, int nCol, const QString& strText)
{
    pList->item(nRow, nCol)->setText(strText);
}

TEST_F(Windows, BandManagerEditsAddsAndDeletesOnOk)
{
    BandPlan plan = TwoBands();
    CBandsMgr dlg(plan);
    dlg.show();
    QTableWidget* pList = dlg.List();
    ASSERT_EQ(pList->rowCount(), 2);
    // A locked band cannot be edited or deleted, only switched off.
    EXPECT_FALSE(pList->item(0, CBandsMgr::ColTitle)->flags() & Qt::ItemIsEditable);
    pList->setCurrentCell(0, 0);
    dlg.DeleteSelectedBand();
    EXPECT_EQ(pList->rowCount(), 2);
    pList->item(0, CBandsMgr::ColEnabled)->setCheckState(Qt::Unchecked);

    SetCell(pList, 1, CBandsMgr::ColTitle, "Sunday net");
    dlg.AddBand();
    SetCell(pList, 2, CBandsMgr::ColTitle, "Local");
    SetCell(pList, 2, CBandsMgr::ColLow, "144500000");
    SetCell(pList, 2, CBandsMgr::ColHigh, "144600000");
    dlg.AddBand();
    pList->setCurrentCell(3, 0);
    dlg.DeleteSelectedBand();
    EXPECT_EQ(plan.m_aBands, TwoBands().m_aBands);  // nothing changes before OK
    QTest::mouseClick(dlg.GetDlgItem(CBandsMgr::IdOk), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(plan.m_aBands, (QList<CBandDefinition>{CBandDefinition{"20m", 14000000, 14350000, false, true},
                                                     CBandDefinition{"Sunday net", 3760000, 3770000, true, false},
                                                     CBandDefinition{"Local", 144500000, 144600000, true, false}}));
}

TEST_F(Windows, BandManagerRefusesBadRowsAndCancelKeepsThePlan)
{
    struct Case {
        int nCol;
        const char* pszText;
    } const cases[] = {{CBandsMgr::ColTitle, ""}, {CBandsMgr::ColTitle, "a\tb"}, {CBandsMgr::ColLow, "3.5"},
                       {CBandsMgr::ColLow, "3770001"}, {CBandsMgr::ColHigh, "-1"}};
    for (const Case& c : cases) {
        BandPlan plan = TwoBands();
        CBandsMgr dlg(plan);
        dlg.show();
        SetCell(dlg.List(), 1, c.nCol, QString::fromLatin1(c.pszText));
        QString strBox;
        zlvtest::OnNextModal<QMessageBox>([&strBox](QMessageBox* p) {
            strBox = p->text();
            p->accept();
        });
        dlg.accept();
        EXPECT_TRUE(strBox.startsWith("Row 2")) << c.pszText << ": " << strBox.toStdString();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(plan.m_aBands, TwoBands().m_aBands);
        dlg.reject();
    }
    BandPlan plan = TwoBands();
    CBandsMgr dlg(plan);
    dlg.show();
    QTest::mouseClick(dlg.GetDlgItem(CBandsMgr::IdDefaults), Qt::LeftButton);
    EXPECT_EQ(dlg.List()->rowCount(), 14);
    QTest::mouseClick(dlg.GetDlgItem(CBandsMgr::IdCancel), Qt::LeftButton);
    EXPECT_EQ(plan.m_aBands, TwoBands().m_aBands);
}

TEST_F(Windows, BandManagerControlsFollowItsSize)
{
    BandPlan plan = TwoBands();
    CBandsMgr dlg(plan);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    QWidget* pHead = dlg.GetDlgItem(CBandsMgr::IdHeadline);
    QWidget* pList = dlg.GetDlgItem(CBandsMgr::IdList);
    QWidget* pOk = dlg.GetDlgItem(CBandsMgr::IdOk);
    QWidget* pDefaults = dlg.GetDlgItem(CBandsMgr::IdDefaults);
    const QRect rcHead = pHead->geometry(), rcList = pList->geometry(), rcOk = pOk->geometry(),
                rcDefaults = pDefaults->geometry();
    dlg.resize(dlg.width() + 100, dlg.height() + 60);
    QTRY_COMPARE(pList->height() - rcList.height(), pOk->y() - rcOk.y());
    EXPECT_GT(pList->width(), rcList.width() + 90);
    EXPECT_GT(pList->height(), rcList.height() + 50);
    EXPECT_EQ(pHead->width() - rcHead.width(), pList->width() - rcList.width());
    EXPECT_EQ(pHead->height(), rcHead.height());
    EXPECT_EQ(pOk->x(), rcOk.x());  // moves down only
    EXPECT_EQ(pDefaults->y() - rcDefaults.y(), pOk->y() - rcOk.y());
    EXPECT_EQ(pOk->size(), rcOk.size());
}

TEST_F(Windows, AddToFavouritesOffersFoldersAndNeedsANameAndHertz)
{
    CFavoritesList list;
    list.Add("Nets", CFavoritesItem{"", "Sunday", 3760000, 1});
    list.Add("DX", CFavoritesItem{"", "Beacon", 14100000, 3});
    CAddToFavourites dlg(list, "DX", 0, 1);
    EXPECT_EQ(dlg.Folder(), "DX");
    EXPECT_EQ(dlg.FolderBox()->count(), 2);
    QPushButton* pOk = dlg.Buttons()->button(QDialogButtonBox::Ok);
    EXPECT_FALSE(pOk->isEnabled());
    QTest::keyClicks(dlg.NameEdit(), "  Club net ");
    EXPECT_TRUE(pOk->isEnabled());
    dlg.FrequencyEdit()->setText("7.1");
    EXPECT_FALSE(pOk->isEnabled());
    dlg.FrequencyEdit()->setText("7100000");
    dlg.FolderBox()->setEditText("New folder");
    dlg.ModeBox()->setCurrentIndex(dlg.ModeBox()->findText("CW"));
    EXPECT_TRUE(pOk->isEnabled());
    EXPECT_EQ(dlg.Item(), (CFavoritesItem{"New folder", "Club net", 7100000, 3}));
}

TEST_F(Windows, OrganiserRenamesMovesDeletesAndSavesOnOkOnly)
{
    CFavoritesList list;
    list.Add("A", CFavoritesItem{"", "one", 1000, 1});
    list.Add("A", CFavoritesItem{"", "two", 2000, 2});
    list.Add("B", CFavoritesItem{"", "three", 3000, 3});
    ASSERT_TRUE(list.Save());
    {
        CFavoritesOrganiser dlg(list);
        dlg.Select(0);
        dlg.RenameSelected("uno");
        dlg.Select(1);
        dlg.MoveSelected("C");
        dlg.Select(2);
        dlg.DeleteSelected();
        EXPECT_EQ(dlg.Tree()->topLevelItemCount(), 2);  // A and C; B is empty now
        dlg.reject();
    }
    EXPECT_EQ(list.Find("A", "one"), 0);
    CFavoritesOrganiser dlg(list);
    dlg.Select(0);
    dlg.RenameSelected("uno");
    dlg.Select(1);
    dlg.MoveSelected("C");
    dlg.Select(2);
    dlg.DeleteSelected();
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    CFavoritesList saved;
    ASSERT_TRUE(saved.Load());
    EXPECT_EQ(saved.Items(), (QList<CFavoritesItem>{CFavoritesItem{"A", "uno", 1000, 1}, CFavoritesItem{"C", "two", 2000, 2}}));
    EXPECT_EQ(list.Items(), saved.Items());
}

TEST_F(Windows, QuickSaveEraseRemovesTheTickedEntries)
{
    CQuickSave qs;
    qs.m_anFreq = {14074000, 7074000, 3573000};
    qs.m_anMode = {2, 1, 3};
    qs.Save();
    CQuickSaveErase dlg(qs);
    ASSERT_EQ(dlg.List()->count(), 3);
    EXPECT_EQ(dlg.List()->item(0)->text(), "14.074.000  USB");
    dlg.List()->item(0)->setCheckState(Qt::Checked);
    dlg.List()->item(2)->setCheckState(Qt::Checked);
    dlg.accept();
    CQuickSave loaded;
    loaded.Load();
    EXPECT_EQ(loaded.m_anFreq, QList<int>{7074000});
    EXPECT_EQ(loaded.m_anMode, QList<int>{1});
}

TEST_F(Windows, PrefsSheetOpensOnItsPageAndSavesOnOk)
{
    struct Case {
        int nAsked;
        int nShown;
    } const cases[] = {{-1, 1}, {1, 1}, {7, 7}, {8, 8}, {10, 10}, {4, 1}};
    for (const Case& c : cases) {
        CPrefsSheet sheet(nullptr, c.nAsked, nullptr);
        EXPECT_EQ(sheet.CurrentPage(), c.nShown) << c.nAsked;
    }

    CRegisteredMessageReceiver frame;
    int nNewSettings = 0;
    frame.SetHandler(RigMessage::nMsgNewSettings, [&nNewSettings](const CRegisteredMessageEvent&) {
        ++nNewSettings;
        return intptr_t(0);
    });
    {
        CPrefsSheet sheet(nullptr, 1, &frame);
        EXPECT_TRUE(sheet.TimeoutWarnings()->isChecked());
        EXPECT_EQ(sheet.TimeoutWarnings()->text(), "Display timeout warnings");
        sheet.TimeoutWarnings()->setChecked(false);
        sheet.reject();
    }
    EXPECT_EQ(nNewSettings, 0);
    EXPECT_EQ(RigOptions::ReadInt(RigOptions::SettingsValueName("m_bCommsTimeoutMsg"), 1), 1);

    CPrefsSheet sheet(nullptr, 10, &frame);
    sheet.TimeoutWarnings()->setChecked(false);
    sheet.RxTimeout()->setValue(800);
    sheet.OutOfBand()->setChecked(false);
    sheet.WheelStep(1)->setValue(2500);
    sheet.ThemeStyle()->setCurrentIndex(6);
    sheet.ToolbarText()->setChecked(true);
    sheet.accept();
    EXPECT_EQ(nNewSettings, 1);
    EXPECT_EQ(RigOptions::ReadInt(RigOptions::SettingsValueName("m_bCommsTimeoutMsg"), 1), 0);
    CSettings stored;
    stored.Load();
    EXPECT_EQ(stored.m_bOOB, 0);
    EXPECT_EQ(stored.m_bToolbarText, 1);
    EXPECT_EQ(RigOptions::ReadInt(RigOptions::SettingsValueName("m_nPaintTheme"), 0), 6);
    EXPECT_EQ(CMouseWheelSettings::Read(1), 2500);
    EXPECT_EQ(CommsSettings().m_nCommsRxTimeout, 800);
    // A new sheet shows what was saved.
    CPrefsSheet again(nullptr, -1, nullptr);
    EXPECT_FALSE(again.TimeoutWarnings()->isChecked());
    EXPECT_EQ(again.WheelStep(1)->value(), 2500);
    EXPECT_EQ(again.ThemeStyle()->currentIndex(), 6);
}

}  // namespace
