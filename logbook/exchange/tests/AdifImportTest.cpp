// ADIF files as other programs write them, imported into a SQLite logbook: tag case,
// type indicators, comments, headers or none, line ends, unknown and application-defined
// fields, Windows-1252 and UTF-8 text, lengths in bytes or characters; bad files.

#include "logbook/exchange/AdifImport.h"
#include "logbook/exchange/ExchangeServices.h"
#include "logbook/exchange/tests/ExchangeTestSupport.h"
#include "testsupport/FileBytes.h"

#include <random>

using namespace dbtest;
using namespace exchangetest;

namespace {

class AdifImportTest : public testing::Test {
protected:
    void SetUp() override
    {
        InstallServices();
        m_pDb = std::make_unique<TestDatabase>(SQLite);
        ASSERT_TRUE(CreateQsoTable(*m_pDb));
    }
    void TearDown() override { ResetExchangeServices(); }

    CADIFImport Import(const QByteArray& abyFile, bool bSave = true, int nDuplicate = CADIFImport::Ignore)
    {
        const QString strPath = TempPath(QStringLiteral("import-%1.adi").arg(++m_nFile));
        zlvtest::WriteFileBytes(strPath, abyFile);
        CADIFImport import(m_pDb->ConnectString(), 1);
        import.m_nDuplicate = nDuplicate;
        import.SetFilePath(strPath);
        import.RunImport(bSave);
        return import;
    }
    std::vector<StoredQso> Stored() const { return ReadStoredQsos(m_pDb->ConnectString()); }

    std::unique_ptr<TestDatabase> m_pDb;
    int m_nFile = 0;
};

bool HasMessage(const CADIFImport& import, int nKind, const QString& strClass, const QString& strPart)
{
    for (const ImportMessage& message : import.m_aMessages)
        if (message.nKind == nKind && message.strClass == strClass && message.strText.contains(strPart))
            return true;
    return false;
}

// One record read from ADIF text made of the fields; the reader keeps its values.
class RecordFromFields {
public:
    RecordFromFields(std::initializer_list<std::pair<QString, QString>> aFields, int nNumber = 1)
    {
        QByteArray abyText;
        for (const auto& field : aFields) {
            const QByteArray abyValue = field.second.toUtf8();
            abyText += '<' + field.first.toLatin1() + ':' + QByteArray::number(abyValue.size()) + '>' + abyValue + ' ';
        }
        m_reader.Read(abyText + "<EOR>");
        m_record = m_reader.m_aRecords.at(0);
        m_record.nNumber = nNumber;
    }
    const AdifRecord& Get() const { return m_record; }

private:
    CADIFReader m_reader;
    AdifRecord m_record;
};

QString Messages(const CADIFImport& import)
{
    QString strAll;
    for (const ImportMessage& message : import.m_aMessages)
        strAll += QStringLiteral("%1|%2|%3\n").arg(message.nKind).arg(message.strClass, message.strText);
    return strAll;
}

TEST_F(AdifImportTest, FilesOfOtherProgramsImportWhole)
{
    const struct {
        const char* pszCase;
        QByteArray abyFile;
    } aCases[] = {
        {"upper-case tags, CRLF, header with comment",
         "Log of G4ABC <exported>\r\n<ADIF_VER:5>3.1.4\r\n<PROGRAMID:6>Logger<EOH>\r\n"
         "<CALL:5>K1ABC<QSO_DATE:8>20230405<TIME_ON:4>1234<BAND:3>20m<MODE:2>CW<EOR>\r\n"},
        {"lower-case tags, type indicators, LF only",
         "<adif_ver:5>3.1.0\n<eoh>\n<call:5:s>K1ABC <qso_date:8:d>20230405 <time_on:4:t>1234 <band:3>20m <mode:2>CW <eor>\n"},
        {"no header, CR only, text between records",
         "<Call:5>K1ABC <Qso_Date:8>20230405 <Time_On:4>1234 <Band:3>20m <Mode:2>CW <Eor>\rnext one follows\r"},
        {"header begins with a tag, mixed-case end tags",
         "<ADIF_VER:5>3.1.4 <PROGRAMID:3>XYZ <EoH><CALL:5>K1ABC <QSO_DATE:8>20230405 <TIME_ON:4>1234 <BAND:3>20m "
         "<MODE:2>CW <eOr>"},
        {"UTF-8 byte-order mark and no header",
         "\xEF\xBB\xBF<CALL:5>K1ABC <QSO_DATE:8>20230405 <TIME_ON:4>1234 <BAND:3>20m <MODE:2>CW <EOR>\n"},
        {"whole file on one line with two records, the first one only counted here",
         "<EOH><CALL:5>K1ABC<QSO_DATE:8>20230405<TIME_ON:4>1234<BAND:3>20m<MODE:2>CW<EOR>trailing text"},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszCase);
        CADIFImport import = Import(c.abyFile);
        EXPECT_EQ(import.m_nSaved, 1) << Messages(import).toStdString();
        EXPECT_EQ(import.m_nErrors, 0) << Messages(import).toStdString();
        const std::vector<StoredQso> aQsos = Stored();
        ASSERT_FALSE(aQsos.empty());
        const StoredQso& qso = aQsos.back();
        EXPECT_EQ(qso.Value(QStringLiteral("COL_CALL")), QStringLiteral("K1ABC"));
        EXPECT_EQ(qso.Value(QStringLiteral("COL_BAND")), QStringLiteral("20m"));
        EXPECT_EQ(qso.Value(QStringLiteral("COL_MODE")), QStringLiteral("CW"));
        EXPECT_EQ(qso.Value(QStringLiteral("COL_DXCC")), QStringLiteral("291")) << "derived from the callsign";
        Execute(m_pDb->ConnectString(), QStringLiteral("DELETE FROM TABLE_ZLV_CONTACTS_V01"));
    }
}

TEST_F(AdifImportTest, OptionsFromTheProfile)
{
    const struct {
        QMap<QString, int> mapStored;
        int nDuplicate;
        bool bCountryFromDXCC, bDXCCFromCallsign, bAddMyStation, bUseFullTime;
    } aCases[] = {
        {{}, CADIFImport::Ignore, false, true, true, true},
        {{{QStringLiteral("CADIFImport::m_nDuplicate"), 2}}, CADIFImport::Add, false, true, true, true},
        {{{QStringLiteral("CADIFImport::m_nDuplicate"), 9}}, CADIFImport::Ignore, false, true, true, true},
        {{{QStringLiteral("CADIFImport::m_bCountryFromDXCC"), 1}, {QStringLiteral("CADIFImport::m_bDXCCFromCallsign"), 2},
          {QStringLiteral("CADIFImport::m_bAddMyStation"), 0}, {QStringLiteral("CADIFImport::m_bUseFullTime"), 0}},
         CADIFImport::Ignore, true, false, false, false},  // a flag is set only when it is 1
    };
    for (const auto& c : aCases) {
        CADIFImport import(QString(), 1);
        import.ReadOptions([&](const QString& strName, int nDefault) { return c.mapStored.value(strName, nDefault); });
        EXPECT_EQ(import.m_nDuplicate, c.nDuplicate);
        EXPECT_EQ(import.m_bCountryFromDXCC, c.bCountryFromDXCC);
        EXPECT_EQ(import.m_bDXCCFromCallsign, c.bDXCCFromCallsign);
        EXPECT_EQ(import.m_bAddMyStation, c.bAddMyStation);
        EXPECT_EQ(import.m_bUseFullTime, c.bUseFullTime);
        QMap<QString, int> mapWritten;
        import.WriteOptions([&](const QString& strName, int nValue) { mapWritten.insert(strName, nValue); });
        EXPECT_EQ(mapWritten.size(), 5);
        EXPECT_EQ(mapWritten.value(QStringLiteral("CADIFImport::m_nDuplicate")), c.nDuplicate);
    }
}

TEST_F(AdifImportTest, HeaderValuesAreReported)
{
    CADIFImport import = Import("x\n<ADIF_VER:5>3.1.4 <ENCODING:5>utf-8 <PROGRAMID:6>Logger <PROGRAMVERSION:3>2.5\n<EOH>\n",
                                false);
    EXPECT_TRUE(HasMessage(import, 2, QStringLiteral("File"), QStringLiteral("ADIF version: 3.1.4")));
    EXPECT_TRUE(HasMessage(import, 2, QStringLiteral("File"), QStringLiteral("Encoding:     utf-8")));
    EXPECT_TRUE(HasMessage(import, 2, QStringLiteral("File"), QStringLiteral("Program ID:   Logger, version 2.5")));
    EXPECT_TRUE(HasMessage(import, 2, QStringLiteral("File"), QStringLiteral("Contains 0 records")));
    EXPECT_TRUE(import.m_bUtf8);
}

TEST_F(AdifImportTest, TextInEachEncodingAndLengthCount)
{
    const QByteArray abyQso = "<CALL:5>K1ABC <QSO_DATE:8>20230405 <TIME_ON:4>1234 <BAND:3>20m ";
    const struct {
        const char* pszCase;
        QByteArray abyHeader;
        QByteArray abyFields;
        const char* pszColumn;
        QString strExpected;
    } aCases[] = {
        {"Windows-1252 letters and euro sign", "", "<NAME:8>Fran\xE7ois <COMMENT:6>5 \x80 ok ", "COL_COMMENT",
         QStringLiteral("5 € ok")},
        {"Windows-1252 name", "", "<NAME:8>Fran\xE7ois ", "COL_NAME", QStringLiteral("François")},
        {"declared UTF-8, length in bytes", "<ENCODING:5>UTF-8 <EOH>", "<NAME:7>J\xC3\xBCrgen ", "COL_NAME",
         QStringLiteral("Jürgen")},
        {"undeclared UTF-8 value", "<EOH>", "<QTH:7>\xC5\x81\xC3\xB3\x64\xC5\xBA ", "COL_QTH", QStringLiteral("Łódź")},
        {"UTF-8 length counted in characters", "<EOH>", "<NAME:6>J\xC3\xBCrgen <RST_SENT:3>599 ", "COL_NAME",
         QStringLiteral("Jürgen")},
        {"UTF-8 length in characters, next field kept", "<EOH>", "<NAME:6>J\xC3\xBCrgen <RST_SENT:3>599 ", "COL_RST_SENT",
         QStringLiteral("599")},
        {"_INTL twin replaces the 8-bit form", "<EOH>",
         "<NAME:12>Papadopoulos <NAME_INTL:24>\xCE\xA0\xCE\xB1\xCF\x80\xCE\xB1\xCE\xB4\xCF\x8C\xCF\x80\xCE\xBF\xCF\x85"
         "\xCE\xBB\xCE\xBF\xCF\x82 ",
         "COL_NAME", QStringLiteral("Παπαδόπουλος")},
        {"_INTL twin before its field", "<EOH>", "<QTH_INTL:7>\xC5\x81\xC3\xB3\x64\xC5\xBA <QTH:4>Lodz ", "COL_QTH",
         QStringLiteral("Łódź")},
        {"a value holding < is read to its length", "", "<COMMENT:20>see <b>this</b> <x:1 ", "COL_COMMENT",
         QStringLiteral("see <b>this</b> <x:1")},
        {"a value holding an end-of-record tag", "", "<COMMENT:11>a <EOR> b c ", "COL_COMMENT",
         QStringLiteral("a <EOR> b c")},
        {"application field of this program", "", "<APP_ZELVANE_USER_DEFINED_2:3>abc ", "COL_USER_DEFINED_2",
         QStringLiteral("abc")},
        {"remark joins the comment", "", "<COMMENT:2>hi <REMARK:5>there ", "COL_COMMENT", QStringLiteral("hi, there")},
        {"WL_MODE names the mode", "", "<WL_MODE:4>RTTY ", "COL_MODE", QStringLiteral("RTTY")},
        {"control characters are removed", "", "<QTH:6>A\x01\x02lba ", "COL_QTH", QStringLiteral("Alba")},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszCase);
        CADIFImport import = Import(c.abyHeader + "\r\n" + abyQso + c.abyFields + "<EOR>\r\n");
        ASSERT_EQ(import.m_nSaved, 1) << Messages(import).toStdString();
        const std::vector<StoredQso> aQsos = Stored();
        ASSERT_EQ(aQsos.size(), 1u);
        EXPECT_EQ(aQsos[0].Value(QLatin1String(c.pszColumn)), c.strExpected);
        Execute(m_pDb->ConnectString(), QStringLiteral("DELETE FROM TABLE_ZLV_CONTACTS_V01"));
    }
}

TEST_F(AdifImportTest, UnknownFieldsAreReportedInTheAnalysisOnly)
{
    const QByteArray abyFile = "<EOH><CALL:5>K1ABC <QSO_DATE:8>20230405 <TIME_ON:4>1234 <MY_OWN:1>x <APP_OTHER_X:1>y <EOR>"
                               "<CALL:5>K1ABD <QSO_DATE:8>20230405 <TIME_ON:4>1234 <MY_OWN:1>x <QTH:3>A\x01z <EOR>";
    CADIFImport analysis = Import(abyFile, false);
    EXPECT_TRUE(HasMessage(analysis, 4, QStringLiteral("Invalid"), QStringLiteral("Field <MY_OWN> is not supported by ADIF (2 instances)")));
    EXPECT_TRUE(HasMessage(analysis, 4, QStringLiteral("Invalid"),
                           QStringLiteral("Field <APP_OTHER_X> is not supported by ADIF (Error) (1 instances)")));
    EXPECT_TRUE(HasMessage(analysis, 4, QStringLiteral("Invalid"),
                           QStringLiteral("Rcd #2 field <QTH> contains invalid character 01h (ignored) (1 instances)")));
    CADIFImport save = Import(abyFile, true);
    EXPECT_EQ(save.m_nSaved, 2);
    EXPECT_FALSE(HasMessage(save, 4, QStringLiteral("Invalid"), QStringLiteral("not supported")));
}

TEST_F(AdifImportTest, FrequenciesKeepEveryHertz)
{
    const struct {
        const char* pszFreq;
        const char* pszHertz;
        const char* pszBand;
    } aCases[] = {
        {"14.074001", "14074001", "20m"},   // a double product would give 14074000
        {"14.0740005", "14074001", "20m"},  // half a hertz rounds up
        {"14.0740004", "14074000", "20m"},
        {"7.0125", "7012500", "40m"},
        {"0.1365", "136500", "2190m"},
        {"10368.100001", "10368100001", "3cm"},  // beyond 32 bits
        {"1296", "1296000000", "23cm"},
    };
    CADIFImport import(m_pDb->ConnectString(), 1);
    for (const auto& c : aCases) {
        const RecordFromFields record({{QStringLiteral("CALL"), QStringLiteral("K1ABC")},
                                       {QStringLiteral("QSO_DATE"), QStringLiteral("20230405")},
                                       {QStringLiteral("TIME_ON"), QStringLiteral("1234")},
                                       {QStringLiteral("FREQ"), QLatin1String(c.pszFreq)},
                                       {QStringLiteral("BAND"), QStringLiteral("80m")}});
        const PreparedRecord prepared = import.PrepareRecord(record.Get(), true);
        EXPECT_EQ(prepared.astrValues.at(prepared.astrNames.indexOf(QStringLiteral("FREQ"))), QLatin1String(c.pszHertz))
            << c.pszFreq;
        EXPECT_EQ(prepared.strBand, QLatin1String(c.pszBand)) << c.pszFreq << " replaces the disagreeing band";
    }
    // Stored in the logbook within the column's range.
    CADIFImport stored = Import("<CALL:5>K1ABC <QSO_DATE:8>20230405 <TIME_ON:4>1234 <FREQ:9>14.074001 <EOR>");
    ASSERT_EQ(stored.m_nSaved, 1);
    EXPECT_EQ(Stored()[0].Value(QStringLiteral("COL_FREQ")), QStringLiteral("14074001"));
}

TEST_F(AdifImportTest, RecordPreparationRules)
{
    CADIFImport import(m_pDb->ConnectString(), 1);
    const auto prepare = [&](std::initializer_list<std::pair<QString, QString>> aFields) {
        const RecordFromFields record(aFields, 7);
        return import.PrepareRecord(record.Get(), true);
    };
    const auto value = [](const PreparedRecord& p, const char* pszName) {
        const qsizetype n = p.astrNames.indexOf(QLatin1String(pszName));
        return n < 0 ? QStringLiteral("<none>") : p.astrValues.at(n);
    };
    const std::pair<QString, QString> call{QStringLiteral("CALL"), QStringLiteral("k1abc")};
    const std::pair<QString, QString> date{QStringLiteral("QSO_DATE"), QStringLiteral("20230405")};
    const std::pair<QString, QString> time{QStringLiteral("TIME_ON"), QStringLiteral("123456")};

    PreparedRecord p = prepare({call, date, time, {QStringLiteral("CNTY"), QStringLiteral("MA,Middlesex")}});
    EXPECT_EQ(value(p, "CALL"), QStringLiteral("K1ABC"));
    EXPECT_EQ(value(p, "STATE"), QStringLiteral("MA"));
    EXPECT_EQ(value(p, "CNTY"), QStringLiteral("Middlesex"));
    EXPECT_EQ(value(p, "TIME_OFF"), QStringLiteral("123456"));
    EXPECT_EQ(value(p, "COUNTRY"), QStringLiteral("United States"));
    EXPECT_EQ(value(p, "CONT"), QStringLiteral("NA"));

    p = prepare({call, date, time, {QStringLiteral("DXCC"), QStringLiteral("0291")}, {QStringLiteral("CONT"), QStringLiteral("XX")}});
    EXPECT_EQ(value(p, "DXCC"), QStringLiteral("291"));
    EXPECT_EQ(value(p, "CONT"), QStringLiteral("NA"));

    p = prepare({call, date, time, {QStringLiteral("DXCC"), QStringLiteral("abc")}});
    EXPECT_EQ(value(p, "DXCC"), QStringLiteral("291")) << "letters give 0, then the callsign decides";

    p = prepare({call, {QStringLiteral("QSO_DATE"), QStringLiteral("2020-01-31")}, time});
    EXPECT_EQ(value(p, "QSO_DATE"), QStringLiteral("20200131"));
    EXPECT_TRUE(p.bValid);

    p = prepare({call, {QStringLiteral("QSO_DATE"), QStringLiteral("20201331")}, time});
    EXPECT_FALSE(p.bValid);
    EXPECT_TRUE(HasMessage(import, 6, QStringLiteral("Rcd #7"), QStringLiteral("Field <QSO_DATE>, invalid value 20201331, year = 2020, month = 13")));

    p = prepare({call, date, {QStringLiteral("TIME_ON"), QStringLiteral("12345")}});
    EXPECT_FALSE(p.bValid);
    EXPECT_TRUE(HasMessage(import, 6, QStringLiteral("Rcd #7"), QStringLiteral("TIME_ON incorrect length (5), expecting 6 or 4 digits")));

    p = prepare({call, date, time, {QStringLiteral("CREDIT_GRANTED"), QStringLiteral("DXCC")},
                 {QStringLiteral("CREDIT_SUBMITTED"), QStringLiteral("DXCC,WAS")}});
    EXPECT_EQ(value(p, "CREDIT_SUBMITTED").indexOf(QLatin1Char('1')), 26) << "a granted credit is no longer submitted";
    EXPECT_EQ(value(p, "CREDIT_GRANTED").indexOf(QLatin1Char('1')), 11);

    import.m_bUseFullTime = false;
    p = prepare({call, date, time});
    EXPECT_EQ(value(p, "TIME_ON"), QStringLiteral("1234"));
    EXPECT_EQ(p.strTime, QStringLiteral("1234"));
}

TEST_F(AdifImportTest, OwnStationFieldsFromTheProfile)
{
    InstallServices({{QStringLiteral("Callsign"), QStringLiteral("G4ME")}, {QStringLiteral("Locator"), QStringLiteral("IO91wm")}});
    CADIFImport import(m_pDb->ConnectString(), 1);
    const RecordFromFields fields({{QStringLiteral("CALL"), QStringLiteral("K1ABC")},
                                   {QStringLiteral("MY_GRIDSQUARE"), QStringLiteral("JO01")}});
    const AdifRecord& record = fields.Get();
    PreparedRecord p = import.PrepareRecord(record, true);
    EXPECT_EQ(p.astrValues.at(p.astrNames.indexOf(QStringLiteral("OPERATOR"))), QStringLiteral("G4ME"));
    EXPECT_EQ(p.astrValues.at(p.astrNames.indexOf(QStringLiteral("MY_GRIDSQUARE"))), QStringLiteral("JO01"));
    import.m_bAddMyStation = false;
    p = import.PrepareRecord(record, true);
    EXPECT_EQ(p.astrNames.indexOf(QStringLiteral("OPERATOR")), -1);
}

TEST_F(AdifImportTest, BadFilesKeepGoodRecordsAndTheLogbook)
{
    const QByteArray abyGood = "<EOH>\n<CALL:5>G4AAA <QSO_DATE:8>20230101 <TIME_ON:4>1200 <BAND:3>20m <EOR>\n";
    QByteArray abyGarbage(4096, '\0');
    std::mt19937 random(7);
    for (char& ch : abyGarbage)
        ch = static_cast<char>(random() & 0xFF);
    const struct {
        const char* pszCase;
        QByteArray abyFile;
        int nSaved;
        const char* pszClass;  // of the error, or empty for none
        const char* pszError;
    } aCases[] = {
        {"truncated inside a value", abyGood + "<CALL:5>G4AAB <QSO_DATE:8>2023", 1, "Rcd #2", "past the end of the file"},
        {"length past the end of the file", abyGood + "<CALL:5>G4AAB <COMMENT:500>short<EOR>\n", 1, "Rcd #2",
         "<COMMENT> declares a length of 500 bytes"},
        {"length of 2^31", abyGood + "<CALL:2147483648>G4AAB <EOR>\n", 1, "Rcd #2", "2147483648 bytes"},
        {"length beyond 64 bits", abyGood + "<CALL:99999999999999999999999>G4AAB <EOR>", 1, "Rcd #2", "past the end"},
        {"record without end tag", abyGood + "<CALL:5>G4AAB <QSO_DATE:8>20230101 <TIME_ON:4>1200\n", 1, "Rcd #2",
         "ends before the record's end tag"},
        {"binary garbage after a good record", abyGood + abyGarbage, 1, "", ""},
        {"empty file", "", 0, "", ""},
        {"header only", "<ADIF_VER:5>3.1.4 <EOH>", 0, "", ""},
        {"records without a callsign", abyGood + "<EOR>\n<BAND:3>20m <QSO_DATE:8>20230101 <EOR>\n<CALL:0> <EOR>", 1, "Rcd #3",
         "Field <CALL> missing or empty"},
        {"invalid date in the second record", abyGood + "<CALL:5>G4AAB <QSO_DATE:8>20231301 <TIME_ON:4>1200 <EOR>", 1,
         "Rcd #2", "invalid value 20231301"},
    };
    // A QSO already in the logbook, with QSL information.
    ASSERT_EQ(Import("<CALL:5>W1XYZ <QSO_DATE:8>20220101 <TIME_ON:4>0900 <BAND:3>40m <QSL_RCVD:1>Y <EOR>").m_nSaved, 1);
    const std::vector<StoredQso> aBefore = Stored();

    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszCase);
        CADIFImport import = Import(c.abyFile, true, CADIFImport::Overwrite);
        EXPECT_EQ(import.m_nSaved, c.nSaved) << Messages(import).toStdString();
        if (*c.pszClass) {
            EXPECT_TRUE(HasMessage(import, 6, QLatin1String(c.pszClass), QLatin1String(c.pszError)))
                << Messages(import).toStdString();
        }
        const std::vector<StoredQso> aAfter = Stored();
        ASSERT_EQ(aAfter.size(), 1u + static_cast<size_t>(c.nSaved));
        EXPECT_EQ(aAfter[0].astrValues, aBefore[0].astrValues) << "the stored QSO is unchanged";
        Execute(m_pDb->ConnectString(), QStringLiteral("DELETE FROM TABLE_ZLV_CONTACTS_V01 WHERE COL_CALL <> 'W1XYZ'"));
    }
}

}  // namespace
