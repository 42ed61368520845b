// The Custom Pages dialogs: a page added through the page dialog is stored for its model,
// reordering renumbers the stored pages, blanks-only titles are refused, and the buttons
// follow the selection.
#include "rig/controls/AdvancedPages.h"
#include "rig/controls/widgets/AdvCustomPages.h"
#include "rig/controls/widgets/MagicControls.h"

#include "testsupport/ModalWindows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace {

using zlvtest::OnNextModal;

const QStringList kOffered{QString(), QStringLiteral("AF gain"), QStringLiteral("Power"), QStringLiteral("RF gain")};

TEST(AdvCustomPages, AddedPageIsStoredForTheModel)
{
    WriteCustomPages(QStringLiteral("IC-7300"), {{QStringLiteral("Rx"), QStringLiteral("AF gain")}});
    CAdvSheetCustomise dlg(nullptr, QStringLiteral("IC-7300"), kOffered);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Custom Pages for IC-7300"));
    ASSERT_EQ(dlg.m_pList->topLevelItemCount(), 1);
    EXPECT_EQ(dlg.m_pList->topLevelItem(0)->text(2), QStringLiteral("AF gain"));
    EXPECT_FALSE(dlg.Button(1124)->isEnabled());

    OnNextModal<CAdvAddPage>([](CAdvAddPage* p) {
        EXPECT_EQ(p->windowTitle(), QStringLiteral("Add Page"));
        QTest::keyClicks(p->m_pTitle, QStringLiteral("   "));
        EXPECT_FALSE(p->m_pOk->isEnabled());
        QTest::keyClicks(p->m_pTitle, QStringLiteral("Tx "));
        EXPECT_TRUE(p->m_pOk->isEnabled());
        p->m_apCombo[1]->SelectByText(QStringLiteral("pow"));
        QTest::mouseClick(p->m_pOk, Qt::LeftButton);
    });
    dlg.Add();
    ASSERT_EQ(dlg.m_pList->topLevelItemCount(), 2);

    // Move the new page up, then OK: the pages are stored in the new order.
    dlg.m_pList->topLevelItem(1)->setSelected(true);
    EXPECT_TRUE(dlg.Button(1120)->isEnabled());
    EXPECT_FALSE(dlg.Button(1121)->isEnabled());
    QTest::mouseClick(dlg.Button(1120), Qt::LeftButton);
    QTest::mouseClick(dlg.GetDlgItem(1), Qt::LeftButton);
    const QList<QStringList> aPages = ReadCustomPages(QStringLiteral("IC-7300"));
    ASSERT_EQ(aPages.size(), 2);
    EXPECT_EQ(aPages.at(0), (QStringList{QStringLiteral("   Tx "), QString(), QStringLiteral("Power"), QString(), QString(),
                                         QString(), QString()}));
    EXPECT_EQ(aPages.at(1).at(0), QStringLiteral("Rx"));
    EXPECT_TRUE(ReadCustomPages(QStringLiteral("IC-703")).isEmpty());
}

TEST(AdvCustomPages, DeleteAllStoresCountZeroAndCancelStoresNothing)
{
    WriteCustomPages(QStringLiteral("K3"), {{QStringLiteral("A")}, {QStringLiteral("B")}});
    {
        CAdvSheetCustomise dlg(nullptr, QStringLiteral("K3"), kOffered);
        dlg.show();
        dlg.m_pList->topLevelItem(0)->setSelected(true);
        QTest::mouseClick(dlg.Button(1124), Qt::LeftButton);
        dlg.reject();
    }
    EXPECT_EQ(ReadCustomPages(QStringLiteral("K3")).size(), 2);
    CAdvSheetCustomise dlg(nullptr, QStringLiteral("K3"), kOffered);
    dlg.show();
    dlg.m_pList->selectAll();
    QTest::mouseClick(dlg.Button(1124), Qt::LeftButton);
    EXPECT_EQ(dlg.m_pList->topLevelItemCount(), 0);
    dlg.accept();
    EXPECT_TRUE(ReadCustomPages(QStringLiteral("K3")).isEmpty());
}

}  // namespace
