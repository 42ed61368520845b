#include "station/core/ZLVRegistry.h"

#include "platform/RegistryKey.h"
#include "station/core/IfcException.h"
#include "station/core/StrList.h"

#include <QDir>
#include <QtEndian>

#include <gtest/gtest.h>

using ifc::CZLVRegistry;
using ifc::RegistryValueType;
using platform::CRegistryKey;
using platform::RegistryRoot;

namespace {

const QString kProgram = QStringLiteral("Software\\Amateur Radio\\RegistryTest");

// Runs the call and returns the message of the registry exception it throws; empty when
// it throws none.
template <typename Call>
QString RegistryError(Call&& fnCall)
{
    try {
        fnCall();
    } catch (const ifc::CIfcRegistryException& e) {
        return e.GetMessageText();
    }
    return {};
}

class ZLVRegistryTest : public testing::Test {
protected:
    void SetUp() override
    {
        QDir(platform::CRegistryStore::RootFolder(RegistryRoot::CurrentUser) + QStringLiteral("/Amateur Radio"))
            .removeRecursively();
        CRegistryKey key;
        ASSERT_EQ(key.Create(RegistryRoot::CurrentUser, kProgram + QStringLiteral("\\Options")), 0u);
        ASSERT_EQ(key.SetString(QStringLiteral("Host"), QStringLiteral("localhost")), 0u);
        ASSERT_EQ(key.SetString(QStringLiteral("Empty"), QString()), 0u);
        ASSERT_EQ(key.SetExpandString(QStringLiteral("Folder"), QStringLiteral("%HOME%\\Logs")), 0u);
        ASSERT_EQ(key.SetDWord(QStringLiteral("Port"), 7809), 0u);
        ASSERT_EQ(key.SetBinary(QStringLiteral("Blob"), QByteArray("\x01\x02\x03", 3)), 0u);
        QByteArray abyTwoTexts;  // "ab", zero, "cd", zero
        for (char16_t ch : {u'a', u'b', u'\0', u'c', u'd', u'\0'}) {
            char ach[2];
            qToLittleEndian<quint16>(ch, ach);
            abyTwoTexts.append(ach, 2);
        }
        ASSERT_EQ(key.SetValue(QStringLiteral("TwoTexts"), platform::RegType::Sz, abyTwoTexts), 0u);
        ASSERT_EQ(key.SetValue(QStringLiteral("Multi"), platform::RegType::MultiSz, QByteArray(4, '\0')), 0u);
        ASSERT_EQ(key.Create(RegistryRoot::CurrentUser, kProgram + QStringLiteral("\\Options\\Sub")), 0u);
    }
};

TEST_F(ZLVRegistryTest, NewObjectReadsTheUsersSettingsReadOnly)
{
    CZLVRegistry reg;
    EXPECT_EQ(reg.GetRootKey(), RegistryRoot::CurrentUser);
    EXPECT_EQ(reg.GetAccess(), 0x20019u);
    EXPECT_TRUE(reg.IsReadOnly());
    EXPECT_FALSE(reg.IsKeyOpen());
    EXPECT_TRUE(reg.GetKeyPath().isEmpty());
    EXPECT_FALSE(reg.ValueExists(QStringLiteral("Host")));
}

TEST_F(ZLVRegistryTest, OpenKeyFollowsAbsoluteAndRelativePaths)
{
    CZLVRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kProgram, false));
    EXPECT_EQ(reg.GetKeyPath(), kProgram);

    // Relative to the open key; the path grows.
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Options"), false));
    EXPECT_EQ(reg.GetKeyPath(), kProgram + QStringLiteral("\\Options"));
    EXPECT_EQ(reg.ReadString(QStringLiteral("Host")), QStringLiteral("localhost"));

    // A leading backslash starts at the root even while a key is open.
    ASSERT_TRUE(reg.OpenKey(QLatin1Char('\\') + kProgram + QStringLiteral("\\Options\\Sub"), false));
    EXPECT_EQ(reg.GetKeyPath(), kProgram + QStringLiteral("\\Options\\Sub"));

    // A failed open keeps the open key.
    EXPECT_FALSE(reg.OpenKey(QStringLiteral("Missing"), false));
    EXPECT_EQ(reg.GetKeyPath(), kProgram + QStringLiteral("\\Options\\Sub"));
    EXPECT_TRUE(reg.IsKeyOpen());

    reg.CloseKey();
    EXPECT_FALSE(reg.IsKeyOpen());
    EXPECT_TRUE(reg.GetKeyPath().isEmpty());
}

TEST_F(ZLVRegistryTest, OpenKeyCreatesOnlyWhenAsked)
{
    CZLVRegistry reg(RegistryRoot::CurrentUser, platform::RegAccess::AllAccess, false);
    EXPECT_FALSE(reg.OpenKey(kProgram + QStringLiteral("\\New\\Deeper"), false));
    ASSERT_TRUE(reg.OpenKey(kProgram + QStringLiteral("\\New\\Deeper"), true));
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Relative"), true));
    EXPECT_EQ(reg.GetKeyPath(), kProgram + QStringLiteral("\\New\\Deeper\\Relative"));
    reg.CloseKey();
    CRegistryKey key;
    EXPECT_EQ(key.Open(RegistryRoot::CurrentUser, kProgram + QStringLiteral("\\New\\Deeper\\Relative")), 0u);
}

TEST_F(ZLVRegistryTest, ReadStringGivesTextAndRefusesOtherKinds)
{
    CZLVRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kProgram + QStringLiteral("\\Options"), false));
    EXPECT_EQ(reg.ReadString(QStringLiteral("host")), QStringLiteral("localhost"));
    EXPECT_EQ(reg.ReadString(QStringLiteral("Folder")), QStringLiteral("%HOME%\\Logs"));
    EXPECT_EQ(reg.ReadString(QStringLiteral("Empty")), QString());
    EXPECT_EQ(reg.ReadString(QStringLiteral("Missing")), QString());
    EXPECT_EQ(reg.ReadString(QStringLiteral("TwoTexts")), QStringLiteral("ab"));

    EXPECT_EQ(RegistryError([&] { reg.ReadString(QStringLiteral("Port")); }),
              QStringLiteral("Invalid data type for \"Port\"."));
    EXPECT_EQ(RegistryError([&] { reg.ReadString(QStringLiteral("Blob")); }),
              QStringLiteral("Invalid data type for \"Blob\"."));
    EXPECT_EQ(RegistryError([&] { reg.ReadString(QStringLiteral("Multi")); }),
              QStringLiteral("Invalid data type for \"Multi\"."));
}

TEST_F(ZLVRegistryTest, ValueInfoReportsKindAndSize)
{
    CZLVRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kProgram + QStringLiteral("\\Options"), false));
    struct Case {
        const char* pszName;
        RegistryValueType eType;
        uint32_t nSize;
    };
    const Case aCases[] = {
        {"Host", RegistryValueType::String, 20},  // "localhost" and its zero, two bytes each
        {"Empty", RegistryValueType::String, 2},
        {"Folder", RegistryValueType::ExpandString, 24},
        {"Port", RegistryValueType::Integer, 4},
        {"Blob", RegistryValueType::Binary, 3},
        {"Multi", RegistryValueType::Unknown, 4},
    };
    for (const Case& c : aCases) {
        RegistryValueType eType = RegistryValueType::Unknown;
        uint32_t nSize = 0;
        ASSERT_TRUE(reg.GetValueInfo(QString::fromLatin1(c.pszName), eType, nSize)) << c.pszName;
        EXPECT_EQ(eType, c.eType) << c.pszName;
        EXPECT_EQ(nSize, c.nSize) << c.pszName;
        EXPECT_TRUE(reg.ValueExists(QString::fromLatin1(c.pszName)));
    }
    RegistryValueType eType = RegistryValueType::String;
    uint32_t nSize = 7;
    EXPECT_FALSE(reg.GetValueInfo(QStringLiteral("Missing"), eType, nSize));
    EXPECT_FALSE(reg.ValueExists(QStringLiteral("Missing")));
}

TEST_F(ZLVRegistryTest, ReadValueCopiesTheDataOrThrows)
{
    CZLVRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kProgram + QStringLiteral("\\Options"), false));
    uint32_t nPort = 0;
    RegistryValueType eType = RegistryValueType::Unknown;
    EXPECT_EQ(reg.ReadValue(QStringLiteral("Port"), &nPort, sizeof(nPort), eType), 4u);
    EXPECT_EQ(qFromLittleEndian(nPort), 7809u);
    EXPECT_EQ(eType, RegistryValueType::Integer);

    char achBlob[8] = {};
    EXPECT_EQ(reg.ReadValue(QStringLiteral("Blob"), achBlob, sizeof(achBlob), eType), 3u);
    EXPECT_EQ(QByteArray(achBlob, 3), QByteArray("\x01\x02\x03", 3));
    EXPECT_EQ(eType, RegistryValueType::Binary);

    EXPECT_EQ(RegistryError([&] { reg.ReadValue(QStringLiteral("Blob"), achBlob, 2, eType); }),
              QStringLiteral("Failed to get data for \"Blob\"."));
    EXPECT_EQ(RegistryError([&] { reg.ReadValue(QStringLiteral("Missing"), achBlob, sizeof(achBlob), eType); }),
              QStringLiteral("Failed to get data for \"Missing\"."));
    reg.CloseKey();
    EXPECT_EQ(RegistryError([&] { reg.ReadValue(QStringLiteral("Port"), &nPort, sizeof(nPort), eType); }),
              QStringLiteral("Failed to get data for \"Port\"."));
}

TEST_F(ZLVRegistryTest, SubKeyNamesFillTheList)
{
    {
        CRegistryKey key;
        for (const QString& strCall : {QStringLiteral("VP2E/K1ABC"), QStringLiteral("G4XYZ")})
            ASSERT_EQ(key.Create(RegistryRoot::CurrentUser, kProgram + QStringLiteral("\\Stations\\") + strCall), 0u);
    }
    ifc::CStrList list;
    list.Add(QStringLiteral("left over"));
    CZLVRegistry reg;
    reg.GetSubKeyNames(list);
    EXPECT_EQ(list.GetCount(), 0) << "no key open: the list is only emptied";

    ASSERT_TRUE(reg.OpenKey(kProgram + QStringLiteral("\\Stations"), false));
    reg.GetSubKeyNames(list);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.Get(0), QStringLiteral("G4XYZ"));
    EXPECT_EQ(list.Get(1), QStringLiteral("VP2E/K1ABC"));
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("VP2E/K1ABC"), false));
    EXPECT_EQ(reg.GetKeyPath(), kProgram + QStringLiteral("\\Stations\\VP2E/K1ABC"));
}

TEST_F(ZLVRegistryTest, LocalMachineRootReadsTheSystemSettings)
{
    CRegistryKey key;
    ASSERT_EQ(key.Create(RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\Amateur Radio\\Zelvane")), 0u);
    ASSERT_EQ(key.SetString(QStringLiteral("Service"), QStringLiteral("ZLVRemoteSvr")), 0u);
    CZLVRegistry machine(RegistryRoot::LocalMachine);
    ASSERT_TRUE(machine.OpenKey(QStringLiteral("SOFTWARE\\Amateur Radio\\Zelvane"), false));
    EXPECT_EQ(machine.ReadString(QStringLiteral("Service")), QStringLiteral("ZLVRemoteSvr"));
    CZLVRegistry user;
    EXPECT_FALSE(user.OpenKey(QStringLiteral("SOFTWARE\\Amateur Radio\\Zelvane"), false));
}

}  // namespace
