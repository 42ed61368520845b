// Favourites: added under folders, found by folder and name, saved and loaded back, and
// an unreadable file kept aside instead of overwritten.
#include "rig/favourites/FavoritesList.h"

#include "rig/favourites/tests/FavouritesFolderTest.h"
#include "testsupport/FileBytes.h"

#include <QDir>
#include <QFileInfo>

namespace {

class Favourites : public CFavouritesFolderTest {};

CFavoritesItem Item(const char* pszName, uint32_t nHz, int nMode)
{
    CFavoritesItem item;
    item.m_strName = QString::fromUtf8(pszName);
    item.m_nFrequency = nHz;
    item.m_nMode = nMode;
    return item;
}

TEST_F(Favourites, AddFindSaveLoad)
{
    CFavoritesList list;
    EXPECT_TRUE(list.Load());  // no file yet
    EXPECT_EQ(list.Add("Nets", Item("Sunday <net> & \"more\"", 3760000, 1)), 0);
    EXPECT_EQ(list.Add("DX", Item("Beacon", 14100000, 3)), 1);
    EXPECT_EQ(list.Add("Nets", Item("Beacon", 7060000, 0)), 2);
    EXPECT_EQ(list.Add("", Item("Ünïcode", 4294967295u, 27)), 3);
    struct Case {
        const char* pszFolder;
        const char* pszName;
        int nIndex;
    } const cases[] = {{"Nets", "Beacon", 2}, {"DX", "Beacon", 1}, {"dx", "Beacon", -1},
                       {"Nets", "beacon", -1}, {"", "Ünïcode", 3},  {"Nets", "", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(list.Find(QString::fromUtf8(c.pszFolder), QString::fromUtf8(c.pszName)), c.nIndex)
            << c.pszFolder << "/" << c.pszName;
    EXPECT_EQ(list.Folders(), (QStringList{"Nets", "DX", ""}));
    ASSERT_TRUE(list.Save()) << list.m_strError.toStdString();
    EXPECT_TRUE(CFavoritesList::FilePath().startsWith(m_dir.path()));

    CFavoritesList loaded;
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(loaded.Items(), list.Items());
}

TEST_F(Favourites, RenameMoveRemove)
{
    CFavoritesList list;
    list.Add("A", Item("one", 1, 0));
    list.Add("A", Item("two", 2, 0));
    list.Add("B", Item("three", 3, 0));
    list.Rename(0, "uno");
    list.Move(1, "B");
    list.Remove(2);
    list.Remove(7);  // out of range: nothing
    ASSERT_TRUE(list.Save());
    CFavoritesList loaded;
    loaded.Load();
    ASSERT_EQ(loaded.Items().size(), 2);
    EXPECT_EQ(loaded.Find("A", "uno"), 0);
    EXPECT_EQ(loaded.Find("B", "two"), 1);
    EXPECT_EQ(loaded.Folders(), (QStringList{"A", "B"}));
}

TEST_F(Favourites, UnreadableFileIsKeptAsideOnSave)
{
    const QByteArray abyBroken = "<favourites><favourite name=\"x\"";
    zlvtest::WriteFileBytes(CFavoritesList::FilePath(), abyBroken);
    zlvtest::WriteFileBytes(CFavoritesList::FilePath() + ".bad", "older");
    CFavoritesList list;
    EXPECT_FALSE(list.Load());
    EXPECT_TRUE(list.m_strError.startsWith("The favourites could not be read from " + CFavoritesList::FilePath()));
    EXPECT_TRUE(list.Items().isEmpty());
    list.Add("A", Item("new", 1, 0));
    ASSERT_TRUE(list.Save()) << list.m_strError.toStdString();
    EXPECT_EQ(zlvtest::ReadFileBytes(CFavoritesList::FilePath() + ".bad"), QByteArray("older"));
    EXPECT_EQ(zlvtest::ReadFileBytes(CFavoritesList::FilePath() + ".bad1"), abyBroken);
    CFavoritesList loaded;
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(loaded.Find("A", "new"), 0);
}

TEST_F(Favourites, LoadOnceKeepsTheListInMemory)
{
    CFavoritesList list;
    list.Add("A", Item("one", 1, 0));
    ASSERT_TRUE(list.Save());
    CFavoritesList& program = TheFavoritesList();
    program.LoadOnce();
    EXPECT_EQ(program.Items().size(), 1);
    QFile::remove(CFavoritesList::FilePath());
    program.LoadOnce();
    EXPECT_EQ(program.Items().size(), 1);
}

}  // namespace
