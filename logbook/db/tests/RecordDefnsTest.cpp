// Column lookups, custom titles, value lists and the band table.

#include "logbook/db/LogbookRecordDefns.h"
#include "logbook/db/LogbookServices.h"
#include "logbook/db/tests/DbTestSupport.h"

#include <QFile>
#include <vector>

namespace {

class RecordDefnsTest : public testing::Test {
protected:
    void SetUp() override
    {
        QFile::remove(LogbookServices::GetLogbookDataFolder() + "LogbookCustomTitles.xml");
        m_defns.Initialise();
    }
    CLogbookRecordDefns m_defns;
};

TEST_F(RecordDefnsTest, LookupsByName)
{
    EXPECT_EQ(m_defns.FindColumn("CALL"), 11);
    EXPECT_EQ(m_defns.FindColumn("COL_CALL"), 11);
    EXPECT_EQ(m_defns.FindColumn("col_call"), -1);
    EXPECT_EQ(m_defns.FindColumn("QSO_DATE"), 115);
    EXPECT_EQ(m_defns.FindColumn("COL_QSO_DATE"), 115);
    EXPECT_EQ(m_defns.FindColumn("NOPE"), -1);
    EXPECT_TRUE(m_defns.IsKnownColumn("COL_QSO_DATE"));
    EXPECT_TRUE(m_defns.IsKnownColumn("QSO_DATE"));
    EXPECT_TRUE(m_defns.IsKnownColumn("CALL"));
    EXPECT_FALSE(m_defns.IsKnownColumn("col_nope"));
    EXPECT_EQ(CLogbookRecordDefns::GetColumnTitle("COL_CALL:COL_NAME"), "Call:Name");
    EXPECT_EQ(m_defns.GetMappedName("Call:Name"), "COL_CALL:COL_NAME");
    EXPECT_EQ(CLogbookRecordDefns::GetColumnTitle("col_qso_date"), "QSO date");
    EXPECT_EQ(CLogbookRecordDefns::GetColumnTitle("COL_ARRL_PREFIX"), "ARRL Prefix");
    EXPECT_EQ(CLogbookRecordDefns::GetColumnTitle("COL_STATE_FULL"), "State Name");
    EXPECT_EQ(CLogbookRecordDefns::GetColumnTitle("COL_UNKNOWN"), "");
    EXPECT_EQ(m_defns.NameFromTitleOrQsoDate("qso date"), "COL_TIME_ON");
    EXPECT_EQ(m_defns.GetDefaultTitles1().first(), "QSO date");
    EXPECT_EQ(m_defns.GetDefaultColumns2().size(), 9);
}

TEST_F(RecordDefnsTest, LookupsByIdAndTitle)
{
    EXPECT_EQ(CLogbookRecordDefns::GetColumnType(9001), 7);
    EXPECT_EQ(CLogbookRecordDefns::GetColumnType(122), 13);
    EXPECT_EQ(CLogbookRecordDefns::GetColumnType(-1), 13);
    EXPECT_EQ(CLogbookRecordDefns::GetColumnWidth(-5), 0);
    EXPECT_EQ(CLogbookRecordDefns::GetColumnWidth(11), 32);
    EXPECT_EQ(CLogbookRecordDefns::GetAdifFieldName(113), "ISLAND");
    EXPECT_EQ(CLogbookRecordDefns::GetAdifFieldName(114), "MY_ANTENNAS");
    EXPECT_EQ(CLogbookRecordDefns::GetAdifFieldName(9002), "COUNTRY_PREFIX");
    EXPECT_EQ(CLogbookRecordDefns::GetAdifFieldName(11), "CALL");
    EXPECT_EQ(CLogbookRecordDefns::GetAdifFieldName(-1), "");
    EXPECT_EQ(CLogbookRecordDefns::GetColumnDescription(77, false), "{Y, N, R, I, V} QSL received status:");
    EXPECT_TRUE(CLogbookRecordDefns::GetColumnDescription(77, true).endsWith("V - verified."));
    EXPECT_EQ(CLogbookRecordDefns::GetColumnTitleById(89), "Satellte mode");
    EXPECT_FALSE(CLogbookRecordDefns::IsColumnEditable(0));
    EXPECT_FALSE(CLogbookRecordDefns::IsColumnEditable(114));
    EXPECT_TRUE(CLogbookRecordDefns::IsColumnEditable(115));
    EXPECT_TRUE(CLogbookRecordDefns::IsColumnDateType(103));
    EXPECT_FALSE(CLogbookRecordDefns::IsColumnDateType(9001));
    EXPECT_EQ(m_defns.GetAlignmentByTitle("Band"), 1);
    EXPECT_EQ(m_defns.GetAlignmentByTitle("No such title"), 0);
    EXPECT_EQ(m_defns.GetWidthByTitle("Call"), 32);
    EXPECT_TRUE(m_defns.IsNumericColumnByTitle("Freq"));
    EXPECT_FALSE(m_defns.IsNumericColumnByTitle(""));
    EXPECT_TRUE(m_defns.IsDateColumnByTitle("Time on"));
    EXPECT_EQ(m_defns.GetColumnTypeByTitle("Nothing"), 13);
    QStringList astrTitles;
    CLogbookRecordDefns::FillSelectableTitleList(astrTitles);
    EXPECT_FALSE(astrTitles.contains("Primary Key"));
    EXPECT_FALSE(astrTitles.contains("Name"));  // unicode text
    EXPECT_TRUE(astrTitles.contains("Call"));
    EXPECT_EQ(m_defns.GetAdifNames().size(), 125);
}

TEST_F(RecordDefnsTest, CustomTitlesWithoutAndWithTheFile)
{
    EXPECT_EQ(m_defns.GetCustomTitles().at(2), "Custom Field 3");
    EXPECT_EQ(m_defns.FindColumnByTitle("custom field 3"), 108);
    EXPECT_EQ(m_defns.GetMappedName("CUSTOM FIELD 3"), "COL_USER_DEFINED_2");

    QFile file(LogbookServices::GetLogbookDataFolder() + "LogbookCustomTitles.xml");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("<?xml version='1.0'?><ZLV Title1=\"Power: \" Title3=\"SOTA ref\"/>");
    file.close();
    m_defns.LoadCustomTitles();
    EXPECT_EQ(m_defns.GetCustomTitles(),
              QStringList({"Power", "Custom field 2", "SOTA ref", "Custom field 4", "Custom field 5", "Custom field 6"}));
    EXPECT_EQ(m_defns.FindColumnByTitle("sota REF"), 108);
    EXPECT_EQ(m_defns.GetMappedName("Power"), "COL_USER_DEFINED_0");
    file.remove();
}

TEST(ValueLists, BandsAndFrequencies)
{
    EXPECT_EQ(CLogbookRecordDefns::BandFromFrequency(14.074), "20m");
    EXPECT_EQ(CLogbookRecordDefns::BandFromFrequency(14.35), "20m");
    EXPECT_EQ(CLogbookRecordDefns::BandFromFrequency(7.3), "40m");
    EXPECT_EQ(CLogbookRecordDefns::BandFromFrequency(15.0), "19m");
    EXPECT_EQ(CLogbookRecordDefns::BandFromFrequency(1000.0), "28cm");
    EXPECT_EQ(CLogbookRecordDefns::BandFromFrequency(100000.0), "3mm");
    EXPECT_EQ(CLogbookRecordDefns::BandFromFrequencyHz(144300000), "2m");
    EXPECT_EQ(CLogbookRecordDefns::FormatFrequencyShort(7074000), " 7074");
    EXPECT_EQ(CLogbookRecordDefns::FormatFrequencyShort(144390000), "  144");
    EXPECT_EQ(CLogbookRecordDefns::FormatFrequencyShort(10368100000LL), "10.4G");
    EXPECT_EQ(CLogbookRecordDefns::FormatFrequencyShort(2000000000000LL), "LIGHT");
    EXPECT_EQ(CLogbookRecordDefns::GetBandLowerLimit("2M"), 0.0);
    EXPECT_EQ(CLogbookRecordDefns::GetBandLowerLimit("2m"), 144.0);
    EXPECT_EQ(CLogbookRecordDefns::GetBandUpperLimit("60m"), 5.45);
    LogbookServices::SetUserBandList({"8m"});
    QStringList astrBands;
    CLogbookRecordDefns::FillBandList(astrBands, false);
    EXPECT_EQ(astrBands.size(), 31);
    EXPECT_EQ(astrBands.first(), "8m");
    EXPECT_EQ(astrBands.last(), "1mm");
    LogbookServices::SetUserBandList({});
}

TEST(ValueLists, ModesCodesAndTexts)
{
    struct Case {
        const char *pszRadio, *pszMode;
    };
    for (const Case& c : {Case{"cw-r", "CW"}, Case{"DATA-U", "PKT"}, Case{"AM(Synch)", "AM"}, Case{"FT8", ""},
                          Case{"CW(N)-R", "CW"}, Case{"USB", "USB"}, Case{"FMN", "FM"}, Case{"PSK-R", "PSK31"}})
        EXPECT_EQ(CLogbookRecordDefns::LogModeFromRadioMode(c.pszRadio), c.pszMode) << c.pszRadio;

    QStringList astrModes;
    CLogbookRecordDefns::FillModeList(astrModes);
    EXPECT_EQ(astrModes.size(), 81);
    EXPECT_EQ(astrModes.count("JT6M"), 2);
    EXPECT_TRUE(CLogbookRecordDefns::IsKnownMode("FT8"));
    EXPECT_FALSE(CLogbookRecordDefns::IsKnownMode("ft8"));

    EXPECT_EQ(CLogbookRecordDefns::QslReceivedText("v"), "Verified (Match)");
    EXPECT_EQ(CLogbookRecordDefns::QslViaText("X"), "X");
    EXPECT_EQ(CLogbookRecordDefns::QslSentText("q"), "Queued");
    EXPECT_EQ(CLogbookRecordDefns::QslSentText(""), "");
    for (const char* psz : {"Greyline", "Grayline"})
        EXPECT_EQ(CLogbookRecordDefns::CodeFromListText(psz), "G");
    EXPECT_EQ(CLogbookRecordDefns::CodeFromListText("Yes"), "Y");
    EXPECT_EQ(CLogbookRecordDefns::CodeFromListText("CANADA"), "1");
    EXPECT_EQ(CLogbookRecordDefns::CodeFromListText("Satellite"), "SAT");
    EXPECT_EQ(CLogbookRecordDefns::CodeFromListText("PODXS PSKFest"), "070-PSKFEST");
    EXPECT_EQ(CLogbookRecordDefns::CodeFromListText("unknown text"), "unknown text");
    EXPECT_TRUE(CLogbookRecordDefns::IsYesText("yes"));
    EXPECT_TRUE(CLogbookRecordDefns::IsYesText("1"));
    EXPECT_FALSE(CLogbookRecordDefns::IsYesText("no"));
    EXPECT_FALSE(CLogbookRecordDefns::IsYesText(""));
    EXPECT_EQ(CLogbookRecordDefns::GetContinentName("OC"), "Oceania");
    EXPECT_FALSE(CLogbookRecordDefns::IsContinentCode("oc"));
    EXPECT_EQ(CLogbookRecordDefns::GetContestType(29), 1);  // ARRL-SS-CW
    EXPECT_EQ(CLogbookRecordDefns::GetContestType(211), 0);

    QStringList astrList;
    CLogbookRecordDefns::FillContestIdList(astrList, false);
    EXPECT_EQ(astrList.size(), 211);
    EXPECT_EQ(astrList.count("MI-QSO-PARTY"), 2);
    CLogbookRecordDefns::FillArrlSectionList(astrList, true);
    EXPECT_EQ(astrList.size(), 84);
    CLogbookRecordDefns::FillUsStateList(astrList, true);
    EXPECT_EQ(astrList.at(1), "ALASKA");
    CLogbookRecordDefns::FillUsCountyList(astrList, "DC", false);
    EXPECT_EQ(astrList.size(), 1);
    CLogbookRecordDefns::FillUsCountyList(astrList, "", true);
    EXPECT_EQ(astrList.first(), "AK,C");
}

// The QSL status and route lists, code by code and in order, as the exchange formats and
// the entry form know them: a misspelt text ("Buro" for "Bureau") or a shifted row must
// fail here.
TEST(ValueLists, QslListsCodeByCode)
{
    struct Row {
        const char* pszCode;
        const char* pszText;
    };
    const std::vector<Row> aReceived = {{"N", "No"},
                                        {"Y", "Yes"},
                                        {"R", "Requested (Submitted)"},
                                        {"I", "Invalid (Ignore)"},
                                        {"V", "Verified (Match)"}};
    const std::vector<Row> aSent = {{"N", "No"}, {"Y", "Yes"}, {"R", "Requested"}, {"Q", "Queued"}, {"I", "Invalid (Ignore)"}};
    const std::vector<Row> aVia = {{"D", "Direct"}, {"B", "Bureau"}, {"E", "Electronic"}, {"M", "Manager"}};
    struct List {
        const char* pszName;
        const std::vector<Row>* pRows;
        void (*pfnFill)(QStringList&);
        QString (*pfnText)(const QString&);
    };
    const List aLists[] = {
        {"received", &aReceived, &CLogbookRecordDefns::FillQslReceivedList, &CLogbookRecordDefns::QslReceivedText},
        {"sent", &aSent, &CLogbookRecordDefns::FillQslSentList, &CLogbookRecordDefns::QslSentText},
        {"via", &aVia, &CLogbookRecordDefns::FillQslViaList, &CLogbookRecordDefns::QslViaText},
    };
    for (const List& list : aLists) {
        SCOPED_TRACE(list.pszName);
        QStringList astrFilled, astrWanted;
        list.pfnFill(astrFilled);
        for (const Row& row : *list.pRows)
            astrWanted << QString::fromUtf8(row.pszText);
        EXPECT_EQ(astrFilled, astrWanted);
        for (const Row& row : *list.pRows) {
            const QString strCode = QString::fromUtf8(row.pszCode);
            EXPECT_EQ(list.pfnText(strCode), row.pszText) << row.pszCode;
            EXPECT_EQ(list.pfnText(strCode.toLower()), row.pszText) << row.pszCode;
            EXPECT_EQ(CLogbookRecordDefns::CodeFromListText(QString::fromUtf8(row.pszText)), strCode) << row.pszText;
        }
    }
}

}  // namespace
