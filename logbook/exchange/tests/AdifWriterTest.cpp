// The ADIF writer on rows as a logbook view holds them: header, tag order and forms,
// field sets, the 100-byte line rule, selection and progress.

#include "logbook/exchange/AdifWriter.h"
#include "logbook/exchange/ExchangeServices.h"
#include "logbook/exchange/ExportValueRules.h"
#include "logbook/exchange/tests/ExchangeTestSupport.h"

#include <ctime>

using namespace exchangetest;

namespace {

// A row from field names and display texts; "NAME#" sets the sortable text.
QsoFieldTexts Row(std::initializer_list<std::pair<const char*, QString>> aValues)
{
    QsoFieldTexts row(kQsoFieldTextSlots);
    for (const auto& value : aValues) {
        QString strName = QLatin1String(value.first);
        const bool bSortable = strName.endsWith(QLatin1Char('#'));
        strName.remove(QLatin1Char('#'));
        const int nId = exchange::ColumnId(strName.toLatin1().constData());
        row[static_cast<size_t>(bSortable ? 122 + nId : nId)] = QsoFieldText::FromText(value.second);
    }
    return row;
}

const std::pair<const char*, QString> kCall{"CALL", QStringLiteral("K1ABC")};
const std::pair<const char*, QString> kStart{"TIME_ON#", QStringLiteral("2023-04-05-123456")};

// The record lines of the writer's text (after the header), without the empty lines.
QByteArrayList RecordLines(const QByteArray& abyText)
{
    const qsizetype nHeaderEnd = abyText.indexOf("<EOH>\n\n");
    QByteArrayList aLines = abyText.mid(nHeaderEnd + 7).split('\n');
    aLines.removeAll(QByteArray());
    return aLines;
}

QByteArray Write(const std::vector<QsoFieldTexts>& aRows, int nFieldMode, bool bShortTime = false,
                 const QString& strQslMessage = QString())
{
    CADIFWriter writer(aRows, std::vector<unsigned>(aRows.size(), 0), nFieldMode, strQslMessage);
    writer.SetShortTime(bShortTime);
    writer.WriteHeader();
    return writer.GetOutput();
}

class AdifWriterTest : public testing::Test {
protected:
    void SetUp() override { InstallServices(); }
    void TearDown() override { ResetExchangeServices(); }
};

TEST_F(AdifWriterTest, HeaderLinesWithUtcCreationTime)
{
    // A time zone far from UTC: the creation time must still be the UTC one.
    const QByteArray abyZone = qgetenv("TZ");
    qputenv("TZ", "IST-5:30");
    tzset();
    const QByteArray abyText = Write({}, ADIFStandardFields);
    if (abyZone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", abyZone);
    tzset();
    EXPECT_EQ(abyText,
              "#++\n#\n#   Zelvane Logbook version 1.0.0, Copyright (C) the Zelvane developers\n#   https://www.zelvane.org\n"
              "#\n#   Created:  20261217 223005\n#\n#--\n\n<ADIF_VERS:3>2.2\n<PROGRAMID:7>Zelvane\n"
              "<PROGRAMVERSION:13>Version 1.0.0\n<CREATED_TIMESTAMP:15>20261217 223005\n<EOH>\n\n");
}

TEST_F(AdifWriterTest, TagsOfOneRecord)
{
    const struct {
        const char* pszCase;
        QsoFieldTexts row;
        int nFieldMode;
        bool bShortTime;
        QByteArray abyRecord;  // the record's lines joined by "|"
        const char* pszQslMessage = "";
    } aCases[] = {
        {"call only", Row({kCall, kStart}), ADIFStandardFields, false,
         "<call:5>K1ABC <force_init:1>N <qso_random:1>N <swl:1>N <time_on:6>123456 <qso_date:8>20230405 <EOR>"},
        {"short times", Row({kCall, kStart, {"TIME_OFF#", QStringLiteral("2023-04-05-124010")}}), ADIFEqslFields, true,
         "<call:5>K1ABC <time_on:4>1234 <qso_date:8>20230405 <EOR>"},
        {"frequencies in megahertz, every hertz, below 1 MHz too",
         Row({kCall, kStart, {"FREQ", QStringLiteral("14.074.001")}, {"FREQ_RX", QStringLiteral("475.000")}}), ADIFEqslFields,
         false, "<call:5>K1ABC <freq:9>14.074001 <time_on:6>123456 <qso_date:8>20230405 <EOR>"},
        {"frequency 0 left out", Row({kCall, kStart, {"FREQ", QStringLiteral("0")}}), ADIFEqslFields, false,
         "<call:5>K1ABC <time_on:6>123456 <qso_date:8>20230405 <EOR>"},
        {"mode list, submode kept, propagation code",
         Row({kCall, kStart, {"MODE", QStringLiteral("USB")}, {"SUBMODE", QStringLiteral("USB")},
              {"PROP_MODE", QStringLiteral("Satellite")}}),
         ADIFEqslFields, false,
         "<call:5>K1ABC <mode:3>SSB <prop_mode:3>SAT <time_on:6>123456 <submode:3>USB <qso_date:8>20230405 <EOR>"},
        {"QSL message for every record", Row({kCall, kStart, {"QSLMSG", QStringLiteral("own")}}), ADIFEqslFields, false,
         "<call:5>K1ABC <qslmsg:5>TNX73 <time_on:6>123456 <qso_date:8>20230405 <EOR>", "TNX73"},
        {"no QSL message: the record's own", Row({kCall, kStart, {"QSLMSG", QStringLiteral("own")}}), ADIFEqslFields, false,
         "<call:5>K1ABC <qslmsg:3>own <time_on:6>123456 <qso_date:8>20230405 <EOR>"},
    };
    for (const auto& c : aCases) {
        const std::vector<QsoFieldTexts> aRows = {c.row};  // the writer keeps the rows by reference
        CADIFWriter writer(aRows, {0}, c.nFieldMode, QLatin1String(c.pszQslMessage));
        writer.SetShortTime(c.bShortTime);
        writer.WriteHeader();
        EXPECT_EQ(RecordLines(writer.GetOutput()).join('|'), c.abyRecord) << c.pszCase;
    }
}

TEST_F(AdifWriterTest, ValueForms)
{
    const struct {
        const char* pszCase;
        QsoFieldTexts row;
        const char* pszTag;  // expected in the record, or
        const char* pszAbsent;  // a tag name that must not be there
    } aCases[] = {
        {"frequency below 1 MHz in megahertz", Row({kCall, kStart, {"FREQ", QStringLiteral("475.000")}}), "<freq:8>0.475000 ",
         nullptr},
        {"frequency above 4 GHz", Row({kCall, kStart, {"FREQ", QStringLiteral("10.368.100.001")}}), "<freq:12>10368.100001 ",
         nullptr},
        {"serial from its string", Row({kCall, kStart, {"SRX_STRING", QStringLiteral("123ABC")}}), "<srx:3>123 ", nullptr},
        {"serial from its string, zero marker", Row({kCall, kStart, {"SRX_STRING", QStringLiteral("059 TX")}}),
         "<srx_string:6>059 TX ", nullptr},
        {"county with state for the USA",
         Row({kCall, kStart, {"CNTY", QStringLiteral("Albany")}, {"DXCC", QStringLiteral("291")}, {"STATE", QStringLiteral("NY")}}),
         "<cnty:9>NY,Albany ", nullptr},
        {"county without state is left out", Row({kCall, kStart, {"CNTY", QStringLiteral("Albany")}, {"DXCC", QStringLiteral("291")}}),
         nullptr, "<cnty:"},
        {"county elsewhere unchanged", Row({kCall, kStart, {"CNTY", QStringLiteral("Albany")}, {"DXCC", QStringLiteral("230")}}),
         "<cnty:6>Albany ", nullptr},
        {"QSL date with status N left out",
         Row({kCall, kStart, {"QSLSDATE", QStringLiteral("x")}, {"QSLSDATE#", QStringLiteral("2023-04-06-000000")},
              {"QSL_SENT", QStringLiteral("N")}}),
         nullptr, "<qslsdate:"},
        {"QSL date with status Y",
         Row({kCall, kStart, {"QSLSDATE", QStringLiteral("x")}, {"QSLSDATE#", QStringLiteral("2023-04-06-000000")},
              {"QSL_SENT", QStringLiteral("Y")}}),
         "<qslsdate:8>20230406 ", nullptr},
        {"latitude in location form", Row({kCall, kStart, {"LAT", QStringLiteral("-33.8666667")}}), "<lat:11>S033 52.000 ", nullptr},
        {"own longitude 0.0 left out", Row({kCall, kStart, {"MY_LON", QStringLiteral("0.0")}}), nullptr, "<my_lon:"},
        {"power 0 left out", Row({kCall, kStart, {"TX_PWR", QStringLiteral("0.000")}}), nullptr, "<tx_pwr:"},
        {"island none left out", Row({kCall, kStart, {"USER_DEFINED_7", QStringLiteral("none")}}), nullptr, "island"},
        {"Latin-1 name as its byte", Row({kCall, kStart, {"NAME", QStringLiteral("Jürgen")}}), "<name:6>J\xFCrgen ", "name_intl"},
        {"name outside Latin-1: 8-bit form, never empty",
         Row({kCall, kStart, {"NAME", QStringLiteral("Łódź")}}), "<name:4>L\xF3" "dz <name_intl:7>\xC5\x81\xC3\xB3\x64\xC5\xBA ", nullptr},
        {"Greek name", Row({kCall, kStart, {"NAME", QStringLiteral("Παπαδόπουλος")}}), "<name:12>Papadopoylos ", nullptr},
        {"euro sign in the Windows-1252 byte", Row({kCall, kStart, {"COMMENT", QStringLiteral("5 €")}}), "<comment:3>5 \x80 ", "_intl"},
        {"credits as lists", Row({kCall, kStart, {"CREDIT_GRANTED", QStringLiteral("0000000000000")}}), nullptr, "credit_granted"},
        {"non-ADIF columns left out of the standard set", Row({kCall, kStart, {"HEADING", QStringLiteral("123")}}), nullptr,
         "heading"},
    };
    for (const auto& c : aCases) {
        const QByteArray abyRecord = RecordLines(Write({c.row}, ADIFStandardFields)).join(' ');
        if (c.pszTag) {
            EXPECT_TRUE(abyRecord.contains(c.pszTag)) << c.pszCase << ": " << abyRecord.toStdString();
        }
        if (c.pszAbsent) {
            EXPECT_FALSE(abyRecord.contains(c.pszAbsent)) << c.pszCase << ": " << abyRecord.toStdString();
        }
    }
    EXPECT_TRUE(Write({Row({kCall, kStart, {"HEADING", QStringLiteral("123")}})}, ADIFAllFields)
                    .contains("<app_zelvane_heading:3>123 "));
}

TEST_F(AdifWriterTest, LinesAreCutAfterHundredBytes)
{
    // "<call:5>K1ABC " is 14 bytes, "<qslmsg:74>" + 74 + " " is 86: together exactly 100.
    for (const int nMessage : {74, 75}) {
        const QByteArray abyText = Write({Row({kCall, kStart})}, ADIFEqslFields, false, QString(nMessage, QLatin1Char('m')));
        const QByteArrayList aLines = RecordLines(abyText);
        ASSERT_EQ(aLines.size(), 2) << abyText.toStdString();
        if (nMessage == 74) {
            EXPECT_TRUE(aLines[0].endsWith("<time_on:6>123456 ")) << "a line of exactly 100 bytes takes the next tag";
            EXPECT_EQ(aLines[1], "<qso_date:8>20230405 <EOR>") << "the same rule before the date";
        } else {
            EXPECT_EQ(aLines[0].size(), 101) << "a line of 101 bytes is ended before the next tag";
            EXPECT_EQ(aLines[1], "<time_on:6>123456 <qso_date:8>20230405 <EOR>");
        }
    }
}

TEST_F(AdifWriterTest, SelectionAndProgress)
{
    const std::vector<QsoFieldTexts> aRows = {Row({{"CALL", QStringLiteral("A1A")}, kStart}),
                                              Row({{"CALL", QStringLiteral("B1B")}, kStart}),
                                              Row({{"CALL", QStringLiteral("C1C")}, kStart})};
    CADIFWriter selected(aRows, {0, 1, 0}, ADIFStandardFields);
    EXPECT_TRUE(selected.GetSelectedOnly());
    selected.WriteHeader();
    EXPECT_EQ(selected.GetWrittenCount(), 1);
    EXPECT_TRUE(selected.GetOutput().contains("B1B"));
    EXPECT_FALSE(selected.GetOutput().contains("A1A"));

    CADIFWriter all(aRows, {0, 0, 0}, ADIFStandardFields);
    std::vector<double> adProgress;
    all.WriteHeader([&](double d) { adProgress.push_back(d); });
    EXPECT_EQ(adProgress, (std::vector<double>{0, 0, 20, 40, 60, 80, 100}));
    EXPECT_EQ(all.GetWrittenCount(), 3);

    CADIFWriter none(aRows, {0, 0, 0}, 7);
    none.WriteHeader();
    EXPECT_EQ(RecordLines(none.GetOutput()).join('|'),
              "<qso_date:8>20230405 <EOR>|<qso_date:8>20230405 <EOR>|<qso_date:8>20230405 <EOR>");
}

}  // namespace
