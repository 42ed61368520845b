#include "rig/controls/XMLTreeDoc.h"

#include "rig/controls/FileFunctions.h"
#include "station/core/AtomicFile.h"
#include "station/core/XMLMgr.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSysInfo>

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <vector>

namespace {

QString FromXml(const xmlChar* psz)
{
    return psz ? QString::fromUtf8(reinterpret_cast<const char*>(psz)) : QString();
}

// Each line as " %-*.*s " with the longest line's length as width and precision.
QStringList PaddedComments(const QStringList& astrLines)
{
    qsizetype nWidth = 0;
    for (const QString& s : astrLines)
        nWidth = std::max(nWidth, s.size());
    QStringList astrOut;
    for (const QString& s : astrLines)
        astrOut << QLatin1Char(' ') + s.leftJustified(nWidth, QLatin1Char(' '), true) + QLatin1Char(' ');
    return astrOut;
}

bool Matches(const CXMLTreeNode* p, const QString& strName, const QStringList& astrConds)
{
    if (p->m_strName != strName)
        return false;
    for (const QString& strCond : astrConds) {
        const qsizetype nEq = strCond.indexOf(QLatin1Char('='));
        if (nEq < 1)
            continue;
        if (p->GetAttribute(strCond.left(nEq)) != strCond.mid(nEq + 1))
            return false;
    }
    return true;
}

CXMLTreeNode* Find(CXMLTreeNode* pStart, const QString& strName, const QStringList& astrConds)
{
    // The start node and its later siblings first, then (from the last sibling back to
    // the start node) each one's children.
    std::vector<CXMLTreeNode*> apChain;
    for (CXMLTreeNode* p = pStart; p; p = p->m_pNextSibling.get()) {
        if (Matches(p, strName, astrConds))
            return p;
        apChain.push_back(p);
    }
    for (auto it = apChain.rbegin(); it != apChain.rend(); ++it) {
        if (CXMLTreeNode* pFound = Find((*it)->m_pFirstChild.get(), strName, astrConds))
            return pFound;
    }
    return nullptr;
}

void Convert(xmlNode* pXml, CXMLTreeNode* pNode)
{
    switch (pXml->type) {
    case XML_COMMENT_NODE:
        pNode->m_strComment = FromXml(pXml->content);
        break;
    case XML_ELEMENT_NODE:
        pNode->m_strName = FromXml(pXml->name);
        for (xmlAttr* pAttr = pXml->properties; pAttr; pAttr = pAttr->next) {
            xmlChar* pszValue = xmlNodeListGetString(pXml->doc, pAttr->children, 1);
            pNode->m_mapAttributes.insert(FromXml(pAttr->name), FromXml(pszValue));
            xmlFree(pszValue);
        }
        break;
    case XML_PI_NODE:
        pNode->m_strName = QStringLiteral("Processing Information");
        break;
    default:
        break;
    }
    CXMLTreeNode* pLast = nullptr;
    for (xmlNode* pChild = pXml->children; pChild; pChild = pChild->next) {
        if (pXml->type == XML_ELEMENT_NODE || pXml->type == XML_DOCUMENT_NODE) {
            if (pChild->type == XML_TEXT_NODE || pChild->type == XML_CDATA_SECTION_NODE) {
                const QString strText = FromXml(pChild->content);
                // Whitespace between tags is layout, not content.
                if (strText.trimmed().isEmpty())
                    continue;
                if (pChild->type == XML_TEXT_NODE)
                    pNode->m_strText = strText;
            }
        }
        auto pNew = std::make_unique<CXMLTreeNode>();
        pNew->m_nDepth = pNode->m_nDepth + 1;
        pNew->m_pParent = pNode;
        CXMLTreeNode* pRaw = pNew.get();
        if (pLast)
            pLast->m_pNextSibling = std::move(pNew);
        else
            pNode->m_pFirstChild = std::move(pNew);
        pLast = pRaw;
        Convert(pChild, pRaw);
    }
}

void SaveNode(CXMLMgr& xml, xmlNode* pParent, const CXMLTreeNode* pNode)
{
    if (pNode->m_strName.isEmpty())
        return;
    for (const QString& strLine : PaddedComments(pNode->m_astrCommentLines))
        xmlAddChild(pParent, xmlNewDocComment(xml.m_pDoc.get(), BAD_CAST strLine.toUtf8().constData()));
    XmlElement pElement = xml.CreateElement(pParent, pNode->m_strName);
    if (!pElement)
        return;
    for (auto it = pNode->m_mapAttributes.cbegin(); it != pNode->m_mapAttributes.cend(); ++it)
        xml.AddAttribute(pElement, it.key(), it.value());
    for (const CXMLTreeNode* pChild = pNode->m_pFirstChild.get(); pChild; pChild = pChild->m_pNextSibling.get())
        SaveNode(xml, pElement, pChild);
}

// The first free archive name for the file, or "" (no extension, or all names taken).
QString ArchiveName(const QString& strPath, bool bSubFolder)
{
    const qsizetype nDot = strPath.lastIndexOf(QLatin1Char('.'));
    const qsizetype nSlash = strPath.lastIndexOf(QLatin1Char('/'));
    if (nDot < 1 || nDot < nSlash || nDot == nSlash + 1)
        return QString();
    const QString strBase = strPath.left(nDot);
    const QString strExt = strPath.mid(nDot + 1);
    for (unsigned n = 0; n < 99999; ++n) {
        QString strCandidate = QStringLiteral("%1_prev_%2.%3").arg(strBase).arg(n, 5, 10, QLatin1Char('0')).arg(strExt);
        if (bSubFolder) {
            const qsizetype nLast = strCandidate.lastIndexOf(QLatin1Char('/'));
            if (nLast > 0)
                strCandidate.insert(nLast, QStringLiteral("/Archive"));
        }
        if (!QFileInfo::exists(strCandidate))
            return strCandidate;
    }
    return QString();
}

}  // namespace

struct CXMLTreeDoc::Loaded {
    CXMLMgr xml;
    bool bDeclaration = false;
};

CXMLTreeNode::~CXMLTreeNode()
{
    // Later siblings are released one after the other, so a long list does not recurse
    // once per element.
    std::unique_ptr<CXMLTreeNode> pNext = std::move(m_pNextSibling);
    while (pNext)
        pNext = std::move(pNext->m_pNextSibling);
}

void CXMLTreeNode::WriteHeader(const QString& strPath, const QString& strSource, int nLine)
{
    QString strFile = strPath;
    const qsizetype nSlash = std::max(strPath.lastIndexOf(QLatin1Char('/')), strPath.lastIndexOf(QLatin1Char('\\')));
    if (nSlash > 0)
        strFile = strPath.mid(nSlash + 1);
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    QString strUser = qEnvironmentVariable("USER");
    if (strUser.isEmpty())
        strUser = qEnvironmentVariable("USERNAME");
    AddLine(QStringLiteral(" "));
    AddLine(QStringLiteral("===================== WARNING =========================="));
    AddLine(QStringLiteral("| The contents of this file must not be changed if the |"));
    AddLine(QStringLiteral("| program is to operate correctly. To avoid problems,  |"));
    AddLine(QStringLiteral("| please do NOT edit this file.                        |"));
    AddLine(QStringLiteral("========================================================"));
    AddLine(QStringLiteral(" "));
    AddLine(QStringLiteral("Filename ..: %1").arg(strFile));
    AddLine(QStringLiteral("Created ...: %1 %2")
                .arg(locale.toString(now.date(), QLocale::ShortFormat), locale.toString(now.time(), QLocale::LongFormat)));
    AddLine(QStringLiteral("Systime ...: (%1)").arg(QString::number(now.toSecsSinceEpoch(), 16).toUpper().rightJustified(8, QLatin1Char('0'))));
    AddLine(QStringLiteral("Computer ..: %1").arg(QSysInfo::machineHostName().left(256)));
    AddLine(QStringLiteral("Username ..: %1").arg(strUser.left(256)));
    AddLine(QStringLiteral("Program ...: %1").arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
    AddLine(QStringLiteral(" "));
    if (!strSource.isEmpty()) {
        AddLine(QStringLiteral("%1 line %2").arg(strSource).arg(nLine));
        AddLine(QStringLiteral(" "));
    }
}

CXMLTreeNode* CXMLTreeNode::AddChild(const QString& strName)
{
    auto pNew = std::make_unique<CXMLTreeNode>();
    pNew->m_strName = strName;
    pNew->m_nDepth = m_nDepth + 1;
    pNew->m_pParent = this;
    CXMLTreeNode* pRaw = pNew.get();
    if (!m_pFirstChild) {
        m_pFirstChild = std::move(pNew);
    } else {
        CXMLTreeNode* pLast = m_pFirstChild.get();
        while (pLast->m_pNextSibling)
            pLast = pLast->m_pNextSibling.get();
        pLast->m_pNextSibling = std::move(pNew);
    }
    return pRaw;
}

CXMLTreeNode* CXMLTreeNode::FindNode(CXMLTreeNode* pStart, const QString& strName, const QString& strCond1,
                                     const QString& strCond2, const QString& strCond3)
{
    return Find(pStart, strName, {strCond1, strCond2, strCond3});
}

int CXMLTreeNode::CollectValues(const CXMLTreeNode* pParent, const QString& strName, const QString& strAttribute,
                                QStringList& astrValues)
{
    astrValues.clear();
    if (!pParent)
        return 0;
    for (const CXMLTreeNode* p = pParent->m_pFirstChild.get(); p; p = p->m_pNextSibling.get()) {
        if (p->m_strName == strName)
            astrValues << p->GetAttribute(strAttribute);
    }
    return static_cast<int>(astrValues.size());
}

void CXMLTreeNode::GetAttributes(QStringList& astrNames, QStringList& astrValues) const
{
    astrNames.clear();
    astrValues.clear();
    for (auto it = m_mapAttributes.cbegin(); it != m_mapAttributes.cend(); ++it) {
        astrNames << it.key();
        astrValues << it.value();
    }
}

CXMLTreeDoc::CXMLTreeDoc() = default;
CXMLTreeDoc::~CXMLTreeDoc() = default;

QString CXMLTreeDoc::FullPath(const QString& strFileName)
{
    if (strFileName.contains(QLatin1Char('/')) || strFileName.contains(QLatin1Char('\\')))
        return strFileName;
    return RigDataFolder() + strFileName;
}

bool CXMLTreeDoc::Load(const QString& strFileName)
{
    m_strPath = FullPath(strFileName);
    AddTrace(QStringLiteral("Loading ..: %1").arg(strFileName));
    m_pLoaded = std::make_unique<Loaded>();
    m_pLoaded->xml.Initialize(false);
    bool bOk = m_pLoaded->xml.Load(m_strPath);
    if (!bOk) {
        // The manager gives no parse details; a second parse (no network, no entities)
        // of the same bytes finds them for the trace.
        QFile file(m_strPath);
        const QByteArray abyData = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        int nCode = 0;
        int nLine = 0;
        int nColumn = 0;
        QString strReason;
        if (xmlParserCtxtPtr pCtxt = xmlNewParserCtxt()) {
            xmlDocPtr pDoc = xmlCtxtReadMemory(pCtxt, abyData.constData(), static_cast<int>(abyData.size()), nullptr,
                                               nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
            if (const xmlError* pError = xmlCtxtGetLastError(pCtxt)) {
                nCode = pError->code;
                nLine = pError->line;
                nColumn = pError->int2;
                strReason = QString::fromUtf8(pError->message).trimmed();
            }
            xmlFreeDoc(pDoc);
            xmlFreeParserCtxt(pCtxt);
        }
        if (!file.exists()) {
            nCode = 2;
            strReason = QStringLiteral("The system cannot find the file specified.");
        }
        auto hex = [](int n) { return QString::number(static_cast<uint32_t>(n), 16).toUpper().rightJustified(8, QLatin1Char('0')); };
        AddTrace(QStringLiteral("Error code .....: %1").arg(hex(nCode ? nCode : 1)));
        AddTrace(QStringLiteral("Line position ..: %1").arg(hex(nColumn)));
        AddTrace(QStringLiteral("Line number ....: %1").arg(hex(nLine)));
        AddTrace(QStringLiteral("URL ............: %1").arg(m_strPath));
        AddTrace(QStringLiteral("Reason .........: %1").arg(strReason.isEmpty() ? QStringLiteral("<unknown>") : strReason));
        m_pLoaded.reset();
    } else {
        QFile file(m_strPath);
        if (file.open(QIODevice::ReadOnly))
            m_pLoaded->bDeclaration = file.read(64).trimmed().startsWith("<?xml");
    }
    AddTrace(QStringLiteral("Loaded ...: %1").arg(bOk ? 1 : 0));
    return bOk;
}

void CXMLTreeDoc::BuildTree()
{
    m_pRoot = std::make_unique<CXMLTreeNode>();
    if (!m_pLoaded || !m_pLoaded->xml.m_pDoc)
        return;
    // The parser keeps the xml declaration out of the node tree; it is the document's
    // first processing instruction.
    xmlNode* pDocNode = reinterpret_cast<xmlNode*>(m_pLoaded->xml.m_pDoc.get());
    Convert(pDocNode, m_pRoot.get());
    if (m_pLoaded->bDeclaration) {
        auto pPi = std::make_unique<CXMLTreeNode>();
        pPi->m_strName = QStringLiteral("Processing Information");
        pPi->m_nDepth = 1;
        pPi->m_pParent = m_pRoot.get();
        pPi->m_pNextSibling = std::move(m_pRoot->m_pFirstChild);
        m_pRoot->m_pFirstChild = std::move(pPi);
    }
}

bool CXMLTreeDoc::Save(const QString& strFileName, bool bArchive)
{
    const QString strPath = FullPath(strFileName);
    if (!m_pRoot)
        m_pRoot = std::make_unique<CXMLTreeNode>();
    CXMLMgr xml;
    xml.m_bUTF8 = 1;
    if (!XmlStatus::Succeeded(xml.Initialize(true)))
        return false;
    xmlDoc* pDoc = xml.m_pDoc.get();
    for (const QString& strLine : PaddedComments(m_pRoot->m_astrCommentLines))
        xmlAddChild(reinterpret_cast<xmlNode*>(pDoc), xmlNewDocComment(pDoc, BAD_CAST strLine.toUtf8().constData()));
    XmlElement pRootElement = xml.CreateRootNode(m_pRoot->m_strName);
    if (!pRootElement)
        return false;
    for (auto it = m_pRoot->m_mapAttributes.cbegin(); it != m_pRoot->m_mapAttributes.cend(); ++it)
        xml.AddAttribute(pRootElement, it.key(), it.value());
    for (const CXMLTreeNode* p = m_pRoot->m_pFirstChild.get(); p; p = p->m_pNextSibling.get())
        SaveNode(xml, pRootElement, p);
    if (m_pRoot->m_pNextSibling)
        SaveNode(xml, pRootElement, m_pRoot->m_pNextSibling.get());

    // Every tag on a line of its own. The text is checked by parsing it again before it
    // replaces the file.
    QString strText = xml.GetXMLText(false);
    strText.replace(QStringLiteral("><"), QStringLiteral(">\r\n<"));
    CXMLMgr check;
    check.Initialize(false);
    if (!check.LoadFromString(strText))
        return false;

    if (bArchive && QFileInfo(strPath).isFile()) {
        const QString strArchive = ArchiveName(strPath, m_bArchiveSubFolder);
        if (!strArchive.isEmpty()) {
            QDir().mkpath(QFileInfo(strArchive).absolutePath());
            QFile::copy(strPath, strArchive);
        }
    }
    QByteArray abyData = strText.toUtf8();
    if (!abyData.endsWith('\n'))
        abyData += "\r\n";
    return WriteFileAtomically(strPath, abyData);
}

bool SaveStringListXML(const QString& strFileName, const QString& strDescription, const QString& strRootName,
                       const QString& strListName, const QStringList& astrValues)
{
    CXMLTreeDoc doc;
    doc.m_pRoot = std::make_unique<CXMLTreeNode>();
    doc.m_pRoot->m_strName = strRootName;
    doc.m_pRoot->WriteHeader(CXMLTreeDoc::FullPath(strFileName), QString(), 0);
    CXMLTreeNode* pList = doc.m_pRoot->AddChild(strListName);
    pList->AddLine(strDescription);
    for (const QString& strValue : astrValues)
        pList->AddChild(QStringLiteral("item"))->SetAttribute(QStringLiteral("value"), strValue);
    return doc.Save(strFileName, false);
}

void LoadStringListXML(const QString& strFileName, const QString& strRootName, const QString& strListName,
                       QStringList& astrValues)
{
    (void)strRootName;
    astrValues.clear();
    CXMLTreeDoc doc;
    doc.Load(strFileName);
    doc.BuildTree();
    const CXMLTreeNode* pList = CXMLTreeNode::FindNode(doc.m_pRoot.get(), strListName);
    if (pList)
        CXMLTreeNode::CollectValues(pList, QStringLiteral("item"), QStringLiteral("value"), astrValues);
}
