#include "platform/RegistryKey.h"
#include "station/profile/SharedStationBlock.h"
#include "station/profile/ZLVDirectory.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TestEnvironment.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>

namespace {

// One running zlv_station_block_probe.
class CProbe {
public:
    explicit CProbe(const QStringList& aArgs)
    {
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(zlvtest::BinaryDir() + "/station/profile/zlv_station_block_probe", aArgs);
    }
    ~CProbe()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.write("quit\n");
            m_process.closeWriteChannel();
            if (!m_process.waitForFinished(5000))
                m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    // The next line that starts with the prefix; empty after 60 s (a probe loading the
    // station profiles under a sanitizer on a loaded machine takes tens of seconds).
    QString WaitLine(const QString& strPrefix)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 60000) {
            while (m_process.canReadLine()) {
                const QString strLine = QString::fromUtf8(m_process.readLine()).trimmed();
                if (strLine.startsWith(strPrefix))
                    return strLine;
            }
            if (!m_process.waitForReadyRead(200) && m_process.state() == QProcess::NotRunning)
                break;
        }
        return QString();
    }
    QString Command(const QByteArray& abyCommand)
    {
        m_process.write(abyCommand + "\n");
        return WaitLine("STATUS");
    }
    void Kill()
    {
        ::kill(static_cast<pid_t>(m_process.processId()), SIGKILL);
        m_process.waitForFinished(10000);
    }

private:
    QProcess m_process;
};

QString Field(const QString& strStatus, const QString& strName)
{
    const QRegularExpression re(QStringLiteral("\\b%1=(\\S*)").arg(strName));
    return re.match(strStatus).captured(1);
}

void PrepareRegistry()
{
    platform::CRegistryKey root;
    if (root.Open(platform::RegistryRoot::CurrentUser, "Software\\Amateur Radio", platform::RegAccess::AllAccess) == 0)
        root.DeleteKey("ZLV User Profile");
    for (const auto& station : {qMakePair(QString("K1ABC"), QString("Alice")), qMakePair(QString("VP2E/K1ABC"), QString("Alice-abroad"))}) {
        platform::CRegistryKey key;
        ASSERT_EQ(key.Create(platform::RegistryRoot::CurrentUser, SharedStation::kProfileKey + "\\" + station.first), 0u);
        key.SetString("Name", station.second);
        key.SetString("Locator", "FN42");
    }
    zlvtest::WriteFileBytes(GetStationDataFolder() + "ClientMyStationProfile_000.xml",
                            "<ZLV><Fields Callsign=\"G4CLI\"/></ZLV>");
}

}  // namespace

TEST(SharedStationBlock, TwoProgramsShareStationsAndSelection)
{
    PrepareRegistry();
    ASSERT_FALSE(IsSharedStationBlockMapped());

    CProbe first({"K1ABC", "VP2E/K1ABC"});
    const QString strFirst = first.WaitLine("STATUS");
    ASSERT_FALSE(strFirst.isEmpty());
    EXPECT_EQ(Field(strFirst, "creator"), "1");
    EXPECT_EQ(Field(strFirst, "users"), "0");
    EXPECT_EQ(Field(strFirst, "stations"), "2");
    EXPECT_EQ(Field(strFirst, "calls"), "K1ABC,VP2E/K1ABC");

    // This process opens the same block and sees the same stations without loading them.
    ASSERT_TRUE(MapSharedStationBlock());
    EXPECT_TRUE(IsSharedStationLoaded());
    EXPECT_EQ(GetSharedStationUsers(), 1);
    ASSERT_EQ(GetStationCount(), 2);
    StationProfile record;
    ASSERT_TRUE(CopyStationRecord(1, -1, record));
    EXPECT_EQ(record.Callsign(), "VP2E/K1ABC");
    ASSERT_TRUE(CopyStationRecord(100, -1, record));
    EXPECT_EQ(record.Callsign(), "G4CLI");

    CProbe second({"K1ABC"});
    const QString strSecond = second.WaitLine("STATUS");
    EXPECT_EQ(Field(strSecond, "creator"), "0");
    EXPECT_EQ(Field(strSecond, "users"), "2");
    EXPECT_EQ(Field(strSecond, "calls"), "K1ABC,VP2E/K1ABC");

    // A selection made in one program shows in the others.
    SetSelectedStation(1);
    EXPECT_EQ(Field(second.Command("status"), "selected"), "1");
    EXPECT_EQ(Field(first.Command("status"), "name"), "Alice-abroad");
    first.Command("select 0");
    EXPECT_EQ(GetSelectedStationIndex(), 0);
    EXPECT_EQ(GetSelectedStationName(), "Alice");
    second.Command("sub 10");  // refused
    EXPECT_EQ(GetSelectedSubStationIndex(), -1);

    ReleaseSharedStationBlock();
    EXPECT_EQ(Field(second.Command("status"), "users"), "1");
}

TEST(SharedStationBlock, ProgramKilledWhileLoadingDoesNotLeaveTheBlockBusy)
{
    PrepareRegistry();
    ASSERT_TRUE(MapSharedStationBlock());
    InitialiseStationData({"K1ABC"});
    ASSERT_EQ(GetStationCount(), 1);

    CProbe hung({"hang"});
    ASSERT_EQ(hung.WaitLine("HUNG"), "HUNG");
    EXPECT_TRUE(IsSharedStationBusy());
    EXPECT_EQ(GetSharedStationUsers(), 1);
    hung.Kill();

    // The next program gets the lock the dead one held, sees the interrupted load and loads again.
    CProbe next({"K1ABC", "VP2E/K1ABC"});
    const QString strNext = next.WaitLine("STATUS");
    EXPECT_EQ(Field(strNext, "busy"), "0");
    EXPECT_EQ(Field(strNext, "loaded"), "1");
    EXPECT_EQ(Field(strNext, "stations"), "2");
    EXPECT_EQ(Field(strNext, "users"), "1");  // the dead program is no longer counted
    EXPECT_FALSE(IsSharedStationBusy());
    EXPECT_EQ(GetStationCount(), 2);
    ReleaseSharedStationBlock();
}

TEST(SharedStationBlock, BlockLeftByAKilledProgramIsRecovered)
{
    PrepareRegistry();
    {
        CProbe holder({"K1ABC"});
        const QString strHolder = holder.WaitLine("STATUS");
        EXPECT_EQ(Field(strHolder, "stations"), "1");
        holder.Command("select 0");
        holder.Kill();
    }
    CProbe next({"K1ABC", "VP2E/K1ABC"});
    const QString strNext = next.WaitLine("STATUS");
    EXPECT_EQ(Field(strNext, "creator"), "1");  // cleared and loaded afresh
    EXPECT_EQ(Field(strNext, "users"), "0");
    EXPECT_EQ(Field(strNext, "busy"), "0");
    EXPECT_EQ(Field(strNext, "stations"), "2");
}
