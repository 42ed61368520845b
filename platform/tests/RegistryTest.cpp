#include "platform/LastError.h"
#include "platform/RegistryKey.h"
#include "platform/RegistryStore.h"
#include "platform/tests/PeerProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QtEndian>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::CRegistryKey;
using platform::CRegistryStore;
using platform::RegistryRoot;
namespace RegType = platform::RegType;
namespace RegAccess = platform::RegAccess;
namespace WinError = platform::WinError;

namespace {

const QString kProgramKey = QStringLiteral("Software\\Amateur Radio\\PlatformTest");

class RegistryTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (RegistryRoot eRoot : {RegistryRoot::CurrentUser, RegistryRoot::LocalMachine})
            QDir(CRegistryStore::RootFolder(eRoot) + QStringLiteral("/Amateur Radio")).removeRecursively();
    }

    static CRegistryKey CreateKey(const QString& strPath, RegistryRoot eRoot = RegistryRoot::CurrentUser)
    {
        CRegistryKey key;
        EXPECT_EQ(key.Create(eRoot, strPath), WinError::Success) << strPath.toStdString();
        return key;
    }

    static QStringList Keys(const CRegistryKey& key)
    {
        QStringList astr;
        EXPECT_EQ(key.EnumKeys(astr), WinError::Success);
        return astr;
    }

    static QStringList Values(const CRegistryKey& key)
    {
        QStringList astr;
        EXPECT_EQ(key.EnumValues(astr), WinError::Success);
        return astr;
    }
};

QByteArray Utf16Data(const QString& strText, bool bTerminate = true)
{
    QByteArray aby;
    for (QChar ch : strText) {
        char ach[2];
        qToLittleEndian<quint16>(ch.unicode(), ach);
        aby.append(ach, 2);
    }
    if (bTerminate)
        aby.append(2, '\0');
    return aby;
}

TEST_F(RegistryTest, ProgramKeyIsTheFileOfQSettingsForThatProgram)
{
    CreateKey(kProgramKey);
    const QString strExpected = QSettings(QStringLiteral("Amateur Radio"), QStringLiteral("PlatformTest")).fileName();
    EXPECT_EQ(CRegistryStore::SettingsFile(RegistryRoot::CurrentUser, "Amateur Radio", "PlatformTest"), strExpected);
    EXPECT_TRUE(QFileInfo(strExpected).isFile());

    // The user's settings are the user's alone.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(strExpected).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(strExpected).absolutePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(RegistryTest, TextValuesRoundTripAsWritten)
{
    const QString astrTexts[] = {
        QString(),
        QStringLiteral("plain"),
        QStringLiteral("a,b;c=d"),
        QStringLiteral("  padded  "),
        QStringLiteral("\"quoted\" 'single'"),
        QStringLiteral("line1\r\nline2\ttab"),
        QStringLiteral("@ByteArray(not really)"),
        QStringLiteral("dword:12"),
        QStringLiteral("#not a comment"),
        QStringLiteral("back\\slash/and/slash %25"),
        QString::fromUtf8("Zürich € 日本 \xF0\x9F\x98\x80"),
    };
    {
        CRegistryKey key = CreateKey(kProgramKey + QStringLiteral("\\Texts"));
        int i = 0;
        for (const QString& strText : astrTexts)
            ASSERT_EQ(key.SetString(QStringLiteral("Text%1").arg(i++), strText), WinError::Success);
    }
    CRegistryKey key;
    ASSERT_EQ(key.Open(RegistryRoot::CurrentUser, kProgramKey + QStringLiteral("\\Texts")), WinError::Success);
    int i = 0;
    for (const QString& strText : astrTexts) {
        const QString strName = QStringLiteral("Text%1").arg(i++);
        QString strRead;
        ASSERT_EQ(key.QueryString(strName, strRead), WinError::Success) << strName.toStdString();
        EXPECT_EQ(strRead, strText) << strName.toStdString();
        uint32_t nType = 0;
        QByteArray abyData;
        ASSERT_EQ(key.QueryValue(strName, &nType, &abyData), WinError::Success);
        EXPECT_EQ(nType, RegType::Sz);
        EXPECT_EQ(abyData, Utf16Data(strText)) << "REG_SZ data is UTF-16LE with its terminating zero";
    }
}

TEST_F(RegistryTest, EveryKindKeepsItsKindAndData)
{
    QByteArray abyLong;
    for (int i = 0; i < 1000; ++i)
        abyLong.append(static_cast<char>(i * 37));
    QByteArray abyDWord(4, '\0');
    qToLittleEndian<quint32>(0xFFFFFFFFu, abyDWord.data());
    struct Case {
        const char* pszName;
        uint32_t nType;
        QByteArray abyData;
    };
    const Case aCases[] = {
        {"Expand", RegType::ExpandSz, Utf16Data(QStringLiteral("%HOME%\\logs"))},
        {"DWordMax", RegType::DWord, abyDWord},
        {"DWordZero", RegType::DWord, QByteArray(4, '\0')},
        {"BinaryEmpty", RegType::Binary, QByteArray()},
        {"BinaryBytes", RegType::Binary, QByteArray("\x00\x01\xFE\xFF", 4)},
        {"BinaryLong", RegType::Binary, abyLong},
        // Data without a clean form keeps its bytes and its kind.
        {"TextNoTerminator", RegType::Sz, Utf16Data(QStringLiteral("ab"), false)},
        {"TextOddSize", RegType::Sz, QByteArray("abc", 3)},
        {"TextInnerZero", RegType::Sz, Utf16Data(QStringLiteral("a")) + Utf16Data(QStringLiteral("b"))},
        {"DWordEightBytes", RegType::DWord, QByteArray(8, '\x11')},
        {"MultiText", RegType::MultiSz, Utf16Data(QStringLiteral("one")) + Utf16Data(QStringLiteral("two")) +
                                            QByteArray(2, '\0')},
        {"", RegType::Sz, Utf16Data(QStringLiteral("the default value"))},
    };
    {
        CRegistryKey key = CreateKey(kProgramKey);
        for (const Case& c : aCases)
            ASSERT_EQ(key.SetValue(QString::fromLatin1(c.pszName), c.nType, c.abyData), WinError::Success) << c.pszName;
    }
    CRegistryKey key;
    ASSERT_EQ(key.Open(RegistryRoot::CurrentUser, kProgramKey), WinError::Success);
    for (const Case& c : aCases) {
        uint32_t nType = 99;
        uint32_t nSize = 0;
        QByteArray abyData;
        ASSERT_EQ(key.QueryValue(QString::fromLatin1(c.pszName), &nType, &abyData, &nSize), WinError::Success)
            << c.pszName;
        EXPECT_EQ(nType, c.nType) << c.pszName;
        EXPECT_EQ(abyData, c.abyData) << c.pszName;
        EXPECT_EQ(nSize, static_cast<uint32_t>(c.abyData.size())) << c.pszName;
    }
    uint32_t nValue = 0;
    EXPECT_EQ(key.QueryDWord(QStringLiteral("DWordMax"), nValue), WinError::Success);
    EXPECT_EQ(nValue, 0xFFFFFFFFu);
    QString strText;
    EXPECT_EQ(key.QueryString(QStringLiteral("Expand"), strText), WinError::Success);
    EXPECT_EQ(strText, QStringLiteral("%HOME%\\logs")) << "expandable text is returned unexpanded";
    EXPECT_EQ(key.QueryString(QStringLiteral("TextInnerZero"), strText), WinError::Success);
    EXPECT_EQ(strText, QStringLiteral("a")) << "text ends at its first zero";
    EXPECT_TRUE(Values(key).contains(QString())) << "the default value is listed with the empty name";
}

TEST_F(RegistryTest, TypedReadOfAnotherKindIsRefused)
{
    CRegistryKey key = CreateKey(kProgramKey);
    ASSERT_EQ(key.SetDWord(QStringLiteral("Port"), 7809), WinError::Success);
    ASSERT_EQ(key.SetString(QStringLiteral("Host"), QStringLiteral("localhost")), WinError::Success);
    ASSERT_EQ(key.SetBinary(QStringLiteral("Blob"), QByteArray("xy")), WinError::Success);
    QString strText;
    uint32_t nValue = 0;
    QByteArray aby;
    EXPECT_EQ(key.QueryString(QStringLiteral("Port"), strText), WinError::UnsupportedType);
    EXPECT_EQ(key.QueryString(QStringLiteral("Blob"), strText), WinError::UnsupportedType);
    EXPECT_EQ(key.QueryDWord(QStringLiteral("Host"), nValue), WinError::UnsupportedType);
    EXPECT_EQ(key.QueryBinary(QStringLiteral("Port"), aby), WinError::UnsupportedType);

    // Writing another kind under the same name replaces the value and its kind.
    ASSERT_EQ(key.SetString(QStringLiteral("Port"), QStringLiteral("7809")), WinError::Success);
    EXPECT_EQ(key.QueryString(QStringLiteral("Port"), strText), WinError::Success);
    EXPECT_EQ(key.QueryDWord(QStringLiteral("Port"), nValue), WinError::UnsupportedType);
}

TEST_F(RegistryTest, NamesWithSlashesAndEscapesStayOneName)
{
    const QString strProfiles = QStringLiteral("Software\\Amateur Radio\\ZLV User Profile");
    const QStringList astrKeys = {QStringLiteral("VP2E/K1ABC"), QStringLiteral("%2F"), QStringLiteral("W1AW/P/QRP"),
                                  QStringLiteral("100%"), QStringLiteral("General")};
    for (const QString& strKey : astrKeys) {
        CRegistryKey key = CreateKey(strProfiles + QLatin1Char('\\') + strKey);
        ASSERT_EQ(key.SetString(QStringLiteral("Call/Sign"), strKey), WinError::Success);
        ASSERT_EQ(key.SetString(QStringLiteral("a\\b"), QStringLiteral("backslash in a value name")), WinError::Success);
    }
    CRegistryKey parent;
    ASSERT_EQ(parent.Open(RegistryRoot::CurrentUser, strProfiles), WinError::Success);
    QStringList astrExpected = astrKeys;
    astrExpected.sort(Qt::CaseInsensitive);
    EXPECT_EQ(Keys(parent), astrExpected);
    for (const QString& strKey : astrKeys) {
        CRegistryKey key;
        ASSERT_EQ(key.Open(parent, strKey), WinError::Success) << strKey.toStdString();
        EXPECT_EQ(key.Path(), strProfiles + QLatin1Char('\\') + strKey);
        EXPECT_EQ(Values(key), (QStringList{QStringLiteral("a\\b"), QStringLiteral("Call/Sign")}));
        QString strRead;
        ASSERT_EQ(key.QueryString(QStringLiteral("Call/Sign"), strRead), WinError::Success);
        EXPECT_EQ(strRead, strKey);
    }
    // "VP2E" alone is not a key: the slash did not become a level.
    CRegistryKey key;
    EXPECT_EQ(key.Open(parent, QStringLiteral("VP2E")), WinError::FileNotFound);

    // Program-level names become file names: a slash or a leading dot stays inside the folder.
    for (const QString& strProgram : {QStringLiteral("A/B"), QStringLiteral(".."), QStringLiteral(".hidden")})
        CreateKey(QStringLiteral("Software\\Amateur Radio\\") + strProgram);
    CRegistryKey vendor;
    ASSERT_EQ(vendor.Open(RegistryRoot::CurrentUser, QStringLiteral("Software\\Amateur Radio")), WinError::Success);
    EXPECT_EQ(Keys(vendor), (QStringList{QStringLiteral(".."), QStringLiteral(".hidden"), QStringLiteral("A/B"),
                                         QStringLiteral("ZLV User Profile")}));
    EXPECT_FALSE(QFileInfo::exists(CRegistryStore::RootFolder(RegistryRoot::CurrentUser) + QStringLiteral("/..conf")));
}

TEST_F(RegistryTest, KeyAndValueNamesIgnoreCaseAndKeepTheirFirstSpelling)
{
    CRegistryKey key = CreateKey(kProgramKey + QStringLiteral("\\Station"));
    ASSERT_EQ(key.SetString(QStringLiteral("Callsign"), QStringLiteral("K1ABC")), WinError::Success);

    CRegistryKey other;
    ASSERT_EQ(other.Open(RegistryRoot::CurrentUser, QStringLiteral("SOFTWARE\\amateur radio\\PLATFORMTEST\\station"),
                         RegAccess::AllAccess),
              WinError::Success);
    EXPECT_EQ(other.Path(), kProgramKey + QStringLiteral("\\Station"));
    QString strRead;
    ASSERT_EQ(other.QueryString(QStringLiteral("CALLSIGN"), strRead), WinError::Success);
    EXPECT_EQ(strRead, QStringLiteral("K1ABC"));
    ASSERT_EQ(other.SetString(QStringLiteral("callsign"), QStringLiteral("G4XYZ")), WinError::Success);
    EXPECT_EQ(Values(key), QStringList{QStringLiteral("Callsign")});
    ASSERT_EQ(key.QueryString(QStringLiteral("Callsign"), strRead), WinError::Success);
    EXPECT_EQ(strRead, QStringLiteral("G4XYZ"));

    bool bCreated = true;
    CRegistryKey again;
    ASSERT_EQ(again.Create(RegistryRoot::CurrentUser, QStringLiteral("software\\AMATEUR RADIO\\platformtest\\STATION"),
                           RegAccess::AllAccess, &bCreated),
              WinError::Success);
    EXPECT_FALSE(bCreated);
    CRegistryKey vendor;
    ASSERT_EQ(vendor.Open(RegistryRoot::CurrentUser, QStringLiteral("Software\\Amateur Radio")), WinError::Success);
    EXPECT_EQ(Keys(vendor), QStringList{QStringLiteral("PlatformTest")});
}

TEST_F(RegistryTest, MissingKeysValuesAndClosedKeysReportWindowsErrors)
{
    CRegistryKey key;
    EXPECT_EQ(key.SetString(QStringLiteral("x"), QStringLiteral("y")), WinError::InvalidHandle);
    EXPECT_EQ(key.Open(RegistryRoot::CurrentUser, kProgramKey), WinError::FileNotFound);
    EXPECT_FALSE(key.IsOpen());
    EXPECT_EQ(key.Open(RegistryRoot::CurrentUser, QStringLiteral("Hardware\\Description")), WinError::FileNotFound);
    EXPECT_EQ(key.Create(RegistryRoot::CurrentUser, QStringLiteral("Hardware\\Description")), WinError::AccessDenied);

    key = CreateKey(kProgramKey);
    uint32_t nType = 0;
    EXPECT_EQ(key.QueryValue(QStringLiteral("Nothing"), &nType, nullptr), WinError::FileNotFound);
    EXPECT_EQ(key.DeleteValue(QStringLiteral("Nothing")), WinError::FileNotFound);
    EXPECT_EQ(key.DeleteKey(QStringLiteral("Nothing")), WinError::FileNotFound);
    EXPECT_FALSE(key.ValueExists(QStringLiteral("Nothing")));

    // A failed open leaves the open key as it was.
    EXPECT_EQ(key.Open(RegistryRoot::CurrentUser, kProgramKey + QStringLiteral("\\Nothing")), WinError::FileNotFound);
    EXPECT_TRUE(key.IsOpen());
    EXPECT_EQ(key.Path(), kProgramKey);
}

TEST_F(RegistryTest, EmptyKeysExistAndEveryLevelEnumerates)
{
    bool bCreated = false;
    CRegistryKey created;
    ASSERT_EQ(created.Create(RegistryRoot::CurrentUser, kProgramKey + QStringLiteral("\\Tree\\A\\B"),
                             RegAccess::AllAccess, &bCreated),
              WinError::Success);
    EXPECT_TRUE(bCreated);
    CreateKey(kProgramKey + QStringLiteral("\\Tree\\C"));

    CRegistryKey key;
    ASSERT_EQ(key.Open(RegistryRoot::CurrentUser, kProgramKey + QStringLiteral("\\Tree\\A\\B")), WinError::Success);
    EXPECT_TRUE(Values(key).isEmpty());
    ASSERT_EQ(key.Open(RegistryRoot::CurrentUser, kProgramKey + QStringLiteral("\\Tree")), WinError::Success);
    EXPECT_EQ(Keys(key), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    ASSERT_EQ(key.Open(RegistryRoot::CurrentUser, kProgramKey), WinError::Success);
    EXPECT_EQ(Keys(key), QStringList{QStringLiteral("Tree")});
    ASSERT_EQ(key.Open(RegistryRoot::CurrentUser, QStringLiteral("Software\\Amateur Radio")), WinError::Success);
    EXPECT_EQ(Keys(key), QStringList{QStringLiteral("PlatformTest")});
    ASSERT_EQ(key.Open(RegistryRoot::CurrentUser, QStringLiteral("Software")), WinError::Success);
    EXPECT_TRUE(Keys(key).contains(QStringLiteral("Amateur Radio")));
    ASSERT_EQ(key.Open(RegistryRoot::CurrentUser, QString()), WinError::Success);
    EXPECT_EQ(Keys(key), QStringList{QStringLiteral("Software")});
}

TEST_F(RegistryTest, DeletionRemovesValuesAndWholeKeyTrees)
{
    CRegistryKey program = CreateKey(kProgramKey);
    {
        CRegistryKey leaf = CreateKey(kProgramKey + QStringLiteral("\\Tree\\A\\B"));
        ASSERT_EQ(leaf.SetString(QStringLiteral("v"), QStringLiteral("1")), WinError::Success);
        CRegistryKey keep = CreateKey(kProgramKey + QStringLiteral("\\Keep"));
        ASSERT_EQ(keep.SetDWord(QStringLiteral("n"), 1), WinError::Success);
        ASSERT_EQ(keep.SetDWord(QStringLiteral("m"), 2), WinError::Success);
        ASSERT_EQ(keep.DeleteValue(QStringLiteral("N")), WinError::Success);
        EXPECT_EQ(Values(keep), QStringList{QStringLiteral("m")});
    }
    CRegistryKey tree;
    ASSERT_EQ(tree.Open(RegistryRoot::CurrentUser, kProgramKey + QStringLiteral("\\Tree"), RegAccess::AllAccess),
              WinError::Success);

    ASSERT_EQ(program.DeleteKey(QStringLiteral("tree")), WinError::Success);
    CRegistryKey key;
    EXPECT_EQ(key.Open(RegistryRoot::CurrentUser, kProgramKey + QStringLiteral("\\Tree\\A\\B")), WinError::FileNotFound);
    EXPECT_EQ(key.Open(RegistryRoot::CurrentUser, kProgramKey + QStringLiteral("\\Tree")), WinError::FileNotFound);
    EXPECT_EQ(Keys(program), QStringList{QStringLiteral("Keep")});
    // A handle on the deleted key does not bring it back.
    EXPECT_EQ(tree.SetString(QStringLiteral("x"), QStringLiteral("y")), WinError::KeyDeleted);
    EXPECT_EQ(key.Open(RegistryRoot::CurrentUser, kProgramKey + QStringLiteral("\\Tree")), WinError::FileNotFound);

    // A whole program's settings, and a whole vendor.
    CRegistryKey vendor;
    ASSERT_EQ(vendor.Open(RegistryRoot::CurrentUser, QStringLiteral("Software\\Amateur Radio"), RegAccess::AllAccess),
              WinError::Success);
    ASSERT_EQ(vendor.DeleteKey(QStringLiteral("PlatformTest")), WinError::Success);
    EXPECT_FALSE(QFileInfo::exists(CRegistryStore::SettingsFile(RegistryRoot::CurrentUser, "Amateur Radio", "PlatformTest")));
    EXPECT_EQ(program.SetDWord(QStringLiteral("n"), 1), WinError::KeyDeleted);
    CreateKey(QStringLiteral("Software\\Amateur Radio\\Other\\Sub"));
    CRegistryKey software;
    ASSERT_EQ(software.Open(RegistryRoot::CurrentUser, QStringLiteral("Software"), RegAccess::AllAccess),
              WinError::Success);
    ASSERT_EQ(software.DeleteKey(QStringLiteral("Amateur Radio")), WinError::Success);
    EXPECT_EQ(key.Open(RegistryRoot::CurrentUser, QStringLiteral("Software\\Amateur Radio")), WinError::FileNotFound);
    // The top of the store cannot be deleted.
    CRegistryKey root;
    ASSERT_EQ(root.Open(RegistryRoot::CurrentUser, QString(), RegAccess::AllAccess), WinError::Success);
    EXPECT_EQ(root.DeleteKey(QStringLiteral("Software")), WinError::AccessDenied);
}

TEST_F(RegistryTest, AccessMaskIsHonoured)
{
    CreateKey(kProgramKey);
    CRegistryKey reader;
    ASSERT_EQ(reader.Open(RegistryRoot::CurrentUser, kProgramKey, RegAccess::Read), WinError::Success);
    EXPECT_EQ(reader.SetString(QStringLiteral("x"), QStringLiteral("y")), WinError::AccessDenied);
    EXPECT_EQ(reader.DeleteKey(QStringLiteral("x")), WinError::AccessDenied);
    CRegistryKey child;
    EXPECT_EQ(child.Create(reader, QStringLiteral("Child")), WinError::AccessDenied);

    CRegistryKey writer;
    ASSERT_EQ(writer.Open(RegistryRoot::CurrentUser, kProgramKey, RegAccess::SetValue), WinError::Success);
    EXPECT_EQ(writer.SetString(QStringLiteral("x"), QStringLiteral("y")), WinError::Success);
    QString strText;
    EXPECT_EQ(writer.QueryString(QStringLiteral("x"), strText), WinError::AccessDenied);
    QStringList astr;
    EXPECT_EQ(writer.EnumKeys(astr), WinError::AccessDenied);
}

TEST_F(RegistryTest, LocalMachineLivesInTheSystemFolder)
{
    const QString strServers = QStringLiteral("SOFTWARE\\Amateur Radio\\Zelvane\\RemoteServer");
    CRegistryKey key = CreateKey(strServers, RegistryRoot::LocalMachine);
    ASSERT_EQ(key.SetDWord(QStringLiteral("Port"), 7805), WinError::Success);
    EXPECT_TRUE(QFileInfo(qEnvironmentVariable("ZLV_SYSCONF_DIR") + QStringLiteral("/Amateur Radio/Zelvane.conf")).isFile());

    CRegistryKey user;
    EXPECT_EQ(user.Open(RegistryRoot::CurrentUser, strServers), WinError::FileNotFound);
    CRegistryKey reader;
    ASSERT_EQ(reader.Open(RegistryRoot::LocalMachine, strServers), WinError::Success);
    uint32_t nPort = 0;
    ASSERT_EQ(reader.QueryDWord(QStringLiteral("port"), nPort), WinError::Success);
    EXPECT_EQ(nPort, 7805u);

    if (::geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind root";
    // A system-wide folder the user may not write: reads work, writes are refused and
    // leave the stored value alone.
    const QString strFolder = qEnvironmentVariable("ZLV_SYSCONF_DIR") + QStringLiteral("/Amateur Radio");
    QFile::setPermissions(strFolder + QStringLiteral("/Zelvane.conf"), QFile::ReadOwner | QFile::ReadOther);
    QFile::setPermissions(strFolder, QFile::ReadOwner | QFile::ExeOwner);
    CRegistryKey writer;
    ASSERT_EQ(writer.Open(RegistryRoot::LocalMachine, strServers, RegAccess::AllAccess), WinError::Success);
    EXPECT_EQ(writer.SetDWord(QStringLiteral("Port"), 1), WinError::AccessDenied);
    ASSERT_EQ(reader.QueryDWord(QStringLiteral("Port"), nPort), WinError::Success);
    EXPECT_EQ(nPort, 7805u);
    QFile::setPermissions(strFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(RegistryTest, WritesOfAnotherProcessAreSeenAndKept)
{
    CRegistryKey key = CreateKey(kProgramKey + QStringLiteral("\\Shared"));
    ASSERT_EQ(key.SetString(QStringLiteral("Mine"), QStringLiteral("1")), WinError::Success);

    platformtest::CPeerProcess peer({QStringLiteral("reg-set"), QStringLiteral("user"),
                                     kProgramKey + QStringLiteral("\\Shared"), QStringLiteral("Theirs"),
                                     QStringLiteral("written by the other process")});
    ASSERT_TRUE(peer.Start());
    EXPECT_EQ(peer.ReadLine(), QStringLiteral("OK"));
    EXPECT_EQ(peer.WaitForExit(), 0);

    // The open key sees the other process's value at once.
    QString strText;
    ASSERT_EQ(key.QueryString(QStringLiteral("Theirs"), strText), WinError::Success);
    EXPECT_EQ(strText, QStringLiteral("written by the other process"));
    // And writing again does not drop it.
    ASSERT_EQ(key.SetString(QStringLiteral("Mine2"), QStringLiteral("2")), WinError::Success);
    QSettings file(CRegistryStore::SettingsFile(RegistryRoot::CurrentUser, "Amateur Radio", "PlatformTest"),
                   QSettings::IniFormat);
    file.beginGroup(QStringLiteral("Shared"));
    EXPECT_EQ(file.childKeys().size(), 4) << file.childKeys().join(' ').toStdString();  // + the key marker
    EXPECT_EQ(file.value(QStringLiteral("Theirs")).toString(), QStringLiteral("sz:written by the other process"));
}

}  // namespace
