#include "station/core/TextProtection.h"

#include "platform/DebugOutput.h"
#include "testsupport/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

// Each test gets its own data folder, so each starts without a key.
class TextProtectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int s_nRun = 0;
        m_strOldDataHome = qEnvironmentVariable("XDG_DATA_HOME");
        m_strDataHome = zlvtest::TestRoot() + QString("/protect-%1").arg(++s_nRun);
        QDir().mkpath(m_strDataHome);
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_strDataHome));
        platform::SetDebugOutputSink([this](const QString& strLine) { m_astrTraces << strLine; });
    }
    void TearDown() override
    {
        platform::SetDebugOutputSink({});
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_strOldDataHome));
    }

    static mode_t Mode(const QString& strPath)
    {
        struct stat st {};
        EXPECT_EQ(::lstat(QFile::encodeName(strPath).constData(), &st), 0) << strPath.toStdString();
        return st.st_mode & 07777;
    }

    static QString Protect(const QString& strPlain, const QString& strDescription)
    {
        QString strResult;
        ProtectText(strPlain, strResult, strDescription);
        return strResult;
    }

    QString m_strOldDataHome;
    QString m_strDataHome;
    QStringList m_astrTraces;
};

}  // namespace

TEST_F(TextProtectionTest, RoundTripAsUpperCaseHex)
{
    const QString astrTexts[] = {"secret", "", QString::fromUtf8("p\u00e4ss \u20ac \U0001F4E1"), QString(500, u'x')};
    for (const QString& strPlain : astrTexts) {
        const QString strHex = Protect(strPlain, "LotwPassword");
        ASSERT_FALSE(strHex.isEmpty());
        EXPECT_TRUE(QRegularExpression("^([0-9A-F]{2})+$").match(strHex).hasMatch());
        QString strBack = "not emptied";
        EXPECT_TRUE(UnprotectText(strHex, QString("LotwPassword"), strBack));
        EXPECT_EQ(strBack, strPlain);
        EXPECT_TRUE(UnprotectText(strHex, std::nullopt, strBack));  // no expectation: any description
        EXPECT_EQ(strBack, strPlain);
        EXPECT_TRUE(UnprotectText(strHex.toLower(), QString("LotwPassword"), strBack));  // lower-case digits are read
        EXPECT_EQ(strBack, strPlain);
    }
    // A fresh nonce each time: the same text never gives the same form.
    EXPECT_NE(Protect("secret", "x"), Protect("secret", "x"));
}

TEST_F(TextProtectionTest, MalformedTamperedAndForeignInputFailCleanly)
{
    const QString strHex = Protect("secret", "QRZPassword");
    ASSERT_FALSE(strHex.isEmpty());

    QString strTampered = strHex;
    strTampered[strTampered.size() - 5] = strTampered[strTampered.size() - 5] == u'0' ? u'1' : u'0';
    QString strHeader = strHex;
    strHeader[0] = u'F';

    const QString astrBad[] = {strHex.left(strHex.size() - 1), strHex.left(strHex.size() - 2) + "G0", strTampered,
                               strHeader, strHex.left(40), QString(), "00"};
    for (const QString& strBad : astrBad) {
        QString strResult = "not emptied";
        EXPECT_FALSE(UnprotectText(strBad, QString("QRZPassword"), strResult)) << strBad.toStdString();
        EXPECT_TRUE(strResult.isEmpty());
    }

    QString strResult = "not emptied";
    EXPECT_FALSE(UnprotectText(strHex, QString("LotwPassword"), strResult));  // another description
    EXPECT_TRUE(strResult.isEmpty());
    EXPECT_FALSE(UnprotectText(strHex, QString("qrzpassword"), strResult));  // compared exactly
}

TEST_F(TextProtectionTest, AnotherKeyCannotOpenTheData)
{
    const QString strHex = Protect("secret", "Password");
    const QString strKey = ProtectionKeyFilePath();
    ASSERT_TRUE(QFile::rename(strKey, strKey + ".mine"));

    QString strResult;
    EXPECT_FALSE(UnprotectText(strHex, QString("Password"), strResult));  // no key: nothing is created
    EXPECT_FALSE(QFile::exists(strKey));

    const QString strOther = Protect("other", "Password");  // makes another key
    ASSERT_TRUE(QFile::exists(strKey));
    strResult = "not emptied";
    EXPECT_FALSE(UnprotectText(strHex, QString("Password"), strResult));
    EXPECT_TRUE(strResult.isEmpty());

    ASSERT_TRUE(QFile::remove(strKey));
    ASSERT_TRUE(QFile::rename(strKey + ".mine", strKey));
    EXPECT_TRUE(UnprotectText(strHex, QString("Password"), strResult));
    EXPECT_EQ(strResult, "secret");
    EXPECT_FALSE(UnprotectText(strOther, QString("Password"), strResult));
}

TEST_F(TextProtectionTest, KeyFileBelongsToTheUserAlone)
{
    const mode_t nOldMask = ::umask(0);  // even with nothing masked
    Protect("secret", "Password");
    ::umask(nOldMask);
    const QString strKey = ProtectionKeyFilePath();
    EXPECT_TRUE(strKey.startsWith(m_strDataHome + "/"));
    EXPECT_EQ(Mode(strKey), 0600u);
    EXPECT_EQ(Mode(QFileInfo(strKey).absolutePath()), 0700u);

    QFile file(strKey);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{64}\\n$").match(QString::fromLatin1(file.readAll())).hasMatch());

    // Nothing else is left beside the key.
    EXPECT_EQ(QDir(QFileInfo(strKey).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList({"UserKey.hex"}));
}

// The key file is private from its creation on, whatever the umask: the first read finds
// nothing to restrict (it would say so), and the file is 0600.
TEST_F(TextProtectionTest, KeyFileIsCreatedPrivateBeforeAnyRead)
{
    for (const mode_t nMask : {mode_t(0), mode_t(022)}) {
        QDir(QFileInfo(ProtectionKeyFilePath()).absolutePath()).removeRecursively();
        m_astrTraces.clear();
        const mode_t nOldMask = ::umask(nMask);
        const QString strHex = Protect("secret", "Password");
        ::umask(nOldMask);
        EXPECT_FALSE(strHex.isEmpty());
        EXPECT_TRUE(m_astrTraces.isEmpty()) << "umask " << nMask << ": " << m_astrTraces.join("; ").toStdString();
        EXPECT_EQ(Mode(ProtectionKeyFilePath()), 0600u);
    }
}

TEST_F(TextProtectionTest, LooseKeyFileIsRestrictedAndSymlinkRefused)
{
    const QString strHex = Protect("secret", "Password");
    const QString strKey = ProtectionKeyFilePath();
    ASSERT_EQ(::chmod(QFile::encodeName(strKey).constData(), 0644), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(QFileInfo(strKey).absolutePath()).constData(), 0755), 0);
    QString strResult;
    EXPECT_TRUE(UnprotectText(strHex, QString("Password"), strResult));
    EXPECT_EQ(Mode(strKey), 0600u);
    ASSERT_EQ(m_astrTraces.size(), 1);
    EXPECT_TRUE(m_astrTraces[0].contains("was open to others (mode 0644)")) << m_astrTraces[0].toStdString();
    Protect("again", "Password");
    EXPECT_EQ(Mode(QFileInfo(strKey).absolutePath()), 0700u);

    // A key file that is a link to somewhere else is not followed.
    ASSERT_TRUE(QFile::rename(strKey, strKey + ".real"));
    ASSERT_TRUE(QFile::link(strKey + ".real", strKey));
    EXPECT_FALSE(UnprotectText(strHex, QString("Password"), strResult));
    EXPECT_TRUE(Protect("x", "Password").isEmpty());
    ASSERT_FALSE(m_astrTraces.isEmpty());
    EXPECT_TRUE(m_astrTraces.last().contains("cannot open the key file")) << m_astrTraces.last().toStdString();
}

TEST_F(TextProtectionTest, DamagedKeyFileIsNeverReplaced)
{
    QDir().mkpath(QFileInfo(ProtectionKeyFilePath()).absolutePath());
    QFile file(ProtectionKeyFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a key");
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);  // private, as keys are
    file.close();
    EXPECT_TRUE(Protect("secret", "Password").isEmpty());
    EXPECT_EQ(m_astrTraces, QStringList({"TextProtection: the key file " + ProtectionKeyFilePath() + " is damaged"}));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "not a key");
}

TEST_F(TextProtectionTest, ConcurrentFirstUseAgreesOnOneKey)
{
    constexpr int nThreads = 12;
    std::vector<QString> astrHex(nThreads);
    std::vector<std::thread> aThreads;
    for (int i = 0; i < nThreads; ++i)
        aThreads.emplace_back([&astrHex, i] { ProtectText(QString("text %1").arg(i), astrHex[i], "Password"); });
    for (std::thread& thread : aThreads)
        thread.join();
    for (int i = 0; i < nThreads; ++i) {
        QString strResult;
        EXPECT_TRUE(UnprotectText(astrHex[i], QString("Password"), strResult)) << i;
        EXPECT_EQ(strResult, QString("text %1").arg(i));
    }
    EXPECT_EQ(QDir(QFileInfo(ProtectionKeyFilePath()).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}
