#include "platform/RegistryKey.h"
#include "station/profile/SharedStationBlock.h"
#include "station/profile/StationProfile.h"
#include "station/profile/ZLVDirectory.h"
#include "testsupport/FileBytes.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

namespace {

void ClearProfileRegistry()
{
    platform::CRegistryKey key;
    if (key.Open(platform::RegistryRoot::CurrentUser, "Software\\Amateur Radio", platform::RegAccess::AllAccess) == 0)
        key.DeleteKey("ZLV User Profile");
}

// Writes a profile key with the values given (name -> text).
void WriteProfileKey(const QString& strSubKey, const QList<QPair<QString, QString>>& aValues)
{
    platform::CRegistryKey key;
    ASSERT_EQ(key.Create(platform::RegistryRoot::CurrentUser, SharedStation::kProfileKey + "\\" + strSubKey), 0u);
    for (const auto& value : aValues)
        ASSERT_EQ(key.SetString(value.first, value.second), 0u);
}

QString ReadProfileValue(const QString& strSubKey, const QString& strName)
{
    platform::CRegistryKey key;
    QString strValue;
    if (key.Open(platform::RegistryRoot::CurrentUser, SharedStation::kProfileKey + "\\" + strSubKey) != 0)
        return "<no key>";
    if (key.QueryString(strName, strValue) != 0)
        return "<no value>";
    return strValue;
}

class StationProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearProfileRegistry();
        for (int i = 0; i < 10; ++i)
            QFile::remove(GetStationDataFolder() + QString::asprintf("ClientMyStationProfile_%03d.xml", i));
        ASSERT_TRUE(MapSharedStationBlock());
        ASSERT_FALSE(IsSharedStationLoaded());  // this process is its only user: a fresh block
        m_astrWarnings.clear();
        SetStationWarningHandler([this](const QString& s) { m_astrWarnings << s; });
    }
    void TearDown() override
    {
        SetStationWarningHandler({});
        ReleaseSharedStationBlock();
    }
    QStringList m_astrWarnings;
};

}  // namespace

TEST(StationProfileRecord, FieldTableAndLookups)
{
    EXPECT_EQ(StationProfileFields().size(), 42);
    int nInFile = 0;
    for (const StationProfileField& field : StationProfileFields()) {
        nInFile += field.bInFile ? 1 : 0;
        const int nBytes = field.bInteger ? 4 : field.bDouble ? 8 : field.nSize * 2;
        EXPECT_LE(field.nOffset + nBytes, 15980) << field.pszName;
    }
    EXPECT_EQ(nInFile, 26);

    StationProfile record;
    record.SetCallsign("K1ABC");
    record.SetInt32(1608, 14);
    record.SetDouble(1744, 51.5);
    EXPECT_EQ(GetStationProfileField(record, "call"), "K1ABC");
    EXPECT_EQ(GetStationProfileField(record, "CQZONE"), "14");
    EXPECT_EQ(GetStationProfileField(record, "Latitude"), "51.500000");
    EXPECT_EQ(GetStationProfileField(record, "Lat"), "51.500000");
    EXPECT_TRUE(GetStationProfileField(record, "NoSuchField").isEmpty());
    EXPECT_FALSE(GetStationProfileField(record, "date_utc").isEmpty());
    EXPECT_EQ(GetStationProfileFieldSize("Comment"), 4096);
    EXPECT_EQ(GetStationProfileFieldSize("ituzone"), 4);
    EXPECT_EQ(GetStationProfileFieldSize("Lon"), 8);
    EXPECT_EQ(GetStationProfileFieldSize("nothing"), 0);

    // Texts are cut to their field and stored as UTF-16LE.
    record.SetCallsign(QString(40, 'W'));
    EXPECT_EQ(record.Callsign().size(), 31);
    record.SetCallsign("K1ABC");
    EXPECT_EQ(record.aby[516], 'K');
    EXPECT_EQ(record.aby[517], 0);
    EXPECT_EQ(record.aby[518], '1');
}

TEST(StationProfileRecord, ClipboardCarriesTheRecordAndItsText)
{
    StationProfile record;
    record.SetCallsign("K1ABC");
    record.SetText(584, 64, "Dipole");
    record.SetDouble(1744, -33.25);
    const QString strText = StationClipboardText(record);
    const QStringList astrLines = strText.split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(astrLines.size(), 26);
    EXPECT_EQ(astrLines.first(), "Antennas = Dipole");
    EXPECT_TRUE(astrLines.contains("Latitude = -33.250000"));
    EXPECT_TRUE(astrLines.contains("Callsign = K1ABC"));

    CopyStationToClipboard(&record);
    const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(pData, nullptr);
    const QByteArray abyRecord = pData->data("ZLVSTATIONDATA");
    ASSERT_EQ(abyRecord.size(), kStationProfileSize);
    StationProfile pasted;
    std::memcpy(pasted.aby, abyRecord.constData(), kStationProfileSize);
    EXPECT_EQ(pasted, record);
    EXPECT_EQ(pData->text(), strText);
    CopyStationToClipboard(nullptr);  // nothing happens
}

TEST(StationProfileRecord, ClientProfileFile)
{
    const QString strPath = GetStationDataFolder() + "client-test.xml";
    zlvtest::WriteFileBytes(strPath,
                            "<?xml version=\"1.0\"?>\n<ZLV><Fields Call=\"G4XYZ\" Lat=\"51.75\" Longitude=\"-1.25\" "
                            "cqzone=\"14\" Name=\"Pat\" Comment=\"not in files\"/></ZLV>\n");
    StationProfile record;
    record.SetText(4644, 4096, "stale");
    LoadStationProfileFile(strPath, record);
    EXPECT_EQ(record.Callsign(), "G4XYZ");
    EXPECT_DOUBLE_EQ(record.GetDouble(1744), 51.75);
    EXPECT_DOUBLE_EQ(record.GetDouble(1880), -1.25);
    EXPECT_EQ(record.GetInt32(1608), 14);
    EXPECT_EQ(record.Name(), "Pat");
    EXPECT_TRUE(record.GetText(4644, 4096).isEmpty());
    EXPECT_EQ(record.GetText(12836, 260), strPath);

    zlvtest::WriteFileBytes(strPath, "<Other><Fields Call=\"G4XYZ\"/></Other>");
    LoadStationProfileFile(strPath, record);
    EXPECT_TRUE(record.Callsign().isEmpty());
    LoadStationProfileFile(GetStationDataFolder() + "missing.xml", record);
    EXPECT_EQ(record, StationProfile());
}

TEST_F(StationProfileTest, LoadsStationsSubStationsAndClientProfiles)
{
    WriteProfileKey("K1ABC", {{"Name", "Alice"}, {"Locator", "FN42"}, {"Latitude", "42.5"}, {"cqzone", "5"}});
    WriteProfileKey("K1ABC\\0", {{"Callsign", "K1ABC/P"}, {"Locator", "FN43"}});
    WriteProfileKey("K1ABC\\1", {{"Callsign", "W1XYZ"}});  // another call: ignored
    WriteProfileKey("K1ABC\\3", {{"Callsign", "K1ABC/M"}});
    WriteProfileKey("VP2E/K1ABC", {{"Name", "Alice abroad"}, {"Callsign", "SOMETHING ELSE"}});
    platform::CRegistryKey key;
    ASSERT_EQ(key.Open(platform::RegistryRoot::CurrentUser, SharedStation::kProfileKey, platform::RegAccess::AllAccess), 0u);
    key.SetDWord("StationSelected", 1);
    key.SetDWord("SubStationSelected", 0);
    zlvtest::WriteFileBytes(GetStationDataFolder() + "ClientMyStationProfile_002.xml",
                            "<ZLV><Fields Callsign=\"G4CLI\" Name=\"Client\"/></ZLV>");

    InitialiseStationData({"K1ABC", "VP2E/K1ABC", "", "K1ABC"});
    EXPECT_TRUE(IsSharedStationLoaded());
    EXPECT_FALSE(IsSharedStationBusy());
    ASSERT_EQ(GetStationCount(), 2);
    StationProfile record;
    ASSERT_TRUE(CopyStationRecord(0, -1, record));
    EXPECT_EQ(record.Callsign(), "K1ABC");
    EXPECT_EQ(record.Name(), "Alice");
    EXPECT_EQ(GetStationProfileField(record, "Latitude"), "42.500000");
    EXPECT_EQ(GetStationProfileField(record, "cqzone"), "5");
    EXPECT_TRUE(record.Description().isEmpty());  // the default is written, not loaded
    EXPECT_EQ(ReadProfileValue("K1ABC", "Description"), "Home");
    EXPECT_EQ(ReadProfileValue("K1ABC", "Callsign"), "K1ABC");
    EXPECT_EQ(ReadProfileValue("K1ABC", "Comment"), "");

    ASSERT_TRUE(CopyStationRecord(1, -1, record));
    EXPECT_EQ(record.Callsign(), "VP2E/K1ABC");  // always the owner callsign

    ASSERT_TRUE(CopyStationRecord(0, 0, record));
    EXPECT_EQ(record.Callsign(), "K1ABC/P");
    ASSERT_TRUE(CopyStationRecord(0, 1, record));
    EXPECT_TRUE(record.Callsign().isEmpty());
    ASSERT_TRUE(CopyStationRecord(0, 3, record));
    EXPECT_EQ(record.Callsign(), "K1ABC/M");
    EXPECT_EQ(CountActiveSubStations(0), 1);
    EXPECT_EQ(CountActiveSubStations(5), 0);

    ASSERT_TRUE(CopyStationRecord(102, 7, record));
    EXPECT_EQ(record.Callsign(), "G4CLI");

    // Selection from the registry; the name falls back to the station's own record.
    EXPECT_EQ(GetSelectedStationIndex(), 1);
    EXPECT_EQ(GetSelectedSubStationIndex(), 0);
    EXPECT_EQ(GetSelectedStationName(), "Alice abroad");
    EXPECT_TRUE(m_astrWarnings.isEmpty());
}

TEST_F(StationProfileTest, IndicesOutOfRangeAreRefused)
{
    WriteProfileKey("K1ABC", {{"Name", "Alice"}});
    WriteProfileKey("K1ABC\\0", {{"Callsign", "K1ABC/P"}});
    InitialiseStationData({"K1ABC"});
    ASSERT_EQ(GetStationCount(), 1);
    StationProfile record;
    EXPECT_FALSE(CopyStationRecord(0, 10, record));  // not sub-station 0 under another name
    EXPECT_FALSE(CopyStationRecord(0, 13, record));
    EXPECT_FALSE(CopyStationRecord(0, -2, record));
    EXPECT_FALSE(CopyStationRecord(1, -1, record));
    EXPECT_FALSE(CopyStationRecord(110, -1, record));
    EXPECT_FALSE(WriteStationRecord(0, 10, record));
    EXPECT_FALSE(SaveStationProfileToRegistry(0, 10, record));

    SetSelectedSubStation(10);
    EXPECT_EQ(GetSelectedSubStationIndex(), -1);
    SetSelectedSubStation(11);
    EXPECT_EQ(GetSelectedSubStationIndex(), -1);
    SetSelectedSubStation(0);
    EXPECT_EQ(GetSelectedSubStationIndex(), 0);
    SetSelectedStation(3);
    EXPECT_EQ(GetSelectedStationIndex(), 0);
    EXPECT_EQ(ReadProfileValue("", "SubStationSelected"), "<no value>");  // a DWORD, not a text
    platform::CRegistryKey key;
    ASSERT_EQ(key.Open(platform::RegistryRoot::CurrentUser, SharedStation::kProfileKey), 0u);
    uint32_t nValue = 99;
    EXPECT_EQ(key.QueryDWord("SubStationSelected", nValue), 0u);
    EXPECT_EQ(nValue, 0u);
}

TEST_F(StationProfileTest, SavingWritesTheBlockAndTheRegistry)
{
    WriteProfileKey("K1ABC", {{"Name", "Alice"}});
    InitialiseStationData({"K1ABC"});
    StationProfile record;
    ASSERT_TRUE(CopyStationRecord(0, -1, record));
    record.SetText(260, 128, "Alice Smith");
    record.SetDouble(1880, -71.25);
    EXPECT_TRUE(SaveStationProfileToRegistry(0, -1, record));
    EXPECT_EQ(ReadProfileValue("K1ABC", "Name"), "Alice Smith");
    EXPECT_EQ(ReadProfileValue("K1ABC", "Longitude"), "-71.250000");
    StationProfile stored;
    ASSERT_TRUE(CopyStationRecord(0, -1, stored));
    EXPECT_EQ(stored.Name(), "Alice Smith");

    StationProfile sub;
    sub.SetCallsign("K1ABC/P");
    EXPECT_TRUE(SaveStationProfileToRegistry(0, 2, sub));
    EXPECT_EQ(ReadProfileValue("K1ABC\\2", "Callsign"), "K1ABC/P");

    record.SetCallsign("N0NEW");  // a changed callsign would overwrite another station's profile
    EXPECT_FALSE(SaveStationProfileToRegistry(0, -1, record));
    EXPECT_EQ(ReadProfileValue("N0NEW", "Name"), "<no key>");
    EXPECT_FALSE(SaveStationProfileToRegistry(1, -1, record));
}

TEST_F(StationProfileTest, RecordsAreLoadedOncePerLifeOfTheBlock)
{
    WriteProfileKey("K1ABC", {{"Name", "Alice"}});
    InitialiseStationData({"K1ABC"});
    WriteProfileKey("K1ABC", {{"Name", "Changed"}});
    InitialiseStationData({"K1ABC"});
    EXPECT_EQ(GetSelectedStationName(), "Alice");
    LoadStationProfiles({"K1ABC"});
    EXPECT_EQ(GetSelectedStationName(), "Changed");
    EXPECT_EQ(StoredStationCallsigns(), QStringList{"K1ABC"});
}
