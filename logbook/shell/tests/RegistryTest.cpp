// The registry options of the logbook, written and read back and as another reader of
// the key sees them (the settings file of "Software\Amateur Radio\<program>").

#include "logbook/shell/Registry.h"
#include "platform/RegistryKey.h"
#include "station/core/ZLVRegistry.h"

#include <QFileInfo>
#include <cmath>
#include <gtest/gtest.h>

namespace {

const QString kProgram = QStringLiteral("ZLVLogbook Registry Test");

// A peer's view of the options key: its raw values.
platform::CRegistryKey OpenOptions()
{
    platform::CRegistryKey key;
    key.Create(platform::RegistryRoot::CurrentUser, QStringLiteral("Software\\Amateur Radio\\%1\\Options").arg(kProgram));
    return key;
}

QString StoredText(const QString& strName)
{
    QString strValue;
    OpenOptions().QueryString(strName, strValue);
    return strValue;
}

}  // namespace

TEST(Registry, OptionsLiveInTheProgramsOwnKey)
{
    CRegistry registry(kProgram);
    registry.WriteInt(QStringLiteral("Splitter"), 312);
    EXPECT_TRUE(QFileInfo::exists(
        platform::CRegistryStore::SettingsFile(platform::RegistryRoot::CurrentUser, QStringLiteral("Amateur Radio"), kProgram)));
    ifc::CZLVRegistry reader;
    ASSERT_TRUE(reader.OpenKey(QStringLiteral("\\Software\\Amateur Radio\\%1\\Options").arg(kProgram), false));
    ifc::RegistryValueType eType{};
    uint32_t nSize = 0;
    ASSERT_TRUE(reader.GetValueInfo(QStringLiteral("Splitter"), eType, nSize));
    EXPECT_EQ(eType, ifc::RegistryValueType::Integer);
    EXPECT_EQ(registry.ReadInt(QStringLiteral("Splitter"), 0), 312);
}

TEST(Registry, RectanglesKeepTheirSidesInTheStoredOrder)
{
    CRegistry registry(kProgram);
    const CRegistry::Rect rc{10, 20, 1210, 820};  // left, top, right, bottom
    registry.WriteRect(QStringLiteral("MainFrame"), rc);
    EXPECT_EQ(StoredText(QStringLiteral("MainFrame rect")), QStringLiteral("20,820,10,1210"));
    EXPECT_EQ(registry.ReadRect(QStringLiteral("MainFrame"), {}), rc);

    const CRegistry::Rect rcDefault{1, 2, 3, 4};
    const struct {
        const char* pszStored;
        CRegistry::Rect rcExpected;
    } aCases[] = {
        {"5,6,7,8", {7, 5, 8, 6}},
        {"-5,600,-1920,0", {-1920, -5, 0, 600}},
        {"5,6,7", rcDefault},
        {"", rcDefault},
        {"5,6,7,8,9", rcDefault},
        {"5,six,7,8", rcDefault},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszStored);
        OpenOptions().SetString(QStringLiteral("Cluster rect"), QString::fromLatin1(c.pszStored));
        EXPECT_EQ(registry.ReadRect(QStringLiteral("Cluster"), rcDefault), c.rcExpected);
    }
    EXPECT_EQ(registry.ReadRect(QStringLiteral("Never written"), rcDefault), rcDefault);
}

TEST(Registry, DatesKeepFifteenDigitsAndTheirTextForm)
{
    CRegistry registry(kProgram);
    const struct {
        double dtValue;
        const char* pszStored;
    } aCases[] = {
        {45000.5, "45000.50000000000000000000"},
        {0.25, ".25000000000000000000"},
        {46000.123456789012, nullptr},
        {-2.75, "-2.75000000000000000000"},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.dtValue);
        registry.WriteDate(QStringLiteral("LastDownload"), c.dtValue);
        if (c.pszStored) {
            EXPECT_EQ(StoredText(QStringLiteral("LastDownload")), QString::fromLatin1(c.pszStored));
        }
        const double dRead = registry.ReadDate(QStringLiteral("LastDownload"), 0.0);
        EXPECT_LE(std::fabs(dRead - c.dtValue), std::fabs(c.dtValue) * 1e-15);
    }
    for (const char* pszStored : {"", "yesterday"}) {
        SCOPED_TRACE(pszStored);
        OpenOptions().SetString(QStringLiteral("LastDownload"), QString::fromLatin1(pszStored));
        EXPECT_EQ(registry.ReadDate(QStringLiteral("LastDownload"), 123.5), 123.5);
    }
}

TEST(Registry, FlagsIntegersAndTextsWithTheirDefaults)
{
    CRegistry registry(kProgram);
    const struct {
        int nStored;
        bool bFlag;
    } aFlags[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& c : aFlags) {
        SCOPED_TRACE(c.nStored);
        registry.WriteInt(QStringLiteral("FullScreen"), c.nStored);
        EXPECT_EQ(registry.ReadFlag(QStringLiteral("FullScreen"), true), c.bFlag);
        EXPECT_EQ(registry.ReadInt(QStringLiteral("FullScreen"), 99), c.nStored);
    }
    EXPECT_TRUE(registry.ReadFlag(QStringLiteral("Missing flag"), true));
    EXPECT_FALSE(registry.ReadFlag(QStringLiteral("Missing flag"), false));
    EXPECT_EQ(registry.ReadInt(QStringLiteral("Missing"), 42), 42);

    registry.WriteString(QStringLiteral("LastCall"), QStringLiteral("VP2E/K1ABC"));
    EXPECT_EQ(registry.ReadString(QStringLiteral("LastCall"), QString()), QStringLiteral("VP2E/K1ABC"));
    EXPECT_EQ(registry.ReadString(QStringLiteral("Missing"), QStringLiteral("none")), QStringLiteral("none"));
    // A value of the other kind reads as the default.
    EXPECT_EQ(registry.ReadInt(QStringLiteral("LastCall"), 7), 7);
    EXPECT_EQ(registry.ReadString(QStringLiteral("FullScreen"), QStringLiteral("d")), QStringLiteral("d"));
}

TEST(Registry, StringListsAreOneBlockOfZeroEndedUtf16Strings)
{
    CRegistry registry(kProgram);
    registry.WriteStringList(QStringLiteral("RecentCalls"), {QStringLiteral("DL1AB"), QStringLiteral("Ö Z")});
    QByteArray abyStored;
    ASSERT_EQ(OpenOptions().QueryBinary(QStringLiteral("RecentCallsW"), abyStored), 0u);
    const QByteArray abyExpected("D\0L\0" "1\0A\0B\0\0\0\xD6\0 \0Z\0\0\0", 20);
    EXPECT_EQ(abyStored.toHex(' '), abyExpected.toHex(' '));
    registry.WriteStringList(QStringLiteral("RecentCalls"), {});
    ASSERT_EQ(OpenOptions().QueryBinary(QStringLiteral("RecentCallsW"), abyStored), 0u);
    EXPECT_TRUE(abyStored.isEmpty());
}
