// The track cache, the output tick with its publications and announcements, and the rules
// of the picture update, on a real orbit engine loaded with element sets.

#include "satellite/orbit/ZLVSats.h"
#include "satellite/orbit/tests/OrbitTestElements.h"
#include "satellite/satdata/OrbitraceFolders.h"
#include "satellite/tracking/OutputTick.h"
#include "satellite/tracking/TrackingLoop.h"
#include "satellite/tracking/UserSettings.h"
#include "satellite/tracking/ZLVSatsGetTrack.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace orbittest;

namespace {

class Tracking : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetOrbitraceFolders(dir.path(), dir.path());
        epoch = testEpoch();
        iss = issTle(epoch);
        const QString path = dir.filePath(QStringLiteral("el.txt"));
        ASSERT_TRUE(writeElementFile(path, elementText({iss})));
        ZLVSatsReset();
        ASSERT_EQ(ZLVSatsLoadFromFile(path), 1);
        ZLVSatsSetObsLatDegrees(52.37);
        ZLVSatsSetObsLonDegrees(4.90);
        ZLVSatsSetObsHeightMeters(10.0);
        name = QString::fromStdString(iss.name);
        aos = static_cast<int64_t>(ZLVSatsFindAOS(name, epoch + 600));
        los = static_cast<int64_t>(ZLVSatsFindLOS(name, aos));
        ASSERT_GT(aos, 0);
        ASSERT_GT(los, aos);
    }
    void TearDown() override { SetOrbitraceFolders(QString(), QString()); }

    QTemporaryDir dir;
    int64_t epoch = 0, aos = 0, los = 0;
    Tle iss;
    QString name;
};

struct RecordingSink : IOutputTickSink {
    int doppler = 0, nova = 0, orbitron = 0;
    QStringList own, spoken;
    uint32_t down = 0, up = 0;
    void Doppler(double) override { ++doppler; }
    void PublishNova(double, double, const QString&, double) override { ++nova; }
    void PublishOrbitron(const QString&, uint32_t d, uint32_t u, double, double) override
    {
        ++orbitron;
        down = d;
        up = u;
    }
    void PublishOwn(const QString& t) override { own.append(t); }
    void Speak(const QString& t) override { spoken.append(t); }
};

}  // namespace

TEST_F(Tracking, TrackCacheServesOneTwentySecondSlot)
{
    CZLVSatsGetTrack cache;
    const int count = 1800 / 5 + 1;
    std::vector<double> lat(count), lon(count), lat2(count), lon2(count);
    std::vector<int> vis(count), vis2(count);
    const int64_t slot = (epoch / 20) * 20 + 200;
    ASSERT_EQ(cache.GetTrack(name, slot + 3, lat.data(), lon.data(), vis.data(), nullptr, count, 1800), count);
    // The engine forgets the satellite: an answer now can only come from the cache.
    ZLVSatsReset();
    EXPECT_EQ(cache.GetTrack(name, slot + 17, lat2.data(), lon2.data(), vis2.data(), nullptr, count, 1800), count);
    EXPECT_EQ(lat2, lat);
    EXPECT_EQ(lon2, lon);
    // 21 seconds on, the next slot: asked of the engine again.
    EXPECT_EQ(cache.GetTrack(name, slot + 21, lat2.data(), lon2.data(), vis2.data(), nullptr, count, 1800), 0);
    // A request of another length asks again too; Clear forgets everything.
    EXPECT_EQ(cache.GetTrack(name, slot + 3, lat2.data(), lon2.data(), vis2.data(), nullptr, count - 1, 1795), 0);
    cache.Clear();
    EXPECT_EQ(cache.GetTrack(name, slot + 3, lat2.data(), lon2.data(), vis2.data(), nullptr, count, 1800), 0);
}

TEST_F(Tracking, TrackStartsAtSecondTenOfItsSlot)
{
    CZLVSatsGetTrack cache;
    double lat[3], lon[3], la, lo;
    int vis[3];
    const int64_t slot = (epoch / 20) * 20 + 400;
    ASSERT_EQ(cache.GetTrack(name, slot + 7, lat, lon, vis, nullptr, 3, 10), 3);
    ZLVSatsIsVisible(name, ZLVSatsTimeToJulian(slot + 10), nullptr, nullptr, nullptr, &lo, &la, nullptr, nullptr,
                     nullptr);
    EXPECT_NEAR(lat[0], EngineLatitudeToDegrees(la), 1e-9);
    EXPECT_NEAR(lon[0], EngineLongitudeToDegrees(lo), 1e-9);
}

TEST_F(Tracking, CachedPassTimesDuringAndAfterAPass)
{
    CZLVSatsGetTrack cache;
    EXPECT_EQ(cache.GetAOS(name, aos - 100), aos);
    EXPECT_EQ(cache.GetAOS(name, aos + 60), aos) << "during the pass: its AOS, in the past";
    EXPECT_EQ(cache.GetLOS(name, aos + 60), los);
    const int64_t next = static_cast<int64_t>(ZLVSatsFindAOS(name, los + 5));
    EXPECT_EQ(cache.GetAOS(name, los + 5), next) << "the remembered pass is over";
    EXPECT_GT(cache.GetLOS(name, los + 5), next);
}

TEST_F(Tracking, OutputTickAnnouncesOnceAtEachCrossing)
{
    CUserSettings settings;
    settings.SetNumber(QStringLiteral("AnnouncementsEnabled"), 1);
    OutputTickInputs in;
    in.strSpokenName = QStringLiteral("I S S ");
    COutputTick tick;
    RecordingSink sink;
    // First seen 90 seconds before AOS: one announcement at 60 s, none at 120 s.
    for (int64_t t = aos - 90; t <= aos - 30; t += 1)
        tick.Tick(name, t, 0, settings, in, sink);
    EXPECT_EQ(sink.spoken, QStringList{QStringLiteral("I S S will be visible in one minute")});
    EXPECT_EQ(sink.doppler, 61);
    EXPECT_EQ(sink.nova + sink.orbitron + sink.own.size(), 0) << "the dial tracks neither side: nothing published";
    sink.spoken.clear();
    tick.Tick(name, aos + 2, 0, settings, in, sink);
    tick.Tick(name, aos + 3, 0, settings, in, sink);
    tick.Tick(name, los + 2, 0, settings, in, sink);
    EXPECT_EQ(sink.spoken, (QStringList{QStringLiteral("I S S is visible"), QStringLiteral("I S S Is not visible")}));

    // Counting down from far away gives both warnings.
    const int64_t next = static_cast<int64_t>(ZLVSatsFindAOS(name, los + 5));
    sink.spoken.clear();
    for (int64_t t = next - 200; t < next - 50; t += 10)
        tick.Tick(name, t, 0, settings, in, sink);
    EXPECT_EQ(sink.spoken, (QStringList{QStringLiteral("I S S will be visible in 2 minutes"),
                                        QStringLiteral("I S S will be visible in one minute")}));

    // Switching to the satellite while it is up: "is visible" at the next tick; nothing
    // when announcements are off or this window is not the active one.
    struct Case {
        bool enabled, currentOnly, active;
        int expected;
    };
    for (const Case c : {Case{true, true, true, 1}, Case{true, true, false, 0}, Case{true, false, false, 1},
                         Case{false, false, true, 0}}) {
        settings.SetNumber(QStringLiteral("AnnouncementsEnabled"), c.enabled);
        settings.SetNumber(QStringLiteral("AnnouncementsCurrentOnly"), c.currentOnly);
        in.bActiveFrame = c.active;
        RecordingSink s;
        tick.Reset();
        tick.Tick(name, aos + 30, 0, settings, in, s);
        EXPECT_EQ(s.spoken.size(), c.expected);
        EXPECT_EQ(s.doppler, 1);
    }
}

TEST_F(Tracking, OutputTickPublishesWhileTheDialTracks)
{
    CUserSettings settings;
    OutputTickInputs in;
    in.bTrackRx = true;
    in.nRxDisplay = 145800000;
    in.nTxDisplay = 437800000;
    in.bRotatorSwitch = true;
    in.bOwnServiceRegistered = true;
    COutputTick tick;
    RecordingSink sink;
    tick.Tick(name, aos - 116, 0, settings, in, sink);
    tick.Tick(name, aos - 115, 0, settings, in, sink);
    tick.Tick(name, aos + 20, 500, settings, in, sink);
    ASSERT_EQ(sink.own.size(), 3);
    EXPECT_TRUE(sink.own[0].startsWith(QStringLiteral("SAT:ISS-(ZARYA) AZ:")));
    EXPECT_TRUE(sink.own[0].endsWith(QStringLiteral(" ROT:Off VIS:00:01:56"))) << sink.own[0].toStdString();
    EXPECT_TRUE(sink.own[1].endsWith(QStringLiteral(" ROT:On VIS:00:01:55"))) << sink.own[1].toStdString();
    EXPECT_TRUE(sink.own[2].endsWith(QStringLiteral(" ROT:On VIS:Yes"))) << sink.own[2].toStdString();
    EXPECT_EQ(sink.nova, 3);
    EXPECT_EQ(sink.down, 145800000u);
    EXPECT_EQ(sink.up, 0u) << "the uplink is published only while the dial tracks it";
    EXPECT_EQ(FormatCountdown(3 * 3600 + 2 * 60 + 1), QStringLiteral("03:02:01"));
}

TEST_F(Tracking, OutputTickForASatelliteThatNeverRises)
{
    // Seen from near the pole the ISS never rises: no countdown text built from a missing
    // acquisition time and no announcement, however long the tick runs.
    ZLVSatsSetObsLatDegrees(88.0);
    CUserSettings settings;
    settings.SetNumber(QStringLiteral("AnnouncementsEnabled"), 1);
    OutputTickInputs in;
    in.bTrackRx = true;
    in.bRotatorSwitch = true;
    in.bOwnServiceRegistered = true;
    in.strSpokenName = QStringLiteral("I S S ");
    COutputTick tick;
    tick.m_nLastSecondsToAos = 500;  // a countdown seen before the observer moved
    RecordingSink sink;
    tick.Tick(name, epoch + 100, 0, settings, in, sink);
    tick.Tick(name, epoch + 101, 0, settings, in, sink);
    EXPECT_TRUE(sink.spoken.isEmpty());
    ASSERT_EQ(sink.own.size(), 2);
    EXPECT_TRUE(sink.own[0].endsWith(QStringLiteral(" ROT:Off VIS:--:--:--"))) << sink.own[0].toStdString();
    ZLVSatsSetObsLatDegrees(52.37);
}

TEST(TrackingRules, BodyListsAndActivityHold)
{
    struct Case {
        int tracks;
        QStringList selection;
        bool moon, sun;
        QStringList names;
        int addedForIcon;
    };
    const QString iss = QStringLiteral("ISS"), ao = QStringLiteral("AO-7"), sun = QStringLiteral("SUN"),
                  moon = QStringLiteral("MOON");
    const Case cases[] = {
        {0, {ao, sun}, false, false, {iss}, 0},
        {0, {}, true, true, {iss, moon, sun}, 2},
        {1, {iss, sun, ao, ao}, true, true, {ao, sun, iss, moon}, 1},  // SUN chosen keeps its track
        {1, {}, true, false, {iss, moon}, 1},
    };
    for (const Case& c : cases) {
        const auto bodies = BuildBodyList(c.tracks, c.selection, iss, c.moon, c.sun);
        QStringList names;
        int added = 0;
        for (const auto& b : bodies) {
            names.append(b.strName);
            added += b.bAddedForIcon;
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(added, c.addedForIcon);
    }

    // The first two updates after a restart run even with a button held.
    EXPECT_FALSE(IsHeldForUserActivity(0, 10'000, 9'900, true));
    EXPECT_FALSE(IsHeldForUserActivity(1, 10'000, 9'900, true));
    EXPECT_TRUE(IsHeldForUserActivity(2, 10'000, 9'000, false));
    EXPECT_FALSE(IsHeldForUserActivity(2, 10'000, 8'999, false));
    EXPECT_TRUE(IsHeldForUserActivity(5, 10'000, 0, true));

    EXPECT_NEAR(EngineLongitudeToDegrees(3.0 * 3.14159265358979 / 2.0), -90.0, 1e-6);
    EXPECT_NEAR(EngineLatitudeToDegrees(-0.5), -28.6478897565, 1e-6);
}

TEST_F(Tracking, BodiesRadarTrackAndSunlight)
{
    std::vector<TrackedBody> bodies = BuildBodyList(0, {}, name, true, true);
    ComputeBodies(bodies, aos + 60, true);
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_EQ(bodies[0].bVisible, 1);
    EXPECT_TRUE(bodies[0].bPlaced);
    std::vector<TrackedBody> unknown = BuildBodyList(0, {}, QStringLiteral("NOT LOADED"), false, false);
    ComputeBodies(unknown, aos + 60, false);
    EXPECT_FALSE(unknown[0].bPlaced);
    EXPECT_GT(bodies[0].dAltitude, 300.0);
    EXPECT_EQ(ZLVSatsGetObsLatDegrees(), 52.37) << "the observer is restored after the sunlight test";
    EXPECT_EQ(ZLVSatsGetObsHeightMeters(), 10.0);

    RadarTrack track;
    ASSERT_TRUE(BuildRadarTrack(name, aos - 600, track));
    EXPECT_EQ(track.nCurrent, -1) << "before the pass";
    EXPECT_GE(track.adElevation.size(), 100u);
    EXPECT_LE(track.adElevation.size(), 1024u);
    EXPECT_NEAR(track.adElevation.front(), 0.0, 0.1);
    ASSERT_TRUE(BuildRadarTrack(name, aos + 60, track));
    ASSERT_GE(track.nCurrent, 0);
    double el = 0;
    ZLVSatsIsVisible(name, ZLVSatsTimeToJulian(aos + 60), nullptr, nullptr, &el, nullptr, nullptr, nullptr, nullptr,
                     nullptr);
    EXPECT_NEAR(track.adElevation[static_cast<size_t>(track.nCurrent)], el * 57.29577951308232, 1.0);
    // A satellite that never rises leaves no track.
    ZLVSatsSetObsLatDegrees(88.0);
    RadarTrack none;
    EXPECT_FALSE(BuildRadarTrack(name, aos, none));
    ZLVSatsSetObsLatDegrees(52.37);
}
