// The user settings set: defaults on a first start, every member kept under its value
// name in section "Options", values a hand edit may leave behind, and the text-command
// server's settings read and written as members of the same set.

#include "platform/RegistryKey.h"
#include "rig/shell/IpServerSettings.h"
#include "rig/shell/Settings.h"

#include <gtest/gtest.h>

namespace {

const QString kOptions = QStringLiteral("Software\\Amateur Radio\\ZelvaneRig\\Options");

class SettingsSet : public testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear()
    {
        platform::CRegistryKey parent;
        if (parent.Open(platform::RegistryRoot::CurrentUser, QStringLiteral("Software\\Amateur Radio\\ZelvaneRig"),
                        platform::RegAccess::AllAccess) == 0)
            parent.DeleteKey(QStringLiteral("Options"));
    }
    static platform::CRegistryKey Options()
    {
        platform::CRegistryKey key;
        EXPECT_EQ(key.Create(platform::RegistryRoot::CurrentUser, kOptions), 0u);
        return key;
    }
    static uint32_t StoredDWord(const QString& strValueName)
    {
        uint32_t n = 0xDEADBEEF;
        EXPECT_EQ(Options().QueryDWord(strValueName, n), 0u) << qPrintable(strValueName);
        return n;
    }
};

}  // namespace

TEST_F(SettingsSet, AFirstStartHasTheDefaultsAndListsEveryMember)
{
    CSettings settings;
    settings.m_bEnableVoice = 1;
    settings.m_wListenerPort = 1;
    settings.Load();
    EXPECT_EQ(settings.m_bEnableVoice, 0);
    EXPECT_EQ(settings.m_bTabsShowTabs, 1);
    EXPECT_EQ(settings.m_bCommsTimeoutMsg, 1);
    EXPECT_EQ(settings.m_bEnableIPLog, 0);
    EXPECT_EQ(settings.m_wListenerPort, 7809);
    EXPECT_EQ(settings.m_bListenerStart, 1);
    EXPECT_EQ(settings.m_bListenerAny, 0);
    EXPECT_EQ(settings.m_nDisplaySize, 0);
    EXPECT_TRUE(settings.m_strSoundcardInput.isEmpty());

    const QStringList lstLines = settings.Lines();
    EXPECT_TRUE(lstLines.contains("m_wListenerPort ..............: 7809")) << qPrintable(lstLines.join('\n'));
    EXPECT_TRUE(lstLines.contains("m_bListenerStart .............: 1"));
    EXPECT_TRUE(lstLines.contains("m_strSoundcardOutput .........: "));
    for (const char* pszMember : {"m_bEnableVoice", "m_bToolbarText", "m_bTabsShowTabs", "m_bEnableIPLog",
                                  "m_bCommsTimeoutMsg", "m_bSpeakTooltips", "m_bOOB", "m_bFaveMarkers",
                                  "m_bQuickMarkers", "m_bAutoCenterFine", "m_bListenerAny", "m_nPaintTheme",
                                  "m_nSystemTheme", "m_strSoundcardInput", "m_nDisplaySize"}) {
        const QString strLabel = CSettings::Label(pszMember);
        EXPECT_EQ(strLabel.size(), 31) << pszMember;
        EXPECT_EQ(std::count_if(lstLines.begin(), lstLines.end(),
                                [&](const QString& strLine) { return strLine.startsWith(strLabel + ' '); }),
                  1)
            << pszMember;
    }
}

TEST_F(SettingsSet, SavedMembersComeBackUnderTheirValueNames)
{
    CSettings settings;
    settings.m_bEnableVoice = 1;
    settings.m_bToolbarText = 0;
    settings.m_bFaveMarkers = 0;
    settings.m_bAutoCenterFine = 1;
    settings.m_wListenerPort = 65535;
    settings.m_bListenerAny = 1;
    settings.m_nPaintTheme = 9;
    settings.m_strSoundcardInput = QStringLiteral("Line In (USB Audio CODEC)");
    settings.m_nDisplaySize = 2;
    settings.Save();

    // Other parts of the program read these values by name.
    EXPECT_EQ(StoredDWord("Settings m_bEnableVoice ...............:"), 1u);
    EXPECT_EQ(StoredDWord("Settings m_wListenerPort ..............:"), 65535u);
    EXPECT_EQ(StoredDWord("Settings m_bListenerAny ...............:"), 1u);
    EXPECT_EQ(StoredDWord("Settings m_bFaveMarkers ...............:"), 0u);
    EXPECT_EQ(StoredDWord(CSettings::ValueName("m_nDisplaySize")), 2u);
    QString strInput;
    EXPECT_EQ(Options().QueryString("Settings m_strSoundcardInput ..........:", strInput), 0u);
    EXPECT_EQ(strInput, "Line In (USB Audio CODEC)");

    CSettings loaded;
    loaded.Load();
    EXPECT_EQ(loaded.Lines(), settings.Lines());
}

TEST_F(SettingsSet, ValuesThatCannotHoldTheMemberReadAsItsDefault)
{
    struct Case {
        const char* pszStored;
        bool bText;
        uint32_t nStored;
        uint16_t wPort;
    };
    for (const Case& c : {Case{"zero port", false, 0, 7809}, Case{"beyond 16 bits", false, 70000, 7809},
                          Case{"text number", true, 0, 7000}, Case{"text word", true, 0, 7809}}) {
        Clear();
        const QString strName = CSettings::ValueName("m_wListenerPort");
        if (c.bText)
            Options().SetString(strName, QString(c.pszStored) == "text number" ? " 7000" : "seventy");
        else
            Options().SetDWord(strName, c.nStored);
        CSettings settings;
        settings.Load();
        EXPECT_EQ(settings.m_wListenerPort, c.wPort) << c.pszStored;
    }
    // A text where a flag belongs: the flag's default.
    Clear();
    Options().SetString(CSettings::ValueName("m_bTabsShowTabs"), "yes");
    CSettings settings;
    settings.Load();
    EXPECT_EQ(settings.m_bTabsShowTabs, 1);
}

TEST_F(SettingsSet, TheServerSettingsAreMembersOfTheSet)
{
    CIpServerSettings server;
    server.m_wListenerPort = 7900;
    server.m_bListenerStart = false;
    server.m_bListenerAny = true;
    ASSERT_TRUE(server.Save());
    CSettings settings;
    settings.Load();
    EXPECT_EQ(settings.m_wListenerPort, 7900);
    EXPECT_EQ(settings.m_bListenerStart, 0);
    EXPECT_EQ(settings.m_bListenerAny, 1);

    settings.m_wListenerPort = 7901;
    settings.m_bListenerStart = 1;
    settings.m_bListenerAny = 0;
    settings.Save();
    CIpServerSettings reloaded;
    reloaded.Load();
    EXPECT_EQ(reloaded.m_wListenerPort, 7901);
    EXPECT_TRUE(reloaded.m_bListenerStart);
    EXPECT_FALSE(reloaded.m_bListenerAny);
}

TEST_F(SettingsSet, ASaveLeavesMembersItDidNotChangeAsOthersStoredThem)
{
    CSettings settings;
    settings.Load();
    // Meanwhile another part stores two members directly.
    Options().SetDWord(CSettings::ValueName("m_nDisplaySize"), 3);
    Options().SetDWord(CSettings::ValueName("m_bOOB"), 1);
    settings.m_bFaveMarkers = 0;
    settings.Save();
    EXPECT_EQ(StoredDWord(CSettings::ValueName("m_nDisplaySize")), 3u);
    EXPECT_EQ(StoredDWord(CSettings::ValueName("m_bFaveMarkers")), 0u);
    // m_bOOB is as loaded (0), so the other part's 1 stays.
    EXPECT_EQ(StoredDWord(CSettings::ValueName("m_bOOB")), 1u);

    // A set that was never loaded writes every member.
    Clear();
    CSettings fresh;
    fresh.Save();
    EXPECT_EQ(StoredDWord(CSettings::ValueName("m_wListenerPort")), 7809u);
    EXPECT_EQ(StoredDWord(CSettings::ValueName("m_nDisplaySize")), 0u);

    // After a save, only later changes are written again.
    Options().SetDWord(CSettings::ValueName("m_nDisplaySize"), 4);
    fresh.m_nDisplaySize = 1;
    fresh.Save();
    EXPECT_EQ(StoredDWord(CSettings::ValueName("m_nDisplaySize")), 1u);
    Options().SetDWord(CSettings::ValueName("m_nDisplaySize"), 5);
    fresh.m_bToolbarText = 0;
    fresh.Save();
    EXPECT_EQ(StoredDWord(CSettings::ValueName("m_nDisplaySize")), 5u);
}
