// The logbook view's default files: when their downloads are queued on the "Internet"
// worker, and how a downloaded text is stored in the product folder.

#include "logbook/views/LogbookViewCore.h"
#include "station/core/BackgroundProcessingThread.h"
#include "station/core/RegisteredMessageList.h"
#include "station/core/TextFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <mutex>

namespace {

class DefaultFiles : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_view.m_strProductFolder = m_folder.path();
        m_view.m_strDownloadServer = QStringLiteral("https://downloads.example.org/zelvane");
        m_view.m_fnReadProfile = [this](const QString& strKey) { return m_profile.value(strKey); };
        m_view.m_fnWriteProfile = [this](const QString& strKey, const QString& strValue) {
            m_profile.insert(strKey, strValue);
        };
        m_view.m_fnReloadModes = [this] { ++m_nModeReloads; };
    }

    void CreateFile(const char* pszName)
    {
        QFile file(QDir(m_folder.path()).filePath(QString::fromLatin1(pszName)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QStringList FileLines(const char* pszName)
    {
        QStringList astrLines;
        CTextFile(QDir(m_folder.path()).filePath(QString::fromLatin1(pszName))).ReadLines(astrLines);
        return astrLines;
    }

    QTemporaryDir m_folder;
    QHash<QString, QString> m_profile;
    int m_nModeReloads = 0;
    CLogbookViewCore m_view;
};

QString Lines(int nCount, const char* pszEnd)
{
    QString str;
    for (int i = 1; i <= nCount; ++i)
        str += QStringLiteral("line %1").arg(i) + QLatin1String(pszEnd);
    return str;
}

}  // namespace

TEST_F(DefaultFiles, DownloadsAreQueuedForMissingOrOldFiles)
{
    std::mutex mutex;
    QStringList astrQueued;
    CBackgroundProcessingThread::SetJobHandler(CBackgroundProcessingThread::PacketLoadURL, [&](const CBkgPacket& p) {
        std::lock_guard lock(mutex);
        astrQueued << QStringLiteral("%1 %2").arg(p.m_pData1 == RegisteredMessage::nMsgNewData ? "data" : "modes",
                                                  p.m_strText1);
    });
    CBackgroundProcessingThread worker;
    ASSERT_NE(worker.StartThread(), 0u);
    m_view.m_pInternetWorker = &worker;
    QObject window;
    const QDate dtToday(2024, 6, 15);

    struct Case {
        const char* pszLabelsDate;  // profile text; nullptr: never written
        bool bLabelsFile;
        const char* pszModesDate;
        bool bModesFile;
        int nQueued;
    };
    const Case aCases[] = {
        {nullptr, false, nullptr, false, 2},        // first start: the built-in old date
        {"06/14/24", true, "06/08/24", true, 0},   // 1 and 7 days back
        {"06/07/24", true, "06/08/24", true, 1},   // 8 days back: labels
        {"06/14/24", false, "06/14/24", true, 1},  // labels file gone
        {"garbage", true, "06/14/24", true, 1},    // an unreadable date counts as old
    };
    int nTotal = 0;
    for (const Case& c : aCases) {
        m_profile.clear();
        QDir(m_folder.path()).removeRecursively();
        QDir().mkpath(m_folder.path());
        if (c.pszLabelsDate)
            m_profile.insert(QStringLiteral("LastCSVDownload"), QString::fromLatin1(c.pszLabelsDate));
        if (c.pszModesDate)
            m_profile.insert(QStringLiteral("LastModesDownload"), QString::fromLatin1(c.pszModesDate));
        if (c.bLabelsFile)
            CreateFile("DefaultLabels.csv");
        if (c.bModesFile)
            CreateFile("DefaultLogbookModes.xml");
        EXPECT_EQ(m_view.QueueDefaultFileDownloads(&window, dtToday), c.nQueued)
            << (c.pszLabelsDate ? c.pszLabelsDate : "none");
        nTotal += c.nQueued;
    }
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 5000) {
        {
            std::lock_guard lock(mutex);
            if (astrQueued.size() >= nTotal)
                break;
        }
        QThread::msleep(5);
    }
    worker.Stop();
    CBackgroundProcessingThread::SetJobHandler(CBackgroundProcessingThread::PacketLoadURL, {});
    ASSERT_EQ(astrQueued.size(), 5);
    EXPECT_EQ(astrQueued.at(0), QStringLiteral("data https://downloads.example.org/zelvane/DefaultLabels.csv"));
    EXPECT_EQ(astrQueued.at(1), QStringLiteral("modes https://downloads.example.org/zelvane/DefaultModes.xml"));
}

TEST_F(DefaultFiles, ADownloadIsStoredOnlyWithTenLinesOrMore)
{
    const QDate dtToday(2024, 6, 15);
    m_profile.insert(QStringLiteral("LastCSVDownload"), QStringLiteral("03/10/21"));
    // Nine lines: dropped, the date stays, so the next start downloads again.
    m_view.OnNewData(Lines(8, "\r\n") + QStringLiteral("line 9"), dtToday);
    EXPECT_FALSE(QFile::exists(QDir(m_folder.path()).filePath(QStringLiteral("DefaultLabels.csv"))));
    EXPECT_EQ(m_profile.value(QStringLiteral("LastCSVDownload")), QStringLiteral("03/10/21"));
    // Ten lines: stored without their carriage returns, with today's date.
    m_view.OnNewData(Lines(9, "\r\n") + QStringLiteral("line 10"), dtToday);
    const QStringList astrLines = FileLines("DefaultLabels.csv");
    ASSERT_EQ(astrLines.size(), 10);
    EXPECT_EQ(astrLines.first(), QStringLiteral("line 1"));
    EXPECT_EQ(astrLines.last(), QStringLiteral("line 10"));
    EXPECT_EQ(m_profile.value(QStringLiteral("LastCSVDownload")), QStringLiteral("06/15/24"));

    // Modes: the list reloads after every download, also an empty one.
    m_view.OnNewModes(QString(), dtToday);
    EXPECT_EQ(m_nModeReloads, 1);
    EXPECT_FALSE(m_profile.contains(QStringLiteral("LastModesDownload")));
    m_view.OnNewModes(Lines(12, "\n"), dtToday);
    EXPECT_EQ(m_nModeReloads, 2);
    EXPECT_EQ(FileLines("DefaultLogbookModes.xml").size(), 13);  // the last piece is the empty text
    EXPECT_EQ(m_profile.value(QStringLiteral("LastModesDownload")), QStringLiteral("06/15/24"));
}
