// Requests to the logbook view as the other windows, servers and the user send them, on
// a real SQLite file and a real MariaDB server: what each request code does, deleting
// the selected rows or all of them, copy and paste, and the jobs queued after a write.

#include "logbook/db/OdbcDatabase.h"
#include "logbook/db/OdbcStatement.h"
#include "logbook/db/QsoColumns.h"
#include "logbook/db/tests/DbTestSupport.h"
#include "logbook/views/LogbookQueries.h"
#include "logbook/views/QSOInterchange.h"
#include "logbook/views/tests/ViewTestSupport.h"
#include "station/core/BackgroundProcessingThread.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <mutex>

using namespace viewtest;

namespace {

constexpr int kCall = QsoCol::CALL;
constexpr int kMode = 46;

const Qso kFixture[] = {
    {"G1AAA", "20240101", "100000", "CW", "20m", "Ann"},
    {"G2BBB", "20240102", "110000", "SSB", "40m", "Bob"},
    {"G3CCC", "20240103", "120000", "CW", "20m", "Cid"},
    {"g3ccc", "20240104", "130000", "FT8", "2m", "Dot"},
};

class ViewRequest : public testing::TestWithParam<DatabaseEngine> {
protected:
    void SetUp() override
    {
        m_pDb = std::make_unique<dbtest::TestDatabase>(GetParam());
        ZLV_REQUIRE_ENGINE(*m_pDb);
        QString strError;
        ASSERT_TRUE(m_view.OpenConnectString(QStringLiteral("Test Logbook"), m_pDb->ConnectString(), strError))
            << strError.toStdString();
        ASSERT_TRUE(m_view.Reload(false));
        for (const Qso& qso : kFixture)
            ASSERT_EQ(AddByRequest(m_view, qso), 1);
        ASSERT_TRUE(m_view.Reload(false));  // newest first: g3ccc, G3CCC, G2BBB, G1AAA
    }

    QString Connect() const { return m_pDb->ConnectString(); }

    int KeyOf(const char* pszCall)
    {
        for (int i = 0; i < m_view.GetRowCount(); ++i)
            if (m_view.GetCellText(i, kCall) == QLatin1String(pszCall))
                return m_view.GetRowKey(i);
        return 0;
    }

    // One column of the stored QSO of a key, straight from the database.
    QString Stored(int nKey, const char* pszColumn)
    {
        COdbcDatabase db;
        db.OpenEx(Connect());
        COdbcStatement st(db);
        st.ExecDirect(QStringLiteral("SELECT %1 FROM TABLE_ZLV_CONTACTS_V01 WHERE COL_PRIMARY_KEY = %2")
                          .arg(QLatin1String(pszColumn))
                          .arg(nKey));
        if (!st.Fetch())
            return QStringLiteral("<none>");
        const CFieldValue value = st.GetValue(1, FieldKind::Text, 255);
        return value.m_bNull ? QString() : value.m_strValue;
    }

    QString Calls() { return RowTexts(m_view, {kCall}).join(QLatin1Char(',')); }

    long Request(int nCode, int nNumber, CViewRequest& request)
    {
        return m_view.HandleRequest(CViewRequest::MakeWord(nCode, nNumber), request);
    }

    std::unique_ptr<dbtest::TestDatabase> m_pDb;
    CLogbookViewCore m_view;
};

CLogbookQuery ModeFilter(const char* pszMode)
{
    CLogbookQuery q;
    q.Field[0] = QStringLiteral("COL_MODE");
    q.Type[0] = 1;
    q.Match[0] = QString::fromLatin1(pszMode);
    q.Enable[0] = true;
    return q;
}

QString WriteRequestFile(const QStringList& astrNames, const QStringList& astrValues)
{
    QString strPath;
    EXPECT_TRUE(CQSOInterchange().WriteRequest(astrNames, astrValues, strPath));
    return strPath;
}

}  // namespace

TEST_P(ViewRequest, CodesWithoutAnActionChangeNothing)
{
    dbtest::LogCapture log;
    int nHooks = 0;
    m_view.m_fnCloseChildWindow = [&](int) { return ++nHooks > 0; };
    m_view.m_fnOpenRecord = [&](int) { ++nHooks; };
    for (int nCode : {1, 5, 21, 99, 255}) {
        CViewRequest request;
        request.strPath = WriteRequestFile({QStringLiteral("CALL")}, {QStringLiteral("K9XX")});
        request.nKey = KeyOf("G1AAA");
        EXPECT_EQ(Request(nCode, 3, request), 0) << nCode;
        EXPECT_TRUE(request.aRows.empty());
        EXPECT_FALSE(CQSOInterchange().HasResults(request.strPath)) << nCode;
        QFile::remove(request.strPath);
    }
    EXPECT_EQ(nHooks, 0);
    EXPECT_TRUE(log.Contains(QStringLiteral("Unknown request code 21 ignored")));
    EXPECT_TRUE(log.Contains(QStringLiteral("Unknown request code 255 ignored")));
    EXPECT_EQ(CountQsos(Connect()), 4);
    EXPECT_EQ(Calls(), QStringLiteral("g3ccc,G3CCC,G2BBB,G1AAA"));
}

TEST_P(ViewRequest, WindowSideCodesReachTheWindowWithTheSendersNumbers)
{
    // Without a window every code still answers, with zeros and empty texts.
    CViewRequest bare;
    bare.nValue = 77;
    bare.strText = QStringLiteral("old");
    Request(7, 1, bare);
    EXPECT_EQ(bare.nValue, 0u);
    Request(9, 1, bare);
    EXPECT_EQ(bare.strText, QString());

    QStringList astrCalls;
    m_view.m_fnCloseChildWindow = [&](int nId) {
        astrCalls << QStringLiteral("close %1").arg(nId);
        return true;
    };
    m_view.m_fnRadioFrequency = [](bool bSecond) { return bSecond ? 7074000u : 14074000u; };
    m_view.m_fnRadioMode = [] { return QString(300, QLatin1Char('M')); };
    m_view.m_fnSearchRequest = [&](const QString& strPath) { astrCalls << QStringLiteral("search ") + strPath; };
    m_view.m_fnRetitleCustomColumns = [&] { astrCalls << QStringLiteral("retitle"); };
    m_view.m_fnSendSpot = [&](const QString& a, const QString& b, const QString& c) {
        astrCalls << QStringLiteral("spot %1 %2 %3").arg(a, b, c);
    };
    QString strRefused;
    m_view.m_fnReportError = [&](const QString& strError) { strRefused = strError; };

    CViewRequest request;
    Request(0, 12345, request);
    Request(7, 3, request);
    EXPECT_EQ(request.nValue, 14074000u);
    Request(8, 3, request);
    EXPECT_EQ(request.nValue, 7074000u);
    Request(9, 3, request);
    EXPECT_EQ(request.strText, QString(255, QLatin1Char('M')));
    request.strPath = QStringLiteral("/tmp/search.xml");
    Request(4, 0, request);
    Request(18, 0, request);
    // A spot: the first three values in document order.
    request.strPath = WriteRequestFile({QStringLiteral("CALL"), QStringLiteral("FREQ"), QStringLiteral("COMMENT")},
                                       {QStringLiteral("DL1XX"), QStringLiteral("14025.0"), QStringLiteral("tnx")});
    Request(6, 3, request);
    QFile::remove(request.strPath);
    // Fewer than three values: refused with an error, nothing sent.
    request.strPath = WriteRequestFile({QStringLiteral("CALL"), QStringLiteral("FREQ")},
                                       {QStringLiteral("DL1XX"), QStringLiteral("14025.0")});
    Request(6, 3, request);
    QFile::remove(request.strPath);
    EXPECT_EQ(astrCalls, QStringList({QStringLiteral("close 12345"), QStringLiteral("search /tmp/search.xml"),
                                      QStringLiteral("retitle"), QStringLiteral("spot DL1XX 14025.0 tnx")}));
    EXPECT_EQ(strRefused, QStringLiteral("Spot request with 2 values refused"));
    EXPECT_EQ(CountQsos(Connect()), 4);
}

TEST_P(ViewRequest, ShowingAQsoOpensItsListedRowOnly)
{
    std::vector<int> anOpened;
    m_view.m_fnOpenRecord = [&](int nRow) { anOpened.push_back(nRow); };
    CViewRequest request;
    request.nKey = KeyOf("G2BBB");
    const int nFiltered = KeyOf("G1AAA");
    Request(10, 0, request);
    EXPECT_EQ(anOpened, std::vector<int>({2}));
    // Filtered out of the list: nothing.
    m_view.ApplyFilterQuery(ModeFilter("SSB"));
    ASSERT_EQ(Calls(), QStringLiteral("G2BBB"));
    request.nKey = nFiltered;
    Request(10, 0, request);
    request.nKey = 999999;
    Request(10, 0, request);
    EXPECT_EQ(anOpened, std::vector<int>({2}));
}

TEST_P(ViewRequest, DeletingByKeysAsksWithTheirCountAndDeletesOnYes)
{
    std::vector<int> anAsked;
    bool bYes = false;
    m_view.m_fnConfirmDelete = [&](int nCount) {
        anAsked.push_back(nCount);
        return bYes;
    };
    CViewRequest request;
    request.anKeys = {static_cast<uint32_t>(KeyOf("G1AAA")), static_cast<uint32_t>(KeyOf("G3CCC")), 999999u};
    Request(11, 0, request);
    EXPECT_EQ(CountQsos(Connect()), 4);  // No: nothing deleted
    bYes = true;
    Request(11, 0, request);
    EXPECT_EQ(Calls(), QStringLiteral("g3ccc,G2BBB"));
    EXPECT_EQ(CountQsos(Connect()), 2);
    EXPECT_EQ(m_view.m_nChanges, 4 + 2);
    // No key: everything deselected, the question asked for nothing.
    request.anKeys.clear();
    Request(11, 0, request);
    EXPECT_EQ(anAsked, std::vector<int>({2, 2, 0}));
    EXPECT_EQ(CountQsos(Connect()), 2);
}

TEST_P(ViewRequest, EndTimeIsSetOnListedQsosOnly)
{
    const int nListed = KeyOf("G1AAA");
    const int nHidden = KeyOf("G2BBB");
    const QString strHiddenBefore = Stored(nHidden, "COL_TIME_OFF");
    m_view.ApplyFilterQuery(ModeFilter("CW"));
    ASSERT_EQ(Calls(), QStringLiteral("G3CCC,G1AAA"));
    std::vector<int> anChanged;
    m_view.m_fnRowChanged = [&](int nRow) { anChanged.push_back(nRow); };
    const QDateTime dtBefore = QDateTime::currentDateTimeUtc().addSecs(-1);
    CViewRequest request;
    request.anKeys = {static_cast<uint32_t>(nListed), static_cast<uint32_t>(nHidden)};
    Request(12, 0, request);
    const QDateTime dtAfter = QDateTime::currentDateTimeUtc().addSecs(1);
    EXPECT_EQ(anChanged, std::vector<int>({1}));
    // Stored as the current UTC time (the drivers give "yyyy-MM-dd hh:mm:ss[.zzz]").
    const QDateTime dtStored =
        QDateTime::fromString(Stored(nListed, "COL_TIME_OFF").left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    ASSERT_TRUE(dtStored.isValid()) << Stored(nListed, "COL_TIME_OFF").toStdString();
    EXPECT_GE(QDateTime(dtStored.date(), dtStored.time(), Qt::UTC), dtBefore.addSecs(-1));
    EXPECT_LE(QDateTime(dtStored.date(), dtStored.time(), Qt::UTC), dtAfter);
    EXPECT_EQ(Stored(nHidden, "COL_TIME_OFF"), strHiddenBefore);
}

TEST_P(ViewRequest, RowCopiesAreHandedOut)
{
    CViewRequest request;
    // 14: the selected rows in list order.
    m_view.SetSelectedRows({3, 1});
    Request(14, 9, request);
    ASSERT_EQ(request.aRows.size(), 2u);
    EXPECT_EQ(ResolveSpecialText(request.aRows[0][kCall]), QStringLiteral("G3CCC"));
    EXPECT_EQ(ResolveSpecialText(request.aRows[1][kCall]), QStringLiteral("G1AAA"));
    EXPECT_EQ(request.aRows[0].size(), static_cast<size_t>(kQsoFieldTextSlots));
    // 15: one row by its index; an index outside the list gives none.
    Request(15, 2, request);
    ASSERT_EQ(request.aRows.size(), 1u);
    EXPECT_EQ(ResolveSpecialText(request.aRows[0][kCall]), QStringLiteral("G2BBB"));
    for (int nRow : {-1, 4, 100000}) {
        Request(15, nRow, request);
        EXPECT_TRUE(request.aRows.empty()) << nRow;
    }
    // 16: every row.
    Request(16, 0, request);
    EXPECT_EQ(request.aRows.size(), 4u);
    // 17: the rows of one call, exactly as written.
    const std::pair<const char*, std::vector<const char*>> aCases[] = {
        {"G3CCC", {"G3CCC"}}, {"g3ccc", {"g3ccc"}}, {"G3CC", {}}, {"", {}}};
    for (const auto& [pszCall, apszNames] : aCases) {
        request.strCallsign = QString::fromLatin1(pszCall);
        Request(17, 0, request);
        ASSERT_EQ(request.aRows.size(), apszNames.size()) << pszCall;
        for (size_t i = 0; i < apszNames.size(); ++i)
            EXPECT_EQ(ResolveSpecialText(request.aRows[i][kCall]), QLatin1String(apszNames[i]));
    }
    // The copies are the view's texts, not its rows: changing one changes nothing.
    Request(16, 0, request);
    request.aRows[0][kCall].m_strText = QStringLiteral("XX0XX");
    EXPECT_EQ(m_view.GetCellText(0, kCall), QStringLiteral("g3ccc"));
}

TEST_P(ViewRequest, ImportAndRefreshBringOutsideQsosIntoTheList)
{
    QTemporaryDir dir;
    const QString strFile = dir.path() + QStringLiteral("/import.adi");
    {
        QFile file(strFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Exported log <EOH>\n"
                   "<CALL:5>W1AAA <QSO_DATE:8>20230401 <TIME_ON:6>101500 <MODE:2>CW <BAND:3>20m <EOR>\n"
                   "<CALL:5>W2BBB <QSO_DATE:8>20230402 <TIME_ON:4>1120 <MODE:3>SSB <BAND:3>40m <EOR>\n");
    }
    CViewRequest request;
    request.strPath = strFile;
    Request(19, 0, request);
    EXPECT_EQ(CountQsos(Connect()), 6);
    EXPECT_EQ(m_view.GetRowCount(), 6);
    EXPECT_TRUE(Calls().contains(QStringLiteral("W1AAA")));
    // A file that is not there changes nothing.
    request.strPath = dir.path() + QStringLiteral("/missing.adi");
    Request(19, 0, request);
    EXPECT_EQ(CountQsos(Connect()), 6);

    // A QSO stored by another writer shows after the refresh.
    {
        COdbcDatabase db;
        db.OpenEx(Connect());
        db.ExecuteSQL(QStringLiteral("INSERT INTO TABLE_ZLV_CONTACTS_V01 (COL_CALL, COL_TIME_ON) VALUES "
                                     "('OUT1SIDE', '2025-01-01 00:00:00')"));
    }
    EXPECT_EQ(m_view.GetRowCount(), 6);
    Request(20, 0, request);
    EXPECT_EQ(m_view.GetRowCount(), 7);
    EXPECT_EQ(m_view.GetCellText(0, kCall), QStringLiteral("OUT1SIDE"));
}

TEST_P(ViewRequest, DeletingTheSelectionReportsProgressEveryTenRows)
{
    FillLogbook(Connect(), GetParam(), 21);  // 25 QSOs in all
    ASSERT_TRUE(m_view.Reload(false));
    ASSERT_EQ(m_view.GetRowCount(), 25);
    std::vector<int> anPositions;
    m_view.m_fnProgress = [&](int nPos, int nRange) {
        EXPECT_EQ(nRange, 25);
        anPositions.push_back(nPos);
    };
    const QString strKept = m_view.GetCellText(1, kCall);
    std::vector<int> anRows;
    for (int i = 0; i < 25; ++i)
        if (i != 1)
            anRows.push_back(i);
    m_view.SetSelectedRows(anRows);
    m_view.DeleteSelectedRecords();
    EXPECT_EQ(anPositions, std::vector<int>({0, 10, 20}));
    EXPECT_EQ(CountQsos(Connect()), 1);
    EXPECT_EQ(Calls(), strKept);
    EXPECT_TRUE(m_view.GetSelectedRows().empty());
}

TEST_P(ViewRequest, AnAwardViewRefusesAddsAndDeletes)
{
    m_view.SetAnalysisActive(true);
    QString strError;
    EXPECT_EQ(AddByRequest(m_view, {"K9AWD", "20240601", "000000", "CW", "20m"}, &strError), 0);
    EXPECT_EQ(strError, QStringLiteral("Awards frame is visible, can't Add"));
    m_view.SetSelectedRows({0, 1});
    m_view.DeleteSelectedRecords();
    EXPECT_EQ(CountQsos(Connect()), 4);
    m_view.SetAnalysisActive(false);
    EXPECT_EQ(AddByRequest(m_view, {"K9AWD", "20240601", "000000", "CW", "20m"}), 1);
    EXPECT_EQ(CountQsos(Connect()), 5);
}

TEST_P(ViewRequest, DeleteAllLeavesAnEmptyTableThatTakesNewQsos)
{
    bool bYes = false;
    m_view.m_fnConfirmDeleteAll = [&] { return bYes; };
    m_view.OnDeleteAll();
    EXPECT_EQ(CountQsos(Connect()), 4);
    bYes = true;
    m_view.OnDeleteAll();
    EXPECT_EQ(CountQsos(Connect()), 0);
    EXPECT_EQ(m_view.GetRowCount(), 0);
    EXPECT_TRUE(m_view.IsOpen());
    ASSERT_EQ(AddByRequest(m_view, {"N0NEW", "20240601", "000000", "CW", "20m"}), 1);
    EXPECT_EQ(Calls(), QStringLiteral("N0NEW"));
}

TEST_P(ViewRequest, CopiedQsosPasteUnderNewKeysInTheirOrder)
{
    // Nothing selected: nothing to place.
    m_view.SetSelectedRows({});
    EXPECT_EQ(m_view.CopySelectedRows(), QString());

    m_view.SetSelectedRows({0, 2, 3});  // g3ccc, G2BBB, G1AAA
    const QString strAdx = m_view.CopySelectedRows();
    ASSERT_TRUE(strAdx.contains(QStringLiteral("<ADX>")));

    // Into another logbook whose highest key is 100.
    dbtest::TestDatabase other(GetParam());
    ZLV_REQUIRE_ENGINE(other);
    CLogbookViewCore target;
    QString strError;
    ASSERT_TRUE(target.OpenConnectString(QStringLiteral("Other"), other.ConnectString(), strError));
    {
        COdbcDatabase db;
        db.OpenEx(other.ConnectString());
        db.ExecuteSQL(QStringLiteral("INSERT INTO TABLE_ZLV_CONTACTS_V01 (COL_PRIMARY_KEY, COL_CALL, COL_TIME_ON) "
                                     "VALUES (100, 'OLD1', '2001-01-01 00:00:00')"));
    }
    ASSERT_TRUE(target.Reload(false));
    EXPECT_EQ(target.PasteRows(strAdx), 3);
    // Each is put at the top as it is added.
    EXPECT_EQ(RowTexts(target, {QsoCol::PRIMARY_KEY, kCall, kMode, 64, 8}).join(QLatin1Char(',')).toStdString(),
              "103|G1AAA|CW|Ann|20m,102|G2BBB|SSB|Bob|40m,101|g3ccc|FT8|Dot|2m,100|OLD1|||");
    EXPECT_EQ(target.GetCellText(0, 103), m_view.GetCellText(3, 103));
    // Text that is not copied QSOs adds nothing.
    EXPECT_EQ(target.PasteRows(QStringLiteral("CALL=K1XX")), 0);
    EXPECT_EQ(target.PasteRows(strAdx.left(strAdx.size() / 3)), 0);
    EXPECT_EQ(CountQsos(other.ConnectString()), 4);
}

TEST_P(ViewRequest, RecordCountsAndRowFilters)
{
    const std::pair<const char*, int> aCounts[] = {{"", 4}, {"CW", 2}, {"FT8", 1}, {"RTTY", 0}, {"x' OR '1'='1", 0}};
    for (const auto& [pszMode, nExpected] : aCounts) {
        int nCount = -1;
        EXPECT_TRUE(m_view.GetRecordCount(QString::fromLatin1(pszMode), nCount));
        EXPECT_EQ(nCount, nExpected) << pszMode;
    }
    EXPECT_EQ(CountQsos(Connect()), 4);

    ASSERT_EQ(AddByRequest(m_view, {"DL1ABC", "20240201", "100000", "CW", "20m"}), 1);
    ASSERT_EQ(AddByRequest(m_view, {"dl1abc/p", "20240202", "100000", "CW", "20m"}), 1);
    ASSERT_EQ(AddByRequest(m_view, {"DL1ABC/M", "20240203", "100000", "CW", "20m"}), 1);
    auto calls = [&](const char* pszValue, const char* pszColumn, bool bExact) {
        QStringList astrCalls;
        for (const QsoFieldTexts& row : m_view.FilterRows(QString::fromLatin1(pszValue), QString::fromLatin1(pszColumn), bExact))
            astrCalls << ResolveSpecialText(row[kCall]);
        return astrCalls.join(QLatin1Char(',')).toStdString();
    };
    EXPECT_EQ(calls("DL1ABC/P", "CALL", false), "dl1abc/p,DL1ABC");
    EXPECT_EQ(calls("DL1ABC/P", "COL_CALL", true), "");
    EXPECT_EQ(calls("DL1ABC/M", "CALL", true), "DL1ABC/M");
    EXPECT_EQ(calls("CW", "MODE", true), "DL1ABC/M,dl1abc/p,DL1ABC,G3CCC,G1AAA");
    EXPECT_EQ(calls("CW", "NO_SUCH_COLUMN", false), "");
}

TEST_P(ViewRequest, RadioModesAreRelayedAtEveryReport)
{
    QStringList astrRelayed;
    m_view.m_fnRelayMode = [&](bool bSub, const QString& strMode) {
        astrRelayed << (bSub ? QStringLiteral("sub ") : QString()) + strMode;
    };
    m_view.OnMode(QStringLiteral("CW-R"));
    m_view.OnMode(QStringLiteral("CW-R"));
    m_view.OnMode(QStringLiteral("AM-N"));
    m_view.OnMode(QStringLiteral("BEACON"));
    m_view.OnSubMode(QStringLiteral("FM"));
    EXPECT_EQ(astrRelayed, QStringList({"CW", "CW", "AM", "", "sub FM"}));
    EXPECT_EQ(m_view.GetLogbookMode(), QString());
    EXPECT_EQ(m_view.GetLogbookSubMode(), QStringLiteral("FM"));
}

namespace {

// The jobs the "Internet" worker was given, by packet type, as their QSO texts.
struct JobRecorder {
    std::mutex mutex;
    std::vector<std::pair<int, QString>> aJobs;
    JobRecorder()
    {
        for (int nType : {CBackgroundProcessingThread::PacketEQSLUpload, CBackgroundProcessingThread::PacketQRZUpload,
                          CBackgroundProcessingThread::PacketClubLogUpload,
                          CBackgroundProcessingThread::PacketWebLogDelete,
                          CBackgroundProcessingThread::PacketWebLogNewEntry,
                          CBackgroundProcessingThread::PacketQSOForward})
            CBackgroundProcessingThread::SetJobHandler(nType, [this, nType](const CBkgPacket& packet) {
                std::lock_guard lock(mutex);
                aJobs.emplace_back(nType, packet.m_strText1);
            });
    }
    ~JobRecorder()
    {
        for (int nType : {8, 9, 10, 27, 29, 30})
            CBackgroundProcessingThread::SetJobHandler(nType, {});
    }
    std::vector<std::pair<int, QString>> WaitFor(size_t nCount)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 5000) {
            {
                std::lock_guard lock(mutex);
                if (aJobs.size() >= nCount)
                    return aJobs;
            }
            QThread::msleep(5);
        }
        std::lock_guard lock(mutex);
        return aJobs;
    }
};

QString FieldOf(const QString& strText, const char* pszName)
{
    QStringList astrNames, astrValues;
    CQSOInterchange().ReadFieldsText(strText, astrNames, astrValues);
    const qsizetype n = astrNames.indexOf(QLatin1String(pszName));
    return n < 0 ? QStringLiteral("<none>") : astrValues.at(n);
}

}  // namespace

TEST_P(ViewRequest, WritesQueueTheEnabledUploadJobs)
{
    JobRecorder recorder;
    CBackgroundProcessingThread worker;
    worker.m_strName = QStringLiteral("Internet");
    ASSERT_NE(worker.StartThread(), 0u);
    m_view.m_pInternetWorker = &worker;

    // All settings off: no job.
    LogbookUploadSettings settings;
    m_view.m_fnUploadSettings = [&] { return settings; };
    ASSERT_EQ(AddByRequest(m_view, {"K0OFF", "20240601", "000000", "CW", "20m"}), 1);

    // All on: one job each, in order, each with the QSO and its new key.
    settings = {true, true, true, true, true};
    ASSERT_EQ(AddByRequest(m_view, {"K1ON", "20240602", "081500", "CW", "20m"}), 1);
    const QString strKey = QString::number(m_view.GetRowKey(0));
    auto aJobs = recorder.WaitFor(5);
    ASSERT_EQ(aJobs.size(), 5u);
    const int anOrder[] = {8, 29, 30, 9, 10};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(aJobs[i].first, anOrder[i]);
        EXPECT_EQ(FieldOf(aJobs[i].second, "CALL"), QStringLiteral("K1ON"));
        EXPECT_EQ(FieldOf(aJobs[i].second, "PRIMARY_KEY"), strKey);
    }

    // A delete tells the online log the QSO with its time alone and its date as eight digits.
    settings = {false, true, false, false, false};
    m_view.SetSelectedRows({0});
    m_view.DeleteSelectedRecords();
    aJobs = recorder.WaitFor(6);
    ASSERT_EQ(aJobs.size(), 6u);
    EXPECT_EQ(aJobs[5].first, CBackgroundProcessingThread::PacketWebLogDelete);
    EXPECT_EQ(FieldOf(aJobs[5].second, "CALL"), QStringLiteral("K1ON"));
    EXPECT_EQ(FieldOf(aJobs[5].second, "TIME_ON"), QStringLiteral("081500"));
    EXPECT_EQ(FieldOf(aJobs[5].second, "QSO_DATE"), QStringLiteral("20240602"));
    worker.Stop();
}

INSTANTIATE_TEST_SUITE_P(Engines, ViewRequest, testing::Values(SQLite, MySQL), dbtest::EngineParamName());
