// Observers: the definitions file, removal, and the rules of the observer dialog.

#include "satellite/satdata/ObserverDefns.h"
#include "satellite/satdata/OrbitraceFolders.h"
#include "station/core/FrameworkException.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {
class Observers : public ::testing::Test {
protected:
    void SetUp() override { SetOrbitraceFolders(data.path(), program.path()); }
    void TearDown() override { SetOrbitraceFolders(QString(), QString()); }
    QTemporaryDir data, program;
};

void write(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}
}  // namespace

TEST_F(Observers, FileRoundTripFallbackAndForeignRoot)
{
    CObserverDefns list;
    for (int i = 0; i < 3; ++i) {
        auto d = std::make_unique<CObserverDefn>();
        d->m_strCall = QStringLiteral("PA%1XYZ").arg(i);
        d->m_bEnable = i != 1;
        d->m_strLocator = QStringLiteral("JO22ab");
        d->m_nHeightMetres = 100u + i;
        d->m_nHeightFeet = 328u;
        d->m_dLatitude = 52.123456789012 - i;
        d->m_dLongitude = -4.987654321 * i;
        list.m_aDefns.push_back(std::move(d));
    }
    list.Save();
    CObserverDefns read;
    read.Load();
    ASSERT_EQ(read.m_aDefns.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const CObserverDefn& d = *read.m_aDefns[i];
        EXPECT_EQ(d.m_strCall, list.m_aDefns[i]->m_strCall);
        EXPECT_EQ(d.m_bEnable != 0, i != 1);
        EXPECT_EQ(d.m_nHeightMetres, 100u + i);
        EXPECT_EQ(d.m_nHeightFeet, 328u);
        EXPECT_NEAR(d.m_dLatitude, list.m_aDefns[i]->m_dLatitude, 1e-12);
        EXPECT_NEAR(d.m_dLongitude, list.m_aDefns[i]->m_dLongitude, 1e-12);
    }

    // Missing in the data folder: the program folder's file; an empty Latitude reads 0;
    // a root named in other letters is not read at all.
    QFile::remove(data.filePath(QStringLiteral("OrbitraceObserverDefinitions.xml")));
    write(program.filePath(QStringLiteral("OrbitraceObserverDefinitions.xml")),
          "<?xml version=\"1.0\"?><ZLV><Definition Call=\"G4ABC\" Enable=\"1\" Latitude=\"\" Longitude=\"-1.5\" "
          "HeightMetres=\"x\"/></ZLV>");
    read.Load();
    ASSERT_EQ(read.m_aDefns.size(), 1u);
    EXPECT_EQ(read.m_aDefns[0]->m_strCall, QStringLiteral("G4ABC"));
    EXPECT_EQ(read.m_aDefns[0]->m_dLatitude, 0.0);
    EXPECT_EQ(read.m_aDefns[0]->m_dLongitude, -1.5);
    EXPECT_EQ(read.m_aDefns[0]->m_nHeightMetres, 0u);
    write(program.filePath(QStringLiteral("OrbitraceObserverDefinitions.xml")),
          "<?xml version=\"1.0\"?><Zlv><Definition Call=\"G4ABC\"/></Zlv>");
    read.Load();
    EXPECT_TRUE(read.m_aDefns.empty());
}

TEST_F(Observers, RemoveAtKeepsOrderAndRefusesBadPositions)
{
    CObserverDefns list;
    for (int i = 0; i < 5; ++i) {
        list.m_aDefns.push_back(std::make_unique<CObserverDefn>());
        list.m_aDefns.back()->m_strCall = QString::number(i);
    }
    EXPECT_THROW(list.RemoveAt({1, 5}), CInvalidArgException);
    EXPECT_EQ(list.m_aDefns.size(), 5u) << "nothing removed on a bad position";
    list.RemoveAt({3, 1});
    ASSERT_EQ(list.m_aDefns.size(), 3u);
    EXPECT_EQ(list.m_aDefns[0]->m_strCall, QStringLiteral("0"));
    EXPECT_EQ(list.m_aDefns[1]->m_strCall, QStringLiteral("2"));
    EXPECT_EQ(list.m_aDefns[2]->m_strCall, QStringLiteral("4"));
}

TEST(ObserverDialog, RulesOfTheFields)
{
    // A new observer confirmed without edits: the centre of JJ00AA, heights 0.
    CObserverDataModel fresh;
    EXPECT_EQ(fresh.m_strLocator, QStringLiteral("JJ00AA"));
    EXPECT_FALSE(fresh.IsOkEnabled()) << "no call yet";
    fresh.m_strCall = QStringLiteral("  ");
    EXPECT_FALSE(fresh.IsOkEnabled());
    fresh.m_strCall = QStringLiteral("PA0ABC");
    EXPECT_TRUE(fresh.IsOkEnabled());
    EXPECT_NEAR(fresh.Latitude(), 0.0 + 1.25 / 60.0, 1.0 / 3600.0);
    EXPECT_NEAR(fresh.Longitude(), 0.0 + 2.5 / 60.0, 1.0 / 3600.0);
    EXPECT_EQ(fresh.m_strMetres, QStringLiteral("0"));

    // Heights.
    CObserverDataModel m;
    m.m_strMetres = QStringLiteral("100");
    m.OnMetresChanged();
    EXPECT_EQ(m.m_strFeet, QStringLiteral("328"));
    m.m_strFeet = QStringLiteral("328");
    m.OnFeetChanged();
    EXPECT_EQ(m.m_strMetres, QStringLiteral("100"));

    // A four-character locator: the centre of its square.
    m.m_strLocator = QStringLiteral("JN46");
    m.OnLocatorChanged();
    EXPECT_TRUE(m.m_strStatus.isEmpty());
    EXPECT_NEAR(m.Latitude(), 46.5, 1.0 / 3600.0);
    EXPECT_NEAR(m.Longitude(), 9.0, 1.0 / 3600.0);
    m.OnPositionChanged();
    EXPECT_EQ(m.m_strLocator.left(4), QStringLiteral("JN46"));
    EXPECT_EQ(m.m_strLocator.size(), 6);

    m.m_strLocator = QStringLiteral("ZZ99");
    m.OnLocatorChanged();
    EXPECT_EQ(m.m_strStatus, QStringLiteral("Invalid locator - example: JN46pt"));
    m.m_strCall = QStringLiteral("X");
    EXPECT_FALSE(m.IsOkEnabled());

    struct Pos {
        const char *ld, *lm, *ls, *od, *om, *os;
        const char* status;
    };
    const Pos table[] = {
        {"90", "60", "0", "10", "0", "0", ""},  // the limits themselves pass
        {"91", "0", "0", "10", "0", "0", "Invalid latitude"},
        {"10", "61", "0", "10", "0", "0", "Invalid latitude"},
        {"10", "0", "0", "181", "0", "0", "Invalid longitude"},
        {"10", "0", "0", "180", "0", "61", "Invalid longitude"},
        {"45", "30", "30", "120", "15", "15", ""},
    };
    for (const Pos& p : table) {
        SCOPED_TRACE(std::string(p.ld) + " " + p.od);
        m.m_strLatDeg = QString::fromLatin1(p.ld);
        m.m_strLatMin = QString::fromLatin1(p.lm);
        m.m_strLatSec = QString::fromLatin1(p.ls);
        m.m_strLonDeg = QString::fromLatin1(p.od);
        m.m_strLonMin = QString::fromLatin1(p.om);
        m.m_strLonSec = QString::fromLatin1(p.os);
        m.OnPositionChanged();
        EXPECT_EQ(m.m_strStatus, QString::fromLatin1(p.status));
    }
    m.m_bSouth = true;
    m.m_bEast = false;
    EXPECT_NEAR(m.Latitude(), -(45.0 + 30.5 / 60.0), 1e-9);
    EXPECT_NEAR(m.Longitude(), -(120.0 + 15.25 / 60.0), 1e-9);
}
