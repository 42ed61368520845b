// Row sorting of the report lists and the file dialogs' filter form.
#include "rig/controls/ListSort.h"

#include <gtest/gtest.h>

namespace {
std::vector<ListRow> Rows(std::initializer_list<std::pair<const char*, const char*>> aTexts)
{
    std::vector<ListRow> a;
    uint32_t n = 0;
    for (const auto& [p0, p1] : aTexts) {
        ListRow r;
        r.astrColumns = {QString::fromLatin1(p0), QString::fromLatin1(p1)};
        r.nData = 0xF0000000u + n;
        r.nImage = n;
        r.nState = n == 1 ? 2 : 0;
        a.push_back(r);
        ++n;
    }
    return a;
}
QStringList Column(const std::vector<ListRow>& a, int c)
{
    QStringList astr;
    for (const ListRow& r : a)
        astr.append(r.astrColumns[c]);
    return astr;
}
}  // namespace

TEST(ListSort, NumbersSortAsTextAndSortingAgainReverses)
{
    const auto rows = Rows({{"100", "b"}, {"20", "a"}, {"3", "c"}, {"20", "0"}});
    const auto once = SortListRows(rows, 2, 0, false, false);
    EXPECT_EQ(Column(once, 0), (QStringList{"100", "20", "20", "3"}));
    EXPECT_EQ(Column(once, 1), (QStringList{"b", "0", "a", "c"}));  // tie broken by column 1
    const auto twice = SortListRows(once, 2, 0, false, false);
    EXPECT_EQ(Column(twice, 0), (QStringList{"3", "20", "20", "100"}));
    const auto thrice = SortListRows(twice, 2, 0, false, false);
    EXPECT_EQ(Column(thrice, 0), Column(once, 0));
    EXPECT_EQ(SortListRows(once, 2, 0, false, true), once);  // ascending only stays
    // Data, selection and images travel with their rows, all 32 bits.
    for (const ListRow& r : once) {
        const auto it = std::find_if(rows.begin(), rows.end(), [&](const ListRow& o) { return o.nData == r.nData; });
        ASSERT_NE(it, rows.end());
        EXPECT_EQ(*it, r);
    }
}

TEST(ListSort, CheckedRowsFirstWhenSortingColumnZero)
{
    auto rows = Rows({{"delta", ""}, {"alpha", ""}, {"charlie", ""}, {"bravo", ""}});
    rows[0].bChecked = true;
    rows[2].bChecked = true;
    const auto sorted = SortListRows(rows, 2, 0, true, true);
    EXPECT_EQ(Column(sorted, 0), (QStringList{"charlie", "delta", "alpha", "bravo"}));
    EXPECT_TRUE(sorted[0].bChecked);
    EXPECT_TRUE(sorted[1].bChecked);
    EXPECT_FALSE(sorted[2].bChecked);
    // By another column, the check state does not break ties.
    const auto byOther = SortListRows(rows, 2, 1, true, true);
    EXPECT_EQ(Column(byOther, 0), (QStringList{"alpha", "bravo", "charlie", "delta"}));
    EXPECT_TRUE(SortListRows({}, 2, 0, false, false).empty());
}

TEST(ListSort, SortRowLayout)
{
    ListRow r;
    r.astrColumns = {"K1ABC", "14.074"};
    r.bChecked = false;
    r.nData = 4294967295u;
    r.nState = 2;
    r.nImage = 6;
    EXPECT_EQ(BuildSortRow(r, 2, 12, true), (QStringList{"ZK1ABC", "14.074", "", "12", "4294967295", "2", "6"}));
    EXPECT_EQ(BuildSortRow(r, 2, 12, false)[0], "K1ABC");
}

TEST(FileDialogFilter, WindowsFormToDialogForm)
{
    EXPECT_EQ(FileDialogFilter("Text Files (*.txt)|*.txt|All Files (*.*)|*.*||"), "Text Files (*.txt);;All Files (*)");
    EXPECT_EQ(FileDialogFilter("ADIF (*.adi;*.adif)|*.adi;*.adif||"), "ADIF (*.adi *.adif)");
    EXPECT_EQ(FileDialogFilter(""), "");
}
