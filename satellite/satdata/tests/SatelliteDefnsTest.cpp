// The satellite catalogue: element file import, the definitions and groups files, merge,
// removal, export to the orbit engine, source keys.

#include "satellite/satdata/OrbitraceFolders.h"
#include "satellite/satdata/SatelliteDefns.h"
#include "satellite/satdata/WarningBox.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>

namespace {

const char* kL1 = "1 25544U 98067A   24001.50000000  .00016717  00000-0  10270-3 0  9009";
const char* kL2 = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";
const char* kAo1 = "1 07530U 74089B   24001.50000000 -.00000024  00000-0  10000-3 0  9996";
const char* kAo2 = "2 07530 101.9000  10.0000 0012000  90.0000 270.0000 12.53600000 12347";

// The line with its checksum digit (column 69) made right.
QByteArray withChecksum(QByteArray line)
{
    int sum = 0;
    for (int i = 0; i < 68; ++i)
        sum += (line[i] >= '0' && line[i] <= '9') ? line[i] - '0' : (line[i] == '-' ? 1 : 0);
    line[68] = static_cast<char>('0' + sum % 10);
    return line;
}

void writeFile(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SatData : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.isValid() && program.isValid());
        SetOrbitraceFolders(data.path(), program.path());
        satdata::TakeWarnings();
    }
    void TearDown() override { SetOrbitraceFolders(QString(), QString()); }
    QString dataFile(const char* n) const { return data.filePath(QString::fromLatin1(n)); }

    QTemporaryDir data, program;
};

}  // namespace

TEST_F(SatData, ImportSkipsStrayLinesAndRefusesWhatIsNoElementSet)
{
    QByteArray text;
    text += "ISS (ZARYA) [+]\r\n" + QByteArray(kL1) + "\r\n" + QByteArray(kL2) + "\r\n";
    text += "\r\nstray text\r\n";
    text += "[B] AO-7\r\n" + QByteArray(kAo1) + "\r\n" + QByteArray(kAo2) + "\r\n";
    // Classification C, a letter in the catalogue number, and a line 2 of another number.
    QByteArray c1(kL1), c2(kL2);
    c1.replace(2, 6, "33333C");
    c2.replace(2, 5, "33333");
    text += "SECRET\r\n" + c1 + "\r\n" + c2 + "\r\n";
    QByteArray a1(kL1), a2(kL2);
    a1.replace(2, 5, "3A333");
    a2.replace(2, 5, "3A333");
    text += "LETTER\r\n" + a1 + "\r\n" + a2 + "\r\n";
    QByteArray m1(kL1), m2(kL2);
    m1.replace(2, 5, "44444");
    m2.replace(2, 5, "44445");
    text += "MISMATCH\r\n" + m1 + "\r\n" + m2 + "\r\n";
    // The same catalogue number again under another name: one report line.
    text += "ZARYA\r\n" + withChecksum(QByteArray(kL1).replace(64, 4, " 901")) + "\r\n" + QByteArray(kL2) + "\r\n";
    const QString path = dataFile("elements.txt");
    writeFile(path, text);

    CSatelliteDefns set;
    QStringList messages;
    set.ImportElementFile(path, QStringLiteral("https://www.amsat.org/tle/current/nasabare.txt"), messages);
    ASSERT_EQ(set.GetCount(), 2);
    EXPECT_EQ(set.GetAt(0)->m_strName, QStringLiteral("ISS (ZARYA)"));
    EXPECT_EQ(set.GetAt(0)->m_strCatalog, QStringLiteral("25544"));
    EXPECT_EQ(set.GetAt(0)->m_strLine1, QString::fromLatin1(kL1)) << "the first occurrence wins";
    EXPECT_EQ(set.GetAt(0)->m_astrNames, (QStringList{QStringLiteral("ISS (ZARYA)"), QStringLiteral("ZARYA")}));
    EXPECT_EQ(set.GetAt(0)->m_astrSources.size(), 2);
    EXPECT_EQ(set.GetAt(0)->m_bEnabled, 1);
    EXPECT_EQ(set.GetAt(1)->m_strName, QStringLiteral("[B] AO-7")) << "a title that begins with [ keeps it";
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d{1,2}-\\d{1,2} \\d\\d:\\d\\d:\\d\\d$"))
                    .match(set.GetAt(1)->m_strDate)
                    .hasMatch())
        << set.GetAt(1)->m_strDate.toStdString();
    EXPECT_EQ(messages, (QStringList{QStringLiteral("Catalog number 25544 (ISS (ZARYA)) already in database"),
                                     QStringLiteral("2 definitions added")}));
}

TEST_F(SatData, DamagedElementSetsAreRefusedWithAReportLine)
{
    struct Case {
        const char* name;
        QByteArray line1, line2;
        const char* problem;
    };
    const QByteArray l1(kL1), l2(kL2);
    QByteArray badSum = l2;
    badSum[68] = badSum[68] == '0' ? '1' : '0';
    QByteArray letters = l2;
    letters.replace(8, 8, " 5x.6416");
    QByteArray old = l1;
    old.replace(18, 2, "05");  // epoch in 2005: more than ten years before now
    QByteArray shortLine = l1.left(60);
    const Case cases[] = {
        {"SUM", l1, badSum, "bad checksum"},
        {"LETTERS", l1, withChecksum(letters), "field is not a number"},
        {"OLD", withChecksum(old), l2, "epoch too old"},
        {"SHORT", shortLine, l2, "wrong line length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The damaged set comes first; the sound set of the same satellite still loads.
        const QByteArray text = QByteArray(c.name) + "\n" + c.line1 + "\n" + c.line2 + "\nGOOD\n" + kL1 + "\n" +
                                kL2 + "\n";
        const QString path = dataFile("damaged.txt");
        writeFile(path, text);
        CSatelliteDefns set;
        QStringList messages;
        set.ImportElementFile(path, QStringLiteral("file"), messages);
        ASSERT_EQ(set.GetCount(), 1);
        EXPECT_EQ(set.GetAt(0)->m_strName, QStringLiteral("GOOD"));
        EXPECT_EQ(messages, (QStringList{QStringLiteral("Catalog number 25544 (%1) refused: %2")
                                             .arg(QLatin1String(c.name), QLatin1String(c.problem)),
                                         QStringLiteral("1 definitions added")}));
    }
}

TEST_F(SatData, DefinitionsFileRoundTripAndBodies)
{
    {
        CSatelliteDefns set;
        set.m_strGroup = QStringLiteral("My group");
        set.m_bCustom = 1;
        set.Add(QStringLiteral("ISS & friends <1>"), QStringLiteral("25544"), QString::fromLatin1(kL1),
                QString::fromLatin1(kL2));
        CSatelliteDefn* d = set.GetAt(0);
        d->m_bEnabled = 0;
        d->m_astrNames = {QStringLiteral("ISS"), QString()};  // a name followed by a line feed
        d->m_astrSources = {QStringLiteral("c:\\tle\\a.txt"), QStringLiteral("b")};
        d->m_strDate = QStringLiteral("2024-1-2 03:04:05");
        auto b = std::make_unique<CSatelliteBeacon>();
        b->m_bEnabled = 1;
        b->m_nFrequency = 4294967295u;
        b->m_strMode = QStringLiteral("FM");
        b->m_nStatus = 7;
        d->m_aBeacons.push_back(std::move(b));
        set.AddSpecial(QStringLiteral("MOON"), QStringLiteral("12345"));  // another number: corrected on load
        set.Save();
    }
    EXPECT_TRUE(readFile(dataFile("OrbitraceSatelliteDefinitions.xml")).contains("&#10;"));

    CSatelliteDefns set;
    set.Load();
    EXPECT_TRUE(satdata::TakeWarnings().isEmpty());
    ASSERT_EQ(set.GetCount(), 3);
    const CSatelliteDefn* d = set.GetAt(0);
    EXPECT_EQ(set.m_strGroup, QStringLiteral("My group"));
    EXPECT_EQ(set.m_bCustom, 1);
    EXPECT_EQ(d->m_strName, QStringLiteral("ISS & friends <1>"));
    EXPECT_EQ(d->m_bEnabled, 0);
    EXPECT_EQ(d->m_astrNames, (QStringList{QStringLiteral("ISS"), QString()}));
    EXPECT_EQ(d->m_astrSources, (QStringList{QStringLiteral("c:\\tle\\a.txt"), QStringLiteral("b")}));
    EXPECT_EQ(d->m_strLine2, QString::fromLatin1(kL2));
    ASSERT_EQ(d->m_aBeacons.size(), 1u);
    EXPECT_EQ(d->m_aBeacons[0]->m_nFrequency, 4294967295u);
    EXPECT_EQ(d->m_aBeacons[0]->m_strMode, QStringLiteral("FM"));
    EXPECT_EQ(d->m_aBeacons[0]->m_nStatus, 7);
    EXPECT_EQ(set.FindByName(QStringLiteral("MOON"))->m_strCatalog, QStringLiteral("00000"));
    ASSERT_NE(set.FindByName(QStringLiteral("SUN")), nullptr);
    EXPECT_EQ(set.FindByName(QStringLiteral("SUN"))->m_strCatalog, QStringLiteral("00001"));
    EXPECT_EQ(set.FindByName(QStringLiteral("SUN"))->m_bSpecial, 1);
}

TEST_F(SatData, MissingOrForeignDefinitionsFiles)
{
    struct Case {
        const char* what;
        QByteArray file;  // empty: no file at all
        bool warning;
    };
    const Case cases[] = {
        {"no file in either folder", {}, true},
        {"another root element", "<?xml version=\"1.0\"?><zlv><Definition Name=\"X\" Catalog=\"11111\"/></zlv>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(dataFile("OrbitraceSatelliteDefinitions.xml"));
        if (!c.file.isEmpty())
            writeFile(program.filePath(QStringLiteral("OrbitraceSatelliteDefinitions.xml")), c.file);
        CSatelliteDefns set;
        set.Load();
        const QStringList warnings = satdata::TakeWarnings();
        EXPECT_EQ(warnings, c.warning ? QStringList{QStringLiteral("No Satellite Definitions!")} : QStringList{});
        ASSERT_EQ(set.GetCount(), 2);
        EXPECT_EQ(set.GetAt(0)->m_strName, QStringLiteral("MOON"));
        EXPECT_EQ(set.GetAt(1)->m_strName, QStringLiteral("SUN"));
    }
}

TEST_F(SatData, MergeUpdatesKnownSatellitesAndAddsNewOnes)
{
    CSatelliteDefns main;
    main.Add(QStringLiteral("ISS"), QStringLiteral("25544"), QStringLiteral("old1"), QStringLiteral("old2"));
    CSatelliteDefn* s = main.GetAt(0);
    s->m_bEnabled = 0;
    s->m_astrNames = {QStringLiteral("ISS")};
    s->m_astrSources = {QStringLiteral("https://celestrak.org/NORAD/elements/stations.txt")};
    s->m_aBeacons.push_back(std::make_unique<CSatelliteBeacon>());
    const int before = main.m_nChangeCount;

    CSatelliteDefns update;
    update.Add(QStringLiteral("ISS (ZARYA)"), QStringLiteral("25544"), QString::fromLatin1(kL1), QString::fromLatin1(kL2));
    CSatelliteDefn* r = update.GetAt(0);
    r->m_strDate = QStringLiteral("2025-5-6 07:08:09");
    r->m_strSource = QStringLiteral("https://www.amsat.org/tle/current/nasabare.txt");
    // The same source under another address gives the same key and is not added again.
    r->m_astrNames = {QStringLiteral("ZARYA"), QStringLiteral("ISS (ZARYA)")};
    r->m_astrSources = {QStringLiteral("http://celestrak.org/other/path/stations.txt"), r->m_strSource};
    update.Add(QStringLiteral("AO-7"), QStringLiteral("07530"), QString::fromLatin1(kAo1), QString::fromLatin1(kAo2));

    main.Merge(update);
    EXPECT_GT(main.m_nChangeCount, before);
    ASSERT_EQ(main.GetCount(), 2);
    EXPECT_EQ(s->m_strName, QStringLiteral("ISS (ZARYA)"));
    EXPECT_EQ(s->m_strLine1, QString::fromLatin1(kL1));
    EXPECT_EQ(s->m_strDate, QStringLiteral("2025-5-6 07:08:09"));
    EXPECT_EQ(s->m_bEnabled, 0) << "the check box stays";
    EXPECT_EQ(s->m_aBeacons.size(), 1u) << "the beacons stay";
    EXPECT_EQ(s->m_astrNames, (QStringList{QStringLiteral("ISS"), QStringLiteral("ISS (ZARYA)")}));
    EXPECT_EQ(main.GetAt(1)->m_strName, QStringLiteral("AO-7"));
    EXPECT_EQ(main.GetAt(1)->m_bEnabled, 1);
    // Merge saved the set.
    CSatelliteDefns reread;
    reread.Load();
    EXPECT_NE(reread.FindByCatalogue(QStringLiteral("07530")), nullptr);
}

TEST(SatDataKeys, SourceKeys)
{
    const std::pair<const char*, const char*> cases[] = {
        {"https://www.amsat.org/tle/current/nasabare.txt", "amsat:nasabare"},
        {"https://celestrak.org/NORAD/elements/amateur.txt", "celestrak:amateur"},
        {"HTTPS://CELESTRAK.ORG/NORAD/elements/Weather.TXT", "celestrak:Weather"},
        {"c:\\keps\\my.file.txt", "file:my.file.txt"},
        {"ftp://example.net/pub/keps.tle", "keps"},
        {"/home/op/keps", "keps"},
        {".hidden", ".hidden"},
    };
    for (const auto& [src, key] : cases)
        EXPECT_EQ(MakeSourceKey(QString::fromLatin1(src)), QString::fromLatin1(key)) << src;
}

TEST_F(SatData, RemoveIndexesExportAndGroups)
{
    CSatelliteDefns set;
    for (int i = 0; i < 5; ++i)
        set.Add(QStringLiteral("S%1").arg(i), QStringLiteral("1000%1").arg(i), QStringLiteral("L1-%1").arg(i),
                QStringLiteral("L2-%1").arg(i));
    set.RemoveIndexes({3, 0});
    ASSERT_EQ(set.GetCount(), 3);
    EXPECT_EQ(set.GetAt(0)->m_strName, QStringLiteral("S1"));
    EXPECT_EQ(set.GetAt(2)->m_strName, QStringLiteral("S4"));

    set.AddSpecial(QStringLiteral("MOON"), QStringLiteral("00000"));
    set.GetAt(1)->m_bEnabled = 0;  // disabled entries are exported too
    const QString path = dataFile("export.txt");
    set.ExportElements(path);
    EXPECT_EQ(readFile(path), QByteArray("S1\r\nL1-1\r\nL2-1\r\n\r\nS2\r\nL1-2\r\nL2-2\r\n\r\nS4\r\nL1-4\r\nL2-4\r\n"));

    CSatelliteDefns bodies;
    bodies.AddSpecial(QStringLiteral("MOON"), QStringLiteral("00000"));
    bodies.AddSpecial(QStringLiteral("SUN"), QStringLiteral("00001"));
    bodies.ExportElements(path);
    EXPECT_TRUE(readFile(path).isEmpty());

    CSatelliteGroups groups;
    groups.Add(QStringLiteral("Weather"), {QStringLiteral("25338"), QStringLiteral("28654")});
    groups.Add(QStringLiteral("Weather"), {QStringLiteral("33591")});
    groups.Add(QStringLiteral("Empty"), {});
    groups.Save();
    CSatelliteGroups read;
    read.Load();
    QStringList titles;
    read.GetTitles(titles);
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Weather"), QStringLiteral("Weather"), QStringLiteral("Empty")}));
    EXPECT_EQ(read.FindByTitle(QStringLiteral("Weather"))->m_astrCatalogs,
              (QStringList{QStringLiteral("25338"), QStringLiteral("28654")}));
    EXPECT_TRUE(read.FindByTitle(QStringLiteral("Empty"))->m_astrCatalogs.isEmpty());
    EXPECT_EQ(read.FindByTitle(QStringLiteral("weather")), nullptr);
}
