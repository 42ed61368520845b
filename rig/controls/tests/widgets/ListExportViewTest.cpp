// Export from a list on screen: headings, alignment and selection come from the list.
#include "rig/controls/widgets/ListExportView.h"

#include <gtest/gtest.h>

#include <QTreeWidget>

TEST(ListExportView, ReadsHeadingsAlignmentAndSelection)
{
    QTreeWidget list;
    list.setColumnCount(2);
    list.setHeaderLabels({QStringLiteral("Freq"), QStringLiteral("Mode")});
    list.headerItem()->setTextAlignment(0, Qt::AlignRight);
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* a = new QTreeWidgetItem(&list, QStringList{QStringLiteral("7"), QStringLiteral("CW")});
    new QTreeWidgetItem(&list, QStringList{QStringLiteral("14074"), QStringLiteral("FT8")});
    a->setSelected(true);
    EXPECT_EQ(FormatAlignedColumns(&list, 1, true, QString()).m_astrLines,
              (QStringList{QStringLiteral("Freq Mode"), QStringLiteral("7 CW"), QStringLiteral("14074 FT8")}));
    EXPECT_EQ(FormatAlignedColumns(&list, 0, false, QString()).m_astrLines,
              (QStringList{QStringLiteral("+--------------+"), QStringLiteral("|  Freq | Mode |"),
                           QStringLiteral("+--------------+"), QStringLiteral("|     7 | CW   |"),
                           QStringLiteral("+--------------+")}));
}
