// The extended standard controls: combo box lookups, tree check states and leaf
// drag-and-drop, the help file and the help view.
#include "MessageSink.h"
#include "rig/controls/MagicTextRules.h"
#include "rig/controls/widgets/MagicControls.h"
#include "testsupport/TestEnvironment.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

TEST(MagicComboBox, LookupsByDataAndText)
{
    CMagicComboBox combo;
    EXPECT_EQ(combo.GetSelectedText(), "");
    combo.AddStrings({"USB", "LSB", "CW", "cw-R"});
    EXPECT_EQ(combo.itemData(3).toUInt(), 3u);
    combo.setCurrentIndex(-1);
    EXPECT_EQ(combo.GetSelectedText(), "");
    EXPECT_TRUE(combo.SelectByData(2));
    EXPECT_EQ(combo.GetSelectedText(), "CW");
    int nChanges = 0;
    QObject::connect(&combo, &QComboBox::currentIndexChanged, [&] { ++nChanges; });
    EXPECT_TRUE(combo.SelectByData(2));  // already selected: unchanged
    EXPECT_EQ(nChanges, 0);
    EXPECT_FALSE(combo.SelectByData(9));
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_EQ(combo.SelectByText("ls"), 1);
    EXPECT_EQ(combo.SelectByText("CW-"), 3);
    EXPECT_EQ(combo.SelectByText("AM"), -1);
    EXPECT_EQ(combo.currentIndex(), 3);
    EXPECT_EQ(combo.SelectByText(""), 0);
}

namespace {
struct Tree {
    CMessageSink parent;
    CMagicTreeCtrl* pTree = new CMagicTreeCtrl(&parent);
    QTreeWidgetItem* pFolderA;
    QTreeWidgetItem* pA1;
    QTreeWidgetItem* pA2;
    QTreeWidgetItem* pFolderB;
    QTreeWidgetItem* pB1;
    Tree()
    {
        parent.resize(300, 300);
        pTree->setGeometry(0, 0, 300, 300);
        pFolderA = new QTreeWidgetItem(pTree, {"Band A"});
        pA1 = new QTreeWidgetItem(pFolderA, {"a1"});
        pA2 = new QTreeWidgetItem(pFolderA, {"a2"});
        pFolderB = new QTreeWidgetItem(pTree, {"Band B"});
        pB1 = new QTreeWidgetItem(pFolderB, {"b1"});
        pTree->expandAll();
        pTree->m_bCheckBoxes = true;
        pTree->SetCheckStateRecursive(pTree->invisibleRootItem(), 1);
        parent.show();
    }
};
}  // namespace

TEST(MagicTreeCtrl, CheckStatesFollowTheLeaves)
{
    Tree t;
    t.pTree->m_nCheckMessage = 0x8100;
    t.pTree->m_nNotifyParam = 7;
    t.pTree->ToggleCheck(t.pA1);
    EXPECT_EQ(CMagicTreeCtrl::CheckState(t.pFolderA), 3);  // one of two: partly
    t.pTree->ToggleCheck(t.pA2);
    EXPECT_EQ(CMagicTreeCtrl::CheckState(t.pFolderA), 2);
    t.pTree->ToggleCheck(t.pA1);
    t.pTree->ToggleCheck(t.pA2);
    EXPECT_EQ(CMagicTreeCtrl::CheckState(t.pFolderA), 1);  // the only checked leaf unchecked
    // A folder click sets every leaf below; a partly checked folder becomes unchecked.
    t.pTree->ToggleCheck(t.pFolderB);
    EXPECT_EQ(CMagicTreeCtrl::CheckState(t.pB1), 2);
    t.pTree->ToggleCheck(t.pA1);
    t.pTree->ToggleCheck(t.pFolderA);
    EXPECT_EQ(CMagicTreeCtrl::CheckState(t.pA1), 1);
    EXPECT_EQ(CMagicTreeCtrl::CheckState(t.pA2), 1);
    int nChecked = 0, nUnchecked = 0;
    t.pTree->CountCheckedLeaves(nullptr, nChecked, nUnchecked);
    EXPECT_EQ(nChecked, 1);
    EXPECT_EQ(nUnchecked, 2);
    QApplication::processEvents();
    const auto posted = t.parent.Of(0x8100);
    ASSERT_EQ(posted.size(), 7u);
    EXPECT_EQ(posted.back().wParam, 7u);
    EXPECT_EQ(posted.back().lParam, 1 * 65536 + 2);

    // Recomputing from the leaves.
    t.pTree->SetCheckState(t.pA2, 2);
    t.pTree->SetCheckState(t.pFolderA, 1);
    t.pTree->RefreshParentCheckStates(nullptr);
    EXPECT_EQ(CMagicTreeCtrl::CheckState(t.pFolderA), 3);
}

TEST(MagicTreeCtrl, ClickOnTheCheckBoxTogglesDoubleClickDoesNot)
{
    Tree t;
    const QPoint pt = t.pTree->CheckBoxRect(t.pA1).center();
    QTest::mouseClick(t.pTree->viewport(), Qt::LeftButton, Qt::NoModifier, pt);
    EXPECT_EQ(CMagicTreeCtrl::CheckState(t.pA1), 2);
    EXPECT_EQ(CMagicTreeCtrl::CheckState(t.pFolderA), 3);
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // What a double click delivers: press, release, press, double click, release.
    QWidget* pViewport = t.pTree->viewport();
    QTest::mousePress(pViewport, Qt::LeftButton, Qt::NoModifier, pt);
    QTest::mouseRelease(pViewport, Qt::LeftButton, Qt::NoModifier, pt);
    QTest::mousePress(pViewport, Qt::LeftButton, Qt::NoModifier, pt);
    QTest::mouseDClick(pViewport, Qt::LeftButton, Qt::NoModifier, pt);
    QTest::mouseRelease(pViewport, Qt::LeftButton, Qt::NoModifier, pt);
    // A double click toggles once, like the single click it begins with.
    EXPECT_EQ(CMagicTreeCtrl::CheckState(t.pA1), 1);
}

namespace {
void Drag(QWidget* pViewport, const QPoint& from, const QPoint& to)
{
    QTest::mousePress(pViewport, Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= 4; ++i) {
        const QPoint pt = from + (to - from) * i / 4;
        QMouseEvent move(QEvent::MouseMove, pt, pViewport->mapToGlobal(pt), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(pViewport, &move);
    }
    QTest::mouseRelease(pViewport, Qt::LeftButton, Qt::NoModifier, to);
}
}  // namespace

TEST(MagicTreeCtrl, LeafDropPostsBothItems)
{
    Tree t;
    t.pTree->m_bCheckBoxes = false;
    t.pTree->m_nDropMessage = 0x8200;
    t.pTree->m_pDropOwner = &t.parent;
    auto centre = [&](QTreeWidgetItem* p) { return t.pTree->visualItemRect(p).center() + QPoint(20, 0); };
    Drag(t.pTree->viewport(), centre(t.pA1), centre(t.pB1));
    EXPECT_FALSE(t.pTree->IsDragging());
    Drag(t.pTree->viewport(), centre(t.pA2), centre(t.pA2));              // onto itself
    Drag(t.pTree->viewport(), centre(t.pA2), centre(t.pFolderB));         // onto a folder
    Drag(t.pTree->viewport(), centre(t.pFolderA), centre(t.pB1));         // a folder is not dragged
    QApplication::processEvents();
    ASSERT_EQ(t.parent.m_aMessages.size(), 1u);
    EXPECT_EQ(t.parent.m_aMessages[0].nMsg, 0x8200u);
}

TEST(MagicEdit, HelpFileAndTextLimit)
{
    CMagicEdit edit;
    edit.setPlainText("Commands:\nFA;\nIF;");
    const QString strPath = edit.WriteHelpFile(zlvtest::TestRoot());
    ASSERT_FALSE(strPath.isEmpty());
    EXPECT_TRUE(strPath.endsWith("ZLV Help.txt"));
    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "Commands:\r\nFA;\r\nIF;\r\n");
    edit.setPlainText(QString(CMagicEdit::kTextLimit + 10, QLatin1Char('x')));
    EXPECT_EQ(edit.toPlainText().size(), CMagicEdit::kTextLimit);
    EXPECT_TRUE(edit.WriteHelpFile("/nonexistent/folder").isEmpty());
}

TEST(MagicRichEdit, LoadsTheResourceAndSavesACopy)
{
    RegisterTextResource(9001, "Tester help\n-#-EOF-#-\nhidden");
    CMagicRichEditCtrl view;
    EXPECT_FALSE(view.IsFirstLoadDone());
    view.LoadTextResource(9001);
    EXPECT_TRUE(view.IsFirstLoadDone());
    EXPECT_TRUE(view.toPlainText().startsWith("Tester help"));
    EXPECT_FALSE(view.toPlainText().contains("hidden"));
    const QString strFirst = view.SaveToFolder(zlvtest::TestRoot(), "Zelvane Rig");
    EXPECT_TRUE(strFirst.endsWith("ZelvaneRig_000.rtf"));
    view.LoadTextResource(9999);  // unknown: empty
    EXPECT_TRUE(view.toPlainText().isEmpty());
}

TEST(MagicStatic, DisabledColours)
{
    CMagicStatic label;
    label.SetColours(MakeColourRef(200, 100, 50), MakeColourRef(0, 255, 100));
    EXPECT_EQ(FromQColor(label.palette().color(QPalette::WindowText)), MakeColourRef(0, 255, 100));
    label.setEnabled(false);
    EXPECT_EQ(FromQColor(label.palette().color(QPalette::WindowText)), MakeColourRef(160, 131, 60));
}
