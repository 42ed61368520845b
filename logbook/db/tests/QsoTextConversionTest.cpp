// The QSO record to texts and back (no database).

#include "logbook/db/LogbookQSORecordset.h"
#include "logbook/db/LogbookServices.h"
#include "logbook/db/tests/DbTestSupport.h"
#include "station/core/IfcException.h"

namespace {

QString Slot(const QsoFieldTexts& a, int n)
{
    return a[static_cast<size_t>(n)].m_strText;
}

TEST(QsoText, SelectListAndClearFields)
{
    const QString strList = CLogbookQSORecordset::GetSelectColumns();
    EXPECT_TRUE(strList.startsWith("COL_PRIMARY_KEY,COL_ADDRESS,COL_AGE,"));
    EXPECT_TRUE(strList.endsWith("COL_ZLVCOUNTRYNO,COL_SUBMODE"));
    EXPECT_EQ(strList.count(','), 121);

    CLogbookQSORecordset rs;
    rs.m_COL_PRIMARY_KEY = 9;
    rs.m_COL_TIME_ON = CDateTimeValue(45000.5);
    rs.m_COL_CALL = "X";
    rs.m_COL_LAT = 5;
    rs.ClearFields(false);
    EXPECT_EQ(rs.m_COL_PRIMARY_KEY, 9);
    EXPECT_EQ(rs.m_COL_TIME_ON.m_dt, 45000.5);
    EXPECT_TRUE(rs.m_COL_CALL.isEmpty());
    EXPECT_EQ(rs.m_COL_LAT, 0.0);
    rs.ClearFields(true);
    EXPECT_EQ(rs.m_COL_PRIMARY_KEY, 0);
    EXPECT_EQ(rs.GetDefaultConnect(), "ODBC;DSN=ZLV Logbook Default");
    EXPECT_EQ(rs.GetDefaultSQL(), "[TABLE_ZLV_CONTACTS_V01]");
}

TEST(QsoText, ToRecordFieldsSlotsAndMarkers)
{
    CLogbookQSORecordset rs;
    rs.m_COL_PRIMARY_KEY = 12;
    rs.m_COL_FREQ = 14074000;
    rs.m_COL_FREQ_RX = 500;
    rs.m_COL_DXCC = 433;
    rs.m_COL_LON = 12.5;
    rs.m_COL_TIME_ON = CDateTimeValue::FromParts(2024, 3, 7, 12, 34, 56);
    rs.m_COL_TIME_OFF = CDateTimeValue::FromParts(2024, 3, 7, 13, 0, 1);
    rs.m_COL_USER_DEFINED_6 = "overflow";
    QsoFieldTexts a;
    rs.ToRecordFields(a);
    ASSERT_EQ(a.size(), 244u);
    EXPECT_EQ(Slot(a, 0), "12");
    EXPECT_EQ(Slot(a, 31), "14.074.000");
    EXPECT_EQ(Slot(a, 32), "500");
    EXPECT_EQ(Slot(a, 22), "344");
    EXPECT_EQ(a[38].m_nMarker, QsoFieldText::RealZero);
    EXPECT_EQ(Slot(a, 39), "12.5000000000");
    EXPECT_EQ(a[2].m_nMarker, QsoFieldText::IntegerZero);
    EXPECT_EQ(a[75].m_nMarker, QsoFieldText::DateZero);
    EXPECT_TRUE(a[11].IsNothing());
    EXPECT_TRUE(a[112].HasText());
    EXPECT_TRUE(Slot(a, 112).isEmpty());
    EXPECT_EQ(Slot(a, 103), "2024-03-07@12:34:56");
    EXPECT_EQ(Slot(a, 122 + 103), "2024-03-07-123456");
    EXPECT_EQ(Slot(a, 102), "13:00:01");
    EXPECT_EQ(Slot(a, 115), "03/07/2024 123456");  // the QSO date falls back to TIME_ON
    EXPECT_EQ(Slot(a, 122 + 115), "2024-03-07-123456");
    EXPECT_EQ(Slot(a, 117), QString(63, ' ') + "overflow" + QString(23, ' '));
    EXPECT_EQ(Slot(a, 116), QString(94, ' '));
    EXPECT_EQ(ResolveSpecialText(a[2]), "0");
    EXPECT_EQ(ResolveSpecialText(a[38]), "0.0");

    rs.m_COL_LON = 0.0;
    rs.ToRecordFields(a);
    EXPECT_TRUE(a[38].IsNothing());
    EXPECT_TRUE(a[39].IsNothing());
    DeletePointerArrayItems(a);
    EXPECT_TRUE(a.empty());
}

TEST(QsoText, ToRecordFieldsInLocalTimeKeepsTheSortableTextUtc)
{
    qputenv("TZ", "EST5EDT");
    tzset();
    LogbookServices::SetIntSettingReader([](const QString& strKey, int nDefault) {
        return strKey == "LogbookListUTC" ? 0 : nDefault;
    });
    CLogbookQSORecordset rs;
    rs.m_COL_TIME_ON = CDateTimeValue::FromParts(2024, 1, 10, 12, 0, 0);
    QsoFieldTexts a;
    rs.ToRecordFields(a);
    EXPECT_EQ(Slot(a, 103), "2024-01-10@07:00:00");
    EXPECT_EQ(Slot(a, 122 + 103), "2024-01-10-120000");
    LogbookServices::SetIntSettingReader({});
    qunsetenv("TZ");
    tzset();
}

TEST(QsoText, FieldStringsAndFormatFieldValue)
{
    CLogbookQSORecordset rs;
    rs.m_COL_CALL = "K1ABC";
    rs.m_COL_K_INDEX = 150;
    rs.m_COL_A_INDEX = 1.5;
    rs.m_COL_USER_DEFINED_6 = "kept";
    rs.m_COL_STATE_FULL = "MAINE";
    QStringList astrNames, astrValues;
    rs.GetFieldStrings(astrNames, astrValues, false);
    EXPECT_EQ(astrNames.first(), "COL_PRIMARY_KEY");
    EXPECT_EQ(astrValues.first(), "0");
    EXPECT_EQ(astrValues.at(astrNames.indexOf("COL_K_INDEX")), "0.0");
    EXPECT_EQ(rs.m_COL_K_INDEX, 0.0);  // the guard changed the record
    EXPECT_EQ(astrValues.at(astrNames.indexOf("COL_A_INDEX")), "1.5");
    EXPECT_EQ(astrValues.at(astrNames.indexOf("COL_USER_DEFINED_6")), "kept");
    EXPECT_EQ(astrValues.at(astrNames.indexOf("COL_CREDIT_GRANTED")).size(), 94);
    EXPECT_EQ(astrNames.last(), "COL_STATE_FULL");
    EXPECT_FALSE(astrNames.contains("COL_AGE"));
    EXPECT_FALSE(astrNames.contains("COL_USER_DEFINED_9"));
    EXPECT_EQ(rs.FormatFieldValue(3), "1.500000");
    EXPECT_EQ(rs.FormatFieldValue(112), "");
    EXPECT_EQ(rs.FormatFieldValue(2), "0");
    EXPECT_EQ(rs.FormatFieldValue(9001), "MAINE");
    EXPECT_EQ(rs.FormatFieldValue(5000), "");
}

TEST(QsoText, SetFieldsFromListsDatesTimesAndNames)
{
    CLogbookQSORecordset rs;
    rs.SetFieldsFromLists({"CALL", "QSO_DATE", "TIME_ON", "call", "DXCC", "LAT", "LON", "BAND"},
                          {"G4ABC", "20240307", "1234", "ignored", "433", "S033 52.000", "51.5", "20m"}, true, true, true);
    EXPECT_EQ(rs.m_COL_CALL, "G4ABC");
    EXPECT_EQ(rs.m_COL_TIME_ON.m_dt, CDateTimeValue::FromParts(2024, 3, 7, 12, 34, 0).m_dt);
    EXPECT_EQ(rs.m_QSO_DATE.m_dt, CDateTimeValue::FromParts(2024, 3, 7).m_dt);
    EXPECT_EQ(rs.m_COL_DXCC, 344);
    EXPECT_EQ(rs.m_COL_ZLVCOUNTRYNO, "344");
    EXPECT_NEAR(rs.m_COL_LAT, -33.866666, 1e-5);
    EXPECT_EQ(rs.m_COL_LON, 51.5);
    EXPECT_EQ(rs.m_COL_QSL_SENT, "N");
    EXPECT_EQ(rs.m_COL_QSO_COMPLETE, "Y");
    EXPECT_TRUE(rs.m_COL_USER_DEFINED_9.isEmpty());

    rs.SetFieldsFromLists({"TIME_ON"}, {"20240307 123456"}, true, true, false);
    EXPECT_EQ(rs.m_COL_TIME_ON.m_dt, CDateTimeValue::FromParts(2024, 3, 7, 12, 34, 56).m_dt);

    rs.SetFieldsFromLists({"QSO_DATE", "TIME_ON"}, {"18991231", "20230102 010203"}, true, true, false);
    EXPECT_EQ(rs.m_COL_TIME_ON.m_dt, CDateTimeValue::FromParts(2023, 1, 2, 1, 2, 3).m_dt);

    rs.SetFieldsFromLists({"QSO_DATE", "TIME_ON", "TIME_OFF"}, {"20240101", "45322.5", ""}, true, true, false);
    EXPECT_EQ(rs.m_COL_TIME_ON.m_dt, 45322.5);
    EXPECT_EQ(rs.m_COL_TIME_OFF.m_dt, CDateTimeValue::FromParts(2024, 1, 1).m_dt);

    EXPECT_THROW(rs.SetFieldsFromLists({"CALL", "NAME"}, {"X"}, true, true, false), ifc::CIfcException);
}

TEST(QsoText, CreditsKeepTheirOverflow)
{
    CLogbookQSORecordset rs;
    const QString strSubmitted = QString(94, '1');
    rs.SetFieldsFromLists({"CREDIT_SUBMITTED"}, {strSubmitted}, true, true, false);
    EXPECT_EQ(rs.FormatFieldValue(117), strSubmitted);
    rs.SetFieldsFromLists({"CREDIT_GRANTED"}, {QString(70, '0')}, false, false, false);
    EXPECT_EQ(rs.FormatFieldValue(117), strSubmitted);
    EXPECT_EQ(rs.FormatFieldValue(116), QString(70, '0') + QString(24, ' '));
    EXPECT_EQ(rs.m_COL_USER_DEFINED_6.size(), 63);
}

TEST(QsoText, RoundTripThroughTheTextArray)
{
    CLogbookQSORecordset rs;
    rs.m_COL_CALL = "VP2E/K1ABC";
    rs.m_COL_FREQ = 14074000;
    rs.m_COL_SWL = 1;
    rs.m_COL_TX_PWR = 100.0;
    rs.m_COL_TIME_ON = CDateTimeValue::FromParts(2024, 3, 7, 12, 34, 56);
    rs.m_COL_TIME_OFF = CDateTimeValue::FromParts(2024, 3, 7, 13, 0, 0);
    rs.m_COL_QSLRDATE = CDateTimeValue::FromParts(2024, 5, 1);
    rs.m_COL_STATE_FULL = "ignored in the array";
    QsoFieldTexts a;
    rs.ToRecordFields(a);

    CLogbookQSORecordset back;
    back.m_COL_PRIMARY_KEY = 77;
    back.m_COL_NAME = "stale";
    back.SetFieldsFromArray(a);
    EXPECT_EQ(back.m_COL_PRIMARY_KEY, 77);
    EXPECT_TRUE(back.m_COL_NAME.isEmpty());
    EXPECT_EQ(back.m_COL_CALL, "VP2E/K1ABC");
    EXPECT_EQ(back.m_COL_FREQ, 14074000);
    EXPECT_EQ(back.m_COL_SWL, 1);
    EXPECT_EQ(back.m_COL_TX_PWR, 100.0);
    EXPECT_EQ(back.m_COL_TIME_ON.m_dt, rs.m_COL_TIME_ON.m_dt);
    EXPECT_EQ(back.m_COL_QSLRDATE.m_dt, rs.m_COL_QSLRDATE.m_dt);
    EXPECT_LT(back.m_COL_TIME_OFF.m_dt, 1.0);  // its display has no date
    EXPECT_NEAR(back.m_COL_TIME_OFF.m_dt, 13.0 / 24.0, 1e-9);

    QStringList astrNames, astrValues;
    rs.GetFieldStrings(astrNames, astrValues, false);
    CLogbookQSORecordset fromStrings;
    fromStrings.SetFieldByName(astrNames, astrValues);
    EXPECT_EQ(fromStrings.m_COL_TIME_ON.m_dt, rs.m_COL_TIME_ON.m_dt);
    EXPECT_EQ(fromStrings.m_COL_STATE_FULL, "ignored in the array");
    fromStrings.SetFieldByName({"COL_LAT", "FREQ", "SWL"}, {"400", "7.000.000", "n"});
    EXPECT_EQ(fromStrings.m_COL_LAT, 0.0);
    EXPECT_EQ(fromStrings.m_COL_FREQ, 7000000);
    EXPECT_EQ(fromStrings.m_COL_SWL, 0);
}

TEST(QsoText, DistanceAndHeading)
{
    dbtest::LogCapture log;
    CLogbookQSORecordset rs;
    rs.m_COL_MY_GRIDSQUARE = "io91 wm";
    rs.m_COL_GRIDSQUARE = "FN31pr";
    rs.ComputeDistanceAndHeading("Test", false);
    EXPECT_NEAR(rs.m_COL_DISTANCE, 5420, 30);
    EXPECT_NEAR(rs.m_COL_HEADING, 289, 5);

    CLogbookQSORecordset bad;
    bad.m_COL_MY_GRIDSQUARE = "IO9";
    bad.m_COL_GRIDSQUARE = "FN31";
    bad.ComputeDistanceAndHeading("Test", false);
    EXPECT_FALSE(log.Contains("My locator"));
    bad.ComputeDistanceAndHeading("Test", true);
    EXPECT_TRUE(log.Contains("Test|My locator IO9 is invalid"));
    EXPECT_EQ(bad.m_COL_DISTANCE, 0.0);

    // Only one coordinate set: the locator decides.
    CLogbookQSORecordset one;
    one.m_COL_MY_GRIDSQUARE = "IO91WM";
    one.m_COL_LON = 10.0;
    one.m_COL_GRIDSQUARE = "JN58";
    one.ComputeDistanceAndHeading({}, false);
    EXPECT_GT(one.m_COL_DISTANCE, 800);
}

TEST(QsoText, WpxPrefixes)
{
    struct Case {
        const char *pszCall, *pszPrefix;
    };
    for (const Case& c : {Case{"G4ABC/P", "G4"}, Case{"W1ABC/4", "W4"}, Case{"VP2E/K1ABC", "VP2"}, Case{"KH6/N8BJQ", "KH6"},
                          Case{"RAEM", "RA0"}, Case{"HG19XYZ", "HG19"}, Case{"2E0ABC", "2E0"}, Case{"PA/N8BJQ", "PA0"},
                          Case{"", ""}})
        EXPECT_EQ(WpxPrefix(c.pszCall), c.pszPrefix) << c.pszCall;
}

}  // namespace

// Reading a record's own texts back into the record gives the same record, however
// often it is done: the start time of a QSO without a QSO date must not move, also
// before 1899-12-30 where the day count is negative.
TEST(QsoText, TextsReadBackGiveTheSameRecord)
{
    struct Case {
        int nYear, nMonth, nDay, nHour, nMinute, nSecond;
    };
    const Case aCases[] = {
        {1899, 12, 25, 6, 0, 0},  {1899, 12, 29, 23, 59, 59}, {1850, 1, 1, 12, 0, 0}, {1700, 6, 15, 0, 0, 1},
        {1899, 12, 30, 18, 0, 0}, {1899, 12, 31, 6, 0, 0},    {1900, 1, 1, 0, 0, 0},  {2024, 3, 7, 12, 34, 56},
    };
    for (const Case& c : aCases) {
        const CDateTimeValue dtOn = CDateTimeValue::FromParts(c.nYear, c.nMonth, c.nDay, c.nHour, c.nMinute, c.nSecond);
        ASSERT_EQ(dtOn.m_status, CDateTimeValue::valid);
        SCOPED_TRACE(dtOn.Format("%Y-%m-%d %H:%M:%S").toStdString());

        // Name/value lists: GetFieldStrings -> SetFieldsFromLists, five times over.
        CLogbookQSORecordset rs;
        rs.m_COL_CALL = "G4ABC";
        rs.m_COL_TIME_ON = dtOn;
        QStringList astrNames0, astrValues0;
        rs.GetFieldStrings(astrNames0, astrValues0, false);
        for (int nPass = 0; nPass < 5; ++nPass) {
            QStringList astrNames, astrValues;
            rs.GetFieldStrings(astrNames, astrValues, false);
            rs.SetFieldsFromLists(astrNames, astrValues, true, true, false);
            EXPECT_EQ(rs.m_COL_TIME_ON.m_dt, dtOn.m_dt) << "pass " << nPass;
        }
        QStringList astrNames1, astrValues1;
        rs.GetFieldStrings(astrNames1, astrValues1, false);
        // The first pass may add the QSO date taken from the start time; after that the
        // texts stay as they are.
        QStringList astrNames2, astrValues2;
        rs.SetFieldsFromLists(astrNames1, astrValues1, true, true, false);
        rs.GetFieldStrings(astrNames2, astrValues2, false);
        EXPECT_EQ(astrNames2, astrNames1);
        EXPECT_EQ(astrValues2, astrValues1);
        EXPECT_EQ(astrValues1.at(astrNames1.indexOf("COL_TIME_ON")), astrValues0.at(astrNames0.indexOf("COL_TIME_ON")));

        // Display texts: GetFieldStrings -> SetFieldByName, and the text array.
        CLogbookQSORecordset byName;
        byName.m_COL_TIME_ON = dtOn;
        for (int nPass = 0; nPass < 3; ++nPass) {
            QStringList astrNames, astrValues;
            byName.GetFieldStrings(astrNames, astrValues, false);
            byName.SetFieldByName(astrNames, astrValues);
            EXPECT_EQ(byName.m_COL_TIME_ON.m_dt, dtOn.m_dt) << "pass " << nPass;
            QsoFieldTexts a;
            byName.ToRecordFields(a);
            byName.SetFieldsFromArray(a);
            EXPECT_EQ(byName.m_COL_TIME_ON.m_dt, dtOn.m_dt) << "array pass " << nPass;
        }
    }
}

// A time of day without a date still takes the QSO date, before 1899-12-30 too.
TEST(QsoText, TimeOfDayTakesTheQsoDate)
{
    struct Case {
        int nYear, nMonth, nDay, nHour, nMinute, nSecond;
    };
    const Case aCases[] = {
        {2024, 3, 7, 12, 34, 56},
        {1899, 12, 25, 6, 0, 0},
        {1849, 12, 31, 23, 59, 59},
    };
    for (const Case& c : aCases) {
        // The QSO date as an OLE day number, the time as HHMMSS.
        const QString strDate = QString::asprintf("%.1f", CDateTimeValue::FromParts(c.nYear, c.nMonth, c.nDay).m_dt);
        SCOPED_TRACE(strDate.toStdString());
        CLogbookQSORecordset rs;
        rs.SetFieldsFromLists({"QSO_DATE", "TIME_ON"},
                              {strDate, QString::asprintf("%02d%02d%02d", c.nHour, c.nMinute, c.nSecond)}, true, true,
                              false);
        const CDateTimeValue dtWanted = CDateTimeValue::FromParts(c.nYear, c.nMonth, c.nDay, c.nHour, c.nMinute, c.nSecond);
        EXPECT_EQ(rs.m_COL_TIME_ON.m_dt, dtWanted.m_dt);
        // The same time given as a time of day alone (a fraction of a day) and the date.
        CLogbookQSORecordset byName;
        byName.SetFieldByName({"COL_QSO_DATE", "COL_TIME_ON"},
                              {strDate, QString::asprintf("%02d:%02d:%02d", c.nHour, c.nMinute, c.nSecond)});
        EXPECT_EQ(byName.m_COL_TIME_ON.m_dt, dtWanted.m_dt);
    }
}
