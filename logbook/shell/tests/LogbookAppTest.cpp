// The logbook program as a user and other programs meet it, under the offscreen
// platform: first start on a fresh SQLite logbook, settings and log, placement, one copy
// per user, write requests from other processes, sorting by a header click.

#include "logbook/db/LogbookServices.h"
#include "logbook/db/tests/DbTestSupport.h"
#include "logbook/shell/LogWindow.h"
#include "logbook/shell/LogbookApp.h"
#include "logbook/shell/LogbookView.h"
#include "logbook/shell/MainFrame.h"
#include "logbook/views/QSOInterchange.h"
#include "logbook/views/tests/ViewTestSupport.h"
#include "station/core/XMLMgr.h"
#include "testsupport/TestEnvironment.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMouseEvent>
#include <QProcess>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

bool LogHas(CZLVLogbookApp& app, const QString& strCategory, const QString& strText)
{
    for (const CLogfileViewEntry& entry : app.Log().History())
        if (entry.strCategory == strCategory && entry.strText == strText)
            return true;
    return false;
}

// Runs the event loop until the condition holds or the time is up.
bool WaitFor(const std::function<bool()>& fnDone, int nMilliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!fnDone()) {
        if (timer.elapsed() > nMilliseconds)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

CZLVLogbookView* ListenerView(CZLVLogbookApp& app)
{
    return app.FindOpenLogbookView(app.GetSettings().GetText(QStringLiteral("ListenerDatabase")));
}

}  // namespace

TEST(LogbookApp, FirstStartMakesSettingsLogAndAnEmptySQLiteLogbook)
{
    CZLVLogbookApp app;
    ASSERT_TRUE(app.InitInstance({}));
    // Settings written with their defaults.
    CXMLMgr xml;
    xml.Initialize(false);
    ASSERT_TRUE(xml.Load(app.GetSettings().GetFilePath()));
    EXPECT_EQ(xml.GetNamedItem(xml.m_pRoot, QStringLiteral("Description")), QStringLiteral("User settings"));
    EXPECT_EQ(xml.GetText(xml.GetChildNode(xml.m_pRoot, QStringLiteral("UDPForwardPort"))), QStringLiteral("12060"));
    EXPECT_EQ(xml.GetText(xml.GetChildNode(xml.m_pRoot, QStringLiteral("SMTPServerTestMessage"))),
              QStringLiteral("QX5ZZZ is on 20 meters"));
    EXPECT_EQ(xml.GetText(xml.GetChildNode(xml.m_pRoot, QStringLiteral("ListenerDatabase"))), QStringLiteral("My Logbook"));
    EXPECT_EQ(g_nSettingsDefaults, 381);
    // The log and its window.
    EXPECT_TRUE(LogHas(app, QStringLiteral("Startup"), QStringLiteral("ZLVLogbook Started")));
    CLogfileFrame* pLog = nullptr;
    for (QMdiSubWindow* p : app.GetMainFrame()->MdiArea()->subWindowList())
        if (auto* pFrame = qobject_cast<CLogfileFrame*>(p))
            pLog = pFrame;
    ASSERT_NE(pLog, nullptr);
    EXPECT_FALSE(pLog->List()->findItems(QStringLiteral("ZLVLogbook Started"), Qt::MatchExactly, 2).isEmpty());
    // The default logbook: a new SQLite file, listed through the default query and layout.
    EXPECT_TRUE(QFileInfo::exists(CZLVLogbookApp::DefaultLogbookPath()));
    CZLVLogbookView* pView = ListenerView(app);
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->Core().GetDatabaseType(), 4);
    EXPECT_EQ(pView->Core().GetQueryTitle(), QStringLiteral("All"));
    EXPECT_EQ(pView->Model().columnCount(), 10);
    EXPECT_EQ(pView->Model().headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Call"));
    EXPECT_TRUE(QFileInfo::exists(CLogbookQueries::GetFilePath()));
    EXPECT_TRUE(QFileInfo::exists(CLogbookLayouts::GetFilePath()));
    app.ExitInstance();
}

TEST(LogbookApp, PlacementIsRestoredAtTheNextStart)
{
    {
        CZLVLogbookApp app;
        ASSERT_TRUE(app.InitInstance({}));
        app.GetMainFrame()->setGeometry(120, 90, 777, 555);
        QApplication::processEvents();
        app.ExitInstance();
    }
    CZLVLogbookApp app;
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_EQ(app.GetMainFrame()->geometry().size(), QSize(777, 555));
    app.ExitInstance();
}

TEST(LogbookApp, ASecondStartActivatesTheFirstAndEnds)
{
    CZLVLogbookApp app;
    ASSERT_TRUE(app.InitInstance({}));
    int nActivated = 0;
    QObject::connect(&app, &CZLVLogbookApp::activated, [&] { ++nActivated; });
    QProcess second;
    second.start(QStringLiteral(ZLV_PROGRAM_EXE), {});
    ASSERT_TRUE(WaitFor([&] { return second.state() == QProcess::NotRunning; }, 20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(WaitFor([&] { return nActivated == 1; }, 5000));
    app.ExitInstance();
}

// Two other programs log QSOs at the same time: every request is applied once, the
// QSOs appear at the top of the list, and each sender reads its result.
TEST(LogbookApp, RequestsFromTwoProcessesAreAllAppliedOnce)
{
    CZLVLogbookApp app;
    ASSERT_TRUE(app.InitInstance({}));
    CZLVLogbookView* pView = ListenerView(app);
    ASSERT_NE(pView, nullptr);
    ASSERT_EQ(viewtest::AddByRequest(pView->Core(), {"G0OLD", "20200101", "120000", "SSB", "40m", "Old"}), 1);

    const QString strScript = zlvtest::SourceDir() + QStringLiteral("/logbook/shell/tests/request_sender.py");
    const QString strFolder = CQSOInterchange::GetRequestFolder();
    constexpr int kEach = 15;
    QProcess a, b;
    a.start(QStringLiteral("/usr/bin/python3"), {strScript, strFolder, QStringLiteral("AA"), QString::number(kEach)});
    b.start(QStringLiteral("/usr/bin/python3"), {strScript, strFolder, QStringLiteral("BB"), QString::number(kEach)});
    ASSERT_TRUE(WaitFor([&] { return a.state() == QProcess::NotRunning && b.state() == QProcess::NotRunning; }, 120000));
    const QString strA = QString::fromUtf8(a.readAllStandardOutput());
    const QString strB = QString::fromUtf8(b.readAllStandardOutput());
    EXPECT_EQ(a.exitCode(), 0) << strA.toStdString() << a.readAllStandardError().toStdString();
    EXPECT_EQ(b.exitCode(), 0) << strB.toStdString() << b.readAllStandardError().toStdString();
    EXPECT_EQ(strA.count(QStringLiteral("OK ")), kEach);
    EXPECT_EQ(strB.count(QStringLiteral("OK ")), kEach);

    CLogbookViewCore& core = pView->Core();
    ASSERT_EQ(core.GetRowCount(), 2 * kEach + 1);
    EXPECT_EQ(core.GetCellText(2 * kEach, 11), QStringLiteral("G0OLD"));  // the older QSO moved down
    QStringList astrCalls;
    for (int i = 0; i < 2 * kEach; ++i)
        astrCalls << core.GetCellText(i, 11);
    for (const char* pszPrefix : {"AA", "BB"}) {
        for (int i = 0; i < kEach; ++i)
            EXPECT_EQ(astrCalls.count(QStringLiteral("%1%2").arg(QLatin1String(pszPrefix)).arg(i)), 1) << pszPrefix << i;
        // Each sender's QSOs arrive in its order: later ones above earlier ones.
        EXPECT_LT(astrCalls.indexOf(QStringLiteral("%1%2").arg(QLatin1String(pszPrefix)).arg(kEach - 1)),
                  astrCalls.indexOf(QLatin1String(pszPrefix) + QLatin1Char('0')));
    }
    EXPECT_EQ(viewtest::CountQsos(pView->Core().GetConnectString()), 2 * kEach + 1);

    // Modify by key, then delete by key, from another process.
    const int nKey = core.GetRowKey(2 * kEach);
    QProcess modify;
    modify.start(QStringLiteral("/usr/bin/python3"),
                 {strScript, strFolder, QStringLiteral("Renamed"), QStringLiteral("1"), QStringLiteral("13"),
                  QString::number(nKey)});
    ASSERT_TRUE(WaitFor([&] { return modify.state() == QProcess::NotRunning; }, 60000));
    EXPECT_EQ(modify.exitCode(), 0) << modify.readAllStandardOutput().toStdString();
    EXPECT_EQ(core.GetCellText(core.FindRowByKey(nKey), 64), QStringLiteral("Renamed0"));
    ASSERT_TRUE(platform::CStationBus::SendRegisteredMessage(QStringLiteral("Logbook-Application"),
                                                             QStringLiteral("RegisteredMessage::nMsgDelete"),
                                                             static_cast<quint64>(nKey), 0));
    EXPECT_TRUE(WaitFor([&] { return core.FindRowByKey(nKey) < 0; }, 10000));
    EXPECT_EQ(viewtest::CountQsos(core.GetConnectString()), 2 * kEach);
    app.ExitInstance();
}

TEST(LogbookApp, AHeaderClickSortsTheList)
{
    CZLVLogbookApp app;
    ASSERT_TRUE(app.InitInstance({}));
    CZLVLogbookView* pView = ListenerView(app);
    ASSERT_NE(pView, nullptr);
    for (const char* pszCall : {"MM0B", "AA1A", "ZZ9Z"})
        ASSERT_EQ(viewtest::AddByRequest(pView->Core(), {pszCall, "20240501", "120000", "CW", "20m"}), 1);
    app.GetMainFrame()->resize(1200, 800);
    QApplication::processEvents();
    // The splash over the new main window takes the first key press, as for a user.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(app.GetMainFrame(), &key);
    QHeaderView* pHeader = pView->horizontalHeader();
    const int nCallColumn = 2;
    const QPoint pt(pHeader->sectionViewportPosition(nCallColumn) + pHeader->sectionSize(nCallColumn) / 2,
                    pHeader->height() / 2);
    auto click = [&] {
        QMouseEvent press(QEvent::MouseButtonPress, pt, pHeader->viewport()->mapToGlobal(pt), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, pt, pHeader->viewport()->mapToGlobal(pt), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(pHeader->viewport(), &press);
        QApplication::sendEvent(pHeader->viewport(), &release);
        QApplication::processEvents();
    };
    auto column = [&] {
        QStringList astr;
        for (int i = 0; i < pView->model()->rowCount(); ++i)
            astr << pView->model()->index(i, nCallColumn).data().toString();
        return astr.join(QLatin1Char(','));
    };
    EXPECT_EQ(column(), QStringLiteral("ZZ9Z,AA1A,MM0B"));
    click();
    const QString strFirst = column();
    click();
    const QString strSecond = column();
    EXPECT_TRUE((strFirst == QStringLiteral("AA1A,MM0B,ZZ9Z") && strSecond == QStringLiteral("ZZ9Z,MM0B,AA1A")) ||
                (strFirst == QStringLiteral("ZZ9Z,MM0B,AA1A") && strSecond == QStringLiteral("AA1A,MM0B,ZZ9Z")))
        << strFirst.toStdString() << " / " << strSecond.toStdString();
    app.ExitInstance();
}

// Renaming a logbook keeps the listener settings on it: requests still reach it.
TEST(LogbookApp, RenamingALogbookKeepsItsListenerSettings)
{
    CZLVLogbookApp app;
    ASSERT_TRUE(app.InitInstance({}));
    app.GetSettings().SetString(QStringLiteral("UDPTargetDB5"), QStringLiteral("My Logbook"));
    app.GetSettings().SetString(QStringLiteral("UDPTargetDB9"), QStringLiteral("Other"));
    ASSERT_TRUE(app.RenameDatabase(QStringLiteral("My Logbook"), QStringLiteral("Station Log")));
    EXPECT_EQ(app.GetSettings().GetText(QStringLiteral("ListenerDatabase")), QStringLiteral("Station Log"));
    EXPECT_EQ(app.GetSettings().GetText(QStringLiteral("UDPTargetDB5")), QStringLiteral("Station Log"));
    EXPECT_EQ(app.GetSettings().GetText(QStringLiteral("UDPTargetDB9")), QStringLiteral("Other"));
    app.ExitInstance();

    // At the next start the renamed logbook is the listener's and takes requests.
    CZLVLogbookApp again;
    ASSERT_TRUE(again.InitInstance({}));
    EXPECT_EQ(again.GetSettings().GetText(QStringLiteral("ListenerDatabase")), QStringLiteral("Station Log"));
    CZLVLogbookView* pView = again.FindViewByDatabase(QStringLiteral("Station Log"));
    ASSERT_NE(pView, nullptr);
    ASSERT_EQ(viewtest::AddByRequest(pView->Core(), {"W1AW", "20240501", "120000", "CW", "20m"}), 1);
    again.ExitInstance();
}
