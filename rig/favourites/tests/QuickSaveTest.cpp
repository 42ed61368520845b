// Quick saves: the two option lists read as pairs, erased in part or whole.
#include "rig/favourites/QuickSave.h"

#include "rig/controls/OptionArrays.h"
#include "rig/controls/RigOptionStore.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(QuickSaves, ListsOfUnequalLengthReadAsPairs)
{
    WriteOptionIntArray("CQuickSave::m_anFreq", {14074000, 7074000, 3573000});
    WriteOptionIntArray("CQuickSave::m_anMode", {1, 2});
    CQuickSave qs;
    qs.Load();
    EXPECT_EQ(qs.m_anFreq, (QList<int>{14074000, 7074000}));
    EXPECT_EQ(qs.m_anMode, (QList<int>{1, 2}));
}

TEST(QuickSaves, EraseChosenEntries)
{
    struct Case {
        QList<int> anErase;
        QList<int> anFreqLeft;
    } const cases[] = {
        {{}, {10, 20, 30, 40}},
        {{0}, {20, 30, 40}},
        {{3, 1}, {10, 30}},
        {{1, 1, 2}, {10, 40}},
        {{-1, 4, 99}, {10, 20, 30, 40}},
        {{0, 1, 2, 3}, {}},
    };
    for (const Case& c : cases) {
        CQuickSave qs;
        qs.m_anFreq = {10, 20, 30, 40};
        qs.m_anMode = {1, 2, 3, 4};
        qs.Erase(c.anErase);
        // Compared as standard vectors: Qt's own list comparison hands a null pointer to
        // memcmp for two empty lists, which the undefined-behaviour checker reports.
        EXPECT_EQ(std::vector<int>(qs.m_anFreq.begin(), qs.m_anFreq.end()),
                  std::vector<int>(c.anFreqLeft.begin(), c.anFreqLeft.end()));
        ASSERT_EQ(qs.m_anMode.size(), qs.m_anFreq.size());
        for (int i = 0; i < qs.Count(); ++i)
            EXPECT_EQ(qs.m_anMode[i], qs.m_anFreq[i] / 10);  // pairs stay together
    }
}

TEST(QuickSaves, EraseAllSavesTwoEmptyLists)
{
    CQuickSave qs;
    qs.m_anFreq = {14074000};
    qs.m_anMode = {1};
    qs.Save();
    EXPECT_EQ(RigOptions::ReadString("CQuickSave::m_anFreq"), "14074000");
    qs.EraseAll();
    qs.Save();
    EXPECT_TRUE(RigOptions::Exists("CQuickSave::m_anFreq"));
    EXPECT_EQ(RigOptions::ReadString("CQuickSave::m_anFreq", "x"), "");
    EXPECT_EQ(RigOptions::ReadString("CQuickSave::m_anMode", "x"), "");
    CQuickSave loaded;
    loaded.Load();
    EXPECT_TRUE(loaded.IsEmpty());
}

}  // namespace
