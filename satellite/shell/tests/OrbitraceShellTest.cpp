// The tracker's shell under the offscreen platform: start-up with its log window, one
// instance, loading an element file, tracking a satellite with the Sun and the Moon on the
// map, the picture and output timers, settings that persist, and the program log's rules.

#include "satellite/orbit/ZLVSats.h"
#include "satellite/orbit/tests/OrbitTestElements.h"
#include "satellite/satdata/OrbitraceFolders.h"
#include "satellite/shell/LogfileModel.h"
#include "satellite/shell/MainFrame.h"
#include "satellite/shell/OrbitraceApp.h"
#include "satellite/tracking/OrbitraceView.h"
#include "satellite/tracking/UserSettings.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

using namespace orbittest;

namespace {
void pump(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

std::vector<CLogfileModel::Row> rows(const CLogfileModel& m)
{
    return m.Rows();
}
}  // namespace

TEST(OrbitraceLog, GroupsBlankRowsAndSavedFiles)
{
    CLogfileModel m;
    m.AddLine(QStringLiteral("General"), QStringLiteral("one"));
    m.AddLine(QStringLiteral("General"), QStringLiteral("two"));
    m.AddLine(QStringLiteral("Radio"), QStringLiteral("three"));
    m.AddLine(QString(), QString());
    m.AddLine(QString(), QString());  // never two blank rows
    m.AddLine(QStringLiteral("12:34:56|Kepler Data"), QStringLiteral("four"));
    const auto r = rows(m);
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[1].strText, QStringLiteral("two"));
    EXPECT_TRUE(r[2].IsBlank()) << "a change of source opens a group";
    EXPECT_EQ(r[3].strClass, QStringLiteral("Radio"));
    EXPECT_TRUE(r[4].IsBlank());
    EXPECT_EQ(r[5].strTime, QStringLiteral("12:34:56"));
    EXPECT_EQ(r[5].strClass, QStringLiteral("Kepler Data"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.xml"));
    ASSERT_TRUE(m.WriteXml(path));
    CLogfileModel loaded;
    ASSERT_TRUE(loaded.LoadXml(path));
    const auto l = rows(loaded);
    // "++" line, blank, the six rows, blank, "--" line, blank (the first blank row of an
    // empty list is not added... the list starts with nothing, so the "++" line comes first).
    ASSERT_GE(l.size(), 10u);
    size_t plus = 0;
    while (plus < l.size() && l[plus].strClass != QLatin1String("++"))
        ++plus;
    ASSERT_LT(plus, l.size());
    EXPECT_EQ(l[plus].strText, path);
    for (size_t i = 0; i < r.size(); ++i) {
        EXPECT_EQ(l[plus + 2 + i].strTime, r[i].strTime);
        EXPECT_EQ(l[plus + 2 + i].strClass, r[i].strClass);
        EXPECT_EQ(l[plus + 2 + i].strText, r[i].strText);
    }
    EXPECT_EQ(l[plus + 2 + r.size() + 1].strClass, QStringLiteral("--"));

    // Not a saved log: nothing added.
    const QString other = dir.filePath(QStringLiteral("other.xml"));
    QFile f(other);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<?xml version=\"1.0\"?><ZLV Description=\"User settings\"><Row Time=\"1\"/></ZLV>");
    f.close();
    const size_t before = loaded.Rows().size();
    EXPECT_FALSE(loaded.LoadXml(other));
    EXPECT_EQ(loaded.Rows().size(), before);
}

TEST(OrbitraceShell, StartsTracksAndPersistsSettings)
{
    QTemporaryDir data, program;
    SetOrbitraceFolders(data.path(), program.path());
    // The program folder ships the default catalogue: the Moon and the Sun.
    ASSERT_TRUE(writeElementFile(program.filePath(QStringLiteral("OrbitraceSatelliteDefinitions.xml")),
                                 "<?xml version=\"1.0\"?><ZLV Description=\"Satellite definitions\">"
                                 "<Group Custom=\"0\">Satellites</Group>"
                                 "<Definition Name=\"MOON\" Enabled=\"1\" Special=\"1\" Catalog=\"00000\"/>"
                                 "<Definition Name=\"SUN\" Enabled=\"1\" Special=\"1\" Catalog=\"00001\"/></ZLV>"));
    const int64_t epoch = testEpoch();
    const Tle iss = issTle(epoch), geo = geoTle(epoch);
    // A settings file of the data folder is kept; the program folder's observers file is
    // copied there at the first start.
    ASSERT_TRUE(writeElementFile(program.filePath(QStringLiteral("OrbitraceObserverDefinitions.xml")),
                                 "<?xml version=\"1.0\"?><ZLV><Definition Call=\"G0ABC\" Enable=\"1\"/></ZLV>"));
    ASSERT_TRUE(writeElementFile(program.filePath(QStringLiteral("OrbitraceUserSettings.xml")),
                                 "<?xml version=\"1.0\"?><ZLV><TrackingUTC>1</TrackingUTC></ZLV>"));
    ASSERT_TRUE(writeElementFile(data.filePath(QStringLiteral("OrbitraceUserSettings.xml")),
                                 "<?xml version=\"1.0\"?><ZLV><TrackingUTC>0</TrackingUTC></ZLV>"));
    const QString elements = data.filePath(QStringLiteral("amateur.txt"));
    ASSERT_TRUE(writeElementFile(elements, elementText({iss, geo})));
    {
        COrbitraceApp app;
        ASSERT_TRUE(app.InitInstance(QStringLiteral("ZLVOrbitrace")));
        CMainFrame* frame = app.MainFrame();
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(app.LogModel(), nullptr) << "the log window is open";
        bool ready = false, name = false;
        for (const auto& r : app.LogModel()->Rows()) {
            ready = ready || (r.strClass == QLatin1String("General") && r.strText == QLatin1String("Ready"));
            name = name || (r.strClass == QLatin1String("Program") && r.strText.startsWith(QLatin1String("Name ....")));
        }
        EXPECT_TRUE(ready);
        EXPECT_TRUE(name) << "lines written before the log window opened are shown";
        EXPECT_TRUE(QFile::exists(data.filePath(QStringLiteral("OrbitraceObserverDefinitions.xml"))));
        {
            QFile kept(data.filePath(QStringLiteral("OrbitraceUserSettings.xml")));
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_TRUE(kept.readAll().contains("<TrackingUTC>0</TrackingUTC>")) << "the data folder's file is kept";
        }

        // A second instance is refused when the user answers No, and asks the first one to
        // come forward (run beside the first one's event loop, as another process would).
        {
            bool asked = false, result = true;
            std::atomic<bool> done{false};
            std::thread second([&] {
                COrbitraceApp other;
                other.m_fnAskStartAnother = [&] {
                    asked = true;
                    return false;
                };
                result = other.InitInstance(QStringLiteral("ZLVOrbitrace"));
                done = true;
            });
            QElapsedTimer t;
            t.start();
            while (!done && t.elapsed() < 10000)
                QApplication::processEvents(QEventLoop::AllEvents, 20);
            second.join();
            EXPECT_TRUE(asked);
            EXPECT_FALSE(result);
        }
        EXPECT_EQ(COrbitraceApp::Instance(), &app);

        EXPECT_EQ(frame->ImportElementFile(elements), 2);
        ASSERT_GE(frame->SatelliteBox()->findText(QStringLiteral("ISS (ZARYA)")), 0);
        COrbitraceView* view = frame->ActiveView();
        ASSERT_NE(view, nullptr);
        frame->SelectSatellite(QStringLiteral("ISS (ZARYA)"));
        EXPECT_EQ(view->GetSatellite(), QStringLiteral("ISS (ZARYA)"));
        EXPECT_EQ(view->GetCatalog(), QStringLiteral("25544"));

        const int pictures = view->PictureUpdates(), ticks = view->OutputTicks();
        pump(2300);
        EXPECT_GE(view->PictureUpdates() - pictures, 2) << "the picture follows every second";
        EXPECT_GE(view->OutputTicks() - ticks, 30) << "the output tick runs every 50 ms";

        // The satellite, the Sun and the Moon are on the map.
        const QImage picture = view->Picture();
        ASSERT_FALSE(picture.isNull());
        for (const char* body : {"ISS (ZARYA)", "SUN", "MOON"}) {
            const QPoint p = view->IconPosition(QString::fromLatin1(body));
            EXPECT_GE(p.x(), 0) << body;
            EXPECT_GE(p.y(), 0) << body;
        }
        const QPoint sun = view->IconPosition(QStringLiteral("SUN"));
        const QColor c = picture.pixelColor(sun);
        EXPECT_GT(c.red(), 200);
        EXPECT_LT(c.blue(), 100);

        // An unknown satellite falls back to the Moon.
        frame->SelectSatellite(QStringLiteral("NO SUCH SATELLITE"));
        EXPECT_EQ(view->GetSatellite(), QStringLiteral("MOON"));
        EXPECT_EQ(view->GetCatalog(), QStringLiteral("00000"));

        view->OnSunPosition();  // the "Sun position" command stores the setting at once
        app.m_bClosing = true;
    }
    CUserSettings reread;
    reread.Load();
    EXPECT_EQ(reread.GetString(QStringLiteral("TrackingShowSun")), QStringLiteral("0"));
    EXPECT_TRUE(reread.GetSatelliteNames().contains(QStringLiteral("ISS (ZARYA)")));
    SetOrbitraceFolders(QString(), QString());
}
