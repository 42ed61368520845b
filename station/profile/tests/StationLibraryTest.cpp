#include "platform/RegistryKey.h"
#include "station/core/XMLMgr.h"
#include "station/profile/DebugLog.h"
#include "station/profile/SharedStationBlock.h"
#include "station/profile/StateTable.h"
#include "station/profile/StationLibrary.h"
#include "station/profile/StationSingleton.h"
#include "station/profile/ZLVDirectory.h"
#include "testsupport/FileBytes.h"

#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

namespace {
void WriteStateFile(const QString& strCreated, const QString& strRoot = "zelvane")
{
    zlvtest::WriteFileBytes(
        GetStationDataFolder() + "LogbookStateData.xml",
        QStringLiteral("<?xml version=\"1.0\"?>\n<%1 xml:lang=\"EN\" Description=\"State Data\" Created=\"%2\">"
                       "<USStates001 Title=\"x\"><item Abbrev=\"TX\" Name=\"Lone Star\"/>"
                       "<item Abbrev=\"ZZ\" Name=\"Zed\"/></USStates001></%1>\n")
            .arg(strRoot, strCreated)
            .toUtf8());
}

class StateTableTest : public ::testing::Test {
protected:
    void SetUp() override { QFile::remove(GetStationDataFolder() + "LogbookStateData.xml"); }
    void TearDown() override
    {
        QFile::remove(GetStationDataFolder() + "LogbookStateData.xml");
        FreeStateTables();
    }
    static void Load()
    {
        auto pTables = std::make_unique<StateTables>();
        pTables->LoadAll();
        GetStationSingleton().m_pStateTables = std::move(pTables);
    }
};
}  // namespace

TEST_F(StateTableTest, BuiltInCopyAnswersTheLookups)
{
    Load();
    EXPECT_EQ(StateNameFromAbbrev("TX"), "Texas");
    EXPECT_EQ(StateNameFromAbbrev("PR"), "");
    EXPECT_EQ(AnyStateNameFromAbbrev("PR"), "Puerto Rico");
    EXPECT_EQ(AnyStateNameFromAbbrev("AE"), "Armed Forces Middle East");
    EXPECT_EQ(AnyStateNameFromAbbrev("AP"), "Armed Forces Pacific");
    EXPECT_EQ(AnyStateNameFromAbbrev("tx"), "");
    EXPECT_EQ(AnyStateNameFromAbbrev("XX"), "");
    const QString strList = GetStateAbbreviationList();
    EXPECT_TRUE(strList.startsWith("AK,AL,AR,AZ,CA,"));
    EXPECT_EQ(strList.split(',').size(), 50);
    EXPECT_EQ(GetStationSingleton().m_pStateTables->m_military.m_strAbbrevList, "AE,AA,AE,AE,AE,AP");
}

TEST_F(StateTableTest, NewerFileWinsOtherwiseTheBuiltInCopy)
{
    struct Case {
        QString strCreated, strRoot, strTexas;
    } const aCases[] = {
        {"22-Oct-2016 00:00", "zelvane", "Texas"},      // same date: built-in copy
        {"22-Oct-2016 00:01", "zelvane", "Lone Star"},  // a minute later: the file
        {"22-oct-2030 12:00", "zelvane", "Lone Star"},  // month compared without case
        {"01-Jan-2015 00:00", "zelvane", "Texas"},
        {"22-Foo-2030 12:00", "zelvane", "Texas"},      // invalid date: earliest possible
        {"22-Oct-2030 12:00", "other", "Texas"},        // wrong root: ignored
    };
    for (const Case& c : aCases) {
        WriteStateFile(c.strCreated, c.strRoot);
        Load();
        EXPECT_EQ(StateNameFromAbbrev("TX"), c.strTexas) << c.strCreated.toStdString() << " " << c.strRoot.toStdString();
    }
    // The file's lists replace the built-in ones whole: no territories in it.
    WriteStateFile("22-Oct-2030 12:00");
    Load();
    EXPECT_EQ(AnyStateNameFromAbbrev("PR"), "");
    EXPECT_EQ(GetStateAbbreviationList(), "TX,ZZ");
}

TEST(StationLibrary, StartUpAndShutDown)
{
    ShutdownStationLibrary();  // before start-up: nothing to release
    QStringList astrCalls;
    StationLibraryHooks hooks;
    hooks.fnLoadCountryData = [&] { astrCalls << "country"; };
    hooks.fnLoadCountryPlugins = [&] { astrCalls << QStringLiteral("plugins %1").arg(GetStationSingleton().m_pStateTables ? 1 : 0); };
    hooks.fnLoadGlobalOptions = [&] { astrCalls << QStringLiteral("options %1").arg(GetStationCount()); };
    hooks.fnReleaseCountryData = [&] { astrCalls << "release country"; };
    hooks.fnReleaseCallsignMatcher = [&] { astrCalls << "release matcher"; };
    hooks.fnShowMyStationDialog = [&](intptr_t a, intptr_t b) { astrCalls << QStringLiteral("my station %1 %2").arg(a).arg(b); };
    SetStationLibraryHooks(hooks);

    platform::CRegistryKey root;
    if (root.Open(platform::RegistryRoot::CurrentUser, "Software\\Amateur Radio", platform::RegAccess::AllAccess) == 0)
        root.DeleteKey("ZLV User Profile");
    platform::CRegistryKey key;
    ASSERT_EQ(key.Create(platform::RegistryRoot::CurrentUser, "Software\\Amateur Radio\\ZLV User Profile\\W1AW"), 0u);
    key.SetString("Name", "Hiram");

    ASSERT_TRUE(MapSharedStationBlock());
    EXPECT_EQ(InitialiseStationLibrary(), 1);
    EXPECT_EQ(astrCalls, (QStringList{"country", "plugins 1", "options 1"}));
    EXPECT_EQ(GetSelectedStationName(), "Hiram");
    EXPECT_EQ(StateNameFromAbbrev("WY"), "Wyoming");
    ShowMyStationDialog(3, 4);
    ShowGlobalOptions();  // no hook: nothing happens

    ShutdownStationLibrary();
    EXPECT_EQ(StateNameFromAbbrev("WY"), "");
    EXPECT_TRUE(GetStationSingleton().m_aCountryPlugins.empty());
    EXPECT_EQ(astrCalls.mid(3), (QStringList{"my station 3 4", "release country", "release matcher"}));
    ReleaseSharedStationBlock();
    SetStationLibraryHooks({});
}

TEST(StationSingleton, OneObjectForAllThreads)
{
    CZLVSingletonZLVStation* apSeen[8] = {};
    QList<QThread*> aThreads;
    for (int i = 0; i < 8; ++i)
        aThreads << QThread::create([&apSeen, i] { apSeen[i] = &GetStationSingleton(); });
    for (QThread* pThread : aThreads)
        pThread->start();
    for (QThread* pThread : aThreads) {
        pThread->wait();
        delete pThread;
    }
    for (CZLVSingletonZLVStation* p : apSeen)
        EXPECT_EQ(p, &GetStationSingleton());
    EXPECT_TRUE(GetStationSingleton().IsStationSingleton());
}

TEST(StationSingleton, PendingLogCollectsCutLinesOnlyWhileOpen)
{
    CZLVSingletonZLVStation& station = GetStationSingleton();
    EXPECT_EQ(WriteDebugLog("before"), 6);
    {
        QMutexLocker guard(&station.m_csLog);
        EXPECT_FALSE(station.m_aPendingLog.contains("before"));
        station.m_bLogOpen = true;
    }
    EXPECT_EQ(WriteDebugLog(QString(2000, 'x')), 1023);
    TraceTimestamped("stamped");
    QMutexLocker guard(&station.m_csLog);
    ASSERT_EQ(station.m_aPendingLog.size(), 2);
    EXPECT_EQ(station.m_aPendingLog[0].size(), 1023);
    EXPECT_TRUE(station.m_aPendingLog[1].endsWith(": stamped"));
    station.m_aPendingLog.clear();
    station.m_bLogOpen = false;
}
