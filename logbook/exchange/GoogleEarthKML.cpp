#include "logbook/exchange/GoogleEarthKML.h"

#include "logbook/exchange/ExportValueRules.h"
#include "station/core/Locator.h"
#include "station/core/XMLMgr.h"

const char* const kKmlNamespace = "http://earth.google.com/kml/2.0";
const char* const kKmlIconPalette = "root://icons/palette-3.png";

namespace {

QString Degrees(double dValue)
{
    return QString::asprintf("%.10f", dValue);
}

void WriteIcon(CXMLMgr& xml, XmlNode pStyle)
{
    XmlNode pIconStyle = xml.CreateSubNode(pStyle, QStringLiteral("IconStyle"));
    XmlNode pIcon = xml.CreateSubNode(pIconStyle, QStringLiteral("Icon"));
    xml.CreateSubNodeText(pIcon, QStringLiteral("href"), QLatin1String(kKmlIconPalette));
    xml.CreateSubNodeText(pIcon, QStringLiteral("x"), QStringLiteral("224"));
    xml.CreateSubNodeText(pIcon, QStringLiteral("y"), QStringLiteral("128"));
    xml.CreateSubNodeText(pIcon, QStringLiteral("w"), QStringLiteral("32"));
    xml.CreateSubNodeText(pIcon, QStringLiteral("h"), QStringLiteral("32"));
}

void WritePoint(CXMLMgr& xml, XmlNode pPlacemark, const QString& strCoordinates)
{
    XmlNode pPoint = xml.CreateSubNode(pPlacemark, QStringLiteral("Point"));
    xml.CreateSubNodeText(pPoint, QStringLiteral("extrude"), QStringLiteral("1"));
    xml.CreateSubNodeText(pPoint, QStringLiteral("altitudeMode"), QStringLiteral("relativeToGround"));
    xml.CreateSubNodeText(pPoint, QStringLiteral("coordinates"), strCoordinates);
}

// A visible placemark with its name and description; the caller adds what it shows.
XmlNode Placemark(CXMLMgr& xml, XmlNode pParent, const QString& strName, const QString& strDescription)
{
    XmlNode pPlacemark = xml.CreateSubNode(pParent, QStringLiteral("Placemark"));
    xml.CreateSubNodeText(pPlacemark, QStringLiteral("name"), strName);
    xml.CreateSubNodeText(pPlacemark, QStringLiteral("description"), strDescription);
    xml.CreateSubNodeText(pPlacemark, QStringLiteral("visibility"), QStringLiteral("1"));
    return pPlacemark;
}

XmlNode Folder(CXMLMgr& xml, XmlNode pDocument, const QString& strName)
{
    XmlNode pFolder = xml.CreateSubNode(pDocument, QStringLiteral("Folder"));
    xml.CreateSubNodeText(pFolder, QStringLiteral("name"), strName);
    xml.CreateSubNodeText(pFolder, QStringLiteral("open"), QStringLiteral("0"));
    xml.CreateSubNodeText(pFolder, QStringLiteral("visibility"), QStringLiteral("1"));
    return pFolder;
}

}  // namespace

CGoogleEarthKML::CGoogleEarthKML(const QString& strFilePath, bool bIncludeOwnStation, bool bDrawLines)
    : m_strFilePath(strFilePath), m_bIncludeOwnStation(bIncludeOwnStation), m_bDrawLines(bDrawLines)
{
}

void CGoogleEarthKML::AddPoint(const QString& strName, double dLatitude, double dLongitude, const QString& strTime1,
                               const QString& strTime2, const QString& strBand, const QString& strMode)
{
    m_astrNames << strName;
    m_astrLatitudes << Degrees(dLatitude);
    m_astrLongitudes << Degrees(dLongitude);
    m_astrTimes1 << strTime1;
    m_astrTimes2 << strTime2;
    m_astrBands << strBand;
    m_astrModes << strMode;
}

bool CGoogleEarthKML::Write()
{
    CXMLMgr xml;
    xml.m_bUTF8 = 1;
    if (!XmlStatus::Succeeded(xml.Initialise(true, m_strFilePath, QStringLiteral("GoogleEarthKML"), 82)))
        return false;
    XmlNode pRoot = xml.CreateRootNode(QStringLiteral("kml"), QString(), true);
    if (!pRoot)
        return false;
    xml.AddAttribute(pRoot, QStringLiteral("xmlns"), QLatin1String(kKmlNamespace));
    XmlNode pDocument = xml.CreateSubNode(pRoot, QStringLiteral("Document"));
    xml.CreateSubNodeText(pDocument, QStringLiteral("name"), QStringLiteral("Zelvane"));

    if (m_bIncludeOwnStation) {
        XmlNode pPlacemark = Placemark(xml, pDocument, StationName, QStringLiteral("My Station"));
        WriteIcon(xml, xml.CreateSubNode(pPlacemark, QStringLiteral("Style")));
        WritePoint(xml, pPlacemark, QStringLiteral("%1,%2,0").arg(Degrees(StationLongitude), Degrees(StationLatitude)));
    }

    for (qsizetype i = 0; i < m_astrNames.size(); ++i) {
        const QString strDescription = QStringLiteral("Time=%1 %2, Band=%3, Mode=%4")
                                           .arg(m_astrTimes1.at(i), m_astrTimes2.at(i), m_astrBands.at(i), m_astrModes.at(i));
        XmlNode pFolder = Folder(xml, pDocument, QStringLiteral("All"));
        XmlNode pPlacemark = Placemark(xml, pFolder, m_astrNames.at(i), strDescription);
        XmlNode pLookAt = xml.CreateSubNode(pPlacemark, QStringLiteral("LookAt"));
        xml.CreateSubNodeText(pLookAt, QStringLiteral("longitude"), m_astrLongitudes.at(i));
        xml.CreateSubNodeText(pLookAt, QStringLiteral("latitude"), m_astrLatitudes.at(i));
        xml.CreateSubNodeText(pLookAt, QStringLiteral("range"), QStringLiteral("20000"));
        xml.CreateSubNodeText(pLookAt, QStringLiteral("tilt"), QStringLiteral("0"));
        WriteIcon(xml, xml.CreateSubNode(pPlacemark, QStringLiteral("Style")));
        WritePoint(xml, pPlacemark, QStringLiteral("%1,%2,0").arg(m_astrLongitudes.at(i), m_astrLatitudes.at(i)));

        if (m_bDrawLines) {
            XmlNode pLines = Folder(xml, pDocument, QStringLiteral("All (Lines)"));
            XmlNode pLine = Placemark(xml, pLines, m_astrNames.at(i), strDescription);
            XmlNode pStyle = xml.CreateSubNode(pLine, QStringLiteral("Style"));
            XmlNode pLineStyle = xml.CreateSubNode(pStyle, QStringLiteral("LineStyle"));
            xml.CreateSubNodeText(pLineStyle, QStringLiteral("color"), QStringLiteral("7fffffff"));
            xml.CreateSubNodeText(pLineStyle, QStringLiteral("width"), QStringLiteral("1"));
            XmlNode pLineString = xml.CreateSubNode(pLine, QStringLiteral("LineString"));
            xml.CreateSubNodeText(pLineString, QStringLiteral("extrude"), QStringLiteral("0"));
            xml.CreateSubNodeText(pLineString, QStringLiteral("tessellate"), QStringLiteral("1"));
            xml.CreateSubNodeText(pLineString, QStringLiteral("coordinates"),
                                  QStringLiteral("%1,%2,0 %3,%4,0")
                                      .arg(Degrees(StationLongitude), Degrees(StationLatitude), m_astrLongitudes.at(i),
                                           m_astrLatitudes.at(i)));
        }
    }
    return XmlStatus::Succeeded(xml.Save(m_strFilePath, true));
}

int AddQsoPoints(CGoogleEarthKML& kml, const std::vector<QsoFieldTexts>& aRows, const std::vector<unsigned>& anSelected)
{
    const int nLat = exchange::ColumnId("LAT"), nLon = exchange::ColumnId("LON");
    const int nGrid = exchange::ColumnId("GRIDSQUARE"), nMyGrid = exchange::ColumnId("MY_GRIDSQUARE");
    const int nCall = exchange::ColumnId("CALL"), nBand = exchange::ColumnId("BAND"), nMode = exchange::ColumnId("MODE");
    const int nTimeOn = exchange::ColumnId("TIME_ON");
    bool bStation = false;
    int nAdded = 0;
    for (size_t i = 0; i < aRows.size(); ++i) {
        if (i < anSelected.size() && anSelected[i] == 0)
            continue;
        const QsoFieldTexts& row = aRows[i];
        const QString strMyGrid = exchange::DisplayText(row, nMyGrid).trimmed().toUpper();
        if (!bStation && IsValidLocator(strMyGrid)) {
            bStation = LocatorToLatLon(strMyGrid, kml.StationLongitude, kml.StationLatitude);
        }
        double dLatitude = 0.0, dLongitude = 0.0;
        const QString strLat = exchange::DisplayText(row, nLat), strLon = exchange::DisplayText(row, nLon);
        const QString strGrid = exchange::DisplayText(row, nGrid).trimmed().toUpper();
        if (!strLat.isEmpty() && !strLon.isEmpty() && (strLat.toDouble() != 0.0 || strLon.toDouble() != 0.0)) {
            dLatitude = strLat.toDouble();
            dLongitude = strLon.toDouble();
        } else if (!IsValidLocator(strGrid) || !LocatorToLatLon(strGrid, dLongitude, dLatitude)) {
            continue;
        }
        const QString strSortable = exchange::SortableText(row, nTimeOn);
        kml.AddPoint(exchange::DisplayText(row, nCall), dLatitude, dLongitude, strSortable.left(10),
                     strSortable.mid(11, 6), exchange::DisplayText(row, nBand), exchange::DisplayText(row, nMode));
        ++nAdded;
    }
    return nAdded;
}
