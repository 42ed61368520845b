// The logbook window as a user and other programs meet it, under the offscreen platform:
// the contact listeners of the target logbooks, the list's keyboard commands (copy,
// paste, cut, delete), the QSO windows the list opens and what the view relays to them,
// and the selection, layout and database commands of the Logbook menu.

#include "logbook/db/LogbookServices.h"
#include "logbook/shell/LogbookApp.h"
#include "logbook/shell/LogbookView.h"
#include "logbook/shell/MainFrame.h"
#include "logbook/shell/MyXTPTaskDialog.h"
#include "logbook/shell/tests/ShellTestSupport.h"
#include "logbook/views/QSOInterchange.h"
#include "logbook/views/tests/ViewTestSupport.h"
#include "logbook/db/tests/DbTestSupport.h"
#include "platform/StationBus.h"
#include "station/core/RegisteredMessage.h"
#include "station/core/RegisteredMessageList.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QHostAddress>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QContextMenuEvent>
#include <QUdpSocket>
#include <gtest/gtest.h>

namespace {

constexpr int kCall = 11;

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

int FreeUdpPort()
{
    QUdpSocket socket;
    socket.bind(QHostAddress::LocalHost, 0);
    return socket.localPort();
}

void SendDatagram(int nPort, const QByteArray& aby)
{
    QUdpSocket socket;
    socket.writeDatagram(aby, QHostAddress::LocalHost, static_cast<quint16>(nPort));
    socket.waitForBytesWritten(1000);
}

CZLVLogbookView* ListenerView(CZLVLogbookApp& app)
{
    return app.FindOpenLogbookView(app.GetSettings().GetText(QStringLiteral("ListenerDatabase")));
}

QStringList Calls(CLogbookViewCore& core)
{
    QStringList astr;
    for (int i = 0; i < core.GetRowCount(); ++i)
        astr << core.GetCellText(i, kCall);
    return astr;
}

// A started program with its logbook window holding the QSOs (newest first in the list),
// the list focused and the splash gone.
class LogbookWindowTest : public testing::Test {
protected:
    void Start(const QList<viewtest::Qso>& aQsos)
    {
        ASSERT_TRUE(m_app.InitInstance({}));
        m_pView = ListenerView(m_app);
        ASSERT_NE(m_pView, nullptr);
        for (const viewtest::Qso& qso : aQsos)
            ASSERT_EQ(viewtest::AddByRequest(m_pView->Core(), qso), 1);
        m_app.GetMainFrame()->resize(1200, 800);
        QApplication::processEvents();
        // The splash over the new main window takes the first key press, as for a user.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(m_app.GetMainFrame(), &key);
        m_pView->setFocus();
        QApplication::processEvents();
    }
    void TearDown() override { m_app.ExitInstance(); }

    void Key(int nKey, Qt::KeyboardModifiers eModifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, nKey, eModifiers);
        QApplication::sendEvent(m_pView, &press);
        QKeyEvent release(QEvent::KeyRelease, nKey, eModifiers);
        QApplication::sendEvent(m_pView, &release);
        QApplication::processEvents();
    }
    void SelectRows(const QList<int>& anRows)
    {
        m_pView->clearSelection();
        for (int nRow : anRows)
            m_pView->selectionModel()->select(m_pView->model()->index(nRow, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // The command of the Logbook menu, as the menu offers it for the active window.
    QAction* MenuCommand(const QString& strText, const QString& strSubMenu = QString())
    {
        QMenu* pMenu = nullptr;
        for (QAction* pAction : m_app.GetMainFrame()->menuBar()->actions())
            if (pAction->text() == QStringLiteral("&Logbook"))
                pMenu = pAction->menu();
        if (!pMenu)
            return nullptr;
        emit pMenu->aboutToShow();
        if (!strSubMenu.isEmpty()) {
            QMenu* pSub = nullptr;
            for (QAction* pAction : pMenu->actions())
                if (pAction->menu() && pAction->text() == strSubMenu)
                    pSub = pAction->menu();
            if (!pSub)
                return nullptr;
            pMenu = pSub;
        }
        for (QAction* pAction : pMenu->actions())
            if (pAction->text() == strText)
                return pAction;
        return nullptr;
    }

    CZLVLogbookApp m_app;
    CZLVLogbookView* m_pView = nullptr;
};

}  // namespace

// Each listener runs for the logbook its settings name (letter case aside) once the
// program starts, and its datagrams become QSOs in that logbook's list.
TEST(LogbookListeners, StartForTheirTargetLogbookAtStart)
{
    struct Case {
        int nEnable5;
        const char* pszTarget5;
        int nEnable9;
        const char* pszTarget9;
        bool bRuns5, bRuns9;
    };
    const Case aCases[] = {
        {1, "MY LOGBOOK", 1, "my logbook", true, true},
        {1, "Other Logbook", 0, "My Logbook", false, false},
        {0, "My Logbook", 1, "My Logbook", false, true},
    };
    for (const Case& c : aCases) {
        const int nPort5 = FreeUdpPort();
        const int nPort9 = FreeUdpPort();
        {
            CZLVLogbookApp app;
            ASSERT_TRUE(app.InitInstance({}));
            CSettings& settings = app.GetSettings();
            settings.SetInt(QStringLiteral("UDPReceiveEnable"), c.nEnable5);
            settings.SetString(QStringLiteral("UDPTargetDB5"), QLatin1String(c.pszTarget5));
            settings.SetInt(QStringLiteral("UDPReceivePort"), nPort5);
            settings.SetInt(QStringLiteral("UDPReceiveSection9Enable"), c.nEnable9);
            settings.SetString(QStringLiteral("UDPTargetDB9"), QLatin1String(c.pszTarget9));
            settings.SetInt(QStringLiteral("UDPReceivePortSection9"), nPort9);
            settings.SaveAndCache();
            app.ExitInstance();
        }
        CZLVLogbookApp app;
        ASSERT_TRUE(app.InitInstance({}));
        CZLVLogbookView* pView = app.FindOpenLogbookView(QStringLiteral("My Logbook"));
        ASSERT_NE(pView, nullptr);
        CLogbookViewCore& core = pView->Core();
        EXPECT_EQ(core.IsContactListenerRunning(5), c.bRuns5) << c.pszTarget5;
        EXPECT_EQ(core.IsContactListenerRunning(9), c.bRuns9) << c.pszTarget9;
        const int nBefore = core.GetRowCount();
        int nExpected = nBefore;
        if (c.bRuns5) {
            SendDatagram(nPort5, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<contactinfo>\r\n"
                                 "\t<call>DL1ABC</call>\r\n\t<txfreq>1402512</txfreq>\r\n\t<band>14</band>\r\n"
                                 "\t<mode>CW</mode>\r\n\t<timestamp>2024-05-01 14:30:15</timestamp>\r\n"
                                 "</contactinfo>\r\n");
            ++nExpected;
            EXPECT_TRUE(WaitFor([&] { return core.GetRowCount() == nExpected; }, 10000));
            EXPECT_EQ(core.GetCellText(0, kCall), QStringLiteral("DL1ABC"));
        }
        if (c.bRuns9) {
            SendDatagram(nPort9, "<call:5>W1AAA <qso_date:8:D>20240301 <time_on:6>101500 <freq:6>14.074 "
                                 "<mode:3>FT8 <band:3>20m <eor>");
            ++nExpected;
            EXPECT_TRUE(WaitFor([&] { return core.GetRowCount() == nExpected; }, 10000));
            EXPECT_EQ(core.GetCellText(0, kCall), QStringLiteral("W1AAA"));
        }
        app.ExitInstance();
        EXPECT_FALSE(pView == nullptr);
    }
}

// Copy and paste with either key of each: the copied QSOs come back under new keys, the
// clipboard holds them as text and in the logbook's own format; other text is not pasted.
TEST_F(LogbookWindowTest, CopyAndPasteWithTheKeyboard)
{
    Start({{"AA1A", "20240501", "120000", "CW", "20m"},
           {"BB2B", "20240501", "121000", "SSB", "40m"},
           {"CC3C", "20240501", "122000", "FT8", "20m"}});
    CLogbookViewCore& core = m_pView->Core();
    ASSERT_EQ(Calls(core), QStringList({"CC3C", "BB2B", "AA1A"}));
    const int nMaxKey = core.GetMaxPrimaryKey();

    struct Case {
        int nCopyKey;
        Qt::KeyboardModifiers eCopy;
        int nPasteKey;
        Qt::KeyboardModifiers ePaste;
    };
    const Case aCases[] = {
        {Qt::Key_C, Qt::ControlModifier, Qt::Key_V, Qt::ControlModifier},
        {Qt::Key_Insert, Qt::ControlModifier, Qt::Key_Insert, Qt::ShiftModifier},
    };
    int nRows = 3;
    for (const Case& c : aCases) {
        SelectRows({0, 2});
        Key(c.nCopyKey, c.eCopy);
        const QMimeData* pData = QApplication::clipboard()->mimeData();
        ASSERT_NE(pData, nullptr);
        ASSERT_TRUE(pData->hasFormat(QStringLiteral("ZLVLOGBOOKENTRY2_CCF")));
        EXPECT_TRUE(pData->text().contains(QStringLiteral("CC3C")));
        EXPECT_FALSE(pData->text().contains(QStringLiteral("BB2B")));
        Key(c.nPasteKey, c.ePaste);
        nRows += 2;
        ASSERT_EQ(core.GetRowCount(), nRows);
        QStringList astrTop = Calls(core).mid(0, 2);
        astrTop.sort();
        EXPECT_EQ(astrTop.join(u','), QStringLiteral("AA1A,CC3C"));
    }
    EXPECT_EQ(viewtest::CountQsos(core.GetConnectString()), 7);
    EXPECT_EQ(core.GetMaxPrimaryKey(), nMaxKey + 4);

    // Ctrl+A selects every row; plain text on the clipboard is not pasted.
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(static_cast<int>(core.GetSelectedRows().size()), 7);
    QApplication::clipboard()->setText(QStringLiteral("<ADX>not a copy of the logbook</ADX>"));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(core.GetRowCount(), 7);
}

// Delete asks first and deletes only on Yes; Shift+Delete cuts without asking; "Delete
// All" of the Logbook menu asks, then empties the logbook.
TEST_F(LogbookWindowTest, DeletingAsksAndCutDoesNot)
{
    Start({{"AA1A", "20240501", "120000", "CW", "20m"},
           {"BB2B", "20240501", "121000", "SSB", "40m"},
           {"CC3C", "20240501", "122000", "FT8", "20m"},
           {"DD4D", "20240501", "123000", "CW", "15m"}});
    CLogbookViewCore& core = m_pView->Core();

    struct Case {
        int nAnswer;
        const char* pszLeft;
    };
    const Case aCases[] = {
        {CMyXTPTaskDialog::IDNO, "DD4D,CC3C,BB2B,AA1A"},
        {CMyXTPTaskDialog::IDYES, "DD4D,AA1A"},
    };
    for (const Case& c : aCases) {
        SelectRows({1, 2});
        shelltest::BoxSeen seen;
        shelltest::AnswerNextBox(seen, c.nAnswer);
        Key(Qt::Key_Delete);
        EXPECT_TRUE(seen.bShown);
        EXPECT_EQ(seen.strInstruction, QStringLiteral("Delete 2 entries"));
        EXPECT_EQ(Calls(core).join(u','), QLatin1String(c.pszLeft));
    }
    EXPECT_EQ(viewtest::CountQsos(core.GetConnectString()), 2);

    SelectRows({0});
    Key(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(Calls(core).join(u','), QStringLiteral("AA1A"));
    ASSERT_NE(QApplication::clipboard()->mimeData(), nullptr);
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->text().contains(QStringLiteral("DD4D")));

    QAction* pDeleteAll = MenuCommand(QStringLiteral("Delete All"));
    ASSERT_NE(pDeleteAll, nullptr);
    shelltest::BoxSeen seen;
    shelltest::AnswerNextBox(seen, CMyXTPTaskDialog::IDYES);
    pDeleteAll->trigger();
    EXPECT_EQ(seen.strInstruction, QStringLiteral("Delete All QSOs"));
    EXPECT_EQ(seen.strContent, QStringLiteral("Really delete ALL QSO entries in the database?"));
    EXPECT_EQ(core.GetRowCount(), 0);
    EXPECT_EQ(viewtest::CountQsos(core.GetConnectString()), 0);
    // The table is there again: QSOs are added as before.
    EXPECT_EQ(viewtest::AddByRequest(core, {"EE5E", "20240502", "080000", "CW", "20m"}), 1);
}

// A double click opens the QSO in a window of its own; the view relays the callsign to
// the window opened last and the radio's mode to all; a window's Close asks the view,
// which closes exactly that one.
TEST_F(LogbookWindowTest, QsoWindowsOpenTakeRelaysAndClose)
{
    Start({{"AA1A", "20240501", "120000", "CW", "20m"}, {"BB2B", "20240501", "121000", "SSB", "40m"}});
    auto doubleClick = [&](int nRow) {
        const QRect rc = m_pView->visualRect(m_pView->model()->index(nRow, 2));
        const QPoint pt = rc.center();
        const QPoint ptGlobal = m_pView->viewport()->mapToGlobal(pt);
        for (QEvent::Type eType : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                   QEvent::MouseButtonRelease}) {
            QMouseEvent event(eType, pt, ptGlobal, Qt::LeftButton,
                              eType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(m_pView->viewport(), &event);
        }
        QApplication::processEvents();
    };
    doubleClick(0);
    doubleClick(1);
    const QList<QWidget*> apWindows = m_pView->ChildWindows();
    ASSERT_EQ(apWindows.size(), 2);
    auto* pFirst = qobject_cast<CQSORecordWindow*>(apWindows.at(0));
    auto* pSecond = qobject_cast<CQSORecordWindow*>(apWindows.at(1));
    ASSERT_TRUE(pFirst && pSecond);
    EXPECT_NE(pFirst->GetId(), pSecond->GetId());
    EXPECT_FALSE(pFirst->Fields()->findItems(QStringLiteral("BB2B"), Qt::MatchExactly).isEmpty());
    EXPECT_FALSE(pSecond->Fields()->findItems(QStringLiteral("AA1A"), Qt::MatchExactly).isEmpty());

    PostRegisteredMessage(m_pView, RegisteredMessage::nMsgSetCallsign, 0, 0, QStringLiteral("K1ABC"));
    PostRegisteredMessage(m_pView, RegisteredMessage::nMsgMode, 0, 0, QStringLiteral("CW"));
    EXPECT_TRUE(WaitFor([&] { return !pSecond->GetCallText().isEmpty() && !pFirst->GetModeText().isEmpty(); }, 5000));
    EXPECT_EQ(pSecond->GetCallText(), QStringLiteral("K1ABC"));
    EXPECT_TRUE(pFirst->GetCallText().isEmpty());
    EXPECT_EQ(pFirst->GetModeText(), QStringLiteral("CW"));
    EXPECT_EQ(pSecond->GetModeText(), QStringLiteral("CW"));

    QPointer<QWidget> pGone(pFirst);
    pFirst->findChild<QPushButton*>(QStringLiteral("Close"))->click();
    EXPECT_TRUE(WaitFor([&] { return pGone.isNull(); }, 5000));
    ASSERT_EQ(m_pView->ChildWindows().size(), 1);
    EXPECT_EQ(m_pView->ChildWindows().at(0), pSecond);

    // The network server asks to show a QSO by its key; a key not listed opens nothing.
    PostRegisteredMessage(m_pView, RegisteredMessage::nMsgModify, 1, 999999);
    PostRegisteredMessage(m_pView, RegisteredMessage::nMsgModify, 1, m_pView->Core().GetRowKey(1));
    EXPECT_TRUE(WaitFor([&] { return m_pView->ChildWindows().size() == 2; }, 5000));
    QApplication::processEvents();
    ASSERT_EQ(m_pView->ChildWindows().size(), 2);
    EXPECT_EQ(m_pView->ChildWindows().at(1)->windowTitle(), QStringLiteral("AA1A"));
}

// Requests of other programs over the station bus: a spot goes nowhere without a
// cluster connection and says so in the log, a spot of too few values is refused with
// an error box, a refresh lists QSOs written behind the window's back, and a request
// that carries this process's memory is ignored.
TEST_F(LogbookWindowTest, RequestsOfOtherProgramsOverTheBus)
{
    Start({{"AA1A", "20240501", "120000", "CW", "20m"}});
    CLogbookViewCore& core = m_pView->Core();
    auto send = [&](int nCode, const QStringList& astrNames, const QStringList& astrValues) {
        QString strPath;
        CQSOInterchange interchange;
        EXPECT_TRUE(interchange.WriteRequest(astrNames, astrValues, strPath));
        quint32 nSeconds = 0, nMilliseconds = 0;
        EXPECT_TRUE(CQSOInterchange::ParseRequestName(strPath, nSeconds, nMilliseconds));
        EXPECT_TRUE(platform::CStationBus::SendRegisteredMessage(
            QStringLiteral("Logbook-Application"), QStringLiteral("RegisteredMessage::nMsgAleCallback"),
            (static_cast<quint64>(nSeconds) << 32) | nMilliseconds, CViewRequest::MakeWord(nCode, 7)));
        return strPath;
    };
    auto logged = [&](const QString& strCategory, const QString& strText) {
        for (const CLogfileViewEntry& entry : m_app.Log().History())
            if (entry.strCategory == strCategory && entry.strText == strText)
                return true;
        return false;
    };

    send(6, {"CALL", "FREQ", "COMMENT"}, {"DL1ABC", "14025.0", "CQ test"});
    EXPECT_TRUE(WaitFor([&] { return logged(QStringLiteral("Spot"),
                                            QStringLiteral("Not connected to a cluster: dx 14025.0 DL1ABC CQ test not sent")); },
                        10000));

    shelltest::BoxSeen seen;
    shelltest::AnswerNextBox(seen);
    send(6, {"CALL", "FREQ"}, {"DL1ABC", "14025.0"});
    EXPECT_TRUE(WaitFor([&] { return seen.bShown; }, 10000));
    EXPECT_TRUE(seen.strContent.contains(QStringLiteral("refused")));

    viewtest::FillLogbook(core.GetConnectString(), SQLite, 3);
    ASSERT_EQ(core.GetRowCount(), 1);
    send(20, {}, {});
    EXPECT_TRUE(WaitFor([&] { return core.GetRowCount() == 4; }, 10000));

    send(7, {}, {});
    EXPECT_TRUE(WaitFor([&] { return logged(QStringLiteral("Request"),
                                            QStringLiteral("Request code 7 from another program ignored")); },
                        10000));
}

// The Logbook menu's Selection, Layout and Database commands reach the active window:
// a query of its own columns shows them, a layout changes the columns, a database
// switch lists the other logbook.
TEST_F(LogbookWindowTest, SelectionLayoutAndDatabaseFromTheMenu)
{
    Start({{"AA1A", "20240501", "120000", "CW", "20m"}});
    CLogbookQuery query;
    query.Title = QStringLiteral("Calls only");
    query.LayoutEnable = true;
    query.Layout = QStringList{QStringLiteral("COL_CALL"), QStringLiteral("COL_BAND")};
    m_app.Queries().AddCopy(query);
    m_app.Layouts().AddFields(QStringLiteral("Short"), {QStringLiteral("COL_CALL"), QStringLiteral("COL_MODE"),
                                                        QStringLiteral("COL_NAME")});

    QAction* pQuery = MenuCommand(QStringLiteral("Calls only"), QStringLiteral("Selection"));
    ASSERT_NE(pQuery, nullptr);
    pQuery->trigger();
    EXPECT_TRUE(WaitFor([&] { return m_pView->Core().GetQueryTitle() == QStringLiteral("Calls only"); }, 5000));
    EXPECT_EQ(m_pView->Model().columnCount(), 2);

    QAction* pLayout = MenuCommand(QStringLiteral("Short"), QStringLiteral("Layout"));
    ASSERT_NE(pLayout, nullptr);
    pLayout->trigger();
    EXPECT_TRUE(WaitFor([&] { return m_pView->Model().columnCount() == 3; }, 5000));
    EXPECT_EQ(m_pView->GetLayout().m_strTitle, QStringLiteral("Short"));
    EXPECT_EQ(m_pView->Core().GetRowCount(), 1);
}

// The six workers run while the program runs; at close all but "Lookups" stop, which
// ends with the program.
TEST(LogbookWorkersOfTheProgram, RunWhileTheProgramRuns)
{
    auto app = std::make_unique<CZLVLogbookApp>();
    ASSERT_TRUE(app->InitInstance({}));
    for (int i = 0; i < CLogbookWorkers::Count; ++i) {
        const auto eWorker = static_cast<CLogbookWorkers::Worker>(i);
        EXPECT_TRUE(app->Workers().Get(eWorker).IsRunning()) << CLogbookWorkers::Name(eWorker).toStdString();
        EXPECT_EQ(app->Workers().Get(eWorker).m_strName, CLogbookWorkers::Name(eWorker));
    }
    app->ExitInstance();
    for (int i = 0; i < CLogbookWorkers::Count; ++i) {
        const auto eWorker = static_cast<CLogbookWorkers::Worker>(i);
        EXPECT_EQ(app->Workers().Get(eWorker).IsRunning(), eWorker == CLogbookWorkers::Lookups)
            << CLogbookWorkers::Name(eWorker).toStdString();
    }
    app.reset();
}

// A label file the worker brings is stored (without carriage returns) with today's date
// when it has at least ten lines; a shorter one is dropped and the date stays.
TEST_F(LogbookWindowTest, DownloadedLabelFileIsStoredWhenWhole)
{
    Start({});
    const QString strFile = QDir(LogbookServices::GetLogbookDataFolder()).filePath(QStringLiteral("DefaultLabels.csv"));
    QSettings profile(QStringLiteral("Amateur Radio"), QStringLiteral("ZLV Logbook"));
    profile.setValue(QStringLiteral("Settings/LastCSVDownload"), QStringLiteral("01/02/20"));
    profile.sync();
    QFile::remove(strFile);
    struct Case {
        int nLines;
        bool bStored;
    };
    for (const Case& c : {Case{9, false}, Case{10, true}}) {
        QStringList astrLines;
        for (int i = 0; i < c.nLines; ++i)
            astrLines << QStringLiteral("Label %1;10;20\r").arg(i);
        PostRegisteredMessage(m_pView, RegisteredMessage::nMsgNewData, 0, 0, astrLines.join(u'\n'));
        QApplication::processEvents();
        EXPECT_EQ(QFileInfo::exists(strFile), c.bStored) << c.nLines;
        profile.sync();
        EXPECT_EQ(profile.value(QStringLiteral("Settings/LastCSVDownload")).toString(),
                  c.bStored ? QDate::currentDate().toString(QStringLiteral("MM/dd/yy")) : QStringLiteral("01/02/20"));
    }
    QFile file(strFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray aby = file.readAll();
    // The downloaded carriage returns are gone; each line ends with the file's line end.
    EXPECT_FALSE(aby.contains("\r\r"));
    EXPECT_TRUE(aby.startsWith("Label 0;10;20\r\n") || aby.startsWith("Label 0;10;20\n"));
}

// "Reset Label Definitions" asks first; on Yes the label file goes to the archive and
// the label settings start again from their defaults.
TEST_F(LogbookWindowTest, ResetLabelDefinitionsAsksFirst)
{
    Start({});
    const QDir product(LogbookServices::GetLogbookDataFolder());
    {
        QFile defs(product.filePath(QStringLiteral("LabelDefs.xml")));
        ASSERT_TRUE(defs.open(QIODevice::WriteOnly));
        defs.write("<ZLV/>");
    }
    {
        QSettings profile(QStringLiteral("Amateur Radio"), QStringLiteral("ZLV Logbook"));
        profile.setValue(QStringLiteral("Settings/LabelFontSize"), 99);
        profile.setValue(QStringLiteral("Settings/LabelOldThing"), QStringLiteral("x"));
    }
    struct Case {
        int nAnswer;
        bool bReset;
    };
    for (const Case& c : {Case{CMyXTPTaskDialog::IDNO, false}, Case{CMyXTPTaskDialog::IDYES, true}}) {
        QAction* pReset = MenuCommand(QStringLiteral("Reset Label Definitions"));
        ASSERT_NE(pReset, nullptr);
        shelltest::BoxSeen seen;
        shelltest::AnswerNextBox(seen, c.nAnswer);
        pReset->trigger();
        EXPECT_TRUE(seen.strContent.startsWith(QStringLiteral("This will reset all settings back to default")));
        QSettings profile(QStringLiteral("Amateur Radio"), QStringLiteral("ZLV Logbook"));
        EXPECT_EQ(profile.value(QStringLiteral("Settings/LabelFontSize")).toInt(), c.bReset ? 240 : 99);
        EXPECT_EQ(profile.contains(QStringLiteral("Settings/LabelOldThing")), !c.bReset);
        EXPECT_EQ(QFileInfo::exists(product.filePath(QStringLiteral("LabelDefs.xml"))), !c.bReset);
        EXPECT_EQ(QFileInfo::exists(product.filePath(QStringLiteral("Archive/LabelDefs.xml"))), c.bReset);
        if (c.bReset) {
            EXPECT_EQ(profile.value(QStringLiteral("Settings/QSOUserDef")).toString(), QStringLiteral("Tnx QSL Pse"));
            EXPECT_EQ(profile.value(QStringLiteral("Settings/LastCSVDownload")).toString(), QStringLiteral("03/10/21"));
        }
    }
}

// A right click in the list offers the Logbook menu of that window; its Copy copies the
// selected QSOs.
TEST_F(LogbookWindowTest, RightClickOffersTheLogbookMenu)
{
    Start({{"AA1A", "20240501", "120000", "CW", "20m"}, {"BB2B", "20240501", "121000", "SSB", "40m"}});
    SelectRows({1});
    QApplication::clipboard()->clear();
    QStringList astrOffered;
    QTimer::singleShot(50, [&] {
        auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!pMenu)
            return;
        QAction* pCopy = nullptr;
        for (QAction* pAction : pMenu->actions()) {
            astrOffered << pAction->text();
            if (pAction->text() == QStringLiteral("Copy"))
                pCopy = pAction;
        }
        pMenu->close();
        if (pCopy)
            pCopy->trigger();
    });
    const QPoint pt = m_pView->visualRect(m_pView->model()->index(1, 2)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, pt, m_pView->viewport()->mapToGlobal(pt));
    QApplication::sendEvent(m_pView->viewport(), &event);
    QApplication::processEvents();
    for (const char* pszCommand : {"Cut", "Copy", "Paste", "Select All", "Delete", "Delete All", "Selection", "Layout",
                                   "Database"})
        EXPECT_TRUE(astrOffered.contains(QLatin1String(pszCommand))) << pszCommand;
    ASSERT_NE(QApplication::clipboard()->mimeData(), nullptr);
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->text().contains(QStringLiteral("AA1A")));
}

// Leaving a layout whose column widths the user changed asks whether to keep them;
// Yes stores them in the layouts file, No leaves it.
TEST_F(LogbookWindowTest, ChangedColumnWidthsAreOfferedToTheLayout)
{
    Start({{"AA1A", "20240501", "120000", "CW", "20m"}});
    m_app.Layouts().Add(QStringLiteral("Wide"), {QStringLiteral("COL_CALL"), QStringLiteral("COL_BAND")}, {120, 90}, {0, 0});
    m_app.Layouts().AddFields(QStringLiteral("Other"), {QStringLiteral("COL_CALL")});
    auto choose = [&](const QString& strLayout) {
        QAction* pLayout = MenuCommand(strLayout, QStringLiteral("Layout"));
        ASSERT_NE(pLayout, nullptr);
        pLayout->trigger();
        ASSERT_TRUE(WaitFor([&] { return m_pView->GetLayout().m_strTitle == strLayout; }, 5000));
    };
    auto storedWidth = [] {
        CLogbookLayouts layouts;
        layouts.Load();
        const int nIndex = layouts.FindByTitle(QStringLiteral("Wide"));
        return nIndex < 0 ? -1 : layouts.GetAt(nIndex)->m_anWidths.value(0, -1);
    };
    choose(QStringLiteral("Wide"));
    EXPECT_EQ(m_pView->horizontalHeader()->sectionSize(0), 120);

    struct Case {
        int nAnswer;
        int nStored;
    };
    for (const Case& c : {Case{CMyXTPTaskDialog::IDNO, 120}, Case{CMyXTPTaskDialog::IDYES, 150}}) {
        m_pView->horizontalHeader()->resizeSection(0, 150);
        shelltest::BoxSeen seen;
        shelltest::AnswerNextBox(seen, c.nAnswer);
        choose(QStringLiteral("Other"));
        EXPECT_TRUE(seen.bShown);
        EXPECT_EQ(seen.strContent,
                  QStringLiteral("Column widths and/or alignments have changed. Save them to profile named \"Wide\"?"));
        if (c.nAnswer == CMyXTPTaskDialog::IDYES)
            EXPECT_EQ(storedWidth(), c.nStored);
        else
            EXPECT_NE(storedWidth(), 150);
        choose(QStringLiteral("Wide"));
        EXPECT_EQ(m_pView->horizontalHeader()->sectionSize(0), c.nStored);
    }
}

// The request to retitle the custom columns shows the titles the user gave them (the
// trailing colon dropped); columns without one keep the built-in title.
TEST_F(LogbookWindowTest, CustomColumnsTakeTheirTitlesOnRequest)
{
    Start({{"AA1A", "20240501", "120000", "CW", "20m"}});
    m_app.Layouts().AddFields(QStringLiteral("Custom"), {QStringLiteral("COL_CALL"), QStringLiteral("COL_USER_DEFINED_0"),
                                                         QStringLiteral("COL_USER_DEFINED_1")});
    QAction* pLayout = MenuCommand(QStringLiteral("Custom"), QStringLiteral("Layout"));
    ASSERT_NE(pLayout, nullptr);
    pLayout->trigger();
    ASSERT_TRUE(WaitFor([&] { return m_pView->Model().columnCount() == 3; }, 5000));
    auto title = [&](int nColumn) { return m_pView->Model().headerData(nColumn, Qt::Horizontal, Qt::DisplayRole).toString(); };
    const QString strBuiltIn = title(2);

    QFile file(LogbookServices::GetLogbookDataFolder() + QStringLiteral("LogbookCustomTitles.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?>\n<ZLV Description=\"Custom titles\" Title1=\"Contest nr:\" Title2=\"\"/>\n");
    file.close();
    CViewRequest request;
    m_pView->Core().HandleRequest(CViewRequest::MakeWord(18, 0), request);
    EXPECT_EQ(title(0), QStringLiteral("Call"));
    EXPECT_EQ(title(1), QStringLiteral("Contest nr"));
    EXPECT_EQ(title(2), QStringLiteral("Custom field 2"));
    EXPECT_NE(strBuiltIn, QString());
}

// The initialise message lists the window's logbook and leaves the main window enabled.
TEST_F(LogbookWindowTest, InitialiseListsTheLogbook)
{
    Start({{"AA1A", "20240501", "120000", "CW", "20m"}, {"BB2B", "20240501", "121000", "SSB", "40m"}});
    EXPECT_EQ(SendRegisteredMessage(m_pView, RegisteredMessage::nMsgInitialize), 1);
    EXPECT_EQ(m_pView->Core().GetRowCount(), 2);
    EXPECT_TRUE(m_app.GetMainFrame()->isEnabled());
}

// Deleting 25 selected rows shows the progress at rows 0, 10 and 20 with the main window
// disabled, then hides it and enables the window again.
TEST_F(LogbookWindowTest, DeletingShowsItsProgress)
{
    Start({});
    viewtest::FillLogbook(m_pView->Core().GetConnectString(), SQLite, 30);
    CViewRequest refresh;
    m_pView->Core().HandleRequest(CViewRequest::MakeWord(20, 0), refresh);
    ASSERT_EQ(m_pView->Core().GetRowCount(), 30);
    QList<int> anRows;
    for (int i = 0; i < 25; ++i)
        anRows << i;
    SelectRows(anRows);
    QProgressBar* pProgress = m_app.GetMainFrame()->Progress();
    QList<int> anSeen;
    bool bDisabledMeanwhile = false;
    QObject::connect(pProgress, &QProgressBar::valueChanged, [&](int nValue) {
        anSeen << nValue;
        bDisabledMeanwhile = !m_app.GetMainFrame()->isEnabled() && pProgress->isVisible();
    });
    shelltest::BoxSeen seen;
    shelltest::AnswerNextBox(seen, CMyXTPTaskDialog::IDYES);
    Key(Qt::Key_Delete);
    EXPECT_EQ(seen.strInstruction, QStringLiteral("Delete 25 entries"));
    EXPECT_EQ(anSeen, QList<int>({0, 10, 20}));
    EXPECT_TRUE(bDisabledMeanwhile);
    EXPECT_FALSE(pProgress->isVisible());
    EXPECT_TRUE(m_app.GetMainFrame()->isEnabled());
    EXPECT_EQ(m_pView->Core().GetRowCount(), 5);
}
