// The report list operations on a real list widget, and cancelling a file dialog.
#include "rig/controls/widgets/ListControlOps.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
QTreeWidget* MakeList(QWidget* pParent, bool bChecks)
{
    auto* p = new QTreeWidget(pParent);
    p->setColumnCount(2);
    p->setHeaderLabels({"Call", "Freq"});
    p->setSelectionMode(QAbstractItemView::ExtendedSelection);
    const char* apszCalls[] = {"W1AW", "DL1ABC", "K1ABC", "G4XYZ"};
    for (int i = 0; i < 4; ++i) {
        auto* pItem = new QTreeWidgetItem(p, {QString::fromLatin1(apszCalls[i]), QString::number(7000 + i)});
        pItem->setData(0, ListRoles::Data, 0x80000000u + static_cast<uint32_t>(i));
        pItem->setData(0, ListRoles::Image, i * 2);
        if (bChecks)
            pItem->setCheckState(0, i % 2 ? Qt::Checked : Qt::Unchecked);
    }
    return p;
}
QStringList Calls(const QTreeWidget* p)
{
    QStringList astr;
    for (int i = 0; i < p->topLevelItemCount(); ++i)
        astr.append(p->topLevelItem(i)->text(0));
    return astr;
}
}  // namespace

TEST(ListControlOps, SortKeepsChecksDataSelectionAndImages)
{
    QWidget parent;
    QTreeWidget* p = MakeList(&parent, true);
    p->topLevelItem(2)->setSelected(true);  // K1ABC
    MagicListSortItems(p, 0, false);
    EXPECT_EQ(Calls(p), (QStringList{"DL1ABC", "G4XYZ", "K1ABC", "W1AW"}));  // checked first
    const QTreeWidgetItem* pK = p->topLevelItem(2);
    EXPECT_EQ(pK->checkState(0), Qt::Unchecked);
    EXPECT_TRUE(pK->isSelected());
    EXPECT_EQ(pK->data(0, ListRoles::Data).toUInt(), 0x80000002u);
    EXPECT_EQ(pK->data(0, ListRoles::Image).toInt(), 4);
    EXPECT_FALSE(p->topLevelItem(0)->isSelected());
    MagicListSortItems(p, 0, false);
    EXPECT_EQ(Calls(p), (QStringList{"W1AW", "K1ABC", "G4XYZ", "DL1ABC"}));
}

TEST(ListControlOps, SwapDeleteAndAutoSize)
{
    QWidget parent;
    QTreeWidget* p = MakeList(&parent, false);
    p->topLevelItem(1)->setSelected(true);
    MagicListSwapItems(p, 1, 2);
    EXPECT_EQ(Calls(p), (QStringList{"W1AW", "K1ABC", "DL1ABC", "G4XYZ"}));
    EXPECT_TRUE(p->topLevelItem(2)->isSelected());  // the selection moved with the row
    EXPECT_FALSE(p->topLevelItem(1)->isSelected());
    EXPECT_EQ(p->topLevelItem(2)->data(0, ListRoles::Data).toUInt(), 0x80000001u);
    MagicListSwapItems(p, 3, 3);
    EXPECT_EQ(Calls(p), (QStringList{"W1AW", "K1ABC", "DL1ABC", "G4XYZ"}));

    p->topLevelItem(0)->setSelected(true);
    MagicListDeleteSelectedItems(p);
    EXPECT_EQ(Calls(p), (QStringList{"K1ABC", "G4XYZ"}));

    p->header()->setMinimumSectionSize(1);
    p->setColumnWidth(0, 500);
    EXPECT_TRUE(MagicListAutoSizeColumn(p, 0, true, -1));
    EXPECT_EQ(p->columnWidth(0), 500);  // grow-only never narrows
    EXPECT_TRUE(MagicListAutoSizeColumn(p, 0, false, -1));
    const QFontMetrics fm(p->font());
    EXPECT_EQ(p->columnWidth(0), std::max(fm.horizontalAdvance("K1ABC"), fm.horizontalAdvance("G4XYZ")) + 16);
    EXPECT_FALSE(MagicListAutoSizeColumn(p, 2, false, -1));
}

TEST(FileDialogs, CancelLeavesThePath)
{
    QString strPath = "/tmp/log.adi";
    QTimer::singleShot(50, [] {
        if (QWidget* p = QApplication::activeModalWidget())
            static_cast<QDialog*>(p)->reject();
    });
    EXPECT_FALSE(OpenFileDialog("adi", "ADIF (*.adi)|*.adi||", nullptr, strPath, "Import"));
    EXPECT_EQ(strPath, "/tmp/log.adi");
}
