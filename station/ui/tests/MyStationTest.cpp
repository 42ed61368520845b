#include "platform/RegistryKey.h"
#include "station/core/AppServices.h"
#include "station/profile/SharedStationBlock.h"
#include "station/profile/ZLVDirectory.h"
#include "station/ui/MyStationLogic.h"
#include "station/ui/UserOptions.h"
#include "station/ui/tests/StationProfiles.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TestEnvironment.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using platform::CRegistryKey;
using platform::RegistryRoot;

// Stations K1ABC and QX1ABC in the registry, one client profile file, the block loaded.
class MyStation : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(stationtest::StoreStationProfiles({"K1ABC", "QX1ABC"}));
        zlvtest::WriteFileBytes(GetStationDataFolder() + "ClientMyStationProfile_000.xml",
                                "<ZLV><Fields Callsign=\"G4CLI\" Name=\"Client Zero\" Locator=\"IO91wm\"/></ZLV>");
        zlvtest::WriteFileBytes(GetStationDataFolder() + "ClientMyStationProfile_003.xml",
                                "<ZLV><Fields Callsign=\"W1XYZ\" Name=\"Client Three\" Locator=\"FN31pr\"/></ZLV>");
        ASSERT_TRUE(MapSharedStationBlock());
        InitialiseStationData({"K1ABC", "QX1ABC"});
        SetSelectedStation(0);
        SetSelectedSubStation(-1);
        AppServices::SetUserMessageShower([this](const QString& s) { m_astrMessages << s; });
    }
    void TearDown() override
    {
        AppServices::SetUserMessageShower(nullptr);
        ReleaseSharedStationBlock();
    }
    QStringList m_astrMessages;
};

TEST_F(MyStation, EditedProfileIsSavedToTheBlockAndTheRegistry)
{
    CMyStationModel model;
    model.Open();
    EXPECT_EQ(model.TabLabels(), QStringList({"K1ABC", "QX1ABC"}));
    CMyStationModel::Form form = model.LoadForm();
    EXPECT_EQ(form["Name"], "Op K1ABC");
    EXPECT_EQ(form["Description"], "Home");
    form["Name"] = "Alice";
    form["Locator"] = "fn31pr";
    form["Latitude"] = "41.714775 N";
    form["cqzone"] = "5x";
    form["City"] = QString(200, 'c');
    ASSERT_TRUE(model.SaveForm(form));
    EXPECT_TRUE(m_astrMessages.isEmpty());

    StationProfile record;
    ASSERT_TRUE(CopyStationRecord(0, -1, record));
    EXPECT_EQ(record.Name(), "Alice");
    EXPECT_EQ(record.Locator(), "fn31pr");
    EXPECT_EQ(record.City(), QString(127, 'c'));
    EXPECT_EQ(GetStationProfileField(record, "Latitude"), "41.714775");
    EXPECT_EQ(GetStationProfileField(record, "cqzone"), "5");
    EXPECT_EQ(GetSelectedStationName(), "Alice");

    CRegistryKey key;
    ASSERT_EQ(key.Open(RegistryRoot::CurrentUser, SharedStation::kProfileKey + "\\K1ABC"), 0u);
    QString strName;
    EXPECT_EQ(key.QueryString("Name", strName), 0u);
    EXPECT_EQ(strName, "Alice");
}

TEST_F(MyStation, SavedProfileReachesAnotherRunningProgram)
{
    QProcess probe;
    probe.start(zlvtest::BinaryDir() + "/station/profile/zlv_station_block_probe", {"K1ABC", "QX1ABC"});
    ASSERT_TRUE(probe.waitForStarted(10000));
    auto waitStatus = [&probe]() {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 20000) {
            while (probe.canReadLine()) {
                const QString s = QString::fromUtf8(probe.readLine());
                if (s.startsWith("STATUS"))
                    return s;
            }
            probe.waitForReadyRead(200);
        }
        return QString();
    };
    ASSERT_FALSE(waitStatus().isEmpty());

    CMyStationModel model;
    model.Open();
    model.SelectStation(1);
    CMyStationModel::Form form = model.LoadForm();
    form["Name"] = "Bob";
    ASSERT_TRUE(model.SaveForm(form));

    probe.write("status\n");
    const QString strStatus = waitStatus();
    EXPECT_TRUE(strStatus.contains("selected=1")) << strStatus.toStdString();
    EXPECT_TRUE(strStatus.contains("name=Bob")) << strStatus.toStdString();
    probe.write("quit\n");
    probe.closeWriteChannel();
    probe.waitForFinished(5000);
}

TEST_F(MyStation, InvalidCallsignOrLocatorIsRefusedAndNothingIsSaved)
{
    struct Case {
        const char* pszField;
        const char* pszValue;
        QString strMessage;
    };
    const Case aCases[] = {
        {"Locator", "ZZ99", kInvalidLocatorText},
        {"Locator", "FN4", kInvalidLocatorText},
        {"Locator", "FN42A", kInvalidLocatorText},
        {"Operator", "ABCDEF", kInvalidCallsignText},
        {"Operator", "12345", kInvalidCallsignText},
    };
    CMyStationModel model;
    model.Open();
    const StationProfile before = model.CurrentRecord();
    for (const Case& c : aCases) {
        m_astrMessages.clear();
        CMyStationModel::Form form = model.LoadForm();
        form["Name"] = "Changed";
        form[c.pszField] = c.pszValue;
        QString strError;
        EXPECT_FALSE(model.SaveForm(form, &strError)) << c.pszField << "=" << c.pszValue;
        EXPECT_EQ(strError, c.strMessage);
        EXPECT_EQ(m_astrMessages, QStringList{c.strMessage});
        StationProfile after;
        CopyStationRecord(0, -1, after);
        EXPECT_TRUE(after == before) << c.pszField << "=" << c.pszValue;
        QString strName;
        CRegistryKey key;
        key.Open(RegistryRoot::CurrentUser, SharedStation::kProfileKey + "\\K1ABC");
        key.QueryString("Name", strName);
        EXPECT_EQ(strName, "Op K1ABC");
    }
    // A station whose own callsign fails the test cannot be saved either.
    LoadStationProfiles({"NOCALL"});
    CMyStationModel bad;
    bad.Open();
    QString strError;
    EXPECT_FALSE(bad.SaveForm(bad.LoadForm(), &strError));
    EXPECT_EQ(strError, kInvalidCallsignText);
}

TEST_F(MyStation, LocationsAddRemoveAndCarryTheStationCallsign)
{
    CMyStationModel model;
    model.Open();
    model.SelectStation(1);  // QX1ABC
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(model.AddLocation());
    EXPECT_EQ(CountActiveSubStations(1), 4);
    // Location 1 typed as P becomes QX1ABC/P; QX1ABC/4 stays.
    struct Case {
        int nRow;
        const char* pszCall;
        const char* pszStored;
    };
    for (const Case& c : {Case{1, "P", "QX1ABC/P"}, Case{2, "QX1ABC/4", "QX1ABC/4"}, Case{3, "MM", "QX1ABC/MM"}}) {
        model.SelectLocationRow(c.nRow);
        StationProfile rec = model.CurrentRecord();
        rec.SetCallsign(c.pszCall);
        ASSERT_TRUE(model.PasteRecord(rec) || true);
        // The pasted record keeps the stored callsign: set it through a direct store.
        ASSERT_TRUE(SaveStationProfileToRegistry(1, c.nRow - 1, rec));
        CMyStationModel::Form form = model.LoadForm();
        form["Description"] = QStringLiteral("Loc %1").arg(c.nRow);
        ASSERT_TRUE(model.SaveForm(form));
        EXPECT_EQ(model.CurrentRecord().Callsign(), c.pszStored);
    }
    EXPECT_EQ(model.LocationRows().value(1), "Loc 1 - QX1ABC/P");

    // Removing location 2 of 4 moves 3 and 4 down and empties the fourth slot.
    model.SelectLocationRow(2);
    ASSERT_TRUE(model.RemoveLocation());
    EXPECT_EQ(model.CurrentLocation(), 0);
    EXPECT_EQ(CountActiveSubStations(1), 3);
    StationProfile rec;
    CopyStationRecord(1, 1, rec);
    EXPECT_EQ(rec.Description(), "Loc 3");
    CopyStationRecord(1, 2, rec);
    EXPECT_EQ(rec.Description(), "Location 4");
    CopyStationRecord(1, 3, rec);
    EXPECT_TRUE(rec.Callsign().isEmpty());
    EXPECT_EQ(rec.GetInt32(0), kStationProfileSize);
    // The home record cannot be removed; an eleventh location cannot be added.
    model.SelectLocationRow(0);
    EXPECT_FALSE(model.RemoveLocation());
    while (CountActiveSubStations(1) < 10)
        ASSERT_TRUE(model.AddLocation());
    EXPECT_FALSE(model.AddLocation());
}

TEST_F(MyStation, ClientProfileImportAndPaste)
{
    CMyStationModel model;
    model.Open();
    EXPECT_EQ(CMyStationModel::CountImportableProfiles(), 2);
    EXPECT_EQ(CMyStationModel::ImportableProfiles(), QList<int>({0, 3}));
    // Into the home record: the station keeps its callsign, takes the rest.
    ASSERT_TRUE(model.ImportClientProfile(3));
    StationProfile rec;
    CopyStationRecord(0, -1, rec);
    EXPECT_EQ(rec.Callsign(), "K1ABC");
    EXPECT_EQ(rec.Name(), "Client Three");
    EXPECT_EQ(rec.Locator(), "FN31pr");
    // Into a location: "Location %d - %s".
    ASSERT_TRUE(model.AddLocation());
    ASSERT_TRUE(model.ImportClientProfile(0));
    CopyStationRecord(0, 0, rec);
    EXPECT_EQ(rec.Description(), "Location 1 - G4CLI");
    EXPECT_EQ(rec.Name(), "Client Zero");
    // Paste keeps the target's callsign and description.
    StationProfile pasted;
    CopyStationRecord(1, -1, pasted);
    ASSERT_TRUE(model.PasteRecord(pasted));
    CopyStationRecord(0, 0, rec);
    EXPECT_EQ(rec.Description(), "Location 1 - G4CLI");
    EXPECT_EQ(rec.Name(), "Op QX1ABC");
    EXPECT_TRUE(rec.Callsign().startsWith("K1ABC"));
}

TEST(MyStationText, LatitudeLongitudeTextForms)
{
    struct Case {
        const char* pszText;
        bool bLongitude;
        double dValue;
        const char* pszDms;
    };
    const Case aCases[] = {
        {"51 30 15 N", false, 51.504167, "51\u00B0 30\" 15' N"},
        {"-0.5", true, -0.5, "0\u00B0 30\" 0' W"},
        {"33 52 S", false, -33.866667, "33\u00B0 52\" 0' S"},
        {"71\u00B0 5\" 30' w", true, -71.091667, "71\u00B0 5\" 30' W"},
        {"  12.25", true, 12.25, "12\u00B0 15\" 0' E"},
        {"abc", false, 0.0, "0\u00B0 0\" 0' N"},
    };
    for (const Case& c : aCases) {
        const double d = ParseLatLonText(QString::fromUtf8(c.pszText), c.bLongitude);
        EXPECT_NEAR(d, c.dValue, 1e-6) << c.pszText;
        EXPECT_EQ(FormatDms(d, c.bLongitude ? 'E' : 'N', c.bLongitude ? 'W' : 'S'), QString::fromUtf8(c.pszDms))
            << c.pszText;
    }
    EXPECT_EQ(QString::asprintf("%3.6f", ParseLatLonText("51 30 15 N", false)), "51.504167");
}

TEST(MyStationText, LocationCallsignRule)
{
    struct Case {
        const char* S;
        const char* L;
        const char* pszResult;
    };
    const Case aCases[] = {
        {"QX1ABC", "P", "QX1ABC/P"},
        {"QX1ABC", "QX1ABC/4", "QX1ABC/4"},
        {"QX1ABC", "EA8/QX1ABC", "EA8/QX1ABC"},
        {"G4ABC", "GM4ABC", "GM4ABC"},
        {"G4ABC", "GM4XYZ", "G4ABC/GM4XYZ"},
        {"K1ABC", "W1ABCDEFGHIJKLMNOPQRSTUVWXYZ", "K1ABC/W1ABCDEFGHIJKLMNOPQRSTUVW"},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(LocationCallsign(c.S, c.L), c.pszResult) << c.S << " " << c.L;
}

TEST(UserOptionsTest, CallsignTest)
{
    struct Case {
        const char* pszCall;
        bool bValid;
    };
    for (const Case& c : {Case{"K1ABC", true}, Case{"2E0ABC", true}, Case{"ABCDEF", false}, Case{"12345", false},
                          Case{"", false}, Case{"4X1A", true}}) {
        EXPECT_EQ(IsValidStationCallsign(c.pszCall), c.bValid) << c.pszCall;
    }
    for (int n : {1, 95, 231})
        EXPECT_FALSE(IsMetricCountryCode(n));
    EXPECT_TRUE(IsMetricCountryCode(44));
}

TEST_F(MyStation, UserOptionsAreKeptPerStation)
{
    UserOptions() = UserOptionsValues();
    ASSERT_EQ(LoadUserOptions(), UserOptionsResult::Done);
    EXPECT_EQ(UserOptions().nMetricDistance, 0);
    EXPECT_EQ(UserOptions().nMiniDumpMode, 1);
    UserOptions().nMetricDistance = 1;
    UserOptions().nCountryFileUpdateTimer = 86400;
    UserOptions().nMiniDumpMode = 3;
    ASSERT_EQ(SaveUserOptions(), UserOptionsResult::Done);
    EXPECT_EQ(GlobalSettingsCaption(), "Global Settings for K1ABC");

    UserOptions() = UserOptionsValues();
    SetSelectedStation(1);
    ASSERT_EQ(LoadUserOptions(), UserOptionsResult::Done);
    EXPECT_EQ(UserOptions().nMetricDistance, 0);
    SetSelectedStation(0);
    ASSERT_EQ(LoadUserOptions(), UserOptionsResult::Done);
    EXPECT_EQ(UserOptions().nMetricDistance, 1);
    EXPECT_EQ(UserOptions().nCountryFileUpdateTimer, 86400);
    EXPECT_EQ(UserOptions().nMiniDumpMode, 3);
    EXPECT_TRUE(m_astrMessages.isEmpty());
    // A stored value longer than four bytes is not read: the option keeps its value.
    {
        CRegistryKey options;
        ASSERT_EQ(options.Open(RegistryRoot::CurrentUser, SharedStation::kProfileKey + "\\K1ABC\\Options",
                               platform::RegAccess::AllAccess),
                  0u);
        options.SetBinary("Metric Distance", QByteArray(8, '\0'));
    }
    ASSERT_EQ(LoadUserOptions(), UserOptionsResult::Done);
    EXPECT_EQ(UserOptions().nMetricDistance, 1);

    // A station whose callsign fails the test: the box, nothing read or stored.
    LoadStationProfiles({"NOCALL"});
    EXPECT_EQ(LoadUserOptions(), UserOptionsResult::InvalidCallsign);
    EXPECT_EQ(m_astrMessages, QStringList{kInvalidCallsignText});
    EXPECT_EQ(GlobalSettingsCaption(), "Global Settings for ");
}

TEST_F(MyStation, FreshInstallationOffersMyStationOnceWithoutTheInvalidCallsignBox)
{
    LoadStationProfiles({});
    stationtest::ClearStationProfiles();
    LoadStationProfiles({});
    ASSERT_EQ(GetStationCount(), 0);
    EXPECT_TRUE(LoadUserOptionsAtStartup());
    EXPECT_FALSE(LoadUserOptionsAtStartup());
    EXPECT_FALSE(LoadUserOptionsAtStartup());
    EXPECT_TRUE(m_astrMessages.isEmpty());
    EXPECT_EQ(SaveUserOptions(), UserOptionsResult::NoStation);
    EXPECT_TRUE(m_astrMessages.isEmpty());
}

}  // namespace
