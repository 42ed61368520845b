// KML export of QSO positions: the document is parsed back with libxml2 and checked for
// its structure and for the coordinates that the locators and positions give.

#include "logbook/exchange/ExportValueRules.h"
#include "logbook/exchange/GoogleEarthKML.h"
#include "logbook/exchange/tests/ExchangeTestSupport.h"

#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

using namespace exchangetest;

namespace {

QsoFieldTexts Row(std::initializer_list<std::pair<const char*, QString>> aValues)
{
    QsoFieldTexts row(kQsoFieldTextSlots);
    for (const auto& value : aValues) {
        const QString strName = QLatin1String(value.first);
        if (strName == QLatin1String("TIME_ON#"))
            row[static_cast<size_t>(122 + exchange::ColumnId("TIME_ON"))] = QsoFieldText::FromText(value.second);
        else
            row[static_cast<size_t>(exchange::ColumnId(value.first))] = QsoFieldText::FromText(value.second);
    }
    return row;
}

class KmlDocument {
public:
    explicit KmlDocument(const QString& strPath)
        : m_pDoc(xmlReadFile(strPath.toLocal8Bit().constData(), nullptr, XML_PARSE_NONET))
    {
        if (m_pDoc) {
            m_pContext = xmlXPathNewContext(m_pDoc);
            xmlXPathRegisterNs(m_pContext, reinterpret_cast<const xmlChar*>("k"), reinterpret_cast<const xmlChar*>(kKmlNamespace));
        }
    }
    ~KmlDocument()
    {
        if (m_pContext)
            xmlXPathFreeContext(m_pContext);
        if (m_pDoc)
            xmlFreeDoc(m_pDoc);
    }
    bool Valid() const { return m_pDoc != nullptr; }
    QStringList Texts(const char* pszPath) const
    {
        QStringList astrTexts;
        xmlXPathObjectPtr pResult = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(pszPath), m_pContext);
        if (pResult && pResult->nodesetval) {
            for (int i = 0; i < pResult->nodesetval->nodeNr; ++i) {
                xmlChar* pszText = xmlNodeGetContent(pResult->nodesetval->nodeTab[i]);
                astrTexts << QString::fromUtf8(reinterpret_cast<const char*>(pszText));
                xmlFree(pszText);
            }
        }
        xmlXPathFreeObject(pResult);
        return astrTexts;
    }
    xmlDocPtr m_pDoc;
    xmlXPathContextPtr m_pContext = nullptr;
};

TEST(GoogleEarthKML, PositionsOfQsosBecomeAValidDocument)
{
    const std::vector<QsoFieldTexts> aRows = {
        Row({{"CALL", QStringLiteral("K1ABC")}, {"GRIDSQUARE", QStringLiteral("fn32")}, {"MY_GRIDSQUARE", QStringLiteral("JO01")},
             {"BAND", QStringLiteral("20m")}, {"MODE", QStringLiteral("FT8")}, {"TIME_ON#", QStringLiteral("2023-04-05-123456")}}),
        Row({{"CALL", QStringLiteral("G4XYZ")}, {"LAT", QStringLiteral("51.5000000000")}, {"LON", QStringLiteral("-0.1000000000")},
             {"GRIDSQUARE", QStringLiteral("AA00")}, {"BAND", QStringLiteral("40m")}, {"MODE", QStringLiteral("CW")}}),
        Row({{"CALL", QStringLiteral("NOWHERE")}}),
        Row({{"CALL", QStringLiteral("DL1ABC")}, {"GRIDSQUARE", QStringLiteral("JO62QM")}}),
    };
    const QString strPath = TempPath(QStringLiteral("ZLV_GoogleEarth.kml"));
    CGoogleEarthKML kml(strPath, true, true);
    kml.StationName = QStringLiteral("G4ME");
    EXPECT_EQ(AddQsoPoints(kml, aRows, {1, 1, 1, 0}), 2) << "no position, and not selected: left out";
    ASSERT_TRUE(kml.Write());

    KmlDocument doc(strPath);
    ASSERT_TRUE(doc.Valid());
    EXPECT_EQ(doc.Texts("/k:kml/k:Document/k:name"), QStringList{QStringLiteral("Zelvane")});
    EXPECT_EQ(doc.Texts("/k:kml/@xml:lang"), QStringList{QStringLiteral("EN")});
    EXPECT_EQ(doc.Texts("/k:kml/k:Document/k:Folder/k:name"),
              (QStringList{QStringLiteral("All"), QStringLiteral("All (Lines)"), QStringLiteral("All"), QStringLiteral("All (Lines)")}));
    // Own station at the centre of JO01, longitude first.
    EXPECT_EQ(doc.Texts("/k:kml/k:Document/k:Placemark/k:Point/k:coordinates"),
              QStringList{QStringLiteral("1.0000000000,51.5000000000,0")});
    EXPECT_EQ(doc.Texts("/k:kml/k:Document/k:Placemark/k:description"), QStringList{QStringLiteral("My Station")});
    // FN32 by its locator; the second QSO by its position, not its locator.
    EXPECT_EQ(doc.Texts("//k:Folder[k:name='All']/k:Placemark/k:Point/k:coordinates"),
              (QStringList{QStringLiteral("-73.0000000000,42.5000000000,0"), QStringLiteral("-0.1000000000,51.5000000000,0")}));
    EXPECT_EQ(doc.Texts("//k:Folder[k:name='All']/k:Placemark/k:LookAt/k:latitude"),
              (QStringList{QStringLiteral("42.5000000000"), QStringLiteral("51.5000000000")}));
    EXPECT_EQ(doc.Texts("//k:Folder[k:name='All (Lines)']/k:Placemark/k:LineString/k:coordinates"),
              (QStringList{QStringLiteral("1.0000000000,51.5000000000,0 -73.0000000000,42.5000000000,0"),
                           QStringLiteral("1.0000000000,51.5000000000,0 -0.1000000000,51.5000000000,0")}));
    EXPECT_EQ(doc.Texts("//k:Folder[k:name='All']/k:Placemark/k:description"),
              (QStringList{QStringLiteral("Time=2023-04-05 123456, Band=20m, Mode=FT8"), QStringLiteral("Time= , Band=40m, Mode=CW")}));
    EXPECT_EQ(doc.Texts("//k:Icon/k:x").size(), 3);
    EXPECT_EQ(doc.Texts("//k:LineStyle/k:color"), (QStringList{QStringLiteral("7fffffff"), QStringLiteral("7fffffff")}));
}

TEST(GoogleEarthKML, WithoutPointsOrOwnStation)
{
    const QString strPath = TempPath(QStringLiteral("empty.kml"));
    CGoogleEarthKML kml(strPath, false, false);
    ASSERT_TRUE(kml.Write());
    KmlDocument doc(strPath);
    ASSERT_TRUE(doc.Valid());
    EXPECT_EQ(doc.Texts("/k:kml/k:Document/*").size(), 1) << "the document's name only";

    CGoogleEarthKML unwritable(TempPath(QStringLiteral("no-such-folder/x.kml")), false, false);
    EXPECT_FALSE(unwritable.Write());
}

}  // namespace
