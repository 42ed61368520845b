#include "station/core/XMLMgrSDK.h"

#include "platform/DebugOutput.h"
#include "platform/LastError.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <thread>
#include <vector>

namespace {

class XMLMgrSDKTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_strFolder = zlvtest::TestRoot() + "/xmlmgrsdk";
        QDir().mkpath(m_strFolder);
        platform::SetDebugOutputSink([this](const QString& strLine) { m_astrDebug.append(strLine); });
    }
    void TearDown() override { platform::SetDebugOutputSink({}); }

    std::wstring PathOf(const char* pszName) const { return (m_strFolder + "/" + pszName).toStdWString(); }

    static QByteArray ReadBytes(const std::wstring& strPath)
    {
        return zlvtest::ReadFileBytes(QString::fromStdWString(strPath));
    }

    // The helper's document as text.
    static std::wstring XmlText(CXMLMgrSDK& xml)
    {
        std::vector<wchar_t> aBuffer(65536);
        xml.SaveXML(aBuffer.data(), static_cast<unsigned int>(aBuffer.size()), 0);
        return aBuffer.data();
    }

    // The texts of a text list.
    static std::vector<std::wstring> TextList(const wchar_t* pszList)
    {
        std::vector<std::wstring> astr;
        while (*pszList) {
            astr.emplace_back(pszList);
            pszList += astr.back().size() + 1;
        }
        return astr;
    }

    QString m_strFolder;
    QStringList m_astrDebug;
};

}  // namespace

TEST_F(XMLMgrSDKTest, WritesTheSettingsFileLayout)
{
    const std::wstring strPath = PathOf("Server.xml");
    {
        CXMLMgrSDK xml;
        xml.UTF8();
        xml.AddComment(L"Port %s %d", L"7806", 1);  // banner lines collected before the banner is written
        ASSERT_EQ(xml.Initialise(1, strPath.c_str(), L"Server.cpp", 12), 0);
        EXPECT_EQ(xml.Ready(), 1);
        XmlElement pRoot = xml.CreateRootNode(L"ZLVSerialPortSvr", nullptr, 1);
        ASSERT_EQ(xml.GetRoot(), pRoot);
        XmlElement pUser = xml.CreateSubNode(pRoot, L"User");
        xml.AddAttribute(pUser, L"Joined", L"a\0b\0", L',');
        xml.AddAttributeArray(pUser, L"L", L"x\0y\0z\0");
        unsigned int anValues[] = {1, 4294967295u, 3};
        xml.AddAttributeArray(pUser, L"Ports", anValues, 3);
        xml.AddAttributeDouble(pUser, L"Pi", 3.14);
        xml.AddAttributeInteger(pUser, L"Int", -5);
        xml.AddAttributeUINT(pUser, L"Uint", 5u);
        xml.AddAttributeBoolean(pUser, L"On", 7);
        xml.AddRootAttribute(L"Version", L"2");
        xml.AddAttribute(pUser, nullptr, L"x");  // nothing
        xml.CreateSubNode(pRoot, L"Bag", L"", L"Key One\0A&B\0Empty\0After\0", L"1\0" L"caf\u00e9\0\0ignored\0");
        ASSERT_EQ(xml.Save(strPath.c_str(), 1), 0);
    }
    const QByteArray abyFile = ReadBytes(strPath);
    EXPECT_TRUE(abyFile.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!--"));
    EXPECT_TRUE(abyFile.contains("<!-- Port 7806 1 "));
    EXPECT_TRUE(abyFile.contains("Filename ..: Server.xml"));
    EXPECT_TRUE(abyFile.contains("Server.cpp line 12"));
    EXPECT_TRUE(abyFile.contains("<ZLVSerialPortSvr xml:lang=\"EN\" Version=\"2\">"));
    EXPECT_TRUE(abyFile.contains("Joined=\"a,b\""));
    EXPECT_TRUE(abyFile.contains("L_count=\"3\" L_value_0=\"x\" L_value_1=\"y\" L_value_2=\"z\""));
    EXPECT_TRUE(abyFile.contains("Ports=\"1,4294967295,3\""));
    EXPECT_TRUE(abyFile.contains("Pi=\"3.1400000000000\""));
    EXPECT_TRUE(abyFile.contains("Int=\"-5\" Uint=\"5\" On=\"1\""));
    // Blanks in names become "_-SPACE-_"; a name that cannot be a name even escaped is
    // left out; the walk ends at the first empty value.
    EXPECT_TRUE(abyFile.contains("<Bag Key_-SPACE-_One=\"1\"/>")) << abyFile.toStdString();
    EXPECT_FALSE(abyFile.contains("A&"));
    EXPECT_FALSE(abyFile.contains("After"));
}

TEST_F(XMLMgrSDKTest, ReadersGiveStoredTextsWithBlanks)
{
    CXMLMgrSDK xml;
    ASSERT_EQ(xml.Initialize(0), 0);
    XmlElement pRoot = xml.CreateRootNode(L"Root", nullptr, 0);
    XmlElement pBag = xml.CreateSubNode(pRoot, L"Bag", L"text", L"Key One\0Space\0", L"caf\u00e9\0a_-SPACE-_b\0");
    xml.AddAttribute(pBag, L"List", L"1,2,3");
    xml.AddAttribute(pBag, L"Parts", L"a,,b");
    const std::wstring strText = XmlText(xml);

    CXMLMgrSDK reader;
    reader.Initialize(0);
    ASSERT_TRUE(reader.LoadFromString(strText.c_str()));
    XmlNode p = reader.FindChild(reader.GetRoot(), L"Bag");
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(reader.GetNamedItem(p, L"Key_-SPACE-_One"), L"caf&eacute;");  // entities stay
    EXPECT_STREQ(reader.GetNamedItem(p, L"Space"), L"a b");
    EXPECT_STREQ(reader.GetText(p), L"text");
    EXPECT_STREQ(reader.GetNodeName(p), L"Bag");

    wchar_t szSmall[4] = L"zz";
    EXPECT_EQ(reader.GetNamedItem(p, L"Missing", szSmall, 4), 0);
    EXPECT_STREQ(szSmall, L"zz");
    EXPECT_EQ(reader.GetNamedItem(p, L"Space", szSmall, 4), 1);
    EXPECT_STREQ(szSmall, L"a b");
    EXPECT_EQ(reader.GetAttribute(p, L"Space", szSmall, 4), 1);
    EXPECT_STREQ(szSmall, L"a_-");  // as stored, cut to size - 1

    wchar_t szList[64];
    EXPECT_EQ(reader.GetNamedItem(p, L"Parts", szList, 64, L','), 1);
    EXPECT_EQ(szList[0], L'a');
    EXPECT_EQ(szList[1], L'\0');
    EXPECT_EQ(szList[2], L'\0');  // the empty part
    EXPECT_EQ(szList[3], L'b');

    unsigned int anValues[4] = {};
    unsigned int nCount = 99;
    reader.GetNamedItemArray(p, L"List", anValues, 2, nCount);
    EXPECT_EQ(nCount, 2u);
    EXPECT_EQ(anValues[0], 1u);
    EXPECT_EQ(anValues[1], 2u);
    reader.GetAttributeArray(reader.GetNamedNodeMap(p), L"Missing", anValues, 4, nCount);
    EXPECT_EQ(nCount, 0u);

    EXPECT_EQ(reader.GetNamedItemIntegerDefault(p, L"Missing", 9), 9);
    EXPECT_EQ(reader.GetNamedItemBooleanDefault(p, L"Missing", 1), 1);
    EXPECT_EQ(reader.GetNamedItemInteger(p, L"Missing"), 0);
    EXPECT_EQ(reader.GetNamedItemDouble(p, L"Missing"), 0.0);
    EXPECT_EQ(reader.GetAttributeInteger(reader.GetNamedNodeMap(p), L"List"), 1);

    wchar_t szNames[64];
    wchar_t szValues[64];
    EXPECT_EQ(reader.GetAllNamedItems(p, szNames, 64, szValues, 64), 4);
    EXPECT_EQ(TextList(szNames), (std::vector<std::wstring>{L"Key One", L"Space", L"List", L"Parts"}));
    EXPECT_EQ(TextList(szValues)[0], L"caf&eacute;");
    // Only what fits is stored.
    EXPECT_EQ(reader.GetAllNamedItems(p, szNames, 10, szValues, 64), 1);
}

TEST_F(XMLMgrSDKTest, StringListsReadBackAsTextLists)
{
    CXMLMgrSDK xml;
    xml.Initialize(0);
    XmlElement pRoot = xml.CreateRootNode(L"Root", nullptr, 0);
    xml.AddAttributeArray(pRoot, L"L", L"one\0two words\0three\0");
    wchar_t szBuffer[64];
    std::wmemset(szBuffer, L'#', 64);
    xml.GetNamedItemArray(pRoot, L"L", szBuffer, 64);
    EXPECT_EQ(TextList(szBuffer), (std::vector<std::wstring>{L"one", L"two words", L"three"}));
    // A part that does not fit ends the list.
    std::wmemset(szBuffer, L'#', 64);
    xml.GetAttributeArray(xml.GetNamedNodeMap(pRoot), L"L", szBuffer, 14);
    EXPECT_EQ(TextList(szBuffer), (std::vector<std::wstring>{L"one"}));
}

TEST_F(XMLMgrSDKTest, NamedItemResultIsPerThread)
{
    CXMLMgrSDK xml;
    xml.Initialize(0);
    XmlElement pRoot = xml.CreateRootNode(L"Root", nullptr, 0);
    xml.AddAttribute(pRoot, L"A", L"first");
    xml.AddAttribute(pRoot, L"B", L"second");

    const wchar_t* pszFirst = xml.GetNamedItem(pRoot, L"A");
    EXPECT_STREQ(pszFirst, L"first");
    std::wstring strOther;
    std::thread worker([&] {
        CXMLMgrSDK other;
        other.Initialize(0);
        other.LoadFromString(L"<Other B=\"from another thread\"/>");
        strOther = other.GetNamedItem(other.GetRoot(), L"B");
    });
    worker.join();
    EXPECT_EQ(strOther, L"from another thread");
    EXPECT_STREQ(pszFirst, L"first");  // not overwritten by the other thread

    // On one thread the next call overwrites the text.
    const wchar_t* pszSecond = xml.GetNamedItem(pRoot, L"B");
    EXPECT_EQ(pszFirst, pszSecond);
    EXPECT_STREQ(pszFirst, L"second");
    EXPECT_STREQ(xml.GetNamedItem(pRoot, L"Missing"), L"");
}

TEST_F(XMLMgrSDKTest, NavigationAndBuffers)
{
    CXMLMgrSDK xml;
    xml.Initialize(0);
    ASSERT_TRUE(xml.LoadFromString("<r><a><b><c n=\"1\"/></b></a><Item/></r>"));
    XmlNode pC = xml.FindChild(xml.GetRoot(), L"a/b/c");
    ASSERT_NE(pC, nullptr);
    EXPECT_EQ(xml.FindChild(xml.GetRoot(), L"a\\b\\c"), pC);
    EXPECT_EQ(xml.FindChild(xml.GetRoot(), L"a/x"), nullptr);
    EXPECT_NE(xml.GetChildNode(xml.GetRoot(), L"ITEM", 1), nullptr);
    EXPECT_EQ(xml.GetChildNode(xml.GetRoot(), L"ITEM", 0), nullptr);
    EXPECT_EQ(xml.NextSibling(xml.GetFirstChild(xml.GetRoot()), L"Item"), xml.GetNextSibling(xml.GetFirstChild(xml.GetRoot())));

    wchar_t szBuffer[10];
    xml.SaveXML(szBuffer, 10, 0);
    EXPECT_STREQ(szBuffer, L"<r><a><b>");
    wchar_t szName[3];
    xml.GetNodeName(pC, szName, 3);
    EXPECT_STREQ(szName, L"c");

    // The copy holds its own document.
    CXMLMgrSDK copy(xml);
    xml.LoadFromString(L"<changed/>");
    EXPECT_EQ(XmlText(copy), L"<r><a><b><c n=\"1\"/></b></a><Item/></r>\n");
    copy = xml;
    EXPECT_EQ(XmlText(copy), L"<changed/>\n");
}

TEST_F(XMLMgrSDKTest, LoadingTracesAndFailures)
{
    CXMLMgrSDK xml(0);
    xml.Initialize(0);
    m_astrDebug.clear();
    const std::wstring strMissing = PathOf("Missing.xml");
    EXPECT_FALSE(xml.Load(strMissing.c_str()));
    EXPECT_EQ(platform::GetLastErrorCode(), 2u);
    ASSERT_EQ(m_astrDebug.size(), 2);
    EXPECT_EQ(m_astrDebug[0], "Loading " + QString::fromStdWString(strMissing) + "\n");
    EXPECT_TRUE(m_astrDebug[1].endsWith("File Not Found.\n"));

    // The string forms write only the status line, no description.
    m_astrDebug.clear();
    EXPECT_FALSE(xml.LoadFromString(L"<r>"));
    EXPECT_EQ(m_astrDebug, QStringList({"LoadXML: No Property Data\n"}));
    m_astrDebug.clear();
    EXPECT_FALSE(xml.LoadFromString("<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><r>&e;</r>"));
    EXPECT_EQ(m_astrDebug.size(), 1);

    RegisterXmlResource(42001, QByteArray("<r v=\"\xE9\"/>"));
    ASSERT_TRUE(xml.LoadFromResource(nullptr, 42001));
    EXPECT_STREQ(xml.GetNamedItem(xml.GetRoot(), L"v"), L"\u00e9");
    UnregisterXmlResource(42001);

    const std::wstring strPath = PathOf("Saved.xml");
    m_astrDebug.clear();
    EXPECT_EQ(xml.Save(strPath.c_str(), 0), 0);
    EXPECT_EQ(m_astrDebug, QStringList({"Saving " + QString::fromStdWString(strPath) + "\n"}));
    const std::wstring strBadPath = PathOf("no-such-folder/Saved.xml");
    EXPECT_LT(xml.Save(strBadPath.c_str(), 0), 0);
}
