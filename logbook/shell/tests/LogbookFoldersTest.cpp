// The logbook's folders as the start-up makes them, with HOME and the XDG folders in the
// test's own temporary folder.

#include "logbook/shell/LogbookFolders.h"
#include "station/profile/ZLVVersionInfo.h"
#include "testsupport/TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// Sets the program's product name while it lives.
class CProductName {
public:
    explicit CProductName(const QString& strName)
        : m_strOld(ProgramVersionValues().value(QStringLiteral("ProductName")))
    {
        SetProgramVersionValue(QStringLiteral("ProductName"), strName);
    }
    ~CProductName() { SetProgramVersionValue(QStringLiteral("ProductName"), m_strOld); }

private:
    QString m_strOld;
};

QString CommonFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/ZLVLLC/");
}

}  // namespace

TEST(LogbookFolders, StartUpMakesTheProductArchiveAndSSTVFolders)
{
    const struct {
        const char* pszProduct;
        const char* pszFolder;
        bool bIdentityExists;
    } aCases[] = {
        {"Logbook", "Logbook", true},
        {"Sat Tracker: Pro?", "Sat Tracking Pro", false},
    };
    const QString strCwd = QDir::currentPath();
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszProduct);
        CProductName product(QString::fromUtf8(c.pszProduct));
        CLogbookFolders folders;
        folders.Initialise();
        const QString strProduct = CommonFolder() + QString::fromUtf8(c.pszFolder) + u'/';
        EXPECT_EQ(folders.GetProductFolder(), strProduct);
        EXPECT_EQ(folders.GetArchiveFolder(), strProduct + QStringLiteral("Archive/"));
        EXPECT_TRUE(QFileInfo(folders.GetArchiveFolder()).isDir());
        // The identity folder is taken only when it exists; it is not made.
        EXPECT_EQ(folders.GetMainIdentityFolder(),
                  c.bIdentityExists ? CommonFolder() + QString::fromUtf8(c.pszProduct) + u'/' : CommonFolder());
        for (const char* pszSub : {"SSTV", "SSTV/AudioFiles", "SSTV/Images", "SSTV/Received", "SSTV/Template", "SSTV/XML"})
            EXPECT_TRUE(QFileInfo(strProduct + QString::fromLatin1(pszSub)).isDir()) << pszSub;
        // The process stays in the last folder entered.
        EXPECT_EQ(QDir::currentPath() + u'/', folders.GetArchiveFolder());
    }
    QDir::setCurrent(strCwd);
}

TEST(LogbookFolders, ProductFolderEndsWithExactlyOneSeparator)
{
    const struct {
        const char* pszPath;
        const char* pszExpected;
    } aCases[] = {
        {"/data/Logbook", "/data/Logbook/"},
        {"/data/Logbook/", "/data/Logbook/"},
        {"/data/Logbook//\\", "/data/Logbook/"},
        {"/data/Logbook  ", "/data/Logbook/"},
        {"/data/Logbook/ / ", "/data/Logbook/"},
        {"", "/"},
        {"///", "/"},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(CLogbookFolders::EndWithOneSeparator(QString::fromLatin1(c.pszPath)), QString::fromLatin1(c.pszExpected))
            << c.pszPath;
}

TEST(LogbookFolders, ProgramSubFoldersAreEachTheirOwnWhicheverComesFirst)
{
    CLogbookFolders first;
    const QString strHtml = first.GetHtmlSamplesFolder();
    const QString strSamples = first.GetSamplesFolder();
    CLogbookFolders second;
    EXPECT_EQ(second.GetSamplesFolder(), strSamples);
    EXPECT_EQ(second.GetHtmlSamplesFolder(), strHtml);
    const QString strProgram = first.GetProgramFolder();
    EXPECT_EQ(strProgram, QFileInfo(first.GetProgramPath()).absolutePath() + u'/');
    const struct {
        QString strFolder;
        const char* pszSub;
    } aCases[] = {
        {strHtml, "HTML Samples/"},
        {strSamples, "Samples/"},
        {first.GetExamplesFolder(), "Examples/"},
        {first.GetChartTemplatesFolder(), "Chart/Templates/"},
        {first.GetChartTexturesFolder(), "Chart/Textures/"},
        {first.GetModulesFolder(), "Modules/"},
        {first.GetSoundsFolder(), "Sounds/"},
        {first.GetStyleSheetsFolder(), "Style Sheets/"},
        {first.GetVariousFolder(), "Various/"},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(c.strFolder, strProgram + QString::fromLatin1(c.pszSub));
}

TEST(LogbookFolders, DefaultFileNameFollowsTheProductNameAtEveryCall)
{
    CLogbookFolders folders;
    {
        CProductName product(QStringLiteral("Logbook"));
        EXPECT_EQ(folders.GetProductTextFileName(), QStringLiteral("Logbook.txt"));
    }
    {
        CProductName product(QStringLiteral("Logbook Pro"));
        EXPECT_EQ(folders.GetProductTextFileName(), QStringLiteral("Logbook Pro.txt"));
    }
}

TEST(LogbookFolders, TemporaryFilesGoToTheUsersTempFolder)
{
    const QByteArray abyOld = qgetenv("TEMP");
    const QString strTemp = zlvtest::TestRoot() + QStringLiteral("/my temp");
    qputenv("TEMP", strTemp.toUtf8());
    CProductName product(QStringLiteral("Logbook"));
    CLogbookFolders folders;
    EXPECT_EQ(folders.GetTempFolder(), strTemp);
    EXPECT_EQ(folders.GetTempTextFile(), strTemp + QStringLiteral("/Logbook tmp.txt"));
    qunsetenv("TEMP");
    CLogbookFolders withoutTemp;
    EXPECT_EQ(withoutTemp.GetTempFolder(), QDir::tempPath());
    if (!abyOld.isEmpty())
        qputenv("TEMP", abyOld);
}
