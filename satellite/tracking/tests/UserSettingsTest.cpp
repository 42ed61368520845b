// The tracker's settings store: defaults, numbers, the settings file, satellite names and
// protected passwords.

#include "satellite/satdata/OrbitraceFolders.h"
#include "satellite/tracking/UserSettings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {
class Settings : public ::testing::Test {
protected:
    void SetUp() override { SetOrbitraceFolders(dir.path(), dir.path()); }
    void TearDown() override { SetOrbitraceFolders(QString(), QString()); }
    QString file() const { return dir.filePath(QStringLiteral("OrbitraceUserSettings.xml")); }
    void write(const QByteArray& text)
    {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    QByteArray read() const
    {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};
}  // namespace

TEST_F(Settings, FreshStoreHoldsTheDefaultsInOrder)
{
    CUserSettings s;
    ASSERT_EQ(s.GetCount(), 151);
    EXPECT_EQ(s.GetKeyAt(0), QStringLiteral("AnnouncementsEnabled"));
    EXPECT_EQ(s.GetKeyAt(52), QStringLiteral("SatelliteNames"));
    EXPECT_EQ(s.GetKeyAt(150), QStringLiteral("IC9700UpdateBothVFOs"));
    const std::pair<const char*, const char*> values[] = {
        {"SatelliteNames", "MOON"}, {"DDERemotePort", "7815"}, {"RadioZlvPort", "7809"}, {"NTPPort", "7123"},
        {"RadarCtrlColourAnno", "4294967295"}, {"TuningBarTuneBar", "13107"}, {"KeplerLastUpdate", "Never"},
        {"TrackingDefaultCenter", "2"}, {"DDERemotePassword", "BlueHaven"}, {"RadioZlvAddress2", ""},
    };
    for (const auto& [k, v] : values)
        EXPECT_EQ(s.GetString(QString::fromLatin1(k)), QString::fromLatin1(v)) << k;
    EXPECT_TRUE(s.GetString(QStringLiteral("TrackingImageName")).endsWith(QStringLiteral("Satellites/WorldMap.bmp")));
    const QString metric = s.GetString(QStringLiteral("TrackingMetric"));
    EXPECT_TRUE(metric == QStringLiteral("1") || metric == QStringLiteral("0"));
}

TEST_F(Settings, NumbersKeysAndNames)
{
    CUserSettings s;
    EXPECT_EQ(s.SetNumber(QStringLiteral("RotatorOffsetAzim"), static_cast<uint32_t>(-1)), 89);
    EXPECT_EQ(s.GetString(QStringLiteral("RotatorOffsetAzim")), QStringLiteral("4294967295"));
    EXPECT_EQ(static_cast<int32_t>(s.GetNumber(QStringLiteral("RotatorOffsetAzim"))), -1);
    EXPECT_EQ(CUserSettings::ParseUnsigned(QStringLiteral("12ab")), 12u);
    EXPECT_EQ(CUserSettings::ParseUnsigned(QString()), 0u);

    EXPECT_EQ(s.SetString(QString(), QStringLiteral("x")), -1);
    EXPECT_EQ(s.GetString(QString()), QString());
    EXPECT_EQ(s.GetString(QStringLiteral("NoSuchKey")), QString());
    EXPECT_EQ(s.GetString(QStringLiteral("satellitenames")), QString()) << "keys are case-sensitive";
    EXPECT_EQ(s.GetCount(), 151);
    EXPECT_EQ(s.SetString(QStringLiteral("NewKey"), QStringLiteral("v")), 151);

    struct Case {
        const char* value;
        QStringList names;
    };
    const Case cases[] = {
        {"", {}},
        {"MOON", {QStringLiteral("MOON")}},
        {"ISS\nAO-7", {QStringLiteral("ISS"), QStringLiteral("AO-7")}},
        {"ISS\n\nAO-7", {QStringLiteral("ISS"), QString(), QStringLiteral("AO-7")}},
    };
    for (const Case& c : cases) {
        s.SetString(QStringLiteral("SatelliteNames"), QString::fromLatin1(c.value));
        EXPECT_EQ(s.GetSatelliteNames(), c.names) << c.value;
    }
}

TEST_F(Settings, FileKeepsUnknownKeysAfterTheDefaultsAndProtectsPasswords)
{
    write("<?xml version=\"1.0\"?>\n<ZLV Description=\"User settings\"><ZZExtra>kept</ZZExtra>"
          "<SatelliteNames>ISS&#10;AO-7</SatelliteNames><RadioZlvPassword>plain old</RadioZlvPassword></ZLV>");
    {
        CUserSettings s;
        s.Load();
        EXPECT_EQ(s.GetString(QStringLiteral("ZZExtra")), QStringLiteral("kept"));
        EXPECT_EQ(s.GetSatelliteNames(), (QStringList{QStringLiteral("ISS"), QStringLiteral("AO-7")}));
        EXPECT_EQ(s.GetString(QStringLiteral("RadioZlvPassword")), QStringLiteral("plain old"))
            << "a password that does not unprotect is plain text";
        EXPECT_EQ(s.GetKeyAt(151), QStringLiteral("ZZExtra"));
        s.SetString(QStringLiteral("DDERemotePassword"), QStringLiteral("s3cret!"));
        s.SetNumber(QStringLiteral("TrackingUTC"), 1);
        s.Save();
    }
    const QByteArray text = read();
    EXPECT_FALSE(text.contains("s3cret!")) << "passwords are not stored in clear";
    EXPECT_FALSE(text.contains("plain old"));
    EXPECT_LT(text.indexOf("IC9700UpdateBothVFOs"), text.indexOf("ZZExtra"));
    CUserSettings s;
    s.Load();
    EXPECT_EQ(s.GetString(QStringLiteral("DDERemotePassword")), QStringLiteral("s3cret!"));
    EXPECT_EQ(s.GetString(QStringLiteral("RadioZlvPassword")), QStringLiteral("plain old"));
    EXPECT_EQ(s.GetString(QStringLiteral("TrackingUTC")), QStringLiteral("1"));
    EXPECT_EQ(s.GetCount(), 152);
}

TEST_F(Settings, ForeignOrBrokenFilesLeaveTheDefaults)
{
    const QByteArray files[] = {
        "<?xml version=\"1.0\"?><zlv><SatelliteNames>ISS</SatelliteNames></zlv>",
        "<?xml version=\"1.0\"?><ZLV><SatelliteNames>ISS</SatelliteNames>",
        "not xml at all",
    };
    for (const QByteArray& f : files) {
        write(f);
        CUserSettings s;
        s.Load();
        EXPECT_EQ(s.GetString(QStringLiteral("SatelliteNames")), QStringLiteral("MOON")) << f.toStdString();
        EXPECT_EQ(s.GetCount(), 151);
    }
}
