// The Elecraft configuration-menu window as the user drives it against the K3 radio
// simulator: the list read after the window opens, Tech Mode, and an entry changed in its
// edit window with the radio's own keys.
#include "rig/cat/Connection.h"
#include "rig/cat/RadioModelTable.h"
#include "rig/cat/tests/CatTestSupport.h"
#include "rig/cat/tests/RadioSimProcess.h"
#include "rig/radio-view/widgets/ExMenuElecraft.h"
#include "rig/radio-view/widgets/ExportFormatDlg.h"
#include "testsupport/ModalWindows.h"
#include "testsupport/TestEnvironment.h"

#include <QAction>
#include <QFile>
#include <QRadioButton>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

TEST(ExMenuElecraft, ListIsReadFromTheRadioAndAnEntryIsChangedWithItsKeys)
{
    if (CRadioSimProcess::Program().isEmpty())
        GTEST_SKIP() << "radio simulator not built";
    CRadioSimProcess sim;
    QString strError;
    ASSERT_TRUE(sim.Start("K3", {}, strError)) << qPrintable(strError);
    CConnection connection;
    QString strMessage;
    uint8_t nId = 0;
    QString strServer;
    ASSERT_TRUE(connection.Connect(nullptr, FamilyElecraft, "K3", sim.PortPath(), "38400", "", false, false, false,
                                   true, nId, strServer, strMessage))
        << qPrintable(strMessage);
    UseShortReadTimeouts(connection);
    const int nLogStart = static_cast<int>(sim.Received().size());

    CExMenuElecraft window(connection, "K3");
    EXPECT_EQ(window.windowTitle(), "Configuration Menu - K3");
    window.show();
    QTreeWidget* pList = window.List();
    EXPECT_EQ(pList->columnCount(), 6);
    EXPECT_EQ(pList->headerItem()->text(1), "Title");
    EXPECT_EQ(pList->headerItem()->text(4), "Description");
    EXPECT_EQ(window.Progress()->format(), "Initialising");
    EXPECT_EQ(window.Progress()->maximum(), 105);
    // Nothing goes to the radio before the first second is up; the commands wait for rows.
    QTest::qWait(300);
    EXPECT_EQ(sim.Received().size(), nLogStart);
    EXPECT_FALSE(window.Command(CExMenuElecraft::kCmdReload)->isEnabled());

    ASSERT_TRUE(QTest::qWaitFor([&] { return pList->topLevelItemCount() > 0; }, 20000));
    EXPECT_EQ(pList->topLevelItemCount(), 61);
    EXPECT_EQ(window.Progress()->format(), "Ready");
    EXPECT_TRUE(sim.Received().mid(nLogStart).startsWith("DB00;MN040;DS;"));
    QTreeWidgetItem* pBrightness = window.RowOfMenu(3);
    ASSERT_NE(pBrightness, nullptr);
    EXPECT_EQ(pBrightness->text(0), "Menu");
    EXPECT_EQ(pBrightness->text(1), "LCD Brightness");
    EXPECT_EQ(pBrightness->text(2), "6");
    EXPECT_EQ(pBrightness->text(3), "6");
    EXPECT_EQ(pBrightness->text(4), "LCD backlight.");
    EXPECT_EQ(pList->topLevelItem(0)->text(0), "Config");
    EXPECT_EQ(pList->topLevelItem(60)->text(0), "Menu");
    EXPECT_TRUE(window.Command(CExMenuElecraft::kCmdReload)->isEnabled());
    EXPECT_TRUE(window.Command(CExMenuElecraft::kCmdTechMode)->isEnabled());
    EXPECT_FALSE(window.Command(CExMenuElecraft::kCmdTechMode)->isChecked());

    // Tech Mode switches the radio's entry 72 and reads the list again.
    window.Command(CExMenuElecraft::kCmdTechMode)->trigger();
    EXPECT_EQ(sim.Control("setting MN072"), "OK ON");
    EXPECT_TRUE(window.Command(CExMenuElecraft::kCmdTechMode)->isChecked());
    EXPECT_EQ(window.RowOfMenu(72)->text(2), "ON");

    // A double click on "Filter Gain": its edit window steps the radio's value up.
    QTreeWidgetItem* pFilter = window.RowOfMenu(40);
    ASSERT_NE(pFilter, nullptr);
    const int nEditStart = static_cast<int>(sim.Received().size());
    QString strCaption;
    QString strDescription;
    QString strShownValue;
    QString strEntry;
    bool bEntryHidden = false;
    zlvtest::OnNextModal<CExElecraftEdit>([&](CExElecraftEdit* pEdit) {
        strCaption = pEdit->windowTitle();
        strDescription = pEdit->findChild<QTextEdit*>("Description")->toPlainText();
        bEntryHidden = pEdit->EntryField()->isHidden();
        pEdit->UpButton()->click();
        strShownValue = pEdit->ValueField()->text();
        strEntry = pEdit->EntryField()->text();
        pEdit->KeypadButton(1)->click();
        pEdit->findChild<QPushButton*>("Close")->click();
    });
    emit pList->itemDoubleClicked(pFilter, 1);
    EXPECT_EQ(strCaption, "Filter Gain");
    EXPECT_EQ(strDescription, "Crystal filter gain Gain compensation of the selected crystal filter.");
    EXPECT_TRUE(bEntryHidden);
    EXPECT_EQ(strShownValue, "1 DB");
    EXPECT_EQ(strEntry, "FL1 GAI");
    EXPECT_EQ(pFilter->text(2), "1 DB");
    EXPECT_EQ(sim.Control("setting MN040"), "OK 1 DB");
    EXPECT_TRUE(QTest::qWaitFor([&] { return sim.Received().mid(nEditStart).endsWith("MN255;"); }, 3000));
    EXPECT_EQ(sim.Received().mid(nEditStart), "MN040;DB;DS;UP;DB;DS;SWT11;DB;DS;MN255;");

    // "Text" writes the list as the user chose in "Export Format".
    QTemporaryDir dir(zlvtest::TestRoot() + "/exmenu-XXXXXX");
    const QString strPath = dir.path() + "/k3menu.txt";
    ASSERT_TRUE(window.Command(CExMenuElecraft::kCmdText)->isEnabled());
    pList->clearSelection();
    zlvtest::OnNextModal<CExportFormat>([&strPath](CExportFormat* pDialog) {
        pDialog->ChooseFile(strPath);
        pDialog->FormatButton(2)->setChecked(true);
        pDialog->ViewFileBox()->setChecked(false);
        pDialog->OkButton()->click();
    });
    window.Command(CExMenuElecraft::kCmdText)->trigger();
    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Menu\tLCD Brightness\t6\t6\tLCD backlight."));
    window.reject();
}
