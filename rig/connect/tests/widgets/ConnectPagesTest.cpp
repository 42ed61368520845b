// The New and Preset pages of the connect dialog, offscreen, over real settings files:
// what the user picks in the boxes, what a preset shows on the New page, and that
// choosing or deleting presets never overwrites the last good connection.
#include "rig/connect/ConnectSettings.h"
#include "rig/connect/widgets/ConnectNew.h"
#include "rig/connect/widgets/ConnectPreset.h"

#include "rig/controls/widgets/MagicControls.h"
#include "testsupport/FileBytes.h"
#include "testsupport/ModalWindows.h"
#include "testsupport/TestEnvironment.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class ConnectPagesTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_sources.strSysClassTty = m_dir.filePath("sys");
        m_sources.strDevFolder = m_dir.filePath("dev");
        CConnectNewState::PortList().clear();
        // The user's last good connection and three saved ones (one too short to show).
        CConnectSettings settings(m_dir.path());
        settings.SetDefaults();
        settings.SetPresets({"TS-590,COM3,115200,CTS,RTS", "A,B", "XR-9999,COM1,9600",
                             "IC-7300,COM4,115200,Addr:94,DTR"});
        ASSERT_TRUE(settings.StoreConnection({"Kenwood", "TS-590", "COM3", "115200", "", true, false, true}));
        m_settings.SetDefaults();
        m_settings.Load();
    }
    // Picks an entry the way the user does: the box's selection is confirmed.
    static void Pick(CMagicComboBox* pBox, const QString& strText)
    {
        const int n = pBox->findText(strText);
        ASSERT_GE(n, 0) << strText.toStdString();
        pBox->setCurrentIndex(n);
        emit pBox->activated(n);
    }
    static QStringList Row(QTreeWidgetItem* pItem)
    {
        QStringList astr;
        for (int i = 0; i < 8; ++i)
            astr << pItem->text(i);
        return astr;
    }

    QTemporaryDir m_dir{zlvtest::TestRoot() + "/pages-XXXXXX"};
    SerialPortSources m_sources;
    CConnectSettings m_settings{m_dir.path()};
};

TEST_F(ConnectPagesTest, NewPageFollowsTheUsersChoices)
{
    QWidget dialog;
    CConnectNew page(m_settings, m_sources);
    page.CreateInPlaceholder(&dialog, 0);
    EXPECT_EQ(page.m_pCompany->currentText(), "Kenwood");
    EXPECT_EQ(page.m_pRadio->currentText(), "TS-590");
    EXPECT_EQ(page.m_pPort->currentText(), "COM3");
    EXPECT_EQ(page.m_pSpeed->currentText(), "115200");
    EXPECT_TRUE(page.m_pCTS->isChecked());

    Pick(page.m_pCompany, "ICOM");
    Pick(page.m_pRadio, "IC-7300");
    EXPECT_EQ(page.m_pAddress->text(), "94");
    EXPECT_TRUE(page.m_pAddress->isEnabled());
    EXPECT_EQ(page.m_pSpeed->itemText(page.m_pSpeed->count() - 1), "Auto-detect");
    Pick(page.m_pSpeed, "9600");
    page.m_pDTR->click();
    EXPECT_EQ(page.m_pSpeed->currentText(), "115200");  // a line click resets the speed

    Pick(page.m_pCompany, "\u00AE Dem-o-Matic \u00AE");
    Pick(page.m_pRadio, "TS-2000: Demo");
    EXPECT_FALSE(page.m_pPort->isEnabled());
    EXPECT_FALSE(page.m_pSpeed->isEnabled());
    EXPECT_FALSE(page.m_pCTS->isEnabled());

    int nConnects = 0;
    QObject::connect(&page, &CConnectNew::connectRequested, [&] { ++nConnects; });
    page.OnComPort(2);
    page.OnConnect();
    EXPECT_EQ(nConnects, 1);
    EXPECT_EQ(page.State().m_radio.Text(), "TS-2000: Demo");
    EXPECT_EQ(page.State().m_port.Text(), "COM2");
    page.AddStatusRow(CConnectNew::IconFailure, "Connecting to TS-2000: Demo failed");
    EXPECT_EQ(page.m_pStatus->topLevelItem(0)->text(1), "Connecting to TS-2000: Demo failed");
}

TEST_F(ConnectPagesTest, PresetPageListsRowsAndShowsTheChosenOneOnTheNewPage)
{
    m_settings.SetString("Preset", "IC-7300,COM4,115200,Addr:94,DTR");
    QWidget dialog;
    CConnectNew newPage(m_settings, m_sources);
    newPage.CreateInPlaceholder(&dialog, 0);
    CConnectPreset page(m_settings, &newPage);
    page.CreateInPlaceholder(&dialog, 0);
    QTreeWidget* pList = page.m_pList;
    ASSERT_EQ(pList->topLevelItemCount(), 3);
    EXPECT_EQ(Row(pList->topLevelItem(0)), QStringList({"ICOM", "IC-7300", "COM4", "115200", "94", "-", "X", "-"}));
    EXPECT_EQ(Row(pList->topLevelItem(1)), QStringList({"Kenwood", "TS-590", "COM3", "115200", "-", "X", "-", "X"}));
    EXPECT_EQ(Row(pList->topLevelItem(2)), QStringList({"- unknown -", "XR-9999", "COM1", "9600", "-", "-", "-", "-"}));
    ASSERT_EQ(pList->selectedItems().size(), 1);
    EXPECT_EQ(pList->selectedItems().first(), pList->topLevelItem(0));
    EXPECT_TRUE(page.m_pRemove->isEnabled());

    pList->topLevelItem(0)->setSelected(true);
    pList->clearSelection();
    pList->topLevelItem(0)->setSelected(true);
    EXPECT_EQ(newPage.m_pCompany->currentText(), "ICOM");
    EXPECT_EQ(newPage.m_pRadio->currentText(), "IC-7300");
    EXPECT_EQ(newPage.m_pPort->currentText(), "COM4");
    EXPECT_EQ(newPage.m_pAddress->text(), "94");
    EXPECT_TRUE(newPage.m_pDTR->isChecked());
    EXPECT_FALSE(newPage.m_pCTS->isChecked());

    int nConnects = 0;
    QObject::connect(&page, &CConnectPreset::connectRequested, [&] { ++nConnects; });
    emit pList->itemDoubleClicked(pList->topLevelItem(0), 0);
    EXPECT_EQ(nConnects, 1);
}

TEST_F(ConnectPagesTest, ChoosingAPresetKeepsTheLastGoodConnection)
{
    // A preset of a model that does not exist and one whose port this computer lacks.
    m_settings.SetPresets({"XR-9999,COM1,9600", "TS-480,/dev/ttyGone,57600"});
    QWidget dialog;
    CConnectNew newPage(m_settings, m_sources);
    newPage.CreateInPlaceholder(&dialog, 0);
    CConnectPreset page(m_settings, &newPage);
    page.CreateInPlaceholder(&dialog, 0);
    QTreeWidget* pList = page.m_pList;
    ASSERT_EQ(pList->topLevelItemCount(), 2);
    EXPECT_EQ(newPage.m_pPort->currentText(), "COM3");
    pList->clearSelection();
    pList->topLevelItem(0)->setSelected(true);
    EXPECT_EQ(newPage.m_pRadio->currentText(), "TS-480");
    EXPECT_EQ(newPage.m_pPort->currentText(), "COM3");  // "/dev/ttyGone" is no entry: the port stays
    pList->clearSelection();
    pList->topLevelItem(1)->setSelected(true);
    EXPECT_EQ(Row(pList->topLevelItem(1)).first(), "- unknown -");
    EXPECT_EQ(newPage.m_pPort->currentText(), "COM1");

    CConnectSettings stored(m_dir.path());
    stored.SetDefaults();
    ASSERT_TRUE(stored.Load());
    EXPECT_EQ(stored.GetString("Preset"), "XR-9999,COM1,9600");
    EXPECT_EQ(stored.GetString("Radio"), "TS-590");
    EXPECT_EQ(stored.GetString("Port"), "COM3");
    EXPECT_EQ(stored.GetString("Speed"), "115200");
    EXPECT_EQ(stored.GetString("EnableCTS"), "1");
}

TEST_F(ConnectPagesTest, RemovingAsksAndTheLastRemovalEmptiesTheList)
{
    m_settings.SetPresets({"IC-7300,COM4,115200,Addr:94,DTR", "A,B"});
    QWidget dialog;
    CConnectPreset page(m_settings, nullptr);
    page.CreateInPlaceholder(&dialog, 0);
    ASSERT_EQ(page.m_pList->topLevelItemCount(), 1);

    zlvtest::OnNextModal<QMessageBox>([](QMessageBox* p) {
        EXPECT_EQ(p->windowTitle(), "Delete");
        EXPECT_EQ(p->text(), "Really delete the selected entry?");
        p->button(QMessageBox::No)->click();
    });
    page.m_pRemove->click();
    EXPECT_EQ(page.m_pList->topLevelItemCount(), 1);

    zlvtest::OnNextModal<QMessageBox>([](QMessageBox* p) { p->button(QMessageBox::Yes)->click(); });
    page.m_pRemove->click();
    EXPECT_EQ(page.m_pList->topLevelItemCount(), 0);
    EXPECT_FALSE(page.m_pRemove->isEnabled());
    CConnectSettings stored(m_dir.path());
    stored.SetDefaults();
    ASSERT_TRUE(stored.Load());
    EXPECT_EQ(stored.GetPresets(), QStringList{"A,B"});  // the line too short to show stays
    EXPECT_EQ(stored.GetString("Radio"), "TS-590");
}

}  // namespace
