// The CAT command dialogs driven as a user would: a definition typed on three lines is
// listed and stored as one command line, edits reach the list only through OK, Cancel
// after changes asks, and files are loaded and saved through the file dialogs.
#include "rig/controls/FileFunctions.h"
#include "rig/controls/widgets/CustomManager.h"
#include "rig/controls/widgets/MagicControls.h"

#include "rig/controls/tests/RigDataFolderTest.h"

#include "testsupport/ModalWindows.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace {

using zlvtest::OnNextModal;

void AnswerBox(QMessageBox::StandardButton eButton, QString* pstrText = nullptr)
{
    OnNextModal<QMessageBox>([eButton, pstrText](QMessageBox* p) {
        if (pstrText)
            *pstrText = p->windowTitle() + QLatin1Char('|') + p->text();
        p->button(eButton)->click();
    });
}

// Types the file's name into the file dialog, in the file's folder, and presses Enter.
void TypeFileName(QFileDialog* p, const QString& strPath)
{
    p->setDirectory(QFileInfo(strPath).absolutePath());
    auto* pEdit = p->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(pEdit, nullptr);
    pEdit->setText(QFileInfo(strPath).fileName());
    QTest::keyClick(pEdit, Qt::Key_Return);
}

class CatManager : public CRigDataFolderTest {};

QStringList Row(const QTreeWidget* p, int i)
{
    const QTreeWidgetItem* pItem = p->topLevelItem(i);
    return {pItem->text(0), pItem->text(1), pItem->text(2)};
}

TEST_F(CatManager, NewDefinitionIsListedStoredAndReadBack)
{
    CCustomList radioList;
    radioList.AddCopy({QStringLiteral("Wide"), QStringLiteral("06-03-01"), QStringLiteral("CW wide")});
    const QString strPath = CustomDefinitionsPath(QStringLiteral("IC-7300"));
    CCustomManager mgr(nullptr, radioList, QStringLiteral("IC-7300"), CustomFamily::Icom, strPath);
    mgr.show();
    EXPECT_EQ(mgr.windowTitle(), QStringLiteral("CAT Command Manager: IC-7300"));
    ASSERT_EQ(mgr.m_pList->topLevelItemCount(), 1);

    OnNextModal<CCustomDefn>([](CCustomDefn* p) {
        EXPECT_EQ(p->windowTitle(), QStringLiteral("CAT Command Definition"));
        EXPECT_TRUE(p->m_pHelp->toPlainText().contains(QStringLiteral("ICOM")));
        EXPECT_FALSE(p->m_pOk->isEnabled());
        QTest::keyClicks(p->m_pTitle, QStringLiteral("Narrow"));
        EXPECT_FALSE(p->m_pOk->isEnabled()) << "no command yet";
        p->m_pCommand->setFocus();
        QTest::keyClicks(p->m_pCommand, QStringLiteral("06-03-03"));
        QTest::keyClick(p->m_pCommand, Qt::Key_Return);
        QTest::keyClicks(p->m_pCommand, QStringLiteral("@ 250"));
        QTest::keyClick(p->m_pCommand, Qt::Key_Return);
        QTest::keyClicks(p->m_pCommand, QStringLiteral("14-01-00"));
        QTest::keyClicks(p->m_pDescription, QStringLiteral("CW narrow"));
        QTest::mouseClick(p->m_pOk, Qt::LeftButton);
    });
    mgr.RunCommand(CustomManagerCmd::New);
    ASSERT_EQ(mgr.m_pList->topLevelItemCount(), 2);
    EXPECT_EQ(Row(mgr.m_pList, 1), (QStringList{QStringLiteral("Narrow"), QStringLiteral("06-03-03,@ 250,14-01-00"),
                                                QStringLiteral("CW narrow")}));
    EXPECT_EQ(mgr.windowTitle(), QStringLiteral("CAT Command Manager: IC-7300 *"));
    EXPECT_EQ(radioList.size(), 1) << "the manager edits a copy";

    // Editing shows the command on three lines again.
    mgr.m_pList->topLevelItem(1)->setSelected(true);
    OnNextModal<CCustomDefn>([](CCustomDefn* p) {
        EXPECT_EQ(p->m_pCommand->toPlainText(), QStringLiteral("06-03-03\r\n@ 250\r\n14-01-00").replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        p->reject();
    });
    mgr.RunCommand(CustomManagerCmd::Edit);

    // OK; the caller (the radio view) takes the list and writes the model's file.
    QTest::mouseClick(static_cast<QPushButton*>(mgr.GetDlgItem(1)), Qt::LeftButton);
    ASSERT_EQ(mgr.result(), QDialog::Accepted);
    radioList.CopyFrom(mgr.m_list);
    ASSERT_TRUE(radioList.SaveCustomFile(strPath));
    CCustomList afterRestart;
    LoadCustomDefinitionsForModel(afterRestart, QStringLiteral("IC-7300"));
    ASSERT_EQ(afterRestart.size(), 2);
    ASSERT_NE(afterRestart.FindByName(QStringLiteral("Narrow")), nullptr);
    EXPECT_EQ(afterRestart.FindByName(QStringLiteral("Narrow"))->m_strCommand, QStringLiteral("06-03-03,@ 250,14-01-00"));
}

TEST_F(CatManager, CommaInACommandIsRefused)
{
    CCustomDefn dlg(nullptr, CustomFamily::Kenwood, QStringLiteral("T"), QString(), QString());
    dlg.show();
    EXPECT_TRUE(dlg.m_pHelp->toPlainText().contains(QStringLiteral("Elecraft and Kenwood")));
    QTest::keyClicks(dlg.m_pCommand, QStringLiteral("MD1,FT1"));
    QString strBox;
    AnswerBox(QMessageBox::Ok, &strBox);
    QTest::mouseClick(dlg.m_pOk, Qt::LeftButton);
    EXPECT_EQ(strBox, QStringLiteral("Error|Commas can not be used anywhere in the macro definition"));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(CCustomDefn(nullptr, 7, QString(), QString(), QString()).m_pHelp->toPlainText(), QString());
}

TEST_F(CatManager, ButtonsFollowTheSelectionAndMovesMark)
{
    CCustomList list;
    for (const char* psz : {"A", "B", "C"})
        list.AddCopy({QString::fromLatin1(psz), QStringLiteral("FA;"), QString()});
    CCustomManager mgr(nullptr, list, QStringLiteral("TS-590"), CustomFamily::Kenwood, QString());
    mgr.show();
    QTest::qWait(300);  // one command-update tick
    auto action = [&](int nId) {
        for (QAction* p : mgr.m_aActions)
            if (p->data().toInt() == nId)
                return p;
        return static_cast<QAction*>(nullptr);
    };
    EXPECT_TRUE(action(CustomManagerCmd::New)->isEnabled());
    EXPECT_FALSE(action(CustomManagerCmd::Edit)->isEnabled());
    EXPECT_FALSE(action(CustomManagerCmd::Delete)->isEnabled());
    mgr.m_pList->topLevelItem(0)->setSelected(true);
    QTest::qWait(300);
    EXPECT_TRUE(action(CustomManagerCmd::Edit)->isEnabled());
    EXPECT_FALSE(action(CustomManagerCmd::Up)->isEnabled());
    EXPECT_TRUE(action(CustomManagerCmd::Down)->isEnabled());
    mgr.RunCommand(CustomManagerCmd::Down);
    EXPECT_EQ(Row(mgr.m_pList, 1).first(), QStringLiteral("A"));
    EXPECT_TRUE(mgr.windowTitle().endsWith(QStringLiteral(" *")));
    mgr.m_pList->topLevelItem(2)->setSelected(true);
    QTest::qWait(300);
    EXPECT_FALSE(action(CustomManagerCmd::Edit)->isEnabled()) << "two rows selected";
    EXPECT_TRUE(action(CustomManagerCmd::Delete)->isEnabled());

    // Delete asks; No keeps the rows.
    QString strBox;
    AnswerBox(QMessageBox::No, &strBox);
    mgr.RunCommand(CustomManagerCmd::Delete);
    EXPECT_EQ(strBox, QStringLiteral("Delete|Really delete the selected entries?"));
    EXPECT_EQ(mgr.m_pList->topLevelItemCount(), 3);
    AnswerBox(QMessageBox::Yes);
    mgr.RunCommand(CustomManagerCmd::Delete);
    ASSERT_EQ(mgr.m_pList->topLevelItemCount(), 1);
    EXPECT_EQ(Row(mgr.m_pList, 0).first(), QStringLiteral("B"));

    // Cancel with changes asks; No keeps the dialog.
    AnswerBox(QMessageBox::No, &strBox);
    mgr.reject();
    EXPECT_EQ(strBox, QStringLiteral("Cancel|You have outstanding changes - really cancel ?"));
    EXPECT_TRUE(mgr.isVisible());
    AnswerBox(QMessageBox::Yes);
    mgr.reject();
    EXPECT_EQ(mgr.result(), QDialog::Rejected);
    EXPECT_FALSE(mgr.isVisible());
}

TEST_F(CatManager, SaveAndLoadThroughFileDialogs)
{
    CCustomList list;
    list.AddCopy({QStringLiteral("One"), QStringLiteral("MD1"), QStringLiteral("d1")});
    list.AddCopy({QStringLiteral("Two"), QStringLiteral("MD2"), QString()});
    CCustomManager mgr(nullptr, list, QStringLiteral("K3"), CustomFamily::Elecraft, QString());
    mgr.show();
    const QString strFile = m_dir.filePath(QStringLiteral("exported.txt"));
    OnNextModal<QFileDialog>([strFile](QFileDialog* p) {
        EXPECT_EQ(p->windowTitle(), QStringLiteral("Save Custom Definitions"));
        TypeFileName(p, strFile);
    });
    mgr.RunCommand(CustomManagerCmd::Save);
    CCustomList saved;
    saved.LoadCustomFile(strFile);
    EXPECT_EQ(saved.m_aItems, list.m_aItems);
    EXPECT_FALSE(mgr.windowTitle().contains(QLatin1Char('*'))) << "saving changes nothing in the list";

    CCustomManager other(nullptr, CCustomList(), QStringLiteral("K3"), CustomFamily::Elecraft, QString());
    other.show();
    OnNextModal<QFileDialog>([strFile](QFileDialog* p) {
        EXPECT_EQ(p->windowTitle(), QStringLiteral("Load Custom Definitions"));
        TypeFileName(p, strFile);
    });
    other.RunCommand(CustomManagerCmd::Load);
    ASSERT_EQ(other.m_pList->topLevelItemCount(), 2);
    EXPECT_TRUE(other.m_pList->topLevelItem(0)->isSelected());
    EXPECT_EQ(other.m_strPath, strFile);
    EXPECT_TRUE(other.windowTitle().endsWith(QStringLiteral(" *")));
}

}  // namespace
