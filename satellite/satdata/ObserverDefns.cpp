#include "satellite/satdata/ObserverDefns.h"

#include "satellite/satdata/OrbitraceFolders.h"
#include "satellite/satdata/OrbitraceXml.h"
#include "station/core/FrameworkException.h"
#include "station/core/Locator.h"
#include "station/core/XMLMgr.h"


#include <algorithm>
#include <cmath>

namespace {
const QString kObserversFile = QStringLiteral("OrbitraceObserverDefinitions.xml");

int toInt(const QString& s)
{
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : 0;
}

double toDouble(const QString& s)
{
    bool ok = false;
    const double v = s.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}
}  // namespace

void CObserverDefns::Load()
{
    RemoveAll();
    CXMLMgr xml;
    if (!LoadOrbitraceXml(xml, kObserversFile))
        return;
    if (!xml.m_pRoot || xml.GetNodeName(xml.m_pRoot) != QLatin1String("ZLV"))
        return;
    for (XmlNode p = xml.GetFirstChild(xml.m_pRoot); p; p = xml.GetNextSibling(p)) {
        if (p->type != XML_ELEMENT_NODE || xml.GetNodeName(p) != QLatin1String("Definition"))
            continue;
        auto d = std::make_unique<CObserverDefn>();
        xml.ReadTextAttribute(p, QStringLiteral("Call"), d->m_strCall);
        xml.ReadTextAttribute(p, QStringLiteral("Locator"), d->m_strLocator);
        d->m_bEnable = xml.GetNamedItemInteger(p, QStringLiteral("Enable"));
        d->m_nHeightFeet = static_cast<uint32_t>(xml.GetNamedItemInteger(p, QStringLiteral("HeightFeet")));
        d->m_nHeightMetres = static_cast<uint32_t>(xml.GetNamedItemInteger(p, QStringLiteral("HeightMetres")));
        d->m_dLatitude = toDouble(xml.GetNamedItem(p, QStringLiteral("Latitude")));
        d->m_dLongitude = toDouble(xml.GetNamedItem(p, QStringLiteral("Longitude")));
        m_aDefns.push_back(std::move(d));
    }
}

void CObserverDefns::Save() const
{
    const QString path = OrbitraceDataFolder() + kObserversFile;
    CXMLMgr xml;
    XmlElement root = CreateOrbitraceXml(xml, path, QStringLiteral("ObserverDefns"), __LINE__, QStringLiteral("Observers"));
    for (const auto& d : m_aDefns) {
        XmlElement e = xml.CreateSubNode(root, QStringLiteral("Definition"));
        xml.AddAttribute(e, QStringLiteral("Call"), d->m_strCall);
        xml.AddAttribute(e, QStringLiteral("Enable"), d->m_bEnable ? QStringLiteral("1") : QStringLiteral("0"));
        xml.AddAttribute(e, QStringLiteral("Locator"), d->m_strLocator);
        xml.AddAttributeUINT(e, QStringLiteral("HeightFeet"), d->m_nHeightFeet);
        xml.AddAttributeUINT(e, QStringLiteral("HeightMetres"), d->m_nHeightMetres);
        xml.AddAttributeDouble(e, QStringLiteral("Latitude"), d->m_dLatitude);
        xml.AddAttributeDouble(e, QStringLiteral("Longitude"), d->m_dLongitude);
    }
    xml.Save(path, true);
}

void CObserverDefns::RemoveAt(const QList<int>& anPositions)
{
    for (int i : anPositions)
        if (i < 0 || static_cast<size_t>(i) >= m_aDefns.size())
            throw CInvalidArgException();
    for (int i : anPositions)
        m_aDefns[static_cast<size_t>(i)].reset();
    m_aDefns.erase(std::remove(m_aDefns.begin(), m_aDefns.end(), nullptr), m_aDefns.end());
}

CObserverDataModel::CObserverDataModel(const CObserverDefn* pObserver)
{
    if (pObserver) {
        m_strCall = pObserver->m_strCall;
        m_strLocator = pObserver->m_strLocator;
        m_strFeet = QString::number(pObserver->m_nHeightFeet);
        m_strMetres = QString::number(pObserver->m_nHeightMetres);
    } else {
        m_strMetres = QStringLiteral("0");
        m_strFeet = QStringLiteral("0");
        m_strLocator = QStringLiteral("JJ00AA");
    }
    OnMetresChanged();
    OnLocatorChanged();
    if (pObserver && pObserver->m_dLatitude > -999.0 && pObserver->m_dLongitude > -999.0)
        FillDegrees(pObserver->m_dLatitude, pObserver->m_dLongitude);
}

void CObserverDataModel::OnMetresChanged()
{
    m_strFeet = QString::number(static_cast<int>(toInt(m_strMetres) * 3.2808398950131235 + 0.5));
}

void CObserverDataModel::OnFeetChanged()
{
    m_strMetres = QString::number(static_cast<int>(toInt(m_strFeet) * 0.3048 + 0.5));
}

void CObserverDataModel::OnLocatorChanged()
{
    if (!IsValidLocator(m_strLocator)) {
        m_strStatus = QStringLiteral("Invalid locator - example: JN46pt");
        return;
    }
    m_strStatus.clear();
    double lon = 0, lat = 0;
    LocatorToLatLon(m_strLocator, lon, lat);
    FillDegrees(lat, lon);
}

void CObserverDataModel::OnPositionChanged()
{
    if (toInt(m_strLatDeg) > 90 || toInt(m_strLatMin) > 60 || toInt(m_strLatSec) > 60) {
        m_strStatus = QStringLiteral("Invalid latitude");
        return;
    }
    if (toInt(m_strLonDeg) > 180 || toInt(m_strLonMin) > 60 || toInt(m_strLonSec) > 60) {
        m_strStatus = QStringLiteral("Invalid longitude");
        return;
    }
    const QString loc = LatLonToLocator(Longitude(), Latitude());
    if (loc.isEmpty()) {
        m_strStatus = QStringLiteral("Invalid latitude / latitude");
        return;
    }
    m_strLocator = loc;
    m_strStatus.clear();
}

bool CObserverDataModel::IsOkEnabled() const
{
    return !m_strCall.trimmed().isEmpty() && m_strStatus.isEmpty();
}

double CObserverDataModel::Latitude() const
{
    const double v = toDouble(m_strLatDeg) + (toDouble(m_strLatMin) + toDouble(m_strLatSec) / 60.0) / 60.0;
    return m_bSouth ? -v : v;
}

double CObserverDataModel::Longitude() const
{
    const double v = toDouble(m_strLonDeg) + (toDouble(m_strLonMin) + toDouble(m_strLonSec) / 60.0) / 60.0;
    return m_bEast ? v : -v;
}

void CObserverDataModel::FillDegrees(double dLat, double dLon)
{
    m_bSouth = dLat < 0.0;
    m_bEast = dLon >= 0.0;
    auto fill = [](double v, QString& d, QString& m, QString& s) {
        const double a = std::fabs(v);
        const int deg = static_cast<int>(a);
        const int secs = static_cast<int>((a - deg) * 3600.0);
        const int min = secs / 60;
        d = QString::number(deg);
        m = QString::number(min);
        s = QString::number(secs - 60 * min);
    };
    fill(dLat, m_strLatDeg, m_strLatMin, m_strLatSec);
    fill(dLon, m_strLonDeg, m_strLonMin, m_strLonSec);
}
