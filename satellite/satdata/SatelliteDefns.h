#pragma once
// The satellite catalogue: one definition per satellite (name, catalogue number, two
// element lines, source, date, the names and sources it was found under, beacons) plus
// the bodies "MOON" ("00000") and "SUN" ("00001"), and the custom satellite groups.
//
// OrbitraceSatelliteDefinitions.xml:
//   <?xml ...?> banner
//   <ZLV Description="Satellite definitions" Created="%d-%b-%Y %H:%M">
//     <Group Custom="0|1">category</Group>
//     <Definition Name Enabled Special Catalog Line1 Line2 Source Date Names Sources>
//       <Beacon Enabled Frequency Mode Status/>...
//     </Definition>...
//   Names and Sources: the lists joined by line feeds (written as character references).
// OrbitraceSatelliteGroups.xml:
//   <ZLV Description="Satellite groups" Created=...><Group Title Catalog/>...  Catalog: the
//   catalogue numbers joined by tabs.
// Element text for the orbit engine: name, line 1, line 2 per non-special entry, one empty
// line between entries.

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class CSatelliteBeacon {
public:
    int32_t m_bEnabled = 0;
    QString m_strMode;
    uint32_t m_nFrequency = 0;
    int32_t m_nStatus = 0;
};

class CSatelliteDefn {
public:
    int32_t m_bEnabled = 0;
    int32_t m_bSpecial = 0;
    QString m_strName;
    QString m_strCatalog;
    QString m_strLine1;
    QString m_strLine2;
    QString m_strSource;
    QString m_strDate;
    QStringList m_astrNames;
    QStringList m_astrSources;
    std::vector<std::unique_ptr<CSatelliteBeacon>> m_aBeacons;

    void Clear();
    void Copy(const CSatelliteDefn& other);
};

class CSatelliteDefns {
public:
    CSatelliteDefns() = default;
    virtual ~CSatelliteDefns();
    CSatelliteDefns(const CSatelliteDefns&) = delete;
    CSatelliteDefns& operator=(const CSatelliteDefns&) = delete;

    int32_t m_bCustom = 0;
    QString m_strGroup;
    int32_t m_nChangeCount = 0;
    std::vector<std::unique_ptr<CSatelliteDefn>> m_aDefns;

    int GetCount() const { return static_cast<int>(m_aDefns.size()); }
    CSatelliteDefn* GetAt(int i) const { return m_aDefns[static_cast<size_t>(i)].get(); }

    void Clear();
    int Add(const QString& strName, const QString& strCatalog, const QString& strLine1, const QString& strLine2);
    int AddSpecial(const QString& strName, const QString& strCatalog);
    void ImportElementFile(const QString& strPath, const QString& strSource, QStringList& astrMessages);
    void Merge(const CSatelliteDefns& other);
    CSatelliteDefn* FindByName(const QString& strName) const;
    CSatelliteDefn* FindByCatalogue(const QString& strCatalog) const;
    void Load();
    void Save();
    void RemoveIndexes(const QList<int>& anIndexes);
    void ExportElements(const QString& strPath) const;
};

class CSatelliteGroup {
public:
    QString m_strTitle;
    QStringList m_astrCatalogs;
};

class CSatelliteGroups {
public:
    CSatelliteGroups() = default;
    virtual ~CSatelliteGroups() { RemoveAll(); }
    CSatelliteGroups(const CSatelliteGroups&) = delete;
    CSatelliteGroups& operator=(const CSatelliteGroups&) = delete;

    std::vector<std::unique_ptr<CSatelliteGroup>> m_aGroups;

    void Load();
    void Save() const;
    int Add(const QString& strTitle, const QStringList& astrCatalogs);
    void GetTitles(QStringList& astrTitles) const;
    CSatelliteGroup* FindByTitle(const QString& strTitle) const;
    void RemoveAll();
};

// Host names of the two element services recognised in source texts.
extern const char* const kAmsatElementHost;
extern const char* const kCelestrakElementHost;

QString MakeSourceKey(const QString& strSource);

// Why an element set is damaged ("bad checksum", "wrong line length", ...), empty when it
// is sound (the rules of the orbit engine's loader, so both refuse the same sets).
class QDateTime;
QString ElementSetProblem(const QString& strLine1, const QString& strLine2, const QDateTime& now);
