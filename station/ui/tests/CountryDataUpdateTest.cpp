#include "station/country/CountryData.h"
#include "station/profile/ZLVDirectory.h"
#include "station/ui/CountryDataUpdate.h"
#include "station/ui/UserOptions.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TestEnvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <mutex>

namespace {

using namespace CountryUpdate;

// A small whole country-data document with the given effective dates.
QByteArray CountryDocument(const char* pszListsTitle, const char* pszUniqueTitle, const char* pszCountry = "Canada")
{
    return QByteArray("<?xml version=\"1.0\"?>\n"
                      "<zelvane xml:lang=\"EN\" Description=\"Countries Data\" Created=\"01-Jan-2030 00:00\">\n"
                      "<Countries001 Title=\"") +
           pszListsTitle +
           "\" Description=\"Main List\">\n"
           "<item ARRLPrefix=\"VE\" Comment=\"\" Continent=\"NA\" Country=\"" +
           pszCountry +
           "\" CQZone=\"5\" DXCC=\"1\" ZLV_Country=\"1\" ITUZone=\"9\" Latitude=\"44.3500N\" Longitude=\"78.7500W\" "
           "PrefixList=\"VE.*|VA.*\" Status=\"Active\" StartDate=\"\" EndDate=\"\" GeoID=\"\" Wiki=\"\" CQ_Name=\"\" "
           "WAE_Name=\"\" Buro=\"N\"/>\n"
           "<item ARRLPrefix=\"G\" Comment=\"\" Continent=\"EU\" Country=\"England\" CQZone=\"14\" DXCC=\"223\" "
           "ZLV_Country=\"223\" ITUZone=\"27\" Latitude=\"52.0000N\" Longitude=\"1.0000W\" PrefixList=\"G.*|M.*\" "
           "Status=\"Active\" StartDate=\"\" EndDate=\"\" GeoID=\"\" Wiki=\"\" CQ_Name=\"\" WAE_Name=\"\" Buro=\"Y\"/>\n"
           "</Countries001>\n"
           "<NonDXCCCountries001 Title=\"" +
           pszListsTitle +
           "\" Description=\"Non-DXCC List\">\n</NonDXCCCountries001>\n"
           "<UniqueCalls001 Title=\"" +
           pszUniqueTitle +
           "\">\n"
           "<item Callsign=\"VE1UNI\" Country=\"Canada\" QSL=\"\" DXCC=\"1\" IOTA=\"\" Enable=\"1\" EndDate=\"\" "
           "StartDate=\"\"/>\n"
           "</UniqueCalls001>\n</zelvane>\n";
}

const char* const kOld = "01-Jan-2024 00:00 UTC";
const char* const kNew = "01-Mar-2030 12:00 UTC";

class CountryServer {
public:
    CountryServer()
    {
        m_process.start("/usr/bin/python3",
                        {zlvtest::SourceDir() + "/station/ui/tests/country_server.py", m_folder.path()});
        QElapsedTimer t;
        t.start();
        QByteArray aby;
        while (t.elapsed() < 20000 && !aby.contains('\n')) {
            m_process.waitForReadyRead(200);
            aby += m_process.readAllStandardOutput();
        }
        if (aby.startsWith("PORT "))
            m_nPort = aby.mid(5).trimmed().toInt();
    }
    ~CountryServer()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(3000);
    }
    void Put(const QString& strPath, const QByteArray& aby, int nStatus = 200)
    {
        QDir().mkpath(QFileInfo(m_folder.filePath(strPath)).path());
        zlvtest::WriteFileBytes(m_folder.filePath(strPath), aby);
        QFile::remove(m_folder.filePath(strPath + ".status"));
        if (nStatus != 200)
            zlvtest::WriteFileBytes(m_folder.filePath(strPath + ".status"), QByteArray::number(nStatus));
    }
    QString Url(const QString& strPath) const { return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_nPort).arg(strPath); }
    int Requests() const { return QString::fromUtf8(zlvtest::ReadFileBytes(m_folder.filePath("requests.log"))).count('\n'); }
    int Port() const { return m_nPort; }

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    int m_nPort = 0;
};

double InUseListsDate()
{
    std::shared_lock guard(CountryDataLock());
    return GetMainCountryData().m_dtListsDate;
}

class CountryDataUpdateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_GT(m_server.Port(), 0);
        QDir().mkpath(GetStationDataFolder());
        for (const QString& s : {kInUse, kTemp, kBackup, kBackup2})
            QFile::remove(DataFile(s));
        zlvtest::WriteFileBytes(DataFile(kInUse), CountryDocument(kOld, kOld));
        {
            std::unique_lock guard(CountryDataLock());
            GetMainCountryData().Clear();
            GetMainCountryData().ClearUniqueCalls();
            ASSERT_TRUE(GetMainCountryData().Load(DataFile(kInUse), 0, QString(), true, true));
        }
        m_dOld = InUseListsDate();
        ASSERT_GT(m_dOld, 0.0);
        SetAddresses(m_server.Url("LogbookCountryDataEx.xml"), m_server.Url("zlvxmlcountries/LogbookCountryDataEx.xml"));
        UserOptions().nCountryFileUpdateTimer = 86400;
    }
    CountryServer m_server;
    double m_dOld = 0.0;
};

TEST_F(CountryDataUpdateTest, NewerFileIsDownloadedCheckedAndInstalled)
{
    m_server.Put("LogbookCountryDataEx.xml", CountryDocument(kNew, kNew, "Canada (new)"));
    ASSERT_EQ(PrimaryAddress(), m_server.Url("LogbookCountryDataEx.xml"));
    ASSERT_FALSE(DownloadCountryDataText(PrimaryAddress()).isEmpty());
    AutoUpdateCountryData(2000000000);
    EXPECT_FALSE(QFile::exists(DataFile(kTemp)));
    EXPECT_GT(InUseListsDate(), m_dOld);
    EXPECT_EQ(GetMainCountryData().m_MainList.m_astrCountry.value(0), "Canada (new)");
    // The previous edition is the first backup, and the page offers to go back to it.
    double dLists = 0, dUnique = 0;
    ASSERT_TRUE(ReadCountryDataDates(DataFile(kBackup), 0, dLists, dUnique));
    EXPECT_DOUBLE_EQ(dLists, m_dOld);
    const PageState page = RefreshUpdatePage();
    EXPECT_EQ(page.nRadio, 1);
    EXPECT_TRUE(page.bRevertEnabled);
    EXPECT_FALSE(page.bUpdateEnabled);
    EXPECT_EQ(page.strUpdate, "No Update Downloaded");
    EXPECT_TRUE(page.strCurrent.startsWith("Countries:     "));
}

TEST_F(CountryDataUpdateTest, DamagedTruncatedOrHostileFilesAreRefused)
{
    const QByteArray abyGood = CountryDocument(kNew, kNew);
    struct Case {
        const char* pszName;
        QByteArray aby;
    };
    const Case aCases[] = {
        {"truncated", abyGood.left(abyGood.size() / 2)},
        {"garbage", QByteArray("\x89PNG\r\n\x1a\n not country data at all", 30)},
        {"other root", "<?xml version=\"1.0\"?><html><body>maintenance</body></html>"},
        {"no countries", "<?xml version=\"1.0\"?><zelvane><Countries001 Title=\"01-Mar-2030 12:00 UTC\"/></zelvane>"},
        {"no date", QByteArray(abyGood).replace(kNew, "")},
        {"entity expansion",
         "<?xml version=\"1.0\"?><!DOCTYPE zelvane [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
         "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]>" +
             abyGood.mid(abyGood.indexOf("<zelvane")).replace("Canada", "&c;")},
        {"external entity",
         "<?xml version=\"1.0\"?><!DOCTYPE zelvane [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>" +
             abyGood.mid(abyGood.indexOf("<zelvane")).replace("Canada", "&x;")},
        {"document type", "<?xml version=\"1.0\"?><!DOCTYPE zelvane>" + abyGood.mid(abyGood.indexOf("<zelvane"))},
        {"unused entity", "<?xml version=\"1.0\"?><!DOCTYPE zelvane [<!ENTITY a \"x\">]>" +
                              abyGood.mid(abyGood.indexOf("<zelvane"))},
    };
    const QByteArray abyInUse = zlvtest::ReadFileBytes(DataFile(kInUse));
    for (const Case& c : aCases) {
        m_server.Put("LogbookCountryDataEx.xml", c.aby);
        QString strReason;
        EXPECT_EQ(CheckForCountryDataUpdate(&strReason), CheckResult::Refused) << c.pszName;
        EXPECT_FALSE(strReason.isEmpty()) << c.pszName;
        EXPECT_FALSE(QFile::exists(DataFile(kTemp))) << c.pszName;
        // The automatic update leaves the edition in use alone and tries again next start.
        AutoUpdateCountryData(2000000000);
        EXPECT_EQ(zlvtest::ReadFileBytes(DataFile(kInUse)), abyInUse) << c.pszName;
        EXPECT_DOUBLE_EQ(InUseListsDate(), m_dOld) << c.pszName;
        EXPECT_FALSE(QFile::exists(DataFile(kBackup))) << c.pszName;
        EXPECT_EQ(GetMainCountryData().m_MainList.m_astrCountry.value(0), "Canada") << c.pszName;
    }
    // A damaged file put in place as the temporary file is not taken into use either.
    zlvtest::WriteFileBytes(DataFile(kTemp), abyGood.left(200));
    EXPECT_FALSE(UseUpdatedCountryData());
    EXPECT_EQ(zlvtest::ReadFileBytes(DataFile(kInUse)), abyInUse);
}

TEST_F(CountryDataUpdateTest, FallbackAddressAndPrefixBeforeTheDeclaration)
{
    m_server.Put("LogbookCountryDataEx.xml", "gone", 404);
    m_server.Put("zlvxmlcountries/LogbookCountryDataEx.xml", "\xEF\xBB\xBF\r\n\r\n" + CountryDocument(kNew, kOld));
    EXPECT_EQ(CheckForCountryDataUpdate(), CheckResult::Downloaded);
    EXPECT_EQ(m_server.Requests(), 2);
    double dLists = 0, dUnique = 0;
    ASSERT_TRUE(ReadCountryDataDates(DataFile(kTemp), 0, dLists, dUnique));
    EXPECT_GT(dLists, m_dOld);
    // Both answer with errors: nothing is written, the temporary file stays as it was.
    m_server.Put("zlvxmlcountries/LogbookCountryDataEx.xml", "error", 500);
    const QByteArray abyTemp = zlvtest::ReadFileBytes(DataFile(kTemp));
    EXPECT_EQ(CheckForCountryDataUpdate(), CheckResult::NoDownload);
    EXPECT_EQ(zlvtest::ReadFileBytes(DataFile(kTemp)), abyTemp);
}

TEST_F(CountryDataUpdateTest, AutomaticUpdateFollowsItsSchedule)
{
    m_server.Put("LogbookCountryDataEx.xml", CountryDocument(kOld, kOld));  // same dates as in use
    const int64_t nLast = 1900000000;
    struct Case {
        int32_t nInterval;
        int64_t nNow;
        bool bDownload;
    };
    // First run (no stored time): at once. Then not before last + interval has passed.
    const Case aCases[] = {
        {0, nLast, false},
        {86400, nLast, true},
        {86400, nLast + 86400, false},
        {86400, nLast + 86401, true},
        {604800, nLast + 86401 + 604800, false},
        {604800, nLast + 86401 + 604801, true},
    };
    int nRequests = 0;
    for (const Case& c : aCases) {
        UserOptions().nCountryFileUpdateTimer = c.nInterval;
        AutoUpdateCountryData(c.nNow);
        const int nNow = m_server.Requests();
        EXPECT_EQ(nNow > nRequests, c.bDownload) << c.nInterval << " " << c.nNow - nLast;
        nRequests = nNow;
    }
    // Same dates: the temporary file stays offered, the edition in use stays.
    EXPECT_TRUE(QFile::exists(DataFile(kTemp)));
    EXPECT_FALSE(QFile::exists(DataFile(kBackup)));
    EXPECT_TRUE(RefreshUpdatePage().bUpdateEnabled);
    EXPECT_EQ(RefreshUpdatePage().nRadio, 2);
}

TEST_F(CountryDataUpdateTest, BackupsRotateAndRevert)
{
    const char* const aTitles[] = {"01-Jan-2031 00:00 UTC", "01-Jan-2032 00:00 UTC", "01-Jan-2033 00:00 UTC"};
    std::vector<double> adDates{m_dOld};
    for (const char* pszTitle : aTitles) {
        zlvtest::WriteFileBytes(DataFile(kTemp), CountryDocument(pszTitle, pszTitle));
        ASSERT_TRUE(UseUpdatedCountryData());
        adDates.push_back(InUseListsDate());
    }
    auto datesOf = [](const QString& s) {
        double dLists = 0, dUnique = 0;
        ReadCountryDataDates(DataFile(s), 0, dLists, dUnique);
        return dLists;
    };
    EXPECT_DOUBLE_EQ(datesOf(kInUse), adDates[3]);
    EXPECT_DOUBLE_EQ(datesOf(kBackup), adDates[2]);
    EXPECT_DOUBLE_EQ(datesOf(kBackup2), adDates[1]);
    RevertCountryData();
    EXPECT_DOUBLE_EQ(InUseListsDate(), adDates[2]);
    EXPECT_DOUBLE_EQ(datesOf(kBackup), adDates[1]);
    EXPECT_FALSE(QFile::exists(DataFile(kBackup2)));
    RevertCountryData();
    EXPECT_DOUBLE_EQ(InUseListsDate(), adDates[1]);
    EXPECT_FALSE(QFile::exists(DataFile(kBackup)));
    EXPECT_EQ(RefreshUpdatePage().strRevert, "No Backup to Revert");
    EXPECT_FALSE(RefreshUpdatePage().bRevertEnabled);
}

TEST(CountryDataUpdatePage, RadiosAndDates)
{
    struct Case {
        int32_t t;
        int nRadio;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{86400, 1}, Case{86401, 2}, Case{604800, 2}, Case{604801, 3},
                          Case{2419200, 3}, Case{-5, -1}}) {
        UserOptions().nCountryFileUpdateTimer = c.t;
        EXPECT_EQ(RefreshUpdatePage().nRadio, c.nRadio) << c.t;
    }
    EXPECT_EQ(IntervalOfRadio(0), 0);
    EXPECT_EQ(IntervalOfRadio(1), 86400);
    EXPECT_EQ(IntervalOfRadio(2), 604800);
    EXPECT_EQ(IntervalOfRadio(3), 2419200);
    EXPECT_EQ(FormatOleDate(1e12), "Invalid date-time");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(FormatOleDate(45000.5), "15/03/2023 12:00");
    QLocale::setDefault(QLocale::system());
}

}  // namespace
