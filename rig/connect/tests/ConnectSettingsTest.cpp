// The connection settings file: defaults of a new installation, the file's layout, files
// that are damaged or foreign, the preset lines and their rows, storing a successful
// connection and seeding the demonstration radio on a new machine only.
#include "rig/connect/ConnectSettings.h"

#include "testsupport/FileBytes.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ConnectSettingsTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString FilePath() const { return m_dir.filePath("ZLVConnectSettings.xml"); }
    // The settings as the program makes them at start: defaults, then the file.
    CConnectSettings Started() const
    {
        CConnectSettings settings(m_dir.path());
        settings.SetDefaults();
        settings.Load();
        return settings;
    }
    QTemporaryDir m_dir;
};

TEST_F(ConnectSettingsTest, NewInstallationHasEmptyTextsAndClearFlags)
{
    CConnectSettings settings = Started();
    EXPECT_FALSE(settings.FileExists());
    EXPECT_EQ(settings.m_mapValues.size(), 16);
    for (const char* pszKey : {"Address", "Company", "Radio", "Port", "Preset", "Speed", "Presets"})
        EXPECT_EQ(settings.GetString(pszKey), "") << pszKey;
    for (const char* pszKey : {"EnableCTS", "EnableDTR", "EnableRTS", "FullScreen", "AutoConnect", "AutoDigital",
                               "AutoLogbook", "AutoRotator", "AutoSatellite"})
        EXPECT_EQ(settings.GetString(pszKey), "0") << pszKey;
    EXPECT_TRUE(settings.GetPresets().isEmpty());
}

TEST_F(ConnectSettingsTest, SavedFileHasTheRootElementAndKeepsUnknownKeys)
{
    zlvtest::WriteFileBytes(FilePath(), "<?xml version=\"1.0\"?>\n<ZLV Description=\"User settings\">"
                                        "<Radio>IC-7300</Radio><FutureKey>kept</FutureKey><EnableDTR>yes</EnableDTR></ZLV>");
    CConnectSettings settings = Started();
    EXPECT_EQ(settings.GetString("Radio"), "IC-7300");
    EXPECT_EQ(settings.GetString("Port"), "");  // absent from the file: the default stays
    EXPECT_EQ(settings.GetInt("EnableDTR"), 0u);  // not a number
    settings.SetString("Port", "/dev/ttyUSB0");
    settings.SetInt("AutoConnect", 1);
    ASSERT_TRUE(settings.Save());

    const QString strFile = QString::fromUtf8(zlvtest::ReadFileBytes(FilePath()));
    EXPECT_TRUE(QRegularExpression("<ZLV Description=\"User settings\" Created=\"\\d\\d-[A-Z][a-z]{2}-\\d{4} \\d\\d:\\d\\d\">")
                    .match(strFile)
                    .hasMatch())
        << strFile.toStdString();
    EXPECT_TRUE(strFile.contains("<FutureKey>kept</FutureKey>"));
    EXPECT_TRUE(strFile.contains("<Port>/dev/ttyUSB0</Port>"));
    EXPECT_TRUE(strFile.contains("<AutoConnect>1</AutoConnect>"));

    CConnectSettings again = Started();
    EXPECT_EQ(again.m_mapValues, settings.m_mapValues);
}

TEST_F(ConnectSettingsTest, DamagedOrForeignFileLeavesTheValuesAndTheFile)
{
    const QByteArray aCases[] = {
        "<ZLV><Radio>IC-7300</Radio>",                            // cut short
        "<Settings><Radio>IC-7300</Radio></Settings>",            // another root
        "\x00\x01\x02 binary",                                    // no XML at all
        "<!DOCTYPE ZLV [<!ENTITY x \"IC-7300\">]><ZLV><Radio>&x;</Radio></ZLV>",  // entities are never expanded
        "",
    };
    for (const QByteArray& abyFile : aCases) {
        zlvtest::WriteFileBytes(FilePath(), abyFile);
        CConnectSettings settings(m_dir.path());
        settings.SetDefaults();
        settings.SetString("Radio", "TS-590");
        EXPECT_FALSE(settings.Load()) << abyFile.toStdString();
        EXPECT_EQ(settings.GetString("Radio"), "TS-590");
        EXPECT_EQ(zlvtest::ReadFileBytes(FilePath()), abyFile);
    }
}

TEST_F(ConnectSettingsTest, PresetLinesOfConnections)
{
    struct {
        SConnectChoice choice;
        QString strLine;
    } const aCases[] = {
        {{"ICOM", "IC-7300", "COM4", "115200", "94", false, true, false}, "IC-7300,COM4,115200,Addr:94,DTR"},
        {{"Kenwood", "TS-590", "/dev/ttyUSB0", "115200", "94", true, false, true}, "TS-590,/dev/ttyUSB0,115200,CTS,RTS"},
        {{"\u00AE Dem-o-Matic \u00AE", "TS-2000: Demo", "COM1", "57600", "", true, true, true}, "TS-2000: Demo,None,0,CTS,DTR,RTS"},
        {{"Yaesu", "FT-991A", "Auto-detect", "Auto-detect", "", false, false, false}, "FT-991A,Auto-detect,Auto-detect"},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(MakePresetLine(c.choice), c.strLine);
}

TEST_F(ConnectSettingsTest, PresetRowsShowTheCompanyAddressAndLines)
{
    struct {
        QString strLine;
        bool bShown;
        QStringList astrColumns;  // company, radio, port, speed, CI-V, CTS, DTR, RTS
    } const aCases[] = {
        {"A,B", false, {}},
        {"", false, {}},
        {"IC-7300,COM4,115200,Addr:94,DTR", true, {"ICOM", "IC-7300", "COM4", "115200", "94", "-", "X", "-"}},
        {"TS-2000: Demo,None,0", true, {"\u00AE Dem-o-Matic \u00AE", "TS-2000: Demo", "None", "0", "-", "-", "-", "-"}},
        {"PCR-1000,COM2,9600,DTR,RTS", true, {"ICOM", "PCR-1000", "COM2", "9600", "-", "-", "X", "X"}},
        {"FTDX-10,COM5,38400,CTS", true, {"Yaesu", "FTDX-10", "COM5", "38400", "-", "X", "-", "-"}},
        {"XR-9999,COM1,9600", true, {"- unknown -", "XR-9999", "COM1", "9600", "-", "-", "-", "-"}},
        {"TS-590,COM3,Auto-detect,rts,Addr:", true, {"Kenwood", "TS-590", "COM3", "Auto-detect", "", "-", "-", "-"}},
    };
    for (const auto& c : aCases) {
        SPresetRow row;
        ASSERT_EQ(ParsePresetLine(c.strLine, row), c.bShown) << c.strLine.toStdString();
        if (!c.bShown)
            continue;
        EXPECT_EQ(QStringList({row.strCompany, row.strRadio, row.strPort, row.strSpeed, row.strAddress, row.strCTS,
                               row.strDTR, row.strRTS}),
                  c.astrColumns)
            << c.strLine.toStdString();
        EXPECT_EQ(row.strLine, c.strLine);
    }
}

TEST_F(ConnectSettingsTest, SuccessfulConnectionIsStoredWithItsPresetOnce)
{
    CConnectSettings settings = Started();
    settings.SetPresets({"TS-590,COM3,115200,CTS,RTS", "A,B"});
    const SConnectChoice icom{"ICOM", "IC-7300", "COM4", "115200", "94", false, true, false};
    ASSERT_TRUE(settings.StoreConnection(icom));
    ASSERT_TRUE(settings.StoreConnection(icom));

    CConnectSettings loaded = Started();
    EXPECT_EQ(loaded.GetPresets(), QStringList({"A,B", "IC-7300,COM4,115200,Addr:94,DTR", "TS-590,COM3,115200,CTS,RTS"}));
    EXPECT_EQ(loaded.GetString("Presets"), "A,B\nIC-7300,COM4,115200,Addr:94,DTR\nTS-590,COM3,115200,CTS,RTS");
    EXPECT_EQ(loaded.GetString("Radio"), "IC-7300");
    EXPECT_EQ(loaded.GetString("Company"), "ICOM");
    EXPECT_EQ(loaded.GetString("Port"), "COM4");
    EXPECT_EQ(loaded.GetString("Speed"), "115200");
    EXPECT_EQ(loaded.GetString("Address"), "94");
    EXPECT_EQ(loaded.GetString("EnableCTS"), "0");
    EXPECT_EQ(loaded.GetString("EnableDTR"), "1");
}

TEST_F(ConnectSettingsTest, StringSortComparesOpeningBracketAsBlank)
{
    QStringList astr{"b", "[z", "a", "B", " y"};
    SortStringItems(astr);
    EXPECT_EQ(astr, QStringList({" y", "[z", "B", "a", "b"}));
}

TEST_F(ConnectSettingsTest, NewMachineIsSeededWithTheDemonstrationRadio)
{
    CConnectSettings settings = Started();
    ASSERT_TRUE(settings.SeedDemoConnection());
    CConnectSettings loaded = Started();
    EXPECT_EQ(loaded.GetString("Radio"), "TS-2000: Demo");
    EXPECT_EQ(loaded.GetString("Company"), "\u00AE Dem-o-Matic \u00AE");
    EXPECT_EQ(loaded.GetString("AutoConnect"), "1");
    EXPECT_EQ(loaded.GetPresets(), QStringList{"TS-2000: Demo,None,0"});
    EXPECT_EQ(loaded.GetString("Preset"), "TS-2000: Demo,None,0");

    // Settings already on disk are the user's: seeding leaves them alone.
    SConnectChoice own{"Kenwood", "TS-590", "/dev/ttyUSB0", "115200", "", true, false, true};
    loaded.SetString("AutoConnect", "0");
    ASSERT_TRUE(loaded.StoreConnection(own));
    const QByteArray abyBefore = zlvtest::ReadFileBytes(FilePath());
    CConnectSettings next = Started();
    EXPECT_FALSE(next.SeedDemoConnection());
    EXPECT_EQ(next.GetString("Radio"), "TS-590");
    EXPECT_EQ(zlvtest::ReadFileBytes(FilePath()), abyBefore);
}

}  // namespace
