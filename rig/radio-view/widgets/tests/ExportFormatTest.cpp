// "Export Format" and the export it steers: the kept choices, the range offered by the
// list's selection, and the text file written for a report list.
#include "rig/controls/RigOptionStore.h"
#include "rig/radio-view/widgets/ExportFormatDlg.h"
#include "testsupport/ModalWindows.h"
#include "testsupport/TestEnvironment.h"

#include <QCheckBox>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

TEST(ExportFormat, ChoicesAreKeptAndOkWaitsForAFile)
{
    RigOptions::WriteInt("CExportFormat::m_nFormat", 2);
    RigOptions::WriteString("CExportFormat::m_strFilename", "");
    RigOptions::WriteInt("CExportFormat::m_bViewFile", 2);  // only 1 means on
    {
        CExportFormat dialog(false);
        EXPECT_TRUE(dialog.FormatButton(2)->isChecked());
        EXPECT_FALSE(dialog.SelectedButton()->isEnabled());
        EXPECT_FALSE(dialog.SelectedButton()->isChecked());
        EXPECT_FALSE(dialog.ViewFileBox()->isChecked());
        EXPECT_FALSE(dialog.OkButton()->isEnabled());
        dialog.ChooseFile("/tmp/menu.txt");
        EXPECT_TRUE(dialog.OkButton()->isEnabled());
        dialog.FormatButton(3)->setChecked(true);
        dialog.ViewFileBox()->setChecked(true);
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(RigOptions::ReadInt("CExportFormat::m_nFormat", -1), 3);
    EXPECT_EQ(RigOptions::ReadString("CExportFormat::m_strFilename"), "/tmp/menu.txt");
    EXPECT_EQ(RigOptions::ReadInt("CExportFormat::m_bViewFile", -1), 1);
    CExportFormat again(true);
    EXPECT_TRUE(again.SelectedButton()->isEnabled());
    EXPECT_TRUE(again.SelectedButton()->isChecked());
    EXPECT_TRUE(again.ViewFileBox()->isChecked());
}

TEST(ExportFormat, TheListIsWrittenAllOrOnlyTheSelectedRows)
{
    QTemporaryDir dir(zlvtest::TestRoot() + "/export-XXXXXX");
    const QString strPath = dir.path() + "/menu.txt";
    QTreeWidget list;
    list.setColumnCount(3);
    list.setHeaderLabels({"Group", "Title", "Value"});
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    new QTreeWidgetItem(&list, {"Config", "RS232", "4800 B"});
    auto* pSecond = new QTreeWidgetItem(&list, {"Menu", "VOX Gain", "0"});
    RigOptions::WriteInt("CExportFormat::m_bViewFile", 0);
    RigOptions::WriteString("CExportFormat::m_strFilename", strPath);

    struct Case {
        bool bSelect;
        bool bHasFirst;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        pSecond->setSelected(c.bSelect);
        zlvtest::OnNextModal<CExportFormat>([](CExportFormat* pDialog) {
            pDialog->FormatButton(2)->setChecked(true);
            pDialog->OkButton()->click();
        });
        ASSERT_TRUE(CExportFormat::ExportList(&list, nullptr));
        QFile file(strPath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray abyText = file.readAll();
        EXPECT_EQ(abyText.contains("Config\tRS232\t4800 B"), c.bHasFirst) << abyText.constData();
        EXPECT_TRUE(abyText.contains("Menu\tVOX Gain\t0")) << abyText.constData();
    }

    // A file that cannot be written is reported and nothing is claimed.
    RigOptions::WriteString("CExportFormat::m_strFilename", dir.path() + "/missing/menu.txt");
    QString strShown;
    zlvtest::OnNextModal<CExportFormat>([&strShown](CExportFormat* pDialog) {
        zlvtest::OnNextModal<QMessageBox>([&strShown](QMessageBox* pBox) {
            strShown = pBox->windowTitle() + "|" + pBox->text();
            pBox->accept();
        });
        pDialog->OkButton()->click();
    });
    EXPECT_FALSE(CExportFormat::ExportList(&list, nullptr));
    EXPECT_TRUE(strShown.startsWith("Error|")) << qPrintable(strShown);
}
