// XML tree documents: load into the tree, search, edit and save back; the banner, the
// archive copies, string lists, and a failed save that leaves the file whole.
#include "rig/controls/FileFunctions.h"
#include "rig/controls/XMLTreeDoc.h"

#include "rig/controls/tests/RigDataFolderTest.h"
#include "testsupport/FileBytes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class XmlTree : public CRigDataFolderTest {};

const QByteArray kBands =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!-- made by hand -->\n"
    "<bands version=\"2\">\n"
    "  <band name=\"20m\" mode=\"USB\"><segment from=\"14000\" to=\"14070\" mode=\"CW\"/></band>\n"
    "  <band name=\"40m\" mode=\"LSB\">notes<segment from=\"7000\" to=\"7040\" mode=\"cw\"/></band>\n"
    "  <segment from=\"1\" to=\"2\" mode=\"CW\"/>\n"
    "</bands>\n";

TEST_F(XmlTree, LoadBuildsTheTree)
{
    zlvtest::WriteFileBytes(m_dir.filePath(QStringLiteral("bands.xml")), kBands);
    CXMLTreeDoc doc;
    ASSERT_TRUE(doc.Load(QStringLiteral("bands.xml")));  // bare name: the data folder
    EXPECT_EQ(doc.m_astrTrace, (QStringList{QStringLiteral("Loading ..: bands.xml"), QStringLiteral("Loaded ...: 1")}));
    doc.BuildTree();
    const CXMLTreeNode* pRoot = doc.m_pRoot.get();
    ASSERT_NE(pRoot, nullptr);
    EXPECT_EQ(pRoot->m_nDepth, 0);
    // Declaration, comment, root element.
    const CXMLTreeNode* p = pRoot->m_pFirstChild.get();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_strName, QStringLiteral("Processing Information"));
    p = p->m_pNextSibling.get();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_strComment, QStringLiteral(" made by hand "));
    EXPECT_TRUE(p->m_strName.isEmpty());
    p = p->m_pNextSibling.get();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_strName, QStringLiteral("bands"));
    EXPECT_EQ(p->m_nDepth, 1);
    EXPECT_EQ(p->GetAttribute(QStringLiteral("version")), QStringLiteral("2"));

    CXMLTreeNode* pBand40 = CXMLTreeNode::FindNode(doc.m_pRoot.get(), QStringLiteral("band"), QStringLiteral("name=40m"));
    ASSERT_NE(pBand40, nullptr);
    EXPECT_EQ(pBand40->m_strText, QStringLiteral("notes"));
    EXPECT_EQ(pBand40->m_nDepth, 2);
    EXPECT_EQ(pBand40->m_pParent->m_strName, QStringLiteral("bands"));
}

TEST_F(XmlTree, FindNodeConditionsAndOrder)
{
    zlvtest::WriteFileBytes(m_dir.filePath(QStringLiteral("bands.xml")), kBands);
    CXMLTreeDoc doc;
    ASSERT_TRUE(doc.Load(QStringLiteral("bands.xml")));
    doc.BuildTree();
    CXMLTreeNode* pRoot = doc.m_pRoot.get();
    struct Case {
        const char* pszName;
        const char* c1;
        const char* c2;
        const char* pszExpectFrom;  // "from" of the segment found, "" for none
    };
    const Case cases[] = {
        // From the root: the root element's later top-level segment comes before the
        // bands' own children.
        {"segment", "mode=CW", "", "1"},
        {"segment", "to=14070", "", "14000"},
        {"segment", "mode=cw", "", "7000"},
        {"segment", "mode=Cw", "", ""},              // case-sensitive values
        {"segment", "to=2", "", "1"},
        {"segment", "mode=CW", "to=2", "1"},
        {"segment", "nonsense", "=x", "1"},          // ignored conditions
        {"Segment", "", "", ""},                     // case-sensitive names
        {"segment", "missing=", "", "1"},            // missing attribute reads as ""
        {"segment", "missing=x", "", ""},
    };
    for (const Case& c : cases) {
        CXMLTreeNode* p = CXMLTreeNode::FindNode(pRoot, QString::fromLatin1(c.pszName), QString::fromLatin1(c.c1),
                                                 QString::fromLatin1(c.c2));
        EXPECT_EQ(p ? p->GetAttribute(QStringLiteral("from")) : QString(), QString::fromLatin1(c.pszExpectFrom))
            << c.pszName << " " << c.c1 << " " << c.c2;
    }
    // From the first band: its later sibling's subtree comes before its own children.
    CXMLTreeNode* pBand20 = CXMLTreeNode::FindNode(pRoot, QStringLiteral("band"));
    ASSERT_NE(pBand20, nullptr);
    CXMLTreeNode* pSeg = CXMLTreeNode::FindNode(pBand20, QStringLiteral("segment"));
    ASSERT_NE(pSeg, nullptr);
    EXPECT_EQ(pSeg->GetAttribute(QStringLiteral("from")), QStringLiteral("1"));
    EXPECT_EQ(CXMLTreeNode::FindNode(nullptr, QStringLiteral("band")), nullptr);
}

TEST_F(XmlTree, EditAndSaveRoundTrip)
{
    zlvtest::WriteFileBytes(m_dir.filePath(QStringLiteral("bands.xml")), kBands);
    {
        CXMLTreeDoc doc;
        ASSERT_TRUE(doc.Load(QStringLiteral("bands.xml")));
        doc.BuildTree();
        // The tree to write: a new root named like the file's root element.
        CXMLTreeNode* pBands = CXMLTreeNode::FindNode(doc.m_pRoot.get(), QStringLiteral("bands"));
        ASSERT_NE(pBands, nullptr);
        CXMLTreeNode* p20 = CXMLTreeNode::FindNode(pBands, QStringLiteral("band"), QStringLiteral("name=20m"));
        ASSERT_NE(p20, nullptr);
        p20->SetAttribute(QStringLiteral("mode"), QStringLiteral("CW & \"data\" <x>"));
        CXMLTreeNode* p60 = pBands->AddChild(QStringLiteral("band"));
        p60->SetAttribute(QStringLiteral("name"), QStringLiteral("60m"));
        p60->SetAttributeUInt(QStringLiteral("khz"), 5351u);
        p60->AddLine(QStringLiteral("new band"));

        CXMLTreeDoc out;
        out.m_pRoot = std::make_unique<CXMLTreeNode>();
        out.m_pRoot->m_strName = QStringLiteral("bands");
        out.m_pRoot->m_mapAttributes = pBands->m_mapAttributes;
        out.m_pRoot->WriteHeader(CXMLTreeDoc::FullPath(QStringLiteral("bands.xml")), QStringLiteral("BandTest.cpp"), 42);
        out.m_pRoot->m_pFirstChild = std::move(pBands->m_pFirstChild);
        ASSERT_TRUE(out.Save(QStringLiteral("bands.xml"), false));
    }
    const QByteArray abyFile = zlvtest::ReadFileBytes(m_dir.filePath(QStringLiteral("bands.xml")));
    EXPECT_TRUE(abyFile.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << abyFile.left(60).constData();
    EXPECT_TRUE(abyFile.contains("<!-- ===================== WARNING ========================== -->"));
    EXPECT_TRUE(abyFile.contains("<!-- Filename ..: bands.xml"));
    EXPECT_TRUE(abyFile.contains("<!-- BandTest.cpp line 42"));
    EXPECT_TRUE(abyFile.contains("<!-- new band -->\r\n<band"));
    EXPECT_FALSE(abyFile.contains("><")) << "every tag starts a line";
    EXPECT_FALSE(abyFile.contains("notes")) << "text is not written";

    CXMLTreeDoc again;
    ASSERT_TRUE(again.Load(m_dir.filePath(QStringLiteral("bands.xml"))));
    again.BuildTree();
    CXMLTreeNode* pBands = CXMLTreeNode::FindNode(again.m_pRoot.get(), QStringLiteral("bands"));
    ASSERT_NE(pBands, nullptr);
    EXPECT_EQ(pBands->GetAttribute(QStringLiteral("version")), QStringLiteral("2"));
    QStringList astrNames;
    EXPECT_EQ(CXMLTreeNode::CollectValues(pBands, QStringLiteral("band"), QStringLiteral("name"), astrNames), 3);
    EXPECT_EQ(astrNames, (QStringList{QStringLiteral("20m"), QStringLiteral("40m"), QStringLiteral("60m")}));
    CXMLTreeNode* p20 = CXMLTreeNode::FindNode(pBands, QStringLiteral("band"), QStringLiteral("name=20m"));
    ASSERT_NE(p20, nullptr);
    EXPECT_EQ(p20->GetAttribute(QStringLiteral("mode")), QStringLiteral("CW & \"data\" <x>"));
    EXPECT_NE(CXMLTreeNode::FindNode(pBands, QStringLiteral("band"), QStringLiteral("khz=5351")), nullptr);
}

TEST_F(XmlTree, BannerCommentsHaveOneLength)
{
    CXMLTreeDoc doc;
    doc.m_pRoot = std::make_unique<CXMLTreeNode>();
    doc.m_pRoot->m_strName = QStringLiteral("zelvane");
    doc.m_pRoot->WriteHeader(QStringLiteral("/some/folder/file.xml"), QString(), 0);
    ASSERT_TRUE(doc.Save(QStringLiteral("banner.xml"), false));
    const QList<QByteArray> aLines = zlvtest::ReadFileBytes(m_dir.filePath(QStringLiteral("banner.xml"))).split('\n');
    int nComments = 0;
    qsizetype nLength = -1;
    for (const QByteArray& line : aLines) {
        const QByteArray t = line.trimmed();
        if (!t.startsWith("<!--"))
            continue;
        ++nComments;
        if (nLength < 0)
            nLength = QString::fromUtf8(t).size();
        EXPECT_EQ(QString::fromUtf8(t).size(), nLength) << t.constData();
    }
    EXPECT_EQ(nComments, 14);
    EXPECT_TRUE(zlvtest::ReadFileBytes(m_dir.filePath(QStringLiteral("banner.xml"))).contains("Filename ..: file.xml "));
}

TEST_F(XmlTree, ArchiveCopies)
{
    const QString strPath = m_dir.filePath(QStringLiteral("macros.xml"));
    for (int i = 0; i < 3; ++i) {
        CXMLTreeDoc doc;
        doc.m_pRoot = std::make_unique<CXMLTreeNode>();
        doc.m_pRoot->m_strName = QStringLiteral("zelvane");
        doc.m_pRoot->SetAttributeUInt(QStringLiteral("n"), static_cast<unsigned>(i));
        ASSERT_TRUE(doc.Save(strPath, true));
    }
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("macros.xml"), QStringLiteral("macros_prev_00000.xml"),
                           QStringLiteral("macros_prev_00001.xml")}));
    EXPECT_TRUE(zlvtest::ReadFileBytes(m_dir.filePath(QStringLiteral("macros_prev_00000.xml"))).contains("n=\"0\""));
    EXPECT_TRUE(zlvtest::ReadFileBytes(m_dir.filePath(QStringLiteral("macros_prev_00001.xml"))).contains("n=\"1\""));
    EXPECT_TRUE(zlvtest::ReadFileBytes(strPath).contains("n=\"2\""));

    // Into "Archive" beside the file; a file without an extension is never archived.
    for (int i = 0; i < 2; ++i) {
        CXMLTreeDoc doc;
        doc.m_bArchiveSubFolder = true;
        doc.m_pRoot = std::make_unique<CXMLTreeNode>();
        doc.m_pRoot->m_strName = QStringLiteral("zelvane");
        ASSERT_TRUE(doc.Save(m_dir.filePath(QStringLiteral("favourites.xml")), true));
        ASSERT_TRUE(doc.Save(m_dir.filePath(QStringLiteral("noext")), true));
        ASSERT_TRUE(doc.Save(m_dir.filePath(QStringLiteral(".hidden")), true));
    }
    EXPECT_EQ(QDir(m_dir.filePath(QStringLiteral("Archive"))).entryList(QDir::Files),
              QStringList{QStringLiteral("favourites_prev_00000.xml")});
    EXPECT_TRUE(QDir(m_dir.path()).entryList({QStringLiteral("noext_*"), QStringLiteral("*_prev_*.hidden"),
                                              QStringLiteral("_prev_*")}, QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(XmlTree, StringLists)
{
    const QStringList astrMacros{QStringLiteral("CQ CQ DE <call>"), QStringLiteral("TU 73"), QString(),
                                 QStringLiteral("ÄÖ \"q\" & more")};
    ASSERT_TRUE(SaveStringListXML(QStringLiteral("ZLV Winkey Macros.xml"), QStringLiteral("Keyer macros"),
                                  QStringLiteral("zelvane"), QStringLiteral("macros"), astrMacros));
    const QByteArray abyFile = zlvtest::ReadFileBytes(m_dir.filePath(QStringLiteral("ZLV Winkey Macros.xml")));
    const qsizetype nRoot = abyFile.indexOf("<zelvane>");
    const qsizetype nDesc = abyFile.indexOf("<!-- Keyer macros -->");
    const qsizetype nList = abyFile.indexOf("<macros>");
    EXPECT_TRUE(nRoot > 0 && nDesc > nRoot && nList > nDesc) << abyFile.constData();
    EXPECT_EQ(abyFile.count("<item value="), 4);

    QStringList astrLoaded{QStringLiteral("stale")};
    LoadStringListXML(QStringLiteral("ZLV Winkey Macros.xml"), QStringLiteral("zelvane"), QStringLiteral("macros"), astrLoaded);
    EXPECT_EQ(astrLoaded, astrMacros);

    ASSERT_TRUE(SaveStringListXML(QStringLiteral("empty.xml"), QStringLiteral("none"), QStringLiteral("zelvane"),
                                  QStringLiteral("macros"), {}));
    EXPECT_TRUE(zlvtest::ReadFileBytes(m_dir.filePath(QStringLiteral("empty.xml"))).contains("<macros/>"));
    LoadStringListXML(QStringLiteral("empty.xml"), QStringLiteral("zelvane"), QStringLiteral("macros"), astrLoaded);
    EXPECT_TRUE(astrLoaded.isEmpty());
    astrLoaded = QStringList{QStringLiteral("stale")};
    LoadStringListXML(QStringLiteral("empty.xml"), QStringLiteral("zelvane"), QStringLiteral("other"), astrLoaded);
    EXPECT_TRUE(astrLoaded.isEmpty());
}

TEST_F(XmlTree, BrokenFileFailsWithTrace)
{
    zlvtest::WriteFileBytes(m_dir.filePath(QStringLiteral("broken.xml")), "<?xml version=\"1.0\"?>\n<bands>\n  <band name=\"x\">\n</bands>\n");
    CXMLTreeDoc doc;
    EXPECT_FALSE(doc.Load(QStringLiteral("broken.xml")));
    ASSERT_EQ(doc.m_astrTrace.size(), 7);
    EXPECT_TRUE(doc.m_astrTrace.at(1).startsWith(QStringLiteral("Error code .....: ")));
    EXPECT_TRUE(doc.m_astrTrace.at(3).startsWith(QStringLiteral("Line number ....: 0000000")));
    EXPECT_NE(doc.m_astrTrace.at(3), QStringLiteral("Line number ....: 00000000"));
    EXPECT_FALSE(doc.m_astrTrace.at(5).endsWith(QStringLiteral("<unknown>")));
    EXPECT_EQ(doc.m_astrTrace.last(), QStringLiteral("Loaded ...: 0"));
    doc.BuildTree();
    ASSERT_NE(doc.m_pRoot, nullptr);
    EXPECT_EQ(doc.m_pRoot->m_pFirstChild, nullptr);
}

TEST_F(XmlTree, FailedSaveLeavesThePreviousFile)
{
    ASSERT_TRUE(SaveStringListXML(QStringLiteral("list.xml"), QStringLiteral("d"), QStringLiteral("zelvane"),
                                  QStringLiteral("macros"), {QStringLiteral("one")}));
    const QByteArray abyBefore = zlvtest::ReadFileBytes(m_dir.filePath(QStringLiteral("list.xml")));
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool bSaved = SaveStringListXML(QStringLiteral("list.xml"), QStringLiteral("d"), QStringLiteral("zelvane"),
                                          QStringLiteral("macros"), {QStringLiteral("two")});
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (bSaved)
        GTEST_SKIP() << "the folder stays writable for this user (root)";
    EXPECT_EQ(zlvtest::ReadFileBytes(m_dir.filePath(QStringLiteral("list.xml"))), abyBefore);
}

}  // namespace
