#include "satellite/tracking/UserSettings.h"

#include "satellite/satdata/OrbitraceFolders.h"
#include "station/core/TextProtection.h"
#include "station/core/XMLMgr.h"
#include "station/profile/SharedStationBlock.h"
#include "station/profile/StationProfile.h"

#include <QDateTime>
#include <QLocale>

namespace {
const QString kSettingsFile = QStringLiteral("OrbitraceUserSettings.xml");

struct DefaultRow {
    const char* key;
    const char* text;  // null: the number
    uint32_t number;
};

// The defaults, in store order. Two rows take values computed at run time (the map path
// and the metric flag); they are marked with the texts "@map" and "@metric".
const DefaultRow kDefaults[] = {
    {"AnnouncementsEnabled", nullptr, 0}, {"AnnouncementsNotVisible", nullptr, 1},
    {"AnnouncementsStartingRotator", nullptr, 1}, {"AnnouncementsVisibleNow", nullptr, 1},
    {"AnnouncementsVisibleOneMinute", nullptr, 1}, {"AnnouncementsVisibleTwoMinutes", nullptr, 1},
    {"AnnouncementsCurrentOnly", nullptr, 1}, {"DDEOrbitronEnable", nullptr, 0}, {"DDENovaEnable", nullptr, 0},
    {"DDERemoteNova", nullptr, 0}, {"DDERemoteAddress", "", 0}, {"DDERemotePort", "7815", 0},
    {"DDERemotePassword", "BlueHaven", 0}, {"DisableScreensaver", nullptr, 1}, {"ThemeBoldSelected", nullptr, 1},
    {"ThemeOneNoteColours", nullptr, 0}, {"ThemeShowIcons", nullptr, 0}, {"ThemeStaticFrame", nullptr, 0},
    {"ThemeSystemColours", nullptr, 0}, {"ThemeTransparent", nullptr, 0}, {"ThemeColourScheme", nullptr, 7},
    {"ThemeVisualStyle", nullptr, 5}, {"ThemeSplitterGripper", nullptr, 512}, {"ThemeSplitterStyle", nullptr, 8},
    {"ThemeTabsClientFrame", nullptr, 0}, {"ThemeTabsAppearance", nullptr, 3}, {"ThemeTabsColour", nullptr, 16},
    {"ThemeTabsLayout", nullptr, 1}, {"ThemeTabsPosition", nullptr, 0}, {"InfoDetailMainAltitude", nullptr, 1},
    {"InfoDetailMainAosLos", nullptr, 1}, {"InfoDetailMainAzimuth", nullptr, 0},
    {"InfoDetailMainElevation", nullptr, 1}, {"InfoDetailMainInSun", nullptr, 0},
    {"InfoDetailMainLocator", nullptr, 0}, {"InfoDetailMainRange", nullptr, 1},
    {"InfoDetailMainFontSize", nullptr, 0}, {"InfoDetailOtherAltitude", nullptr, 0},
    {"InfoDetailOtherAosLos", nullptr, 1}, {"InfoDetailOtherAzimuth", nullptr, 0},
    {"InfoDetailOtherElevation", nullptr, 0}, {"InfoDetailOtherInSun", nullptr, 0},
    {"InfoDetailOtherLocator", nullptr, 0}, {"InfoDetailOtherRange", nullptr, 0},
    {"InfoDetailOtherFontSize", nullptr, 0}, {"InfoDetailAltitude", nullptr, 0}, {"InfoDetailAosLos", nullptr, 1},
    {"InfoDetailAzimuth", nullptr, 0}, {"InfoDetailElevation", nullptr, 1}, {"InfoDetailRange", nullptr, 0},
    {"InfoDetailFontSize", nullptr, 0}, {"ManualTuningInterval", nullptr, 2000}, {"SatelliteNames", "MOON", 0},
    {"SkinIniFileName", "NormalBlue.ini", 0}, {"SkinColourScheme", "Aqua", 0}, {"SkinFontSize", "NormalSize", 0},
    {"SkinName", "Office 2007 Style", 0}, {"KeplerUpdateInterval", nullptr, 3600}, {"KeplerLastUpdate", "Never", 0},
    {"TrackingImageName", "@map", 0}, {"TrackingImageOption", nullptr, 2}, {"TrackingImageHighQuality", nullptr, 0},
    {"TrackingMyLatitude", "0.0", 0}, {"TrackingMyLongitude", "0.0", 0}, {"TrackingMyLocator", "JJ00AA", 0},
    {"TrackingHeightMetres", nullptr, 0}, {"TrackingAspectRatio", nullptr, 1}, {"TrackingMetric", "@metric", 0},
    {"TrackingUTC", nullptr, 0}, {"TrackingShowMoon", nullptr, 1}, {"TrackingShowSun", nullptr, 1},
    {"TrackingShowAOSLOS", nullptr, 0}, {"TrackingDefaultCenter", nullptr, 2},
    {"TuningBarRadioBackground", nullptr, 4194304}, {"TuningBarRadioFrequency", nullptr, 10092543},
    {"TuningBarRadioVFO", nullptr, 16777215}, {"TuningBarSatelliteBackground", nullptr, 4194304},
    {"TuningBarSatelliteFrequency", nullptr, 10092543}, {"TuningBarSatelliteVFO", nullptr, 16777215},
    {"TuningBarTuneBackground", nullptr, 4194304}, {"TuningBarTuneBar", nullptr, 13107},
    {"TuningBarTuneMarkers", nullptr, 16777215}, {"RadarShow", nullptr, 0}, {"RotatorDialColour", nullptr, 8388608},
    {"RotatorForeColour", nullptr, 16777215}, {"RotatorRimColour", nullptr, 5197615},
    {"RotatorGlossiness", nullptr, 50}, {"RotatorSize", nullptr, 2}, {"RotatorShow", nullptr, 2},
    {"RotatorOffsetAzim", nullptr, 0}, {"RotatorOffsetElev", nullptr, 0}, {"RadioZlvAddress", "localhost", 0},
    {"RadioZlvAddress1", "localhost", 0}, {"RadioZlvAddress2", "", 0}, {"RadioZlvAddress3", "", 0},
    {"RadioZlvPort", nullptr, 7809}, {"RadioZlvAddressOption", nullptr, 0}, {"RadioAutoConnect", nullptr, 1},
    {"RadioUpdateFast", nullptr, 0}, {"RadioZlvPassword", "", 0}, {"RadioZlvPassword1", "", 0},
    {"RadioZlvPassword2", "", 0}, {"RadioZlvPassword3", "", 0}, {"RadioZlvUsername", "", 0},
    {"RadioZlvUsername1", "", 0}, {"RadioZlvUsername2", "", 0}, {"RadioZlvUsername3", "", 0},
    {"NTPEnable", nullptr, 0}, {"NTPInterval", nullptr, 3600}, {"NTPPort", "7123", 0},
    {"NTPServer1", "0.pool.ntp.org", 0}, {"NTPServer2", "1.pool.ntp.org", 0}, {"NTPServer3", "time.nist.gov", 0},
    {"RotatorPreset1", nullptr, 1}, {"RotatorPreset2", nullptr, 1}, {"RotatorPreset3", nullptr, 1},
    {"RotatorPreset4", nullptr, 0}, {"RotatorPreset5", nullptr, 0}, {"RotatorPreset6", nullptr, 0},
    {"RotatorPresetAzim1", nullptr, 0}, {"RotatorPresetAzim2", nullptr, 0}, {"RotatorPresetAzim3", nullptr, 0},
    {"RotatorPresetAzim4", nullptr, 180}, {"RotatorPresetAzim5", nullptr, 180}, {"RotatorPresetAzim6", nullptr, 180},
    {"RotatorPresetElev1", nullptr, 0}, {"RotatorPresetElev2", nullptr, 45}, {"RotatorPresetElev3", nullptr, 90},
    {"RotatorPresetElev4", nullptr, 0}, {"RotatorPresetElev5", nullptr, 45}, {"RotatorPresetElev6", nullptr, 90},
    {"RadarCtrlAlpha", nullptr, 80}, {"RadarCtrlColourAnno", nullptr, 4294967295u},
    {"RadarCtrlColourAxis", nullptr, 4286611584u}, {"RadarCtrlColourDial", nullptr, 4278194724u},
    {"RadarCtrlColourHorz", nullptr, 4292072403u}, {"RadarCtrlColourInfo", nullptr, 4292072403u},
    {"RadarCtrlColourJoin", nullptr, 4278222848u}, {"RadarCtrlColourNsew", nullptr, 4294967295u},
    {"RadarCtrlColourPlot", nullptr, 4286644096u}, {"RadarCtrlColourRim", nullptr, 4287609995u},
    {"RadarCtrlColourRing", nullptr, 4286611584u}, {"RadarCtrlColourTick", nullptr, 4292072403u},
    {"RadarCtrlPosition", nullptr, 3}, {"RadarCtrlShowDefault", nullptr, 0}, {"RadarCtrlShowGloss", nullptr, 1},
    {"RadarCtrlShowHorizon", nullptr, 1}, {"RadarCtrlSize", nullptr, 50}, {"IC9100UpdateBothVFOs", nullptr, 0},
    {"IC910HUpdateBothVFOs", nullptr, 0}, {"IC9700UpdateBothVFOs", nullptr, 0},
};
static_assert(sizeof(kDefaults) / sizeof(kDefaults[0]) == 151);

bool isPasswordKey(const QString& k)
{
    return k == QLatin1String("RadioZlvPassword") || k == QLatin1String("RadioZlvPassword1") ||
           k == QLatin1String("RadioZlvPassword2") || k == QLatin1String("RadioZlvPassword3") ||
           k == QLatin1String("DDERemotePassword");
}
}  // namespace

CUserSettings::CUserSettings()
{
    SetDefaults();
}

uint32_t CUserSettings::ParseUnsigned(const QString& strValue)
{
    uint32_t v = 0;
    for (QChar c : strValue) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        v = v * 10u + static_cast<uint32_t>(c.unicode() - '0');
    }
    return v;
}

void CUserSettings::SetDefaults()
{
    const bool bMetric = QLocale::system().measurementSystem() == QLocale::MetricSystem;
    const QString strMap = OrbitraceProgramFolder() + QStringLiteral("Satellites/WorldMap.bmp");
    for (const DefaultRow& row : kDefaults) {
        QString value;
        if (!row.text)
            value = QString::number(row.number);
        else if (qstrcmp(row.text, "@map") == 0)
            value = strMap;
        else if (qstrcmp(row.text, "@metric") == 0)
            value = bMetric ? QStringLiteral("1") : QStringLiteral("0");
        else
            value = QString::fromLatin1(row.text);
        SetString(QString::fromLatin1(row.key), value);
    }
}

int CUserSettings::Find(const QString& strKey) const
{
    for (size_t i = 0; i < m_aEntries.size(); ++i)
        if (m_aEntries[i].strKey == strKey)
            return static_cast<int>(i);
    return -1;
}

QString CUserSettings::GetString(const QString& strKey)
{
    m_strResult.clear();
    if (!strKey.isEmpty()) {
        const int i = Find(strKey);
        if (i >= 0)
            m_strResult = m_aEntries[static_cast<size_t>(i)].strValue;
    }
    return m_strResult;
}

int CUserSettings::SetString(const QString& strKey, const QString& strValue)
{
    if (strKey.isEmpty())
        return -1;
    // Keys are at most 1023 characters.
    const QString key = strKey.left(1023);
    const int i = Find(key);
    if (i >= 0) {
        m_aEntries[static_cast<size_t>(i)].strValue = strValue;
        return i;
    }
    m_aEntries.push_back({key, strValue});
    return static_cast<int>(m_aEntries.size()) - 1;
}

int CUserSettings::SetNumber(const QString& strKey, uint32_t nValue)
{
    return SetString(strKey, QString::number(nValue));
}

uint32_t CUserSettings::GetNumber(const QString& strKey)
{
    return ParseUnsigned(GetString(strKey));
}

QStringList CUserSettings::GetSatelliteNames()
{
    m_astrSatelliteNames.clear();
    m_astrSatelliteNames.reserve(100);
    const QString value = GetString(QStringLiteral("SatelliteNames"));
    if (!value.isEmpty())
        m_astrSatelliteNames = value.split(QLatin1Char('\n'));
    return m_astrSatelliteNames;
}

void CUserSettings::Load()
{
    CXMLMgr xml;
    xml.Initialize(false);
    if (!xml.Load(OrbitraceDataFolder() + kSettingsFile) || !xml.m_pRoot ||
        xml.GetNodeName(xml.m_pRoot) != QLatin1String("ZLV"))
        return;
    for (XmlNode p = xml.GetFirstChild(xml.m_pRoot); p; p = xml.GetNextSibling(p)) {
        if (p->type != XML_ELEMENT_NODE)
            continue;
        const QString name = xml.GetNodeName(p);
        if (name.isEmpty())
            continue;
        QString value = xml.GetText(p);
        if (isPasswordKey(name) && !value.isEmpty()) {
            QString plain;
            if (UnprotectText(value, name, plain))
                value = plain;
        }
        SetString(name, value);
    }
}

void CUserSettings::Save()
{
    const QString path = OrbitraceDataFolder() + kSettingsFile;
    CXMLMgr xml;
    xml.m_bUTF8 = 1;
    if (!XmlStatus::Succeeded(xml.Initialise(true, path, QStringLiteral("UserSettings"), __LINE__)))
        return;
    XmlElement root = xml.CreateRootNode(QStringLiteral("ZLV"), QString(), true);
    xml.AddAttribute(root, QStringLiteral("Description"), QStringLiteral("User settings"));
    xml.AddAttribute(root, QStringLiteral("Created"),
                     QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("dd-MMM-yyyy HH:mm")));
    for (const Entry& e : m_aEntries) {
        QString value = e.strValue;
        if (isPasswordKey(e.strKey) && !value.isEmpty()) {
            QString sealed;
            ProtectText(value, sealed, e.strKey);
            if (sealed.isEmpty())
                return;  // never write a password in clear
            value = sealed;
        }
        xml.CreateSubNodeText(root, e.strKey, value);
    }
    xml.Save(path, true);
}

namespace {
bool homeRecord(StationProfile& record)
{
    const int count = GetStationCount();
    int station = GetSelectedStationIndex();
    if (station >= count)
        station = 0;
    int sub = GetSelectedSubStationIndex();
    if (sub > 10)
        sub = -1;
    return CopyStationRecord(station, sub, record);
}

double homeField(const char* name)
{
    StationProfile record;
    if (!homeRecord(record))
        return 0.0;
    const StationProfileField* f = FindStationProfileField(QString::fromLatin1(name));
    return f ? record.GetDouble(f->nOffset) : 0.0;
}
}  // namespace

double GetHomeLatitude()
{
    return homeField("Latitude");
}

double GetHomeLongitude()
{
    return homeField("Longitude");
}

QString GetHomeLocator()
{
    StationProfile record;
    return homeRecord(record) ? record.Locator() : QString();
}
