#include "logbook/exchange/tests/ExchangeTestSupport.h"

#include "logbook/db/LogbookQSORecordset.h"
#include "logbook/db/OdbcDatabase.h"
#include "logbook/exchange/CreditTable.h"
#include "logbook/exchange/ExchangeServices.h"
#include "testsupport/TestEnvironment.h"

#include <QDir>

namespace exchangetest {

void InstallServices(const QMap<QString, QString>& mapProfile)
{
    ExchangeServices s;
    s.fnDxccFromCallsign = [](const QString& strAnyCase) -> QString {
        const QString strCall = strAnyCase.toUpper();
        static const QMap<QString, QString> s_map = {{QStringLiteral("K"), QStringLiteral("291")},
                                                     {QStringLiteral("W"), QStringLiteral("291")},
                                                     {QStringLiteral("G"), QStringLiteral("223")},
                                                     {QStringLiteral("SP"), QStringLiteral("269")},
                                                     {QStringLiteral("SV"), QStringLiteral("236")},
                                                     {QStringLiteral("DL"), QStringLiteral("230")}};
        for (auto it = s_map.constBegin(); it != s_map.constEnd(); ++it)
            if (strCall.startsWith(it.key()) && strCall.size() > it.key().size() && strCall.at(it.key().size()).isDigit())
                return it.value();
        return {};
    };
    s.fnCountryNameFromDxcc = [](int nDxcc) -> QString {
        static const QMap<int, QString> s_map = {{291, QStringLiteral("United States")},
                                                 {223, QStringLiteral("England")},
                                                 {269, QStringLiteral("Poland")},
                                                 {236, QStringLiteral("Greece")},
                                                 {230, QStringLiteral("Fed. Rep. of Germany")}};
        return s_map.value(nDxcc);
    };
    s.fnContinentFromCountry = [](const QString& strCountry) -> QString {
        return strCountry == QLatin1String("United States") ? QStringLiteral("NA") : QStringLiteral("EU");
    };
    s.fnStateNameFromAbbrev = [](const QString& strAbbrev) -> QString {
        static const QMap<QString, QString> s_map = {{QStringLiteral("NY"), QStringLiteral("New York")},
                                                     {QStringLiteral("MA"), QStringLiteral("Massachusetts")},
                                                     {QStringLiteral("NJ"), QStringLiteral("New Jersey")}};
        return s_map.value(strAbbrev);
    };
    s.fnStationProfileField = [mapProfile](const QString& strField) { return mapProfile.value(strField); };
    s.fnNowUtc = [] { return QDateTime(QDate(2026, 12, 17), QTime(22, 30, 5), Qt::UTC); };
    s.fnProductName = [] { return QStringLiteral("Zelvane Logbook"); };
    s.fnProductVersion = [] { return QStringLiteral("1.0.0"); };
    s.fnCopyright = [] { return QStringLiteral("Copyright (C) the Zelvane developers"); };
    SetExchangeServices(s);
}

namespace {

QString Bitmap(std::initializer_list<int> anIds)
{
    QString strBitmap(kCreditBitmapLength, QLatin1Char('0'));
    for (const int n : anIds)
        strBitmap[n] = QLatin1Char('1');
    return strBitmap;
}

void SetQslBlock(CLogbookQSORecordset& rs, const QString& strStatus)
{
    rs.m_COL_EQSL_QSL_RCVD = rs.m_COL_EQSL_QSL_SENT = rs.m_COL_LOTW_QSL_RCVD = rs.m_COL_LOTW_QSL_SENT =
        rs.m_COL_QSL_RCVD = rs.m_COL_QSL_SENT = strStatus;
    rs.m_COL_QSO_COMPLETE = QStringLiteral("Y");
}

}  // namespace

int AddFixtureQsos(const QString& strConnect)
{
    COdbcDatabase db;
    db.OpenEx(strConnect);
    CLogbookQSORecordset rs(&db);
    rs.Open(CRecordset::snapshot, QStringLiteral("SELECT %1 FROM [%2] WHERE 1=0")
                                      .arg(CLogbookQSORecordset::GetSelectColumns(), QString::fromUtf16(kQsoTableName)));
    int nCount = 0;
    const auto add = [&](const std::function<void(CLogbookQSORecordset&)>& fnFill) {
        rs.AddNew();
        rs.ClearFields(true);
        fnFill(rs);
        rs.m_COL_ZLVCOUNTRYNO = QString::number(rs.m_COL_DXCC);  // as the logbook stores it
        rs.Update();
        ++nCount;
    };

    // A US station with most columns set, credits, QSL dates, contest exchange.
    add([](CLogbookQSORecordset& q) {
        q.m_COL_CALL = QStringLiteral("K1ABC");
        q.m_COL_TIME_ON = CDateTimeValue::FromParts(2023, 4, 5, 12, 34, 56);
        q.m_COL_TIME_OFF = CDateTimeValue::FromParts(2023, 4, 5, 12, 40, 10);
        q.m_COL_BAND = QStringLiteral("20m");
        q.m_COL_BAND_RX = QStringLiteral("20m");
        q.m_COL_FREQ = 14074001;
        q.m_COL_FREQ_RX = 14076000;
        q.m_COL_MODE = QStringLiteral("FT8");
        q.m_COL_RST_SENT = QStringLiteral("-10");
        q.m_COL_RST_RCVD = QStringLiteral("-12");
        q.m_COL_NAME = QStringLiteral("Jürgen");
        q.m_COL_QTH = QStringLiteral("Albany");
        q.m_COL_DXCC = 291;
        q.m_COL_COUNTRY = QStringLiteral("United States");
        q.m_COL_CONT = QStringLiteral("NA");
        q.m_COL_STATE = QStringLiteral("NY");
        q.m_COL_CNTY = QStringLiteral("Albany");
        q.m_COL_CQZ = 5;
        q.m_COL_ITUZ = 8;
        q.m_COL_GRIDSQUARE = QStringLiteral("FN32");
        q.m_COL_LAT = 42.5;
        q.m_COL_LON = -73.75;
        q.m_COL_MY_GRIDSQUARE = QStringLiteral("JO01");
        q.m_COL_MY_LAT = 51.5;
        q.m_COL_MY_LON = -0.125;
        q.m_COL_TX_PWR = 100.0;
        q.m_COL_A_INDEX = 7.0;
        q.m_COL_K_INDEX = 2.0;
        q.m_COL_SFI = 150.0;
        q.m_COL_DISTANCE = 5312.125;
        q.m_COL_HEADING = 290.5;
        q.m_COL_COMMENT = QStringLiteral("<b>bold</b> & a <EOR> inside");
        q.m_COL_NOTES = QStringLiteral("line one\r\nline two");
        q.m_COL_PROP_MODE = QStringLiteral("SAT");
        q.m_COL_SAT_NAME = QStringLiteral("AO-91");
        q.m_COL_SRX = 59;
        q.m_COL_SRX_STRING = QStringLiteral("059 NY");
        q.m_COL_STX = 12;
        q.m_COL_STX_STRING = QStringLiteral("012");
        q.m_COL_CONTEST_ID = QStringLiteral("ARRL-DX-SSB");
        q.m_COL_OPERATOR = QStringLiteral("G4OPR");
        q.m_COL_STATION_CALLSIGN = QStringLiteral("G4STA");
        q.m_COL_MY_CITY = QStringLiteral("London");
        SetQslBlock(q, QStringLiteral("N"));
        q.m_COL_QSL_SENT = QStringLiteral("Y");
        q.m_COL_QSLSDATE = CDateTimeValue::FromParts(2023, 4, 6, 0, 0, 0);
        q.m_COL_LOTW_QSL_RCVD = QStringLiteral("Y");
        q.m_COL_LOTW_QSLRDATE = CDateTimeValue::FromParts(2023, 5, 1, 0, 0, 0);
        q.m_COL_EQSL_QSL_SENT = QStringLiteral("Y");
        q.m_COL_EQSL_QSLSDATE = CDateTimeValue::FromParts(2023, 4, 7, 0, 0, 0);
        q.m_COL_QSL_VIA = QStringLiteral("BURO");
        q.m_COL_IOTA = QStringLiteral("NA-001");
        q.m_COL_QSO_RANDOM = 1;
        q.m_COL_AGE = 42;
        q.m_COL_BIOGRAPHY = QStringLiteral("Licensed 1980");
        q.m_COL_EQSL_STATUS = QStringLiteral("Accepted");
        q.m_COL_LOTW_STATUS = QStringLiteral("Uploaded");
        q.m_COL_USER_DEFINED_0 = QStringLiteral("custom zero");
        q.m_COL_USER_DEFINED_5 = QStringLiteral("custom five");
        q.m_COL_USER_DEFINED_7 = QStringLiteral("Long Island");
        q.m_COL_USER_DEFINED_8 = QStringLiteral("Yagi");
        q.SetCombinedCredit(true, Bitmap({11, 26}));   // DXCC, WAS granted
        q.SetCombinedCredit(false, Bitmap({16}));      // IOTA submitted
        q.m_COL_SUBMODE = QStringLiteral("");
        q.m_COL_PFX = QStringLiteral("K1");
    });
    // A Polish station with a name outside Latin-1 and a QTH with Polish letters.
    add([](CLogbookQSORecordset& q) {
        q.m_COL_CALL = QStringLiteral("SP9ABC");
        q.m_COL_TIME_ON = CDateTimeValue::FromParts(2024, 1, 31, 23, 59, 59);
        q.m_COL_TIME_OFF = CDateTimeValue::FromParts(2024, 1, 31, 23, 59, 59);
        q.m_COL_BAND = QStringLiteral("40m");
        q.m_COL_FREQ = 7012500;
        q.m_COL_MODE = QStringLiteral("CW");
        q.m_COL_RST_SENT = QStringLiteral("599");
        q.m_COL_RST_RCVD = QStringLiteral("579");
        q.m_COL_NAME = QStringLiteral("Paweł");
        q.m_COL_QTH = QStringLiteral("Łódź");
        q.m_COL_DXCC = 269;
        q.m_COL_COUNTRY = QStringLiteral("Poland");
        q.m_COL_CONT = QStringLiteral("EU");
        q.m_COL_USER_DEFINED_1 = QStringLiteral("Kraków – Łódź");
        q.m_COL_PFX = QStringLiteral("SP9");
        SetQslBlock(q, QStringLiteral("N"));
    });
    // A Greek station: name in Greek letters, a frequency below 1 MHz.
    add([](CLogbookQSORecordset& q) {
        q.m_COL_CALL = QStringLiteral("SV1ABC");
        q.m_COL_TIME_ON = CDateTimeValue::FromParts(2024, 2, 29, 0, 0, 1);
        q.m_COL_TIME_OFF = CDateTimeValue::FromParts(2024, 2, 29, 0, 5, 0);
        q.m_COL_BAND = QStringLiteral("630m");
        q.m_COL_FREQ = 475500;
        q.m_COL_MODE = QStringLiteral("SSB");
        q.m_COL_SUBMODE = QStringLiteral("USB");
        q.m_COL_NAME = QStringLiteral("Παπαδόπουλος");
        q.m_COL_QTH = QStringLiteral("Αθήνα");
        q.m_COL_DXCC = 236;
        q.m_COL_COUNTRY = QStringLiteral("Greece");
        q.m_COL_CONT = QStringLiteral("EU");
        q.m_COL_PFX = QStringLiteral("SV1");
        SetQslBlock(q, QStringLiteral("N"));
        q.m_COL_QSL_RCVD = QStringLiteral("Y");
        q.m_COL_QSLRDATE = CDateTimeValue::FromParts(2024, 3, 10, 0, 0, 0);
    });
    rs.Close();
    return nCount;
}

QString StoredQso::Value(const QString& strColumn) const
{
    const qsizetype n = astrNames.indexOf(strColumn);
    return n < 0 ? QString() : astrValues.at(n);
}

std::vector<StoredQso> ReadStoredQsos(const QString& strConnect)
{
    COdbcDatabase db;
    db.OpenEx(strConnect);
    CLogbookQSORecordset rs(&db);
    rs.Open(CRecordset::snapshot, QStringLiteral("SELECT %1 FROM [%2] ORDER BY [COL_PRIMARY_KEY]")
                                      .arg(CLogbookQSORecordset::GetSelectColumns(), QString::fromUtf16(kQsoTableName)));
    std::vector<StoredQso> aQsos;
    while (!rs.IsEOF()) {
        StoredQso qso;
        rs.GetFieldStrings(qso.astrNames, qso.astrValues, false);
        const qsizetype n = qso.astrNames.indexOf(QStringLiteral("COL_PRIMARY_KEY"));
        if (n >= 0) {
            qso.astrNames.removeAt(n);
            qso.astrValues.removeAt(n);
        }
        aQsos.push_back(qso);
        rs.MoveNext();
    }
    return aQsos;
}

void Execute(const QString& strConnect, const QString& strSql)
{
    COdbcDatabase db;
    db.OpenEx(strConnect);
    db.ExecuteSQL(strSql);
}

void FixtureLogbooks::SetUp()
{
    InstallServices();
    m_pSource = std::make_unique<dbtest::TestDatabase>(GetParam());
    m_pTarget = std::make_unique<dbtest::TestDatabase>(GetParam());
    ZLV_REQUIRE_ENGINE(*m_pSource);
    ASSERT_TRUE(dbtest::CreateQsoTable(*m_pSource));
    ASSERT_TRUE(dbtest::CreateQsoTable(*m_pTarget));
    m_nQsos = AddFixtureQsos(m_pSource->ConnectString());
}

void FixtureLogbooks::TearDown()
{
    ResetExchangeServices();
}

QString TempPath(const QString& strName)
{
    QDir().mkpath(zlvtest::TestRoot() + QStringLiteral("/exchange"));
    return zlvtest::TestRoot() + QStringLiteral("/exchange/") + strName;
}

QString FixturePath(const QString& strName)
{
    return zlvtest::SourceDir() + QStringLiteral("/logbook/exchange/tests/data/") + strName;
}

}  // namespace exchangetest
