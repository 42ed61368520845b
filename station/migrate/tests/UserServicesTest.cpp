#include "platform/LastError.h"
#include "platform/RegistryKey.h"
#include "station/migrate/UserServices.h"

#include <gtest/gtest.h>
#include <unistd.h>

TEST(UserServices, FindSubstringAndReplaceFirstInPath)
{
    struct Case {
        QString strText, strPattern;
        int nPos;
    } const aCases[] = {
        {"C:\\Data\\ZLV", "ZLV", 8},  // ends at the last character
        {"ZLV", "ZLV", 0},            // the whole text
        {"abc", "", -1},
        {"", "a", -1},
        {"abc", "abcd", -1},
        {"abcabc", "ca", 2},
        {QString(260, 'a'), "a", -1},  // texts of 260 characters count as empty
        {"Abc", "abc", -1},            // exact comparison
    };
    for (const Case& c : aCases)
        EXPECT_EQ(FindSubstring(c.strText, c.strPattern), c.nPos) << c.strText.toStdString() << " / " << c.strPattern.toStdString();

    QString strPath = "/home/op/ZLV 6.0/Logbook/ZLV 6.0/x";
    ReplaceFirstInPath(strPath, "ZLV 6.0", "ZLV 6.3");
    EXPECT_EQ(strPath, "/home/op/ZLV 6.3/Logbook/ZLV 6.0/x");
    ReplaceFirstInPath(strPath, "", "x");
    ReplaceFirstInPath(strPath, "missing", "x");
    EXPECT_EQ(strPath, "/home/op/ZLV 6.3/Logbook/ZLV 6.0/x");
    QString strLong = "/a/b";
    ReplaceFirstInPath(strLong, "b", QString(300, 'c'));  // would not fit: unchanged
    EXPECT_EQ(strLong, "/a/b");
}

TEST(UserServices, WebErrorTexts)
{
    EXPECT_EQ(WinHttpErrorText(12002), "The request has timed out.");
    EXPECT_EQ(WinHttpErrorText(12029), "Connection to the server failed.");
    const QString strCert = WinHttpErrorText(12175);
    EXPECT_EQ(strCert.size(), 255);
    EXPECT_TRUE(strCert.startsWith("One or more errors were found in the Secure Sockets Layer(SSL) certificate"));
    EXPECT_EQ(WinHttpErrorText(0xDEADBEEF), "ErrorDEADBEEF");
    EXPECT_EQ(WinHttpErrorText(12003), "Error00002EE3");
    EXPECT_FALSE(WinHttpErrorText(2).isEmpty());  // a system error: the system's message
}

TEST(UserServices, InteractiveUserAndRights)
{
    EXPECT_EQ(IsCurrentUserAdmin(), geteuid() == 0);
    EXPECT_FALSE(IsWow64());
    const QString strOwn = GetProcessUserName();
    EXPECT_FALSE(strOwn.isEmpty());
    EXPECT_EQ(GetAccountSid(strOwn), QStringLiteral("S-1-22-1-%1").arg(geteuid()));
    EXPECT_TRUE(GetAccountSid("no-such-user-here").isEmpty());

    // The machine setting names the user; "DOMAIN\name" gives the name alone. The name is
    // then cached for the life of the process.
    platform::CRegistryKey key;
    ASSERT_EQ(key.Create(platform::RegistryRoot::LocalMachine, "SOFTWARE\\Amateur Radio\\Zelvane"), 0u);
    ASSERT_EQ(key.SetString("User", "STATION\\op1"), 0u);
    EXPECT_EQ(GetInteractiveUserName(), "op1");
    EXPECT_EQ(platform::GetLastErrorCode(), 0u);
    key.SetString("User", "STATION\\op2");
    EXPECT_EQ(GetInteractiveUserName(), "op1");
}

TEST(UserServices, UserRegistryKeys)
{
    platform::CRegistryKey key;
    bool bCreated = false;
    ASSERT_EQ(CreateUserRegistryKey(platform::RegistryRoot::CurrentUser, "Software\\Amateur Radio\\ZLV User Profile",
                                    platform::RegAccess::AllAccess, key, &bCreated),
              0u);
    EXPECT_TRUE(bCreated);
    ASSERT_EQ(key.SetDWord("StationSelected", 2), 0u);
    platform::CRegistryKey reader;
    ASSERT_EQ(OpenUserRegistryKey(platform::RegistryRoot::CurrentUser, "Software\\Amateur Radio\\ZLV User Profile",
                                  platform::RegAccess::Read, reader),
              0u);
    uint32_t nValue = 0;
    EXPECT_EQ(reader.QueryDWord("StationSelected", nValue), 0u);
    EXPECT_EQ(nValue, 2u);
    platform::CRegistryKey missing;
    EXPECT_EQ(OpenUserRegistryKey(platform::RegistryRoot::CurrentUser, "Software\\Amateur Radio\\Nothing",
                                  platform::RegAccess::Read, missing),
              2u);
}
