// ADX: the file form of a fixture logbook against a golden copy, its import into an
// empty logbook on SQLite and MariaDB, the clipboard form, documents of other programs
// and bad documents.

#include "logbook/exchange/AdxReader.h"
#include "logbook/exchange/AdxWriter.h"
#include "logbook/exchange/CreditTable.h"
#include "logbook/exchange/ExchangeServices.h"
#include "logbook/exchange/ExportValueRules.h"
#include "logbook/exchange/LogbookRows.h"
#include "logbook/exchange/tests/ExchangeTestSupport.h"
#include "testsupport/FileBytes.h"

using namespace dbtest;
using namespace exchangetest;

namespace {

QString ExportAdx(const std::vector<QsoFieldTexts>& aRows, bool bUserDefinedOff)
{
    CADXExport writer(aRows, std::vector<unsigned>(aRows.size(), 1), 1);
    writer.WriteFile(bUserDefinedOff);
    EXPECT_EQ(writer.GetWrittenCount(), static_cast<int>(aRows.size()));
    return writer.GetOutput();
}

class AdxRoundTrip : public FixtureLogbooks {};

TEST_P(AdxRoundTrip, FileFormMatchesGoldenFileAndImportsWhole)
{
    const QString strText = ExportAdx(ReadLogbookRows(m_pSource->ConnectString()), true);
    const QString strGoldenPath = FixturePath(QStringLiteral("fixture.adx"));
    QString strError;
    if (qEnvironmentVariable("ZLV_UPDATE_GOLDEN") == QLatin1String("1")) {
        ASSERT_TRUE(WriteAdxFile(strGoldenPath, strText, strError));
    }
    const QString strPath = TempPath(QStringLiteral("fixture.adx"));
    ASSERT_TRUE(WriteAdxFile(strPath, strText, strError)) << strError.toStdString();
    const QByteArray abyFile = zlvtest::ReadFileBytes(strPath);
    EXPECT_EQ(abyFile, zlvtest::ReadFileBytes(strGoldenPath)) << "UTF-16LE without byte-order mark, as the golden copy";
    EXPECT_TRUE(abyFile.startsWith(QByteArray("<\0?\0x\0m\0l\0", 10)));

    QStringList astrLog;
    const int nAdded = ImportADXFile(strPath, m_pTarget->ConnectString(), GetParam() == MySQL ? 3 : 1,
                                     [&](int nLevel, const QString&, const QString& strText) {
                                         astrLog << QStringLiteral("%1 %2").arg(nLevel).arg(strText);
                                     });
    EXPECT_EQ(nAdded, m_nQsos) << astrLog.join(QLatin1Char('\n')).toStdString();

    // The file form leaves the program's own fields out; everything else comes back.
    const QStringList astrNotInFile = {QStringLiteral("COL_BIOGRAPHY"),      QStringLiteral("COL_EQSL_STATUS"),
                                       QStringLiteral("COL_HEADING"),        QStringLiteral("COL_LOTW_STATUS"),
                                       QStringLiteral("COL_USER_DEFINED_0"), QStringLiteral("COL_USER_DEFINED_1"),
                                       QStringLiteral("COL_USER_DEFINED_5"), QStringLiteral("COL_USER_DEFINED_6"),
                                       QStringLiteral("COL_USER_DEFINED_7"), QStringLiteral("COL_USER_DEFINED_8"),
                                       QStringLiteral("COL_ZLVCOUNTRYNO")};
    const std::vector<StoredQso> aExpected = ReadStoredQsos(m_pSource->ConnectString());
    const std::vector<StoredQso> aActual = ReadStoredQsos(m_pTarget->ConnectString());
    ASSERT_EQ(aActual.size(), aExpected.size());
    for (size_t i = 0; i < aExpected.size(); ++i)
        for (const QString& strColumn : aExpected[i].astrNames) {
            if (astrNotInFile.contains(strColumn) || strColumn == QLatin1String("COL_DISTANCE"))
                continue;
            EXPECT_EQ(aActual[i].Value(strColumn), aExpected[i].Value(strColumn)) << "QSO " << i + 1 << " " << strColumn.toStdString();
        }
}

TEST_P(AdxRoundTrip, ClipboardFormCarriesEveryField)
{
    const std::vector<QsoFieldTexts> aRows = ReadLogbookRows(m_pSource->ConnectString());
    const QString strText = ExportAdx(aRows, false);
    EXPECT_EQ(strText.count(QStringLiteral("<USERDEF FIELDID=")), 19);
    EXPECT_TRUE(strText.contains(QStringLiteral("<USERDEF FIELDNAME=\"NOTES\">line one")));
    EXPECT_FALSE(ExportAdx(aRows, true).contains(QStringLiteral("USERDEF")));

    CADXReader reader;
    reader.SetText(QChar(0xFEFF) + strText);
    reader.Parse();
    ASSERT_EQ(reader.GetCount(), m_nQsos);
    for (int i = 0; i < m_nQsos; ++i) {
        const QsoFieldTexts& expected = aRows[static_cast<size_t>(i)];
        const QsoFieldTexts& actual = reader.GetRows()[static_cast<size_t>(i)];
        for (int nId = 1; nId < 122; ++nId) {
            // The distance is recomputed; the QSO date column shows the date alone once the
            // record has its own QSO date.
            if (nId == 21 || nId == 115)
                continue;
            EXPECT_EQ(exchange::DisplayText(actual, nId), exchange::DisplayText(expected, nId))
                << "QSO " << i + 1 << " column " << exchange::FieldName(nId).toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, AdxRoundTrip, testing::Values(SQLite, MySQL), EngineParamName());

class AdxReaderTest : public testing::Test {
protected:
    void SetUp() override { InstallServices(); }
    void TearDown() override { ResetExchangeServices(); }
};

QString Document(const QString& strRecords)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ADX><HEADER><ADIF_VER>3.1.4</ADIF_VER></HEADER>"
                          "<RECORDS>%1</RECORDS></ADX>")
        .arg(strRecords);
}

TEST_F(AdxReaderTest, ValueRules)
{
    const struct {
        const char* pszCase;
        QString strRecord;
        int nColumn;
        QString strExpected;
    } aCases[] = {
        {"four-digit time on the QSO date",
         QStringLiteral("<CALL>K1ABC</CALL><QSO_DATE>20230405</QSO_DATE><TIME_ON>1234</TIME_ON>"), 103 + 122,
         QStringLiteral("2023-04-05-123400")},
        {"county with its state", QStringLiteral("<CALL>K1ABC</CALL><QSO_DATE>20230405</QSO_DATE><CNTY>NY,Albany</CNTY>"),
         14, QStringLiteral("Albany")},
        {"state from the county", QStringLiteral("<CALL>K1ABC</CALL><QSO_DATE>20230405</QSO_DATE><CNTY>NY,Albany</CNTY>"),
         96, QStringLiteral("NY")},
        {"own state wins", QStringLiteral("<QSO_DATE>20230405</QSO_DATE><CNTY>NY,Albany</CNTY><STATE>NJ</STATE>"), 96,
         QStringLiteral("NJ")},
        {"frequency in hertz", QStringLiteral("<QSO_DATE>20230405</QSO_DATE><FREQ>14.074</FREQ>"), 31,
         QStringLiteral("14.074.000")},
        {"frequency keeps its last hertz", QStringLiteral("<QSO_DATE>20230405</QSO_DATE><FREQ>14.074001</FREQ>"), 31,
         QStringLiteral("14.074.001")},
        {"name outside Latin-1", QStringLiteral("<QSO_DATE>20230405</QSO_DATE><NAME>Παπαδόπουλος</NAME>"), 64,
         QStringLiteral("Παπαδόπουλος")},
        {"escaped characters", QStringLiteral("<QSO_DATE>20230405</QSO_DATE><COMMENT>a &lt;b&gt; &amp; c</COMMENT>"), 15,
         QStringLiteral("a <b> & c")},
    };
    for (const auto& c : aCases) {
        CADXReader reader;
        reader.SetText(Document(QStringLiteral("<RECORD>%1</RECORD>").arg(c.strRecord)));
        reader.Parse();
        ASSERT_EQ(reader.GetCount(), 1) << c.pszCase;
        EXPECT_EQ(ResolveSpecialText(reader.GetRows()[0][static_cast<size_t>(c.nColumn)]), c.strExpected) << c.pszCase;
    }

    CADXReader credits;
    credits.SetText(Document(QStringLiteral("<RECORD><QSO_DATE>20230405</QSO_DATE><CREDIT_GRANTED>DXCC</CREDIT_GRANTED>"
                                            "<CREDIT_SUBMITTED>DXCC,WAS</CREDIT_SUBMITTED></RECORD>")));
    credits.Parse();
    ASSERT_EQ(credits.GetCount(), 1);
    EXPECT_EQ(CreditBitmapToList(ResolveSpecialText(credits.GetRows()[0][117])), QStringLiteral("WAS"));
}

TEST_F(AdxReaderTest, DocumentsThatAreNotAdxGiveNoRows)
{
    const QString aTexts[] = {
        QString(),
        QStringLiteral("not xml at all"),
        QStringLiteral("<ADX><RECORDS><RECORD><CALL>K1ABC</CALL></RECORD>"),  // truncated
        QStringLiteral("<adx><RECORDS><RECORD><CALL>K1ABC</CALL></RECORD></RECORDS></adx>"),
        QStringLiteral("<ADX><HEADER/></ADX>"),
        QStringLiteral("<!DOCTYPE ADX [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><ADX><RECORDS><RECORD><NAME>&x;</NAME>"
                       "</RECORD></RECORDS></ADX>"),
    };
    for (const QString& strText : aTexts) {
        CADXReader reader;
        reader.SetText(strText);
        reader.Parse();
        if (strText.contains(QLatin1String("passwd"))) {
            // The external entity is never read.
            for (const QsoFieldTexts& row : reader.GetRows())
                EXPECT_FALSE(ResolveSpecialText(row[64]).contains(QLatin1String("root")));
        } else {
            EXPECT_EQ(reader.GetCount(), 0) << strText.toStdString();
        }
    }
}

TEST_F(AdxReaderTest, FileEncodings)
{
    const QString strDoc = Document(QStringLiteral("<RECORD><NAME>Łódź</NAME></RECORD>"));
    QByteArray abyUtf16;
    for (const QChar ch : strDoc) {
        abyUtf16 += static_cast<char>(ch.unicode() & 0xFF);
        abyUtf16 += static_cast<char>(ch.unicode() >> 8);
    }
    const struct {
        const char* pszCase;
        QByteArray abyFile;
        bool bRead;
    } aCases[] = {
        {"UTF-16LE without mark", abyUtf16, true},
        {"UTF-16LE with mark", QByteArray("\xFF\xFE") + abyUtf16, true},
        {"UTF-8", strDoc.toUtf8(), true},
        {"UTF-8 with mark", QByteArray("\xEF\xBB\xBF") + strDoc.toUtf8(), true},
        {"Latin-1 bytes that are not UTF-8", QByteArray("<ADX>\xE9</ADX>"), false},
    };
    for (const auto& c : aCases) {
        QString strText;
        EXPECT_EQ(DecodeAdxFile(c.abyFile, strText), c.bRead) << c.pszCase;
        if (c.bRead) {
            EXPECT_TRUE(strText.contains(QStringLiteral("Łódź"))) << c.pszCase;
        }
    }
}

}  // namespace
