// The shared station block as another program of the suite sees it: the block is mapped a
// second time by its name and size, and every header field and profile field is read at
// the byte offsets of the checked-in layout (tests/fixtures/station-layout.txt), which is
// kept apart from the code's own constants.

#include "platform/RegistryKey.h"
#include "platform/SharedMemory.h"
#include "station/profile/SharedStationBlock.h"
#include "station/profile/ZLVDirectory.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TestEnvironment.h"

#include <QFile>
#include <QHash>
#include <QStringList>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

const QString kProfileKeyPath = QStringLiteral("Software\\Amateur Radio\\ZLV User Profile");

struct Field {
    int nNumber = 0;
    QString strName;
    QString strAltName;  // empty when none
    int nOffset = 0;
    QString strKind;  // text, int32, double
    int nSize = 0;    // characters for texts, bytes for numbers
    bool bInFile = false;

    int Bytes() const { return strKind == u"text" ? nSize * 2 : nSize; }
};

struct Layout {
    QString strBlockName;
    int nBlockSize = 0;
    QHash<QString, QPair<int, int>> mapAreas;  // field -> (offset, size)
    QList<QPair<int, int>> aUnusedAreas;
    int nRecordSize = 0;
    int anRecordCounts[3] = {0, 0, 0};
    QList<QPair<int, int>> aUnnamed;
    QList<Field> aFields;

    int Offset(const char* pszArea) const { return mapAreas.value(QString::fromLatin1(pszArea)).first; }
};

Layout ReadLayout()
{
    Layout layout;
    QFile file(zlvtest::SourceDir() + "/station/profile/tests/fixtures/station-layout.txt");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    while (!file.atEnd()) {
        const QString strLine = QString::fromUtf8(file.readLine()).trimmed();
        if (strLine.isEmpty() || strLine.startsWith(u'#'))
            continue;
        const QStringList a = strLine.split(u' ', Qt::SkipEmptyParts);
        if (a[0] == u"block") {
            layout.strBlockName = a[1];
            layout.nBlockSize = a[2].toInt();
        } else if (a[0] == u"area") {
            if (a[3] == u"-")
                layout.aUnusedAreas.append({a[1].toInt(), a[2].toInt()});
            else
                layout.mapAreas.insert(a[3], {a[1].toInt(), a[2].toInt()});
        } else if (a[0] == u"record") {
            layout.nRecordSize = a[1].toInt();
            for (int i = 0; i < 3; ++i)
                layout.anRecordCounts[i] = a[2 + i].toInt();
        } else if (a[0] == u"unnamed") {
            layout.aUnnamed.append({a[1].toInt(), a[2].toInt()});
        } else if (a[0] == u"field") {
            Field field;
            field.nNumber = a[1].toInt();
            field.strName = a[2];
            field.strAltName = a[3] == u"-" ? QString() : a[3];
            field.nOffset = a[4].toInt();
            field.strKind = a[5];
            field.nSize = a[6].toInt();
            field.bInFile = a[7] == u"yes";
            layout.aFields.append(field);
        }
    }
    return layout;
}

int32_t Int32At(const unsigned char* p)
{
    int32_t n;
    std::memcpy(&n, p, 4);
    return qFromLittleEndian(n);
}

double DoubleAt(const unsigned char* p)
{
    uint64_t n;
    std::memcpy(&n, p, 8);
    n = qFromLittleEndian(n);
    double d;
    std::memcpy(&d, &n, 8);
    return d;
}

// A zero-terminated UTF-16LE text of at most nChars characters.
QString TextAt(const unsigned char* p, int nChars)
{
    QString str;
    for (int i = 0; i < nChars; ++i) {
        const char16_t ch = static_cast<char16_t>(p[2 * i] | (p[2 * i + 1] << 8));
        if (ch == 0)
            break;
        str += QChar(ch);
    }
    return str;
}

// The value every field of a test record holds, as the registry and the files carry it.
QString TextValue(const Field& field, const QString& strTag)
{
    if (field.strKind == u"int32")
        return QString::number(field.nNumber * 1000 + 7);
    if (field.strKind == u"double")
        return QString::number(field.nNumber + 0.25, 'f', 6);
    return (strTag + u':' + field.strName).left(field.nSize - 1);
}

// Checks one record of the block field by field at the layout's offsets: the fields named
// in the map hold those values, the others are empty, and every byte that lies in no
// field is zero.
void ExpectRecord(const Layout& layout, const unsigned char* pRecord, const QHash<QString, QString>& mapExpected,
                  const char* pszWhere)
{
    std::vector<bool> abCovered(static_cast<size_t>(layout.nRecordSize), false);
    for (const Field& field : layout.aFields) {
        const unsigned char* p = pRecord + field.nOffset;
        const QString strExpected = mapExpected.value(field.strName);
        if (field.strKind == u"int32") {
            EXPECT_EQ(Int32At(p), strExpected.toInt()) << pszWhere << " " << field.strName.toStdString();
        } else if (field.strKind == u"double") {
            EXPECT_DOUBLE_EQ(DoubleAt(p), strExpected.toDouble()) << pszWhere << " " << field.strName.toStdString();
        } else {
            EXPECT_EQ(TextAt(p, field.nSize).toStdString(), strExpected.toStdString())
                << pszWhere << " " << field.strName.toStdString();
            // Nothing after the terminator inside the field.
            for (int i = 2 * static_cast<int>(strExpected.size()); i < field.Bytes(); ++i)
                ASSERT_EQ(p[i], 0) << pszWhere << " " << field.strName.toStdString() << " byte " << i;
        }
        for (int i = 0; i < field.Bytes(); ++i) {
            ASSERT_FALSE(abCovered[static_cast<size_t>(field.nOffset + i)]) << "fields overlap at " << field.nOffset + i;
            abCovered[static_cast<size_t>(field.nOffset + i)] = true;
        }
    }
    for (int i = 0; i < layout.nRecordSize; ++i) {
        if (!abCovered[static_cast<size_t>(i)]) {
            ASSERT_EQ(pRecord[i], 0) << pszWhere << ": byte " << i << " lies in no field";
        }
    }
}

class StationBlockLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_layout = ReadLayout();
        ASSERT_EQ(m_layout.aFields.size(), 42);
        ASSERT_EQ(m_layout.nRecordSize, 15984);
        platform::CRegistryKey root;
        if (root.Open(platform::RegistryRoot::CurrentUser, "Software\\Amateur Radio", platform::RegAccess::AllAccess) == 0)
            root.DeleteKey("ZLV User Profile");
        for (int i = 0; i < 10; ++i)
            QFile::remove(GetStationDataFolder() + QString::asprintf("ClientMyStationProfile_%03d.xml", i));
    }
    void TearDown() override { ReleaseSharedStationBlock(); }

    void WriteRegistryProfile(const QString& strSubKey, const QHash<QString, QString>& mapValues)
    {
        platform::CRegistryKey key;
        ASSERT_EQ(key.Create(platform::RegistryRoot::CurrentUser, kProfileKeyPath + "\\" + strSubKey), 0u);
        for (auto it = mapValues.begin(); it != mapValues.end(); ++it)
            ASSERT_EQ(key.SetString(it.key(), it.value()), 0u);
    }

    Layout m_layout;
};

// The layout file itself is whole: the areas of the block follow each other without gap
// or overlap up to the block size, and the record areas hold their records exactly.
TEST_F(StationBlockLayoutTest, LayoutFileIsConsistent)
{
    QList<QPair<int, int>> aAll = m_layout.aUnusedAreas;
    for (const auto& area : m_layout.mapAreas)
        aAll.append(area);
    std::sort(aAll.begin(), aAll.end());
    int nNext = 0;
    for (const auto& area : aAll) {
        EXPECT_EQ(area.first, nNext);
        nNext = area.first + area.second;
    }
    EXPECT_EQ(nNext, m_layout.nBlockSize);
    EXPECT_EQ(m_layout.mapAreas.value("aStations").second, m_layout.anRecordCounts[0] * m_layout.nRecordSize);
    EXPECT_EQ(m_layout.mapAreas.value("aSubStations").second, m_layout.anRecordCounts[1] * m_layout.nRecordSize);
    EXPECT_EQ(m_layout.mapAreas.value("aClientProfiles").second, m_layout.anRecordCounts[2] * m_layout.nRecordSize);
}

// Also the registry names other programs read and write: the profile key, the two
// selection values and one value per field.
TEST_F(StationBlockLayoutTest, AnotherProgramFindsEveryFieldAtItsOffset)
{
    // Station K1ABC with a value in each of the 42 fields, its sub-station 3, a second
    // station with its sub-station 0, the stored selection and a client profile file.
    QHash<QString, QString> mapStation;
    for (const Field& field : m_layout.aFields)
        mapStation.insert(field.strName, TextValue(field, "K1"));
    mapStation.insert("Callsign", "K1ABC");
    WriteRegistryProfile("K1ABC", mapStation);
    const QHash<QString, QString> mapSub = {{"Callsign", "K1ABC/P"}, {"Name", "Portable"}, {"Bias", "-60"},
                                            {"Longitude", "-71.500000"}, {"Other4", "sub three"}};
    WriteRegistryProfile("K1ABC\\3", mapSub);
    WriteRegistryProfile("W2XYZ", {{"Name", "Second"}, {"Description", "Away"}});
    const QHash<QString, QString> mapSecondSub = {{"Callsign", "W2XYZ/M"}, {"Locator", "FN20"}};
    WriteRegistryProfile("W2XYZ\\0", mapSecondSub);
    {
        platform::CRegistryKey key;
        ASSERT_EQ(key.Open(platform::RegistryRoot::CurrentUser, kProfileKeyPath, platform::RegAccess::AllAccess), 0u);
        ASSERT_EQ(key.SetDWord("StationSelected", 1), 0u);
        ASSERT_EQ(key.SetDWord("SubStationSelected", 3), 0u);
    }
    QHash<QString, QString> mapClient;
    QByteArray abyClient = "<ZLV><Fields";
    for (const Field& field : m_layout.aFields) {
        if (!field.bInFile)
            continue;
        mapClient.insert(field.strName, TextValue(field, "CL"));
        // The alternate name where there is one, as older files have it.
        const QString strAttribute = field.strAltName.isEmpty() ? field.strName : field.strAltName;
        abyClient += " " + strAttribute.toUtf8() + "=\"" + TextValue(field, "CL").toUtf8() + "\"";
    }
    abyClient += "/></ZLV>";
    const QString strClientPath = GetStationDataFolder() + "ClientMyStationProfile_002.xml";
    zlvtest::WriteFileBytes(strClientPath, abyClient);
    mapClient.insert("OldFilename", strClientPath);

    ASSERT_TRUE(MapSharedStationBlock());
    InitialiseStationData({"K1ABC", "W2XYZ"});

    // Mapped again by name and size, as another program of the suite maps it.
    platform::CSharedMemory block;
    ASSERT_EQ(block.Open(m_layout.strBlockName, static_cast<size_t>(m_layout.nBlockSize)), 0u)
        << "the block does not exist under its name with its size";
    const auto* p = static_cast<const unsigned char*>(block.Data());

    EXPECT_EQ(Int32At(p + m_layout.Offset("bBusy")), 0);
    EXPECT_EQ(Int32At(p + m_layout.Offset("nUsers")), 0);
    EXPECT_EQ(Int32At(p + m_layout.Offset("bLoaded")), 1);
    EXPECT_EQ(Int32At(p + m_layout.Offset("nStations")), 2);
    EXPECT_EQ(Int32At(p + m_layout.Offset("nSelectedStation")), 1);
    EXPECT_EQ(Int32At(p + m_layout.Offset("nSelectedSubStation")), 3);

    const int nRecord = m_layout.nRecordSize;
    const unsigned char* pStations = p + m_layout.Offset("aStations");
    const unsigned char* pSubStations = p + m_layout.Offset("aSubStations");
    const unsigned char* pClients = p + m_layout.Offset("aClientProfiles");
    ExpectRecord(m_layout, pStations, mapStation, "station 0");
    ExpectRecord(m_layout, pStations + nRecord, {{"Callsign", "W2XYZ"}, {"Name", "Second"}, {"Description", "Away"}},
                 "station 1");
    ExpectRecord(m_layout, pSubStations + 3 * nRecord, mapSub, "sub-station 3 of station 0");
    ExpectRecord(m_layout, pSubStations + (1 * 10 + 0) * nRecord, mapSecondSub, "sub-station 0 of station 1");
    ExpectRecord(m_layout, pClients + 2 * nRecord, mapClient, "client profile 2");

    // Everything else of the block is zero: the unused areas and the empty records.
    const QList<QPair<int, int>> aEmptyRecords = {
        {m_layout.Offset("aStations") + 2 * nRecord, 8 * nRecord},
        {m_layout.Offset("aSubStations"), 3 * nRecord},
        {m_layout.Offset("aSubStations") + 4 * nRecord, 6 * nRecord},
        {m_layout.Offset("aSubStations") + 11 * nRecord, 89 * nRecord},
        {m_layout.Offset("aClientProfiles"), 2 * nRecord},
        {m_layout.Offset("aClientProfiles") + 3 * nRecord, 7 * nRecord},
    };
    for (const auto& area : m_layout.aUnusedAreas + aEmptyRecords) {
        for (int i = 0; i < area.second; ++i)
            ASSERT_EQ(p[area.first + i], 0) << "byte " << area.first + i;
    }

    // A selection made through the library lands at the same offsets, and in the registry
    // values that the next first program reads (numbers under the profile key).
    SetSelectedStation(0);
    SetSelectedSubStation(-1);
    EXPECT_EQ(Int32At(p + m_layout.Offset("nSelectedStation")), 0);
    EXPECT_EQ(Int32At(p + m_layout.Offset("nSelectedSubStation")), -1);
    platform::CRegistryKey key;
    ASSERT_EQ(key.Open(platform::RegistryRoot::CurrentUser, kProfileKeyPath), 0u);
    uint32_t nValue = 99;
    ASSERT_EQ(key.QueryDWord("StationSelected", nValue), 0u);
    EXPECT_EQ(nValue, 0u);
    ASSERT_EQ(key.QueryDWord("SubStationSelected", nValue), 0u);
    EXPECT_EQ(nValue, 0xFFFFFFFFu);
    SetSelectedSubStation(4);
    ASSERT_EQ(key.QueryDWord("SubStationSelected", nValue), 0u);
    EXPECT_EQ(nValue, 4u);

    // Saving writes every one of the 42 fields as a value named by the field's name.
    StationProfile record;
    ASSERT_TRUE(CopyStationRecord(1, -1, record));
    ASSERT_TRUE(SaveStationProfileToRegistry(1, -1, record));
    platform::CRegistryKey station;
    ASSERT_EQ(station.Open(platform::RegistryRoot::CurrentUser, kProfileKeyPath + "\\W2XYZ"), 0u);
    for (const Field& field : m_layout.aFields) {
        QString strValue;
        EXPECT_EQ(station.QueryString(field.strName, strValue), 0u) << field.strName.toStdString();
        if (field.strName == u"Name") {
            EXPECT_EQ(strValue, "Second");
        }
    }
    block.Close();
}

}  // namespace
