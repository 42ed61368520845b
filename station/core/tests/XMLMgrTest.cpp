#include "station/core/XMLMgr.h"

#include "platform/DebugOutput.h"
#include "platform/LastError.h"
#include "station/core/FrameworkException.h"
#include "station/core/StrList.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QChar kEAcute(0xE9);

class XMLMgrTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_strFolder = zlvtest::TestRoot() + "/xmlmgr/" +
                      QString::fromUtf8(testing::UnitTest::GetInstance()->current_test_info()->name());
        QDir(m_strFolder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(m_strFolder));
        platform::SetDebugOutputSink([this](const QString& strLine) { m_astrDebug.append(strLine); });
    }
    void TearDown() override { platform::SetDebugOutputSink({}); }

    QString PathOf(const QString& strName) const { return m_strFolder + "/" + strName; }

    static QString Fixture(const QString& strName)
    {
        return zlvtest::SourceDir() + "/station/core/tests/fixtures/xml/" + strName;
    }

    // A reader with its document loaded from the text.
    static void LoadText(CXMLMgr& xml, const QString& strText)
    {
        ASSERT_EQ(xml.Initialize(false), XmlStatus::Ok);
        ASSERT_TRUE(xml.LoadFromString(strText)) << strText.toStdString();
    }

    QString m_strFolder;
    QStringList m_astrDebug;
};

// A listening TCP socket on loopback that counts the connections made to it.
class CLoopbackListener {
public:
    CLoopbackListener()
    {
        m_hSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t nLength = sizeof(address);
        if (m_hSocket < 0 || ::bind(m_hSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(m_hSocket, 8) != 0 || ::getsockname(m_hSocket, reinterpret_cast<sockaddr*>(&address), &nLength) != 0)
            return;
        m_nPort = ntohs(address.sin_port);
    }
    ~CLoopbackListener()
    {
        if (m_hSocket >= 0)
            ::close(m_hSocket);
    }
    int Port() const { return m_nPort; }
    bool WasContacted() const
    {
        const int hClient = ::accept(m_hSocket, nullptr, nullptr);
        if (hClient < 0)
            return false;
        ::close(hClient);
        return true;
    }

private:
    int m_hSocket = -1;
    int m_nPort = 0;
};

}  // namespace

// ---- writing and reading back ----------------------------------------------------------------

TEST_F(XMLMgrTest, SettingsFileRoundTrip)
{
    const QString strPath = PathOf("Settings.xml");
    {
        CXMLMgr xml;
        xml.m_bUTF8 = 1;
        ASSERT_EQ(xml.Initialise(true, strPath, "SettingsWriter.cpp", 42), XmlStatus::Ok);
        XmlElement pRoot = xml.CreateRootNode("Settings", QString(), true);
        ASSERT_NE(pRoot, nullptr);
        XmlElement pItem = xml.CreateSubNode(pRoot, "Item");
        EXPECT_TRUE(xml.AddAttributeInteger(pItem, "Port", -7825));
        EXPECT_TRUE(xml.AddAttributeUINT(pItem, "Mask", 4294967295u));
        EXPECT_TRUE(xml.AddAttributeUInt64(pItem, "Big", 18446744073709551615ull));
        EXPECT_TRUE(xml.AddAttributeBoolean(pItem, "On", true));
        EXPECT_TRUE(xml.AddAttributeDouble(pItem, "Freq", 3.14));
        EXPECT_TRUE(xml.AddAttributeArray(pItem, "Bands", {"20m", "40m", ""}, QLatin1Char('|')));
        EXPECT_TRUE(xml.AddAttributeIntArray(pItem, "Ids", {1, -1, 30}));
        EXPECT_TRUE(xml.AddAttributeStringList(pItem, "Calls", {"K1ABC", "VP2E/K1ABC", "AT&T <x>"}));
        xml.CreateSubNodeWithAttributes(pRoot, "Bag", QString(), {"Key One", "Name"},
                                        {QString("caf") + kEAcute, "AT&T\t<>"});
        xml.CreateSubNodeText(pRoot, "Note", "a < b & c");
        ASSERT_EQ(xml.Save(strPath, true), XmlStatus::Ok);
    }

    const QByteArray abyFile = zlvtest::ReadFileBytes(strPath);
    EXPECT_TRUE(abyFile.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!--")) << abyFile.left(80).toStdString();
    EXPECT_TRUE(abyFile.contains("<Settings xml:lang=\"EN\">"));
    EXPECT_TRUE(abyFile.contains("Mask=\"4294967295\""));
    EXPECT_TRUE(abyFile.contains("Big=\"18446744073709551615\""));
    EXPECT_TRUE(abyFile.contains("Freq=\"3.14000000000000012434\""));
    EXPECT_TRUE(abyFile.contains("Bands=\"20m|40m|\""));
    EXPECT_TRUE(abyFile.contains("Ids=\"1,4294967295,30\""));
    EXPECT_TRUE(abyFile.contains("Calls_count=\"3\" Calls_value_0=\"K1ABC\" Calls_value_1=\"VP2E/K1ABC\""));
    EXPECT_TRUE(abyFile.contains("Key_-SPACE-_One=\"caf&amp;eacute;\""));
    EXPECT_TRUE(abyFile.contains("Name=\"AT&amp;amp;T&amp;#9;&amp;lt;&amp;gt;\""));
    EXPECT_TRUE(abyFile.contains("\n\t<Item "));
    EXPECT_TRUE(abyFile.endsWith("</Settings>\n"));

    CXMLMgr reader;
    ASSERT_EQ(reader.Initialize(false), XmlStatus::Ok);
    ASSERT_TRUE(reader.Load(strPath));
    EXPECT_EQ(platform::GetLastErrorCode(), 0u);
    ASSERT_NE(reader.m_pRoot, nullptr);
    EXPECT_EQ(reader.GetNodeName(reader.m_pRoot), "Settings");
    EXPECT_EQ(reader.GetNamedItem(reader.m_pRoot, "xml:lang"), "EN");
    XmlNode pItem = reader.GetChildNode(reader.m_pRoot, "Item");
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(reader.GetNamedItemInteger(pItem, "Port"), -7825);
    EXPECT_EQ(reader.GetNamedItemInteger(pItem, "Mask"), 2147483647);  // signed reading saturates
    EXPECT_EQ(reader.GetNamedItemInt64(pItem, "Big"), INT64_MAX);
    EXPECT_TRUE(reader.GetNamedItemBoolean(pItem, "On"));
    EXPECT_DOUBLE_EQ(reader.GetNamedItemDouble(pItem, "Freq"), 3.14);
    QStringList astrBands;
    EXPECT_TRUE(reader.GetNamedItemArray(pItem, "Bands", astrBands, QLatin1Char('|')));
    EXPECT_EQ(astrBands, QStringList({"20m", "40m", ""}));
    QList<int32_t> anIds;
    EXPECT_TRUE(reader.GetNamedItemIntArray(pItem, "Ids", anIds));
    EXPECT_EQ(anIds, QList<int32_t>({1, 2147483647, 30}));
    QStringList astrCalls;
    reader.GetNamedItemStringList(pItem, "Calls", astrCalls);
    EXPECT_EQ(astrCalls, QStringList({"K1ABC", "VP2E/K1ABC", "AT&T <x>"}));
    XmlNode pBag = reader.NextSibling(pItem, "Bag");
    ASSERT_NE(pBag, nullptr);
    QStringList astrNames;
    QStringList astrValues;
    EXPECT_EQ(reader.GetAllNamedItems(pBag, astrNames, astrValues), 2);
    EXPECT_EQ(astrNames, QStringList({"Key One", "Name"}));
    EXPECT_EQ(astrValues[0], "caf&eacute;");  // values as stored
    EXPECT_EQ(reader.GetNamedItem(pBag, "Key_-SPACE-_One"), QString("caf") + kEAcute);
    EXPECT_EQ(reader.GetNamedItem(pBag, "Name"), "AT&T\t<>");
    QString strUntouched = "keep";
    EXPECT_FALSE(reader.ReadTextAttribute(pBag, "Key One", strUntouched));
    EXPECT_EQ(strUntouched, "keep");
    EXPECT_EQ(reader.GetText(reader.GetChildNode(reader.m_pRoot, "Note")), "a < b & c");
}

TEST_F(XMLMgrTest, BannerFollowsTheDeclarationAndPrecedesTheRoot)
{
    const QString strPath = PathOf("Banner.xml");
    CXMLMgr xml;
    ASSERT_EQ(xml.Initialise(true, "C:\\Data\\Settings.xml", "Writer.cpp", 7), XmlStatus::Ok);
    xml.CreateRootNode("Root");
    ASSERT_EQ(xml.Save(strPath, false), XmlStatus::Ok);
    const QString strFile = QString::fromUtf8(zlvtest::ReadFileBytes(strPath));
    EXPECT_TRUE(strFile.startsWith("<?xml version=\"1.0\"?>\n<!--")) << strFile.toStdString();

    QStringList astrComments;
    const QRegularExpression reComment("<!--(.*?)-->", QRegularExpression::DotMatchesEverythingOption);
    for (const QRegularExpressionMatch& match : reComment.globalMatch(strFile))
        astrComments.append(match.captured(1));
    ASSERT_EQ(astrComments.size(), 15) << strFile.toStdString();
    EXPECT_LT(strFile.lastIndexOf("-->"), strFile.indexOf("<Root"));

    // Every line padded to the longest one, with a blank on each side.
    qsizetype nWidth = 56;
    for (const QString& strComment : astrComments)
        nWidth = std::max(nWidth, strComment.trimmed().size());
    for (const QString& strComment : astrComments)
        EXPECT_EQ(strComment.size(), nWidth + 2) << strComment.toStdString();

    const QStringList astrExpectedStart = {
        "",
        "===================== WARNING ==========================",
        "| The contents of this file must not be changed if the |",
        "| program is to operate correctly. To avoid problems,  |",
        "| please do NOT edit this file.                        |",
        "========================================================",
        "",
        "Filename ..: Settings.xml",
    };
    for (qsizetype i = 0; i < astrExpectedStart.size(); ++i)
        EXPECT_EQ(astrComments[i].trimmed(), astrExpectedStart[i]) << i;
    EXPECT_TRUE(astrComments[8].trimmed().startsWith("Created ...: "));
    EXPECT_EQ(astrComments[9].trimmed(), "Computer ..: " + QSysInfo::machineHostName());
    EXPECT_TRUE(astrComments[10].trimmed().startsWith("Username ..: "));
    EXPECT_EQ(astrComments[11].trimmed(), "Program ...: zlv_station_core_tests");
    EXPECT_EQ(astrComments[13].trimmed(), "Writer.cpp line 7");
    EXPECT_EQ(astrComments[14].trimmed(), "");
}

TEST_F(XMLMgrTest, BannerLeavesOutEmptyFileNameAndSource)
{
    const std::tuple<QString, QString, bool, bool> aCases[] = {
        {"", "src.cpp", false, true},
        {"/home/op/Settings.xml", "", true, false},
        {"Plain.xml", "", true, false},
    };
    for (const auto& [strFileName, strSource, bFileLine, bSourceLine] : aCases) {
        CXMLMgr xml;
        xml.Initialise(false, strFileName, strSource, 3);
        const QString strBanner = xml.m_astrComments.join("\n");
        EXPECT_EQ(strBanner.contains("Filename ..: "), bFileLine) << strFileName.toStdString();
        EXPECT_EQ(strBanner.contains(" line 3"), bSourceLine);
        if (bFileLine) {
            EXPECT_TRUE(strBanner.contains(QRegularExpression("Filename \\.\\.: (Settings|Plain)\\.xml\n")));
        }
    }
}

TEST_F(XMLMgrTest, BannerLineWithDoubleHyphenStillGivesAReadableFile)
{
    const QString strPath = PathOf("Hyphen.xml");
    CXMLMgr xml;
    xml.AddComment("Station --- %s -", "ZL--1");
    ASSERT_EQ(xml.Initialise(true, "Hyphen--File.xml"), XmlStatus::Ok);
    xml.CreateRootNode("Root");
    ASSERT_EQ(xml.Save(strPath, true), XmlStatus::Ok);
    CXMLMgr reader;
    reader.Initialize(false);
    EXPECT_TRUE(reader.Load(strPath));
}

TEST_F(XMLMgrTest, EncodingFollowsTheDeclaration)
{
    const QString strText = QString("caf") + kEAcute + QChar(0x263A);
    for (const bool bIso : {false, true}) {
        const QString strPath = PathOf(bIso ? "Iso.xml" : "Utf8.xml");
        CXMLMgr xml;
        xml.m_bUTF8 = 1;
        xml.m_bISO8859 = bIso ? 1 : 0;
        ASSERT_EQ(xml.Initialize(true), XmlStatus::Ok);
        XmlElement pRoot = xml.CreateRootNode("Root", strText);
        xml.AddAttribute(pRoot, "Name", strText);
        ASSERT_EQ(xml.Save(strPath, false), XmlStatus::Ok);

        const QByteArray abyFile = zlvtest::ReadFileBytes(strPath);
        if (bIso) {
            EXPECT_TRUE(abyFile.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
            EXPECT_TRUE(abyFile.contains("caf\xE9"));
            EXPECT_FALSE(abyFile.contains("\xC3\xA9"));
        } else {
            EXPECT_TRUE(abyFile.contains("caf\xC3\xA9\xE2\x98\xBA"));
        }
        EXPECT_TRUE(xml.GetXMLText(false).contains(strText));

        CXMLMgr reader;
        reader.Initialize(false);
        ASSERT_TRUE(reader.Load(strPath));
        EXPECT_EQ(reader.GetText(reader.m_pRoot), strText);
        QString strValue;
        ASSERT_TRUE(CXMLMgr::GetRawAttribute(reader.m_pRoot, "Name", strValue));
        EXPECT_EQ(strValue, strText);
        // Saving the loaded document keeps its declaration and encoding.
        ASSERT_EQ(reader.Save(strPath, false), XmlStatus::Ok);
        EXPECT_EQ(zlvtest::ReadFileBytes(strPath), abyFile);
    }

    CXMLMgr plain;
    plain.Initialize(false);
    plain.CreateRootNode("Root", strText);
    EXPECT_EQ(plain.GetXMLText(false), "<Root>" + strText + "</Root>\n");
}

// ---- attribute reading rules ------------------------------------------------------------------

TEST_F(XMLMgrTest, MissingAndEmptyAttributes)
{
    CXMLMgr xml;
    LoadText(xml, "<Root Empty=\"\"/>");
    XmlNode p = xml.m_pRoot;
    EXPECT_EQ(xml.GetNamedItem(p, "Missing"), "");
    EXPECT_EQ(xml.GetNamedItemInteger(p, "Missing"), 0);
    EXPECT_EQ(xml.GetNamedItemInt64(p, "Missing"), 0);
    EXPECT_EQ(xml.GetNamedItemDouble(p, "Missing"), 0.0);
    EXPECT_FALSE(xml.GetNamedItemBoolean(p, "Missing"));
    EXPECT_EQ(xml.ReadIntegerAttribute(p, "Missing", 17), 17);
    EXPECT_TRUE(xml.GetNamedItemBooleanDefault(p, "Missing", true));
    QStringList astr = {"stale"};
    EXPECT_FALSE(xml.GetNamedItemArray(p, "Missing", astr, QLatin1Char(',')));
    EXPECT_TRUE(astr.isEmpty());
    QList<int32_t> an = {5};
    xml.GetNamedItemIntArray(p, "Missing", an);
    EXPECT_TRUE(an.isEmpty());
    astr = QStringList{"stale"};
    xml.GetNamedItemStringList(p, "Missing", astr);
    EXPECT_TRUE(astr.isEmpty());
    QString strOut = "untouched";
    EXPECT_FALSE(xml.ReadTextAttribute(p, "Missing", strOut));
    EXPECT_EQ(strOut, "untouched");

    // Present but empty: the value, not the default.
    EXPECT_EQ(xml.ReadIntegerAttribute(p, "Empty", 17), 0);
    EXPECT_FALSE(xml.GetNamedItemBooleanDefault(p, "Empty", true));
    EXPECT_TRUE(xml.GetNamedItemArray(p, "Empty", astr, QLatin1Char(',')));
    EXPECT_TRUE(astr.isEmpty());
}

TEST_F(XMLMgrTest, NumbersAndListsAsStored)
{
    CXMLMgr xml;
    LoadText(xml, "<Root A=\"a,,b,\" I=\"1,2,\" N=\"  -42abc\" D=\" -1.5e3x\" H=\"0x10\" B=\"99999999999\""
                  " L_count=\"3\" L_value_0=\"x\" L_value_2=\"z_-SPACE-_y\" Neg_count=\"-1\" />");
    XmlNode p = xml.m_pRoot;
    QStringList astr;
    xml.GetNamedItemArray(p, "A", astr, QLatin1Char(','));
    EXPECT_EQ(astr, QStringList({"a", "", "b", ""}));
    QList<int32_t> an;
    xml.GetNamedItemIntArray(p, "I", an);
    EXPECT_EQ(an, QList<int32_t>({1, 2, 0}));
    EXPECT_EQ(xml.GetNamedItemInteger(p, "N"), -42);
    EXPECT_DOUBLE_EQ(xml.GetNamedItemDouble(p, "D"), -1500.0);
    EXPECT_EQ(xml.GetNamedItemInteger(p, "H"), 0);
    EXPECT_EQ(xml.GetNamedItemInteger(p, "B"), 2147483647);
    EXPECT_EQ(xml.GetNamedItemInt64(p, "B"), 99999999999);
    xml.GetNamedItemStringList(p, "L", astr);
    EXPECT_EQ(astr, QStringList({"x", "", "z y"}));
    EXPECT_THROW(xml.GetNamedItemStringList(p, "Neg", astr), CInvalidArgException);
}

TEST_F(XMLMgrTest, DamagedListCountCannotExhaustMemory)
{
    CXMLMgr xml;
    LoadText(xml, "<Root L_count=\"2000000000\" L_value_0=\"x\"/>");
    QStringList astr;
    xml.GetNamedItemStringList(xml.m_pRoot, "L", astr);
    ASSERT_LE(astr.size(), 2);
    EXPECT_EQ(astr[0], "x");
}

TEST_F(XMLMgrTest, EscapedAndPlainValuesReadBack)
{
    CXMLMgr xml;
    ASSERT_EQ(xml.Initialize(true), XmlStatus::Ok);
    XmlElement pRoot = xml.CreateRootNode("Root");
    XmlElement pBag = xml.CreateSubNodeWithAttributes(
        pRoot, "Bag", QString(), {"e", "lt", "amp", "space", "entity"},
        {QString(kEAcute), "<", "&", "a_-SPACE-_b", "&lt;"});
    xml.AddAttribute(pRoot, "Plain", "5 &lt; 6");
    const QString strText = xml.GetXMLText(false);

    CXMLMgr reader;
    LoadText(reader, strText);
    XmlNode pRead = reader.GetChildNode(reader.m_pRoot, "Bag");
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(reader.GetNamedItem(pRead, "e"), QString(kEAcute));
    EXPECT_EQ(reader.GetNamedItem(pRead, "lt"), "<");
    EXPECT_EQ(reader.GetNamedItem(pRead, "amp"), "&");
    EXPECT_EQ(reader.GetNamedItem(pRead, "space"), "a b");
    EXPECT_EQ(reader.GetNamedItem(pRead, "entity"), "<");
    EXPECT_EQ(reader.GetNamedItem(reader.m_pRoot, "Plain"), "5 < 6");
    EXPECT_EQ(reader.GetAttributeText(reader.GetNamedNodeMap(pRead), "lt"), "<");
    EXPECT_NE(pBag, nullptr);

    ifc::CStrList names;
    ifc::CStrList values;
    names.Add("before");
    EXPECT_EQ(reader.GetAllNamedItems(pRead, names, values), 6);  // appended to the list
    EXPECT_EQ(names.Get(1), "e");
    EXPECT_EQ(values.Get(0), "&eacute;");
}

TEST_F(XMLMgrTest, AttributeListNeedsAValueForEveryName)
{
    CXMLMgr xml;
    xml.Initialize(false);
    XmlElement pRoot = xml.CreateRootNode("Root");
    EXPECT_THROW(xml.CreateSubNodeWithAttributes(pRoot, "Bag", QString(), {"a", "b"}, {"1"}), CInvalidArgException);
    XmlNode pBag = xml.GetChildNode(pRoot, "Bag");
    ASSERT_NE(pBag, nullptr);
    EXPECT_EQ(xml.GetNamedItem(pBag, "a"), "1");
}

TEST_F(XMLMgrTest, InvalidNamesAreRefusedSoTheFileStaysReadable)
{
    CXMLMgr xml;
    xml.Initialize(false);
    EXPECT_EQ(xml.CreateRootNode("Bad Name"), nullptr);
    XmlElement pRoot = xml.CreateRootNode("Root");
    ASSERT_NE(pRoot, nullptr);
    EXPECT_EQ(xml.CreateRootNode("Second"), nullptr);  // a document has one root
    EXPECT_FALSE(xml.AddAttribute(pRoot, "a&b", "x"));
    EXPECT_FALSE(xml.AddAttribute(pRoot, "", "x"));
    xml.CreateSubNodeWithAttributes(pRoot, "Bag", QString(), {"Freq (MHz)", "Good Name"}, {"1", "2"});
    CXMLMgr reader;
    LoadText(reader, xml.GetXMLText(true));
    XmlNode pBag = reader.GetChildNode(reader.m_pRoot, "Bag");
    EXPECT_EQ(reader.GetNamedItem(pBag, "Good_-SPACE-_Name"), "2");
}

TEST_F(XMLMgrTest, AttributesReplaceEarlierValues)
{
    CXMLMgr xml;
    xml.Initialize(false);
    XmlElement pRoot = xml.CreateRootNode("Root", QString(), true);
    xml.AddAttribute(pRoot, "A", "1");
    xml.AddAttribute(pRoot, "A", "2");
    xml.AddAttribute(pRoot, "xml:lang", "DE");
    EXPECT_EQ(xml.GetXMLText(false), "<Root xml:lang=\"DE\" A=\"2\"/>\n");
}

// ---- structure --------------------------------------------------------------------------------

TEST_F(XMLMgrTest, IndentationLayoutAndRepetition)
{
    CXMLMgr xml;
    xml.Initialize(false);
    XmlElement pRoot = xml.CreateRootNode("root");
    XmlElement pA = xml.CreateSubNode(pRoot, "a");
    xml.CreateSubNode(pA, "b");
    xml.CreateSubNode(pRoot, "c");
    xml.CreateSubNodeText(pRoot, "d", "text");
    EXPECT_EQ(xml.IndentChildren(pRoot, 0), 3);
    const QString strOnce = "<root>\n\t<a>\n\t\t<b/>\n\t</a>\n\t<c/>\n\t<d>text</d>\n</root>\n";
    EXPECT_EQ(xml.GetXMLText(false), strOnce);
    // Indenting again adds the whitespace again.
    const QString strTwice = xml.GetXMLText(true);
    EXPECT_EQ(strTwice, "<root>\n\t\n\t<a>\n\t\t\n\t\t<b/>\n\t\n\t</a>\n\t\n\t<c/>\n\t\n\t<d>text</d>\n\n</root>\n");

    // A loaded file drops whitespace between elements, so it can be indented again cleanly.
    CXMLMgr reader;
    LoadText(reader, strOnce);
    EXPECT_EQ(reader.GetXMLText(true), strOnce);
}

TEST_F(XMLMgrTest, NavigationByName)
{
    CXMLMgr xml;
    LoadText(xml, "<r><item n=\"1\"/><x/><item n=\"2\"/><a><b><c n=\"3\"/></b></a><!--c--></r>");
    EXPECT_EQ(xml.GetChildNode(xml.m_pRoot, "ITEM"), nullptr);
    XmlNode pItem = xml.GetChildNode(xml.m_pRoot, "ITEM", true);
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(xml.GetNamedItem(pItem, "n"), "1");
    XmlNode pNext = xml.NextSibling(pItem, "item");
    ASSERT_NE(pNext, nullptr);
    EXPECT_EQ(xml.GetNamedItem(pNext, "n"), "2");
    EXPECT_EQ(xml.NextSibling(pNext, "item"), nullptr);
    EXPECT_EQ(xml.GetNamedItem(xml.FindChild(xml.m_pRoot, "a/b/c"), "n"), "3");
    EXPECT_EQ(xml.FindChild(xml.m_pRoot, "a\\b\\c"), xml.FindChild(xml.m_pRoot, "a/b/c"));
    EXPECT_EQ(xml.FindChild(xml.m_pRoot, "a/x"), nullptr);
    EXPECT_EQ(xml.GetNodeName(xml.m_pRoot->last), "#comment");
    EXPECT_EQ(xml.GetChildNode(xml.GetChildNode(xml.m_pRoot, "x"), "y"), nullptr);
    EXPECT_FALSE(xml.GetNamedNodeMap(xml.m_pRoot->last));
}

TEST_F(XMLMgrTest, CDataSectionsAndElements)
{
    CXMLMgr xml;
    xml.Initialize(false);
    XmlElement pRoot = xml.CreateRootNode("Root");
    EXPECT_TRUE(xml.AddCDataSection(pRoot, "a]]>b"));
    XmlElement pLoose = xml.CreateElement(nullptr, "Loose", "x", false);
    EXPECT_EQ(xml.m_pElement, pLoose);
    XmlElement pChild = xml.CreateElement(pRoot, "Child", "y & z");
    EXPECT_EQ(xml.m_pElement, pChild);
    EXPECT_EQ(xml.GetXMLText(false), "<Root><![CDATA[a\\]\\]>b]]><Child>y &amp; z</Child></Root>\n");
}

// ---- loading ----------------------------------------------------------------------------------

TEST_F(XMLMgrTest, LoadOfAMissingFile)
{
    CXMLMgr xml;
    EXPECT_FALSE(xml.Load(PathOf("Missing.xml")));  // no document yet
    xml.Initialize(false);
    m_astrDebug.clear();
    EXPECT_FALSE(xml.Load(PathOf("Missing.xml")));
    EXPECT_EQ(platform::GetLastErrorCode(), 2u);
    ASSERT_EQ(m_astrDebug.size(), 1);
    EXPECT_EQ(m_astrDebug[0], "XMLDomDoc Load Failed.  Filename=\"" + PathOf("Missing.xml") + "\".  File Not Found.\n");
}

TEST_F(XMLMgrTest, DamagedOrHostileFilesFailToLoad)
{
    const char* apszFixtures[] = {"truncated.xml", "malformed.xml", "billion_laughs.xml", "internal_dtd.xml",
                                  "external_dtd_http.xml"};
    for (const char* pszFixture : apszFixtures) {
        CXMLMgr xml;
        xml.Initialize(false);
        xml.CreateRootNode("Previous");
        m_astrDebug.clear();
        platform::SetLastErrorCode(0);
        EXPECT_FALSE(xml.Load(Fixture(pszFixture))) << pszFixture;
        EXPECT_EQ(platform::GetLastErrorCode(), 13u) << pszFixture;
        ASSERT_EQ(m_astrDebug.size(), 1) << pszFixture;
        EXPECT_EQ(m_astrDebug[0], "XMLDomDoc Load Failed.  Filename=\"" + Fixture(pszFixture) + "\".  Error=0\n");
        EXPECT_EQ(xml.m_pRoot, nullptr);
    }
}

TEST_F(XMLMgrTest, ExternalEntitiesAreNeverFetched)
{
    const QString strSecret = PathOf("secret.txt");
    zlvtest::WriteFileBytes(strSecret, "TOP-SECRET-CONTENT");
    CLoopbackListener listener;
    ASSERT_GT(listener.Port(), 0);
    const QString strUrl = QString("http://127.0.0.1:%1/").arg(listener.Port());
    const QStringList astrDocuments = {
        "<!DOCTYPE r [<!ENTITY s SYSTEM \"file://" + strSecret + "\">]><r a=\"&s;\">&s;</r>",
        "<!DOCTYPE r SYSTEM \"" + strUrl + "r.dtd\"><r>&s;</r>",
        "<!DOCTYPE r [<!ENTITY % p SYSTEM \"" + strUrl + "p.dtd\"> %p;]><r/>",
        "<!DOCTYPE r [<!ENTITY s SYSTEM \"" + strUrl + "s.xml\">]><r>&s;</r>",
        "<r xmlns:xi=\"http://www.w3.org/2001/XInclude\"><xi:include href=\"" + strUrl + "x.xml\"/></r>",
    };
    for (qsizetype i = 0; i < astrDocuments.size(); ++i) {
        const QString strPath = PathOf(QString("hostile%1.xml").arg(i));
        zlvtest::WriteFileBytes(strPath, astrDocuments[i].toUtf8());
        CXMLMgr fromFile;
        fromFile.Initialize(false);
        const bool bFileLoaded = fromFile.Load(strPath);
        CXMLMgr fromString;
        fromString.Initialize(false);
        const bool bStringLoaded = fromString.LoadFromString(astrDocuments[i]);
        if (i < 4) {
            EXPECT_FALSE(bFileLoaded) << i;
        }
        for (CXMLMgr* pXml : {&fromFile, &fromString}) {
            if (pXml->m_pRoot) {
                EXPECT_FALSE(pXml->GetXMLText(false).contains("TOP-SECRET")) << i;
            }
        }
        // The string form drops the declaration; what is left refers to an undeclared
        // entity, or to nothing.
        EXPECT_EQ(bStringLoaded, i == 2 || i == 4) << i;
    }
    EXPECT_FALSE(listener.WasContacted());
}

TEST_F(XMLMgrTest, BillionLaughsFromAStringExpandsNothing)
{
    CXMLMgr xml;
    xml.Initialize(false);
    m_astrDebug.clear();
    EXPECT_FALSE(xml.LoadFromString(QString::fromUtf8(zlvtest::ReadFileBytes(Fixture("billion_laughs.xml")))));
    ASSERT_EQ(m_astrDebug.size(), 2);
    EXPECT_EQ(m_astrDebug[0], "LoadXML: No Property Data\n");
    EXPECT_TRUE(m_astrDebug[1].startsWith("Error Description = ")) << m_astrDebug[1].toStdString();
    EXPECT_TRUE(m_astrDebug[1].contains("lol9")) << m_astrDebug[1].toStdString();
}

TEST_F(XMLMgrTest, DocumentTypeDeclarationsAreRemovedFromStrings)
{
    const QStringList astrDocuments = {
        "<?xml version=\"1.0\"?>\n<!DOCTYPE r [\n<!ENTITY e \"a>b\">\n<!ELEMENT r ANY>\n]>\n<r v=\"1\"/>",
        "<!DOCTYPE r SYSTEM \"http://x/y>z.dtd\"><r v=\"1\"/>",
        "<!DOCTYPE r PUBLIC \"-//A//B\" \"b.dtd\" [<!-- a \\> b --><!ATTLIST r v CDATA \"9\">]><r v=\"1\"/>",
    };
    for (const QString& strDocument : astrDocuments) {
        CXMLMgr xml;
        xml.Initialize(false);
        QString strText = strDocument;
        ASSERT_TRUE(xml.LoadFromStringBSTR(strText)) << strDocument.toStdString();
        EXPECT_FALSE(strText.contains("DOCTYPE"));
        EXPECT_EQ(xml.GetNamedItem(xml.m_pRoot, "v"), "1");
    }
    // A declaration that is not closed stays, and the load fails.
    CXMLMgr xml;
    xml.Initialize(false);
    QString strOpen = "<!DOCTYPE r [<!ENTITY e \"x\"><r/>";
    EXPECT_FALSE(xml.LoadFromStringBSTR(strOpen));
}

TEST_F(XMLMgrTest, StringFormsAndDeclarations)
{
    CXMLMgr xml;
    xml.Initialize(false);
    // 8-bit text is ANSI: 0xE9 is an e acute, whatever the declaration says.
    ASSERT_TRUE(xml.LoadFromString("<?xml version=\"1.0\" encoding=\"UTF-8\"?><r v=\"caf\xE9\"/>"));
    EXPECT_EQ(xml.GetNamedItem(xml.m_pRoot, "v"), QString("caf") + kEAcute);
    EXPECT_TRUE(xml.GetXMLText(false).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r"));
    ASSERT_TRUE(xml.LoadFromString("<r>x</r><junk", 8));
    EXPECT_EQ(xml.GetText(xml.m_pRoot), "x");
    const QString strIso = "<?xml version='1.0' encoding='ISO-8859-1'?><r v=\"" + QString(QChar(0x263A)) + "\"/>";
    ASSERT_TRUE(xml.LoadFromString(strIso));
    EXPECT_EQ(xml.GetNamedItem(xml.m_pRoot, "v"), QString(QChar(0x263A)));
    EXPECT_TRUE(xml.GetXMLText(false).startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    m_astrDebug.clear();
    EXPECT_FALSE(xml.LoadFromString(QString("<r>")));
    EXPECT_EQ(xml.m_pRoot, nullptr);
    EXPECT_EQ(m_astrDebug.size(), 2);
}

TEST_F(XMLMgrTest, BuiltInDocumentsAreReadAsAnsi)
{
    RegisterXmlResource(17150, QByteArray("\xEF\xBB\xBF<Countries Name=\"R\xC3\xA9union\"/>"));
    CXMLMgr xml;
    xml.Initialize(false);
    ASSERT_TRUE(xml.LoadFromResource(17150));
    EXPECT_EQ(xml.GetNamedItem(xml.m_pRoot, "Name"), QString("R") + QChar(0xC3) + QChar(0xA9) + "union");
    EXPECT_FALSE(xml.LoadFromResourceUTF8(17151));

    const QString strPath = PathOf("States.xml");
    zlvtest::WriteFileBytes(strPath, "<States Count=\"51\"/>");
    RegisterXmlResource(17154, strPath);
    ASSERT_TRUE(xml.LoadFromResourceUTF8(17154));
    EXPECT_EQ(xml.GetNamedItemInteger(xml.m_pRoot, "Count"), 51);
    UnregisterXmlResource(17154);
    EXPECT_FALSE(xml.LoadFromResource(17154));
    RegisterXmlResource(17155, QStringLiteral(":/no/such/resource.xml"));
    EXPECT_FALSE(xml.LoadFromResource(17155));
    UnregisterXmlResource(17150);
    UnregisterXmlResource(17155);
}

// ---- saving -----------------------------------------------------------------------------------

TEST_F(XMLMgrTest, SaveReplacesTheFileAndKeepsItsPermissions)
{
    const QString strPath = PathOf("Replace.xml");
    zlvtest::WriteFileBytes(strPath, "<Old/>");
    ASSERT_EQ(::chmod(QFile::encodeName(strPath).constData(), 0640), 0);
    CXMLMgr xml;
    xml.Initialize(false);
    xml.CreateRootNode("New");
    ASSERT_EQ(xml.Save(strPath, false), XmlStatus::Ok);
    EXPECT_EQ(zlvtest::ReadFileBytes(strPath), "<New/>\n");
    struct stat statFile {};
    ASSERT_EQ(::stat(QFile::encodeName(strPath).constData(), &statFile), 0);
    EXPECT_EQ(statFile.st_mode & 0777, 0640u);
    EXPECT_EQ(QDir(m_strFolder).entryList(QDir::Files | QDir::Hidden), QStringList({"Replace.xml"}));

    // Through a symbolic link the file it points to is replaced.
    const QString strLink = PathOf("Link.xml");
    ASSERT_TRUE(QFile::link(strPath, strLink));
    xml.AddAttribute(xml.m_pRoot, "v", "2");
    ASSERT_EQ(xml.Save(strLink, false), XmlStatus::Ok);
    EXPECT_TRUE(QFileInfo(strLink).isSymLink());
    EXPECT_EQ(zlvtest::ReadFileBytes(strPath), "<New v=\"2\"/>\n");
}

TEST_F(XMLMgrTest, FailedSaveLeavesThePreviousFileWhole)
{
    CXMLMgr xml;
    xml.Initialize(true);
    XmlElement pRoot = xml.CreateRootNode("Settings");
    for (int i = 0; i < 2000; ++i)
        xml.AddAttributeStringList(xml.CreateSubNode(pRoot, "Item"), "List", {QString(100, 'x'), QString(100, 'y')});

    // The folder does not exist.
    EXPECT_FALSE(XmlStatus::Succeeded(xml.Save(PathOf("no-such-folder/Settings.xml"), false)));
    EXPECT_EQ(xml.Save(PathOf("no-such-folder/Settings.xml"), false), XmlStatus::FromWin32(2));

    // The path is a folder.
    EXPECT_FALSE(XmlStatus::Succeeded(xml.Save(m_strFolder, false)));

    // The file is read-only.
    const QString strReadOnly = PathOf("ReadOnly.xml");
    zlvtest::WriteFileBytes(strReadOnly, "<Kept/>");
    ASSERT_EQ(::chmod(QFile::encodeName(strReadOnly).constData(), 0444), 0);
    EXPECT_EQ(xml.Save(strReadOnly, false), XmlStatus::FromWin32(5));
    EXPECT_EQ(zlvtest::ReadFileBytes(strReadOnly), "<Kept/>");
    QFile::remove(strReadOnly);

    // The write is cut short (the file size limit stands in for a full disk).
    const QString strPath = PathOf("Settings.xml");
    const QByteArray abyPrevious = "<?xml version=\"1.0\"?>\n<Settings Previous=\"1\"/>\n";
    zlvtest::WriteFileBytes(strPath, abyPrevious);
    struct rlimit limitOld {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limitOld), 0);
    struct sigaction actionOld {};
    struct sigaction actionIgnore {};
    actionIgnore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &actionIgnore, &actionOld);
    struct rlimit limitSmall = limitOld;
    limitSmall.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limitSmall), 0);
    const int32_t nStatus = xml.Save(strPath, true);
    ::setrlimit(RLIMIT_FSIZE, &limitOld);
    ::sigaction(SIGXFSZ, &actionOld, nullptr);

    EXPECT_FALSE(XmlStatus::Succeeded(nStatus));
    EXPECT_NE(platform::GetLastErrorCode(), 0u);
    EXPECT_EQ(zlvtest::ReadFileBytes(strPath), abyPrevious);
    EXPECT_EQ(QDir(m_strFolder).entryList(QDir::Files | QDir::Hidden), QStringList({"Settings.xml"}));

    // With room again the same document is written whole and reads back.
    ASSERT_EQ(xml.Save(strPath, false), XmlStatus::Ok);
    CXMLMgr reader;
    reader.Initialize(false);
    ASSERT_TRUE(reader.Load(strPath));
    QStringList astr;
    reader.GetNamedItemStringList(reader.FindChild(reader.m_pRoot, "Item"), "List", astr);
    EXPECT_EQ(astr, QStringList({QString(100, 'x'), QString(100, 'y')}));
}

TEST_F(XMLMgrTest, LoadingReplacesTheDocument)
{
    const QString strPath = PathOf("First.xml");
    zlvtest::WriteFileBytes(strPath, "<First a=\"1\"><Child/></First>");
    CXMLMgr xml;
    xml.Initialize(true);
    xml.CreateRootNode("Created");
    xml.CreateElement(nullptr, "Detached", QString(), false);
    ASSERT_TRUE(xml.Load(strPath));
    EXPECT_EQ(xml.m_pElement, nullptr);
    EXPECT_EQ(xml.GetNodeName(xml.m_pRoot), "First");
    ASSERT_TRUE(xml.LoadFromString(QString("<Second/>")));
    EXPECT_EQ(xml.GetXMLText(false), "<Second/>\n");
    EXPECT_EQ(xml.GetText(nullptr), "");
    EXPECT_EQ(xml.GetNodeName(nullptr), "");
}
