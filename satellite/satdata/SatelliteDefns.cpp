#include "satellite/satdata/SatelliteDefns.h"

#include "satellite/orbit/TwoLineElements.h"
#include "satellite/satdata/OrbitraceFolders.h"
#include "satellite/satdata/OrbitraceXml.h"
#include "satellite/satdata/WarningBox.h"
#include "station/core/TextFile.h"
#include "station/core/XMLMgr.h"

#include <QDateTime>
#include <QFile>

#include <algorithm>

const char* const kAmsatElementHost = "amsat.org";
const char* const kCelestrakElementHost = "celestrak.org";

namespace {
const QString kDefinitionsFile = QStringLiteral("OrbitraceSatelliteDefinitions.xml");
const QString kGroupsFile = QStringLiteral("OrbitraceSatelliteGroups.xml");
const QString kZeroLine1 = QStringLiteral("1 00000U 00  0  0 00000.00000000  .00000000  00000-0  00000-0 0  0000");
const QString kZeroLine2 = QStringLiteral("2 00000 000.0000 000.0000 0000000 000.0000 000.0000 00.00000000000000");

// Splits at the separator: empty gives nothing, a trailing separator a last empty part.
QStringList splitList(const QString& strValue, QChar ch)
{
    if (strValue.isEmpty())
        return {};
    return strValue.split(ch);
}

uint32_t readUnsigned(const CXMLMgr& xml, XmlNode p, const char* name)
{
    QString s;
    xml.ReadTextAttribute(p, QString::fromLatin1(name), s);
    uint32_t v = 0;
    for (QChar c : s) {
        if (!c.isDigit())
            break;
        v = v * 10u + static_cast<uint32_t>(c.digitValue());
    }
    return v;
}

}  // namespace

QString ElementSetProblem(const QString& strLine1, const QString& strLine2, const QDateTime& now)
{
    using namespace zlv::orbit;
    TwoLineElements tle;
    switch (parseTwoLineElements(strLine1.toStdString(), strLine2.toStdString(), tle, true)) {
    case TleProblem::None: break;
    case TleProblem::LineLength: return QStringLiteral("wrong line length");
    case TleProblem::LineNumber: return QStringLiteral("missing line");
    case TleProblem::CatalogueMismatch: return QStringLiteral("catalogue numbers differ");
    case TleProblem::Checksum: return QStringLiteral("bad checksum");
    case TleProblem::BadField: return QStringLiteral("field is not a number");
    case TleProblem::BadValue: return QStringLiteral("value out of range");
    case TleProblem::EpochTooOld: return QStringLiteral("epoch too old");
    }
    const double nowJd = now.toMSecsSinceEpoch() / 86400000.0 + 2440587.5;
    if (nowJd - (tle.elements.epochJdWhole + tle.elements.epochJdFrac) > zlv::orbit::kMaxElementAgeDays)
        return QStringLiteral("epoch too old");
    return QString();
}

void CSatelliteDefn::Clear()
{
    m_bEnabled = 0;
    m_bSpecial = 0;
    m_strName.clear();
    m_strCatalog.clear();
    m_strLine1.clear();
    m_strLine2.clear();
    m_strSource.clear();
    m_strDate.clear();
    m_astrNames.clear();
    m_astrSources.clear();
    m_aBeacons.clear();
}

void CSatelliteDefn::Copy(const CSatelliteDefn& other)
{
    Clear();
    m_bEnabled = other.m_bEnabled;
    m_bSpecial = other.m_bSpecial;
    m_strName = other.m_strName;
    m_strCatalog = other.m_strCatalog;
    m_strLine1 = other.m_strLine1;
    m_strLine2 = other.m_strLine2;
    m_strSource = other.m_strSource;
    m_strDate = other.m_strDate;
    m_astrNames = other.m_astrNames;
    m_astrSources = other.m_astrSources;
    for (const auto& b : other.m_aBeacons)
        m_aBeacons.push_back(std::make_unique<CSatelliteBeacon>(*b));
}

CSatelliteDefns::~CSatelliteDefns()
{
    Clear();
}

void CSatelliteDefns::Clear()
{
    m_bCustom = 0;
    m_strGroup.clear();
    m_aDefns.clear();
    ++m_nChangeCount;
}

int CSatelliteDefns::Add(const QString& strName, const QString& strCatalog, const QString& strLine1,
                         const QString& strLine2)
{
    auto d = std::make_unique<CSatelliteDefn>();
    d->m_strName = strName;
    d->m_strCatalog = strCatalog;
    d->m_strLine1 = strLine1;
    d->m_strLine2 = strLine2;
    d->m_bEnabled = 1;
    m_aDefns.push_back(std::move(d));
    return GetCount() - 1;
}

int CSatelliteDefns::AddSpecial(const QString& strName, const QString& strCatalog)
{
    const int i = Add(strName, strCatalog, kZeroLine1, kZeroLine2);
    GetAt(i)->m_bEnabled = 1;
    GetAt(i)->m_bSpecial = 1;
    ++m_nChangeCount;
    return i;
}

CSatelliteDefn* CSatelliteDefns::FindByName(const QString& strName) const
{
    for (const auto& d : m_aDefns)
        if (d->m_strName == strName)
            return d.get();
    return nullptr;
}

CSatelliteDefn* CSatelliteDefns::FindByCatalogue(const QString& strCatalog) const
{
    for (const auto& d : m_aDefns)
        if (d->m_strCatalog == strCatalog)
            return d.get();
    return nullptr;
}

void CSatelliteDefns::ImportElementFile(const QString& strPath, const QString& strSource, QStringList& astrMessages)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString strDate = QString::asprintf("%u-%u-%u %02u:%02u:%02u", now.date().year(), now.date().month(),
                                              now.date().day(), now.time().hour(), now.time().minute(),
                                              now.time().second());
    QStringList lines;
    CTextFile(strPath).ReadLines(lines);
    int nAdded = 0;
    qsizetype i = 0;
    while (i + 2 < lines.size()) {
        const QString& title = lines[i];
        const QString& a = lines[i + 1];
        const QString& b = lines[i + 2];
        const QString catalog = a.size() < 11 ? QString() : a.mid(2, 5);
        bool digits = catalog.size() == 5;
        for (QChar c : catalog)
            digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool isSet = a.startsWith(QLatin1String("1 ")) && b.startsWith(QLatin1String("2 ")) &&
                           b.mid(2, 5) == a.mid(2, 5) && a.mid(7, 2) == QLatin1String("U ") &&
                           b.size() > 7 && b[7] == QLatin1Char(' ') && digits;
        if (!isSet) {
            ++i;
            continue;
        }
        QString name = title;
        const qsizetype br = name.indexOf(QLatin1Char('['));
        if (br >= 1)
            name = name.left(br);
        name = name.trimmed();
        // A damaged set (lengths, checksums, fields, an epoch long past) is refused, with a
        // report line, so that it cannot replace good elements of the same satellite.
        const QString problem = ElementSetProblem(a, b, now);
        if (!problem.isEmpty()) {
            astrMessages.append(QString::asprintf("Catalog number %s (%s) refused: %s", qUtf8Printable(catalog),
                                                  qUtf8Printable(name), qUtf8Printable(problem)));
            i += 3;
            continue;
        }
        if (CSatelliteDefn* existing = FindByCatalogue(catalog)) {
            existing->m_astrNames.append(name);
            existing->m_astrSources.append(strSource);
            astrMessages.append(QString::asprintf("Catalog number %s (%s) already in database", qUtf8Printable(catalog),
                                                  qUtf8Printable(existing->m_strName)));
        } else {
            const int k = Add(name, catalog, a, b);
            CSatelliteDefn* d = GetAt(k);
            d->m_strDate = strDate;
            d->m_strSource = strSource;
            d->m_astrNames = QStringList{name};
            d->m_astrSources = QStringList{strSource};
            ++nAdded;
        }
        i += 3;
    }
    astrMessages.append(QString::asprintf("%d definitions added", nAdded));
}

void CSatelliteDefns::Merge(const CSatelliteDefns& other)
{
    ++m_nChangeCount;
    for (const auto& r : other.m_aDefns) {
        CSatelliteDefn* s = FindByCatalogue(r->m_strCatalog);
        if (!s) {
            auto copy = std::make_unique<CSatelliteDefn>();
            copy->Copy(*r);
            m_aDefns.push_back(std::move(copy));
            continue;
        }
        s->m_strDate = r->m_strDate;
        s->m_strLine1 = r->m_strLine1;
        s->m_strLine2 = r->m_strLine2;
        s->m_strName = r->m_strName;
        s->m_strSource = r->m_strSource;
        for (qsizetype k = 0; k < r->m_astrSources.size() && k < r->m_astrNames.size(); ++k) {
            const QString key = MakeSourceKey(r->m_astrSources[k]);
            const bool known = std::any_of(s->m_astrSources.begin(), s->m_astrSources.end(),
                                           [&](const QString& src) { return MakeSourceKey(src) == key; });
            if (!known) {
                s->m_astrNames.append(r->m_astrNames[k]);
                s->m_astrSources.append(r->m_astrSources[k]);
            }
        }
    }
    Save();
}

void CSatelliteDefns::Load()
{
    CXMLMgr xml;
    if (!LoadOrbitraceXml(xml, kDefinitionsFile)) {
        satdata::ShowWarning(QStringLiteral("No Satellite Definitions!"));
    } else if (xml.m_pRoot && xml.GetNodeName(xml.m_pRoot) == QLatin1String("ZLV")) {
        for (XmlNode p = xml.GetFirstChild(xml.m_pRoot); p; p = xml.GetNextSibling(p)) {
            if (p->type == XML_ELEMENT_NODE && xml.GetNodeName(p) == QLatin1String("Group")) {
                m_strGroup = xml.GetText(p);
                m_bCustom = readUnsigned(xml, p, "Custom") != 0;
                break;
            }
        }
        for (XmlNode p = xml.GetFirstChild(xml.m_pRoot); p; p = xml.GetNextSibling(p)) {
            if (p->type != XML_ELEMENT_NODE || xml.GetNodeName(p) != QLatin1String("Definition"))
                continue;
            auto attr = [&](const char* n) {
                QString v;
                xml.ReadTextAttribute(p, QString::fromLatin1(n), v);
                return v;
            };
            const int k = Add(attr("Name"), attr("Catalog"), attr("Line1"), attr("Line2"));
            CSatelliteDefn* d = GetAt(k);
            d->m_strDate = attr("Date");
            d->m_strSource = attr("Source");
            d->m_astrNames = splitList(attr("Names"), QLatin1Char('\n'));
            d->m_astrSources = splitList(attr("Sources"), QLatin1Char('\n'));
            d->m_bEnabled = readUnsigned(xml, p, "Enabled") != 0;
            d->m_bSpecial = readUnsigned(xml, p, "Special") != 0;
            for (XmlNode c = xml.GetFirstChild(p); c; c = xml.GetNextSibling(c)) {
                if (c->type != XML_ELEMENT_NODE || xml.GetNodeName(c) != QLatin1String("Beacon"))
                    continue;
                auto b = std::make_unique<CSatelliteBeacon>();
                b->m_bEnabled = readUnsigned(xml, c, "Enabled") != 0;
                b->m_nFrequency = readUnsigned(xml, c, "Frequency");
                xml.ReadTextAttribute(c, QStringLiteral("Mode"), b->m_strMode);
                b->m_nStatus = static_cast<int32_t>(readUnsigned(xml, c, "Status"));
                d->m_aBeacons.push_back(std::move(b));
            }
        }
    }
    // The bodies, MOON first.
    const std::pair<const char*, const char*> bodies[] = {{"MOON", "00000"}, {"SUN", "00001"}};
    for (const auto& [name, cat] : bodies) {
        if (CSatelliteDefn* d = FindByName(QString::fromLatin1(name)))
            d->m_strCatalog = QString::fromLatin1(cat);
        else
            AddSpecial(QString::fromLatin1(name), QString::fromLatin1(cat));
    }
}

void CSatelliteDefns::Save()
{
    const QString path = OrbitraceDataFolder() + kDefinitionsFile;
    QFile f(path);
    if (f.exists() && !f.remove()) {
        f.setPermissions(f.permissions() | QFileDevice::WriteOwner);
        if (!f.remove()) {
            satdata::ShowWarning(QStringLiteral("Cannot reset file:\n%1\n%2").arg(path, f.errorString()));
            return;
        }
    }
    CXMLMgr xml;
    XmlElement root =
        CreateOrbitraceXml(xml, path, QStringLiteral("SatelliteDefns"), __LINE__, QStringLiteral("Satellite definitions"));
    XmlElement group = xml.CreateSubNodeText(root, QStringLiteral("Group"), m_strGroup);
    xml.AddAttributeUINT(group, QStringLiteral("Custom"), m_bCustom ? 1u : 0u);
    for (const auto& d : m_aDefns) {
        XmlElement e = xml.CreateSubNode(root, QStringLiteral("Definition"));
        xml.AddAttribute(e, QStringLiteral("Name"), d->m_strName);
        xml.AddAttribute(e, QStringLiteral("Enabled"), d->m_bEnabled ? QStringLiteral("1") : QStringLiteral("0"));
        xml.AddAttribute(e, QStringLiteral("Special"), d->m_bSpecial ? QStringLiteral("1") : QStringLiteral("0"));
        xml.AddAttribute(e, QStringLiteral("Catalog"), d->m_strCatalog);
        xml.AddAttribute(e, QStringLiteral("Line1"), d->m_strLine1);
        xml.AddAttribute(e, QStringLiteral("Line2"), d->m_strLine2);
        xml.AddAttribute(e, QStringLiteral("Source"), d->m_strSource);
        xml.AddAttribute(e, QStringLiteral("Date"), d->m_strDate);
        xml.AddAttributeArray(e, QStringLiteral("Names"), d->m_astrNames, QLatin1Char('\n'));
        xml.AddAttributeArray(e, QStringLiteral("Sources"), d->m_astrSources, QLatin1Char('\n'));
        for (const auto& b : d->m_aBeacons) {
            XmlElement be = xml.CreateSubNode(e, QStringLiteral("Beacon"));
            xml.AddAttribute(be, QStringLiteral("Enabled"), b->m_bEnabled ? QStringLiteral("1") : QStringLiteral("0"));
            xml.AddAttributeUINT(be, QStringLiteral("Frequency"), b->m_nFrequency);
            xml.AddAttribute(be, QStringLiteral("Mode"), b->m_strMode);
            xml.AddAttributeUINT(be, QStringLiteral("Status"), static_cast<uint32_t>(b->m_nStatus));
        }
    }
    xml.Save(path, true);
}

void CSatelliteDefns::RemoveIndexes(const QList<int>& anIndexes)
{
    for (int i : anIndexes)
        m_aDefns[static_cast<size_t>(i)].reset();
    m_aDefns.erase(std::remove(m_aDefns.begin(), m_aDefns.end(), nullptr), m_aDefns.end());
    ++m_nChangeCount;
}

void CSatelliteDefns::ExportElements(const QString& strPath) const
{
    QStringList lines;
    lines.reserve(1000);
    bool first = true;
    for (const auto& d : m_aDefns) {
        if (d->m_bSpecial)
            continue;
        if (!first)
            lines.append(QString());
        first = false;
        lines << d->m_strName << d->m_strLine1 << d->m_strLine2;
    }
    CTextFile(strPath).WriteLines(lines);
}

void CSatelliteGroups::Load()
{
    RemoveAll();
    CXMLMgr xml;
    if (!LoadOrbitraceXml(xml, kGroupsFile) || !xml.m_pRoot || xml.GetNodeName(xml.m_pRoot) != QLatin1String("ZLV"))
        return;
    for (XmlNode p = xml.GetFirstChild(xml.m_pRoot); p; p = xml.GetNextSibling(p)) {
        if (p->type != XML_ELEMENT_NODE || xml.GetNodeName(p) != QLatin1String("Group"))
            continue;
        QString title, cats;
        xml.ReadTextAttribute(p, QStringLiteral("Title"), title);
        xml.ReadTextAttribute(p, QStringLiteral("Catalog"), cats);
        Add(title, splitList(cats, QLatin1Char('\t')));
    }
}

void CSatelliteGroups::Save() const
{
    const QString path = OrbitraceDataFolder() + kGroupsFile;
    CXMLMgr xml;
    XmlElement root = CreateOrbitraceXml(xml, path, QStringLiteral("SatelliteGroups"), __LINE__, QStringLiteral("Satellite groups"));
    for (const auto& g : m_aGroups) {
        XmlElement e = xml.CreateSubNode(root, QStringLiteral("Group"));
        xml.AddAttribute(e, QStringLiteral("Title"), g->m_strTitle);
        xml.AddAttributeArray(e, QStringLiteral("Catalog"), g->m_astrCatalogs, QLatin1Char('\t'));
    }
    xml.Save(path, true);
}

int CSatelliteGroups::Add(const QString& strTitle, const QStringList& astrCatalogs)
{
    auto g = std::make_unique<CSatelliteGroup>();
    g->m_strTitle = strTitle;
    g->m_astrCatalogs = astrCatalogs;
    m_aGroups.push_back(std::move(g));
    return static_cast<int>(m_aGroups.size()) - 1;
}

void CSatelliteGroups::GetTitles(QStringList& astrTitles) const
{
    astrTitles.clear();
    for (const auto& g : m_aGroups)
        astrTitles.append(g->m_strTitle);
}

CSatelliteGroup* CSatelliteGroups::FindByTitle(const QString& strTitle) const
{
    for (const auto& g : m_aGroups)
        if (g->m_strTitle == strTitle)
            return g.get();
    return nullptr;
}

void CSatelliteGroups::RemoveAll()
{
    m_aGroups.clear();
}

QString MakeSourceKey(const QString& strSource)
{
    QString s = strSource;
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype slash = s.lastIndexOf(QLatin1Char('/'));
    const QString fileName = slash >= 1 ? s.mid(slash + 1) : s;
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot >= 1 ? fileName.left(dot) : fileName;
    const QString lower = strSource.toLower();
    if (lower.contains(QLatin1String(kAmsatElementHost)))
        return QStringLiteral("amsat:") + stem;
    if (lower.contains(QLatin1String(kCelestrakElementHost)))
        return QStringLiteral("celestrak:") + stem;
    if (lower.size() >= 3 && lower[0] >= QLatin1Char('a') && lower[0] <= QLatin1Char('z') &&
        lower[1] == QLatin1Char(':') && lower[2] == QLatin1Char('\\'))
        return QStringLiteral("file:") + fileName;
    return stem;
}
