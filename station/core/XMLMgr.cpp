#include "station/core/XMLMgr.h"

#include "platform/CodePage.h"
#include "platform/DebugOutput.h"
#include "platform/LastError.h"
#include "station/core/AtomicFile.h"
#include "station/core/FrameworkException.h"
#include "station/core/MyDateTime.h"
#include "station/core/Strings.h"
#include "station/core/TextUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <mutex>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>

namespace {

constexpr qsizetype kMaxDebugLine = 255;
constexpr qsizetype kMaxCommentLine = 4095;
constexpr int kMaxIndentTabs = 254;  // the line feed and tabs stay within 255 characters
const QString kSpaceInName = QStringLiteral("_-SPACE-_");

// ---- text conversions ----------------------------------------------------------------

QByteArray ToXml(const QString& strText)
{
    return strText.toUtf8();
}

const xmlChar* XmlChars(const QByteArray& abyText)
{
    return reinterpret_cast<const xmlChar*>(abyText.constData());
}

QString FromXml(const xmlChar* pszText)
{
    return pszText ? QString::fromUtf8(reinterpret_cast<const char*>(pszText)) : QString();
}

// Takes ownership of a text libxml2 allocated.
QString FromXmlOwned(xmlChar* pszText)
{
    QString strText = FromXml(pszText);
    if (pszText)
        xmlFree(pszText);
    return strText;
}

bool IsValidName(const QByteArray& abyName)
{
    return !abyName.isEmpty() &&
           (xmlValidateQName(XmlChars(abyName), 0) == 0 || xmlValidateName(XmlChars(abyName), 0) == 0);
}

QString QualifiedName(const xmlChar* pszName, const xmlNs* pNs)
{
    QString strName = FromXml(pszName);
    if (pNs && pNs->prefix)
        strName = FromXml(pNs->prefix) + QLatin1Char(':') + strName;
    return strName;
}

xmlAttr* FindAttribute(XmlNode pNode, const QString& strName)
{
    if (!pNode || pNode->type != XML_ELEMENT_NODE)
        return nullptr;
    for (xmlAttr* pAttr = pNode->properties; pAttr; pAttr = pAttr->next) {
        if (QualifiedName(pAttr->name, pAttr->ns) == strName)
            return pAttr;
    }
    return nullptr;
}

QString AttributeValue(xmlAttr* pAttr)
{
    return FromXmlOwned(xmlNodeGetContent(reinterpret_cast<xmlNode*>(pAttr)));
}

// ---- numbers as the C run-time reads them ----------------------------------------------

qsizetype SkipBlanks(const QString& strText, qsizetype i)
{
    while (i < strText.size() && (strText[i] == u' ' || (strText[i] >= u'\t' && strText[i] <= u'\r')))
        ++i;
    return i;
}

// The decimal real at the start of the text (blanks, sign, digits, fraction, exponent),
// independent of the locale; 0 when there is none.
double LeadingDouble(const QString& strText)
{
    static const QRegularExpression reNumber(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QString strRest = strText.mid(SkipBlanks(strText, 0));
    const QRegularExpressionMatch match = reNumber.match(strRest);
    if (!match.hasMatch())
        return 0.0;
    bool bOk = false;
    const double dValue = match.captured(0).toDouble(&bOk);
    return bOk ? dValue : 0.0;
}

// ---- the xml declaration -----------------------------------------------------------------

struct Declaration {
    bool bPresent = false;
    QString strEncoding;
};

Declaration FindDeclaration(QStringView text)
{
    Declaration decl;
    if (text.startsWith(QChar(0xFEFF)))
        text = text.mid(1);
    if (!text.startsWith(u"<?xml") || text.size() < 6 || !QChar(text[5]).isSpace())
        return decl;
    const qsizetype nEnd = text.indexOf(u"?>");
    if (nEnd < 0)
        return decl;
    decl.bPresent = true;
    static const QRegularExpression reEncoding(QStringLiteral("encoding\\s*=\\s*([\"'])([A-Za-z][A-Za-z0-9._-]*)\\1"));
    const QRegularExpressionMatch match = reEncoding.match(text.left(nEnd).toString());
    if (match.hasMatch())
        decl.strEncoding = match.captured(2);
    return decl;
}

Declaration FindDeclaration(const QByteArray& abyText)
{
    QByteArray abyHead = abyText.left(512);
    if (abyHead.startsWith("\xFF\xFE") || abyHead.startsWith("\xFE\xFF")) {
        const bool bLittle = abyHead.startsWith("\xFF\xFE");
        QString strHead;
        for (qsizetype i = 2; i + 1 < abyHead.size(); i += 2) {
            const auto by0 = static_cast<unsigned char>(abyHead[i]);
            const auto by1 = static_cast<unsigned char>(abyHead[i + 1]);
            strHead.append(QChar(static_cast<char16_t>(bLittle ? by0 | (by1 << 8) : (by0 << 8) | by1)));
        }
        return FindDeclaration(QStringView(strHead));
    }
    if (abyHead.startsWith("\xEF\xBB\xBF"))
        abyHead.remove(0, 3);
    return FindDeclaration(QStringView(QString::fromLatin1(abyHead)));
}

// ---- parsing ---------------------------------------------------------------------------

struct ParseOutcome {
    xmlDoc* pDoc = nullptr;
    bool bOutOfMemory = false;
    QString strReason;
    int nLine = 0;
    int nColumn = 0;
};

thread_local bool t_bDocumentTypeRefused = false;

// A document type declaration ends the parse before its internal subset is read: no
// entity is declared, no external subset or entity is fetched.
void RefuseDocumentType(void* pContext, const xmlChar*, const xmlChar*, const xmlChar*)
{
    t_bDocumentTypeRefused = true;
    xmlStopParser(static_cast<xmlParserCtxt*>(pContext));
}

void InitialiseLibrary()
{
    static std::once_flag s_once;
    std::call_once(s_once, [] { xmlInitParser(); });
}

// Parses the bytes. With bUtf8Text the bytes are UTF-8 whatever the declaration says
// (text that was already decoded).
ParseOutcome ParseDocument(const QByteArray& abyData, bool bUtf8Text)
{
    ParseOutcome outcome;
    xmlParserCtxt* pContext = xmlNewParserCtxt();
    if (!pContext) {
        outcome.bOutOfMemory = true;
        return outcome;
    }
    pContext->sax->internalSubset = RefuseDocumentType;
    pContext->sax->externalSubset = nullptr;
    pContext->sax->entityDecl = nullptr;
    int nOptions = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    if (bUtf8Text)
        nOptions |= XML_PARSE_IGNORE_ENC;
    t_bDocumentTypeRefused = false;
    xmlDoc* pDoc = xmlCtxtReadMemory(pContext, abyData.constData(), static_cast<int>(abyData.size()), nullptr,
                                     bUtf8Text ? "UTF-8" : nullptr, nOptions);
    if (t_bDocumentTypeRefused) {
        if (pDoc)
            xmlFreeDoc(pDoc);
        pDoc = nullptr;
        outcome.strReason = QStringLiteral("DTD is prohibited.");
    } else if (!pDoc || !xmlDocGetRootElement(pDoc)) {
        if (pDoc)
            xmlFreeDoc(pDoc);
        pDoc = nullptr;
        if (const xmlError* pError = xmlCtxtGetLastError(pContext)) {
            outcome.bOutOfMemory = pError->code == XML_ERR_NO_MEMORY;
            outcome.strReason = QString::fromUtf8(pError->message ? pError->message : "").trimmed();
            outcome.nLine = pError->line;
            outcome.nColumn = pError->int2;
        }
        if (outcome.strReason.isEmpty())
            outcome.strReason = QStringLiteral("The document has no root element.");
    }
    t_bDocumentTypeRefused = false;
    xmlFreeParserCtxt(pContext);
    outcome.pDoc = pDoc;
    return outcome;
}

// Reads a whole file; false with errno set on failure.
bool ReadWholeFile(const QString& strPath, QByteArray& abyData)
{
    const int hFile = ::open(QFile::encodeName(strPath).constData(), O_RDONLY | O_CLOEXEC);
    if (hFile < 0)
        return false;
    struct stat statFile {};
    if (::fstat(hFile, &statFile) != 0 || S_ISDIR(statFile.st_mode)) {
        const int nErrno = S_ISDIR(statFile.st_mode) ? EISDIR : errno;
        ::close(hFile);
        errno = nErrno;
        return false;
    }
    abyData.clear();
    char aBuffer[65536];
    for (;;) {
        const ssize_t nRead = ::read(hFile, aBuffer, sizeof(aBuffer));
        if (nRead < 0) {
            if (errno == EINTR)
                continue;
            const int nErrno = errno;
            ::close(hFile);
            errno = nErrno;
            return false;
        }
        if (nRead == 0)
            break;
        abyData.append(aBuffer, nRead);
    }
    ::close(hFile);
    return true;
}

// Removes the first document type declaration from the text: from its "<" through the
// ">" that closes it, passing over quoted texts and nested "<...>" parts, with "\" making
// the next character ordinary (a "<" after it still opens a nested part). A declaration
// that is not closed is left in place; the parser then refuses it.
void RemoveDocumentType(QString& strText)
{
    const qsizetype nStart = strText.indexOf(QStringLiteral("<!DOCTYPE"));
    if (nStart < 0)
        return;
    const qsizetype nLength = strText.size();
    qsizetype i = nStart + 1;
    while (i < nLength) {
        const QChar ch = strText[i];
        if (ch == QLatin1Char('\\')) {
            ++i;
            if (i < nLength && strText[i] != QLatin1Char('<'))
                ++i;
            continue;
        }
        if (ch == QLatin1Char('"')) {
            const qsizetype nClose = strText.indexOf(QLatin1Char('"'), i + 1);
            if (nClose < 0)
                return;
            i = nClose + 1;
            continue;
        }
        if (ch == QLatin1Char('<')) {
            ++i;
            bool bClosed = false;
            while (i < nLength) {
                const QChar chInner = strText[i];
                if (chInner == QLatin1Char('\\')) {
                    i += 2;
                    continue;
                }
                if (chInner == QLatin1Char('"')) {
                    const qsizetype nClose = strText.indexOf(QLatin1Char('"'), i + 1);
                    if (nClose < 0)
                        return;
                    i = nClose + 1;
                    continue;
                }
                ++i;
                if (chInner == QLatin1Char('>')) {
                    bClosed = true;
                    break;
                }
            }
            if (!bClosed)
                return;
            continue;
        }
        if (ch == QLatin1Char('>')) {
            strText.remove(nStart, i - nStart + 1);
            return;
        }
        ++i;
    }
}

// ---- the banner ----------------------------------------------------------------------------

QString UserName()
{
    for (const char* pszVariable : {"USER", "LOGNAME"}) {
        const QString strName = qEnvironmentVariable(pszVariable);
        if (!strName.isEmpty())
            return strName;
    }
    struct passwd entry {};
    struct passwd* pEntry = nullptr;
    char aBuffer[1024];
    if (::getpwuid_r(::getuid(), &entry, aBuffer, sizeof(aBuffer), &pEntry) == 0 && pEntry && pEntry->pw_name)
        return QString::fromLocal8Bit(pEntry->pw_name);
    return {};
}

QString ProgramName()
{
    char aPath[4096];
    const ssize_t nLength = ::readlink("/proc/self/exe", aPath, sizeof(aPath) - 1);
    if (nLength <= 0 || nLength >= static_cast<ssize_t>(sizeof(aPath) - 1))
        return QStringLiteral("GetModuleFileName failed");
    const QString strPath = QFile::decodeName(QByteArray(aPath, nLength));
    return strPath.mid(strPath.lastIndexOf(QLatin1Char('/')) + 1);
}

// The part after the last "\" or "/"; the whole text when there is none, or only one at
// its start.
QString FileNamePart(const QString& strFileName)
{
    const qsizetype nPos = std::max(strFileName.lastIndexOf(QLatin1Char('\\')), strFileName.lastIndexOf(QLatin1Char('/')));
    return nPos > 0 ? strFileName.mid(nPos + 1) : strFileName;
}

// A comment may not hold "--" nor end with "-"; a banner line that does (a computer or
// file name with a double hyphen) is written with a blank between the hyphens, so the
// file stays readable.
QString CommentSafe(QString strText)
{
    while (strText.contains(QStringLiteral("--")))
        strText.replace(QStringLiteral("--"), QStringLiteral("- -"));
    if (strText.endsWith(QLatin1Char('-')))
        strText.append(QLatin1Char(' '));
    return strText;
}

// ---- built-in documents -----------------------------------------------------------------

struct XmlResource {
    QByteArray abyData;
    QString strPath;  // a Qt resource file, read at load time, when not empty
};

std::mutex g_resourceLock;

QHash<unsigned int, XmlResource>& Resources()
{
    static QHash<unsigned int, XmlResource> s_resources;
    return s_resources;
}

}  // namespace

void RegisterXmlResource(unsigned int nNumber, const QByteArray& abyData)
{
    std::lock_guard guard(g_resourceLock);
    Resources().insert(nNumber, XmlResource{abyData, QString()});
}

void RegisterXmlResource(unsigned int nNumber, const QString& strResourcePath)
{
    std::lock_guard guard(g_resourceLock);
    Resources().insert(nNumber, XmlResource{QByteArray(), strResourcePath});
}

void UnregisterXmlResource(unsigned int nNumber)
{
    std::lock_guard guard(g_resourceLock);
    Resources().remove(nNumber);
}

bool FindXmlResource(unsigned int nNumber, QByteArray& abyData)
{
    XmlResource resource;
    {
        std::lock_guard guard(g_resourceLock);
        const auto it = Resources().constFind(nNumber);
        if (it == Resources().constEnd())
            return false;
        resource = *it;
    }
    if (resource.strPath.isEmpty()) {
        abyData = resource.abyData;
        return true;
    }
    QFile file(resource.strPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    abyData = file.readAll();
    return file.error() == QFileDevice::NoError;
}

// ==== CXMLMgr ===============================================================================

void CXMLMgr::DocDeleter::operator()(xmlDoc* pDoc) const
{
    xmlFreeDoc(pDoc);
}

CXMLMgr::CXMLMgr(int bCoInitialize) : m_bCoInitialize(bCoInitialize)
{
    InitialiseLibrary();
}

CXMLMgr::~CXMLMgr()
{
    m_pElement = nullptr;
    m_pRoot = nullptr;
    FreeDetachedNodes();
    m_pDoc.reset();
}

void CXMLMgr::FreeDetachedNodes()
{
    // Elements made without a parent that were never attached belong to nobody else.
    for (XmlNode pNode : m_apDetached) {
        if (!pNode->parent)
            xmlFreeNode(pNode);
    }
    m_apDetached.clear();
}

void CXMLMgr::ReplaceDocument(xmlDoc* pNewDoc)
{
    m_pElement = nullptr;
    m_pRoot = nullptr;
    FreeDetachedNodes();
    m_pDoc.reset(pNewDoc);
    if (m_pDoc)
        m_pRoot = xmlDocGetRootElement(m_pDoc.get());
}

int32_t CXMLMgr::Initialize(bool bHeader)
{
    xmlDoc* pDoc = xmlNewDoc(BAD_CAST "1.0");
    if (!pDoc)
        return XmlStatus::OutOfMemory;
    ReplaceDocument(pDoc);
    m_bDeclaration = bHeader;
    m_strEncoding = !bHeader ? QString()
                    : m_bISO8859 ? QStringLiteral("ISO-8859-1")
                    : m_bUTF8    ? QStringLiteral("UTF-8")
                                 : QString();
    m_bReady = 1;
    return XmlStatus::Ok;
}

int32_t CXMLMgr::Initialise(bool bHeader, const QString& strFileName, const QString& strSourceFile, int nSourceLine)
{
    const int32_t nStatus = Initialize(bHeader);
    if (m_bReady)
        AddComments(strFileName, strSourceFile, nSourceLine);
    return nStatus;
}

// ---- loading -------------------------------------------------------------------------------

bool CXMLMgr::Load(const QString& strPath)
{
    if (!m_pDoc)
        return false;
    if (!QFileInfo::exists(strPath)) {
        platform::OutputDebugText(
            QStringLiteral("XMLDomDoc Load Failed.  Filename=\"%1\".  File Not Found.\n").arg(strPath).left(kMaxDebugLine));
        platform::SetLastErrorCode(platform::WinError::FileNotFound);
        return false;
    }
    QByteArray abyData;
    uint32_t nError = 0;
    if (!ReadWholeFile(strPath, abyData)) {
        nError = platform::WinErrorFromErrno(errno);
    } else {
        ParseOutcome outcome = ParseDocument(abyData, false);
        if (outcome.pDoc) {
            const Declaration decl = FindDeclaration(abyData);
            ReplaceDocument(outcome.pDoc);
            m_bDeclaration = decl.bPresent;
            m_strEncoding = decl.strEncoding;
            platform::SetLastErrorCode(0);
            return true;
        }
        nError = outcome.bOutOfMemory ? 8u : 0u;  // ERROR_NOT_ENOUGH_MEMORY
    }
    // As a failed load leaves it, the document is empty afterwards.
    ReplaceDocument(xmlNewDoc(BAD_CAST "1.0"));
    platform::OutputDebugText(QStringLiteral("XMLDomDoc Load Failed.  Filename=\"%1\".  Error=%2\n")
                                  .arg(strPath)
                                  .arg(nError)
                                  .left(kMaxDebugLine));
    platform::SetLastErrorCode(nError == 0 ? platform::WinError::InvalidData : nError);
    return false;
}

bool CXMLMgr::LoadFromResource(unsigned int nNumber)
{
    QByteArray abyData;
    if (!FindXmlResource(nNumber, abyData))
        return false;
    if (abyData.startsWith("\xEF\xBB\xBF"))
        abyData.remove(0, 3);
    return LoadFromString(abyData);
}

bool CXMLMgr::LoadFromResourceUTF8(unsigned int nNumber)
{
    return LoadFromResource(nNumber);
}

bool CXMLMgr::LoadFromString(const char* pszText, int nLength)
{
    if (!pszText)
        return false;
    const QByteArray abyText = nLength < 0 ? QByteArray(pszText) : QByteArray(pszText, nLength);
    return LoadFromString(abyText);
}

bool CXMLMgr::LoadFromString(const QByteArray& abyText)
{
    const qsizetype nZero = abyText.indexOf('\0');
    QString strText = platform::AnsiToString(nZero < 0 ? abyText : abyText.left(nZero));
    return LoadFromStringBSTR(strText);
}

bool CXMLMgr::LoadFromString(const QString& strText)
{
    QString strCopy = strText;
    return LoadFromStringBSTR(strCopy);
}

bool CXMLMgr::LoadFromStringBSTR(QString& strText)
{
    return LoadFromStringInternal(strText, true);
}

bool CXMLMgr::LoadFromStringInternal(QString& strText, bool bDescribeErrors)
{
    if (!m_pDoc)
        return false;
    RemoveDocumentType(strText);
    ParseOutcome outcome = ParseDocument(ToXml(strText), true);
    if (outcome.pDoc) {
        const Declaration decl = FindDeclaration(QStringView(strText));
        ReplaceDocument(outcome.pDoc);
        m_bDeclaration = decl.bPresent;
        m_strEncoding = decl.strEncoding;
        return true;
    }
    ReplaceDocument(xmlNewDoc(BAD_CAST "1.0"));
    platform::OutputDebugText(outcome.bOutOfMemory ? QStringLiteral("LoadXML: Insufficient Memory\n")
                                                   : QStringLiteral("LoadXML: No Property Data\n"));
    if (bDescribeErrors) {
        platform::OutputDebugText(QStringLiteral("Error Description = %1: %2: %3\n")
                                      .arg(outcome.strReason)
                                      .arg(outcome.nLine)
                                      .arg(outcome.nColumn));
    }
    return false;
}

// ---- text and saving -------------------------------------------------------------------------

QByteArray CXMLMgr::Serialize(bool bForText, bool* pbOk) const
{
    *pbOk = false;
    if (!m_pDoc)
        return {};
    // The content is encoded in the declared encoding (UTF-8 when none is named; always
    // UTF-8 for the text form, which is decoded to Unicode) and the declaration is
    // written here as declared. A UTF-16 file gets its declaration from libxml2, which
    // writes it in the same encoding.
    const QByteArray abyDeclared = m_strEncoding.toLatin1();
    const QByteArray abyEncoding = bForText || abyDeclared.isEmpty() ? QByteArray("UTF-8") : abyDeclared;
    const bool bLibraryDeclaration = !bForText && m_bDeclaration && abyEncoding.toUpper().startsWith("UTF-16");
    xmlDoc* pDoc = m_pDoc.get();
    if (pDoc->encoding)
        xmlFree(const_cast<xmlChar*>(pDoc->encoding));
    pDoc->encoding = xmlStrdup(XmlChars(abyEncoding));

    xmlBuffer* pBuffer = xmlBufferCreate();
    if (!pBuffer)
        return {};
    const int nOptions = XML_SAVE_AS_XML | (bLibraryDeclaration ? 0 : XML_SAVE_NO_DECL);
    xmlSaveCtxt* pSave = xmlSaveToBuffer(pBuffer, abyEncoding.constData(), nOptions);
    if (!pSave) {
        xmlBufferFree(pBuffer);
        return {};
    }
    const long nResult = xmlSaveDoc(pSave, pDoc);
    const int nClose = xmlSaveClose(pSave);
    QByteArray abyText;
    if (nResult >= 0 && nClose >= 0) {
        abyText = QByteArray(reinterpret_cast<const char*>(xmlBufferContent(pBuffer)), xmlBufferLength(pBuffer));
        *pbOk = true;
    }
    xmlBufferFree(pBuffer);
    if (m_bDeclaration && !bLibraryDeclaration) {
        QByteArray abyDeclaration = "<?xml version=\"1.0\"";
        if (!abyDeclared.isEmpty())
            abyDeclaration += " encoding=\"" + abyDeclared + "\"";
        abyText.prepend(abyDeclaration + "?>\n");
    }
    return abyText;
}

QString CXMLMgr::GetXMLText(bool bIndent)
{
    if (bIndent && m_pRoot)
        IndentChildren(m_pRoot, 0);
    bool bOk = false;
    const QByteArray abyText = Serialize(true, &bOk);
    return bOk ? QString::fromUtf8(abyText) : QString();
}

int32_t CXMLMgr::Save(const QString& strPath, bool bIndent)
{
    if (!m_pDoc)
        return XmlStatus::Fail;
    if (bIndent && m_pRoot)
        IndentChildren(m_pRoot, 0);
    bool bOk = false;
    const QByteArray abyData = Serialize(false, &bOk);
    if (!bOk)
        return XmlStatus::Fail;
    uint32_t nError = 0;
    if (!WriteFileAtomically(strPath, abyData, &nError))
        return XmlStatus::FromWin32(nError);
    return XmlStatus::Ok;
}

// ---- navigation -------------------------------------------------------------------------------

XmlNode CXMLMgr::GetFirstChild(XmlNode pNode) const
{
    return pNode ? pNode->children : nullptr;
}

XmlNode CXMLMgr::GetNextSibling(XmlNode pNode) const
{
    return pNode ? pNode->next : nullptr;
}

XmlNamedNodeMap CXMLMgr::GetNamedNodeMap(XmlNode pNode) const
{
    if (!pNode || pNode->type != XML_ELEMENT_NODE)
        return {};
    return XmlNamedNodeMap{pNode};
}

XmlNode CXMLMgr::NextSibling(XmlNode pNode, const QString& strName) const
{
    for (XmlNode pSibling = GetNextSibling(pNode); pSibling; pSibling = pSibling->next) {
        if (GetNodeName(pSibling) == strName)
            return pSibling;
    }
    return nullptr;
}

XmlNode CXMLMgr::GetChildNode(XmlNode pNode, const QString& strName, bool bIgnoreCase) const
{
    for (XmlNode pChild = GetFirstChild(pNode); pChild; pChild = pChild->next) {
        if (GetNodeName(pChild).compare(strName, bIgnoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0)
            return pChild;
    }
    return nullptr;
}

XmlNode CXMLMgr::FindChild(XmlNode pNode, const QString& strPath) const
{
    const qsizetype nSeparator = strPath.indexOf(QRegularExpression(QStringLiteral("[\\\\/]")));
    const QString strFirst = nSeparator < 0 ? strPath : strPath.left(nSeparator);
    const QString strRest = nSeparator < 0 ? QString() : strPath.mid(nSeparator + 1);
    for (XmlNode pChild = GetFirstChild(pNode); pChild; pChild = pChild->next) {
        if (GetNodeName(pChild) == strFirst)
            return nSeparator < 0 ? pChild : FindChild(pChild, strRest);
    }
    return nullptr;
}

QString CXMLMgr::GetText(XmlNode pNode) const
{
    if (!pNode)
        return {};
    return FromXmlOwned(xmlNodeGetContent(pNode));
}

QString CXMLMgr::GetNodeName(XmlNode pNode) const
{
    if (!pNode)
        return {};
    switch (pNode->type) {
    case XML_ELEMENT_NODE:
        return QualifiedName(pNode->name, pNode->ns);
    case XML_ATTRIBUTE_NODE:
        return QualifiedName(pNode->name, reinterpret_cast<xmlAttr*>(pNode)->ns);
    case XML_TEXT_NODE:
        return QStringLiteral("#text");
    case XML_CDATA_SECTION_NODE:
        return QStringLiteral("#cdata-section");
    case XML_COMMENT_NODE:
        return QStringLiteral("#comment");
    case XML_DOCUMENT_NODE:
        return QStringLiteral("#document");
    default:
        return FromXml(pNode->name);
    }
}

// ---- creating ------------------------------------------------------------------------------------

XmlElement CXMLMgr::NewElement(const QString& strName)
{
    if (!m_pDoc)
        return nullptr;
    const QByteArray abyName = ToXml(strName);
    if (!IsValidName(abyName))
        return nullptr;
    XmlElement pElement = xmlNewDocNode(m_pDoc.get(), nullptr, XmlChars(abyName), nullptr);
    if (pElement)
        m_apDetached.push_back(pElement);
    return pElement;
}

bool CXMLMgr::AppendChild(XmlNode pChild, XmlNode pParent)
{
    if (!pChild || !pParent)
        return false;
    if (pParent->type != XML_ELEMENT_NODE && pParent->type != XML_DOCUMENT_NODE)
        return false;
    if (pParent->type == XML_DOCUMENT_NODE && pChild->type == XML_ELEMENT_NODE &&
        xmlDocGetRootElement(reinterpret_cast<xmlDoc*>(pParent)))
        return false;  // a document has one element
    return xmlAddChild(pParent, pChild) != nullptr;
}

void CXMLMgr::SetElementText(XmlElement pElement, const QString& strText)
{
    // The text is taken literally: "&" and "<" are characters, not markup.
    while (pElement->children) {
        XmlNode pChild = pElement->children;
        xmlUnlinkNode(pChild);
        xmlFreeNode(pChild);
    }
    const QByteArray abyText = ToXml(strText);
    if (!abyText.isEmpty())
        xmlAddChild(pElement, xmlNewDocTextLen(m_pDoc.get(), XmlChars(abyText), static_cast<int>(abyText.size())));
}

XmlElement CXMLMgr::CreateRootNode(const QString& strName, const QString& strText, bool bLanguage)
{
    XmlElement pRoot = NewElement(strName);
    if (!pRoot)
        return nullptr;
    if (!strText.isNull())
        SetElementText(pRoot, strText);
    if (!AppendChild(pRoot, reinterpret_cast<XmlNode>(m_pDoc.get())))
        return nullptr;
    if (bLanguage)
        AddAttribute(pRoot, QStringLiteral("xml:lang"), QStringLiteral("EN"));
    m_pRoot = pRoot;
    return pRoot;
}

XmlElement CXMLMgr::CreateElement(XmlNode pParent, const QString& strName, const QString& strText, bool bAppend)
{
    XmlElement pElement = NewElement(strName);
    if (!pElement)
        return nullptr;
    if (!strText.isNull())
        SetElementText(pElement, strText);
    if (bAppend && !AppendChild(pElement, pParent))
        return nullptr;
    m_pElement = pElement;
    return pElement;
}

XmlElement CXMLMgr::CreateSubNodeWithAttributes(XmlNode pParent, const QString& strName, const QString& strText,
                                                const QStringList& astrNames, const QStringList& astrValues)
{
    XmlElement pElement = NewElement(strName);
    if (!pElement)
        return nullptr;
    if (!strText.isNull())
        SetElementText(pElement, strText);
    if (!AppendChild(pElement, pParent ? pParent : m_pRoot))
        return pElement;
    for (qsizetype i = 0; i < astrNames.size(); ++i) {
        if (i >= astrValues.size())
            throw CInvalidArgException();
        QString strAttributeName = astrNames[i];
        strAttributeName.replace(QLatin1Char(' '), kSpaceInName);
        QString strValue = astrValues[i];
        XmlEscapeText(strValue);
        AddAttribute(pElement, strAttributeName, strValue);
    }
    return pElement;
}

XmlElement CXMLMgr::CreateSubNode(XmlNode pParent, const QString& strName)
{
    return CreateSubNodeWithAttributes(pParent, strName, QString(), {}, {});
}

XmlElement CXMLMgr::CreateSubNodeText(XmlNode pParent, const QString& strName, const QString& strText)
{
    return CreateSubNodeWithAttributes(pParent, strName, strText, {}, {});
}

void CXMLMgr::CreateSubNodeFree(XmlNode pParent, const QString& strName, const QString& strText)
{
    CreateSubNodeWithAttributes(pParent, strName, strText, {}, {});
}

bool CXMLMgr::AddCDataSection(XmlNode pNode, const QString& strText)
{
    if (!m_pDoc || !pNode)
        return false;
    QString strCopy = strText;
    strCopy.replace(QLatin1Char(']'), QStringLiteral("\\]"));
    const QByteArray abyText = ToXml(strCopy);
    XmlNode pSection = xmlNewCDataBlock(m_pDoc.get(), XmlChars(abyText), static_cast<int>(abyText.size()));
    if (!pSection)
        return false;
    if (!AppendChild(pSection, pNode)) {
        xmlFreeNode(pSection);
        return false;
    }
    return true;
}

void CXMLMgr::AddComment(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    const QString strLine = QString::vasprintf(pszFormat, args);
    va_end(args);
    AddComment(strLine);
}

void CXMLMgr::AddComment(const QString& strLine)
{
    m_astrComments.append(strLine.left(kMaxCommentLine));
}

bool CXMLMgr::AppendComment(const QString& strText)
{
    if (!m_pDoc)
        return false;
    const QByteArray abyText = ToXml(CommentSafe(strText));
    XmlNode pComment = xmlNewDocComment(m_pDoc.get(), XmlChars(abyText));
    if (!pComment)
        return false;
    if (!xmlAddChild(reinterpret_cast<XmlNode>(m_pDoc.get()), pComment)) {
        xmlFreeNode(pComment);
        return false;
    }
    return true;
}

void CXMLMgr::AddComments(const QString& strFileName, const QString& strSourceFile, int nSourceLine)
{
    const QString strCreated = FormatNowLocal();
    const QString strComputer = QSysInfo::machineHostName();
    const QString strUser = UserName();
    const QString strProgram = ProgramName();
    const QString strFile = FileNamePart(strFileName);

    AddComment(QStringLiteral(" "));
    AddComment(QStringLiteral("===================== WARNING =========================="));
    AddComment(QStringLiteral("| The contents of this file must not be changed if the |"));
    AddComment(QStringLiteral("| program is to operate correctly. To avoid problems,  |"));
    AddComment(QStringLiteral("| please do NOT edit this file.                        |"));
    AddComment(QStringLiteral("========================================================"));
    AddComment(QStringLiteral(" "));
    if (!strFile.isEmpty())
        AddComment(QStringLiteral("Filename ..: ") + strFile);
    AddComment(QStringLiteral("Created ...: ") + strCreated);
    AddComment(QStringLiteral("Computer ..: ") + strComputer);
    AddComment(QStringLiteral("Username ..: ") + strUser);
    AddComment(QStringLiteral("Program ...: ") + strProgram);
    AddComment(QStringLiteral(" "));
    if (!strSourceFile.isEmpty()) {
        AddComment(QStringLiteral("%1 line %2").arg(strSourceFile).arg(nSourceLine));
        AddComment(QStringLiteral(" "));
    }

    qsizetype nWidth = 0;
    for (const QString& strLine : std::as_const(m_astrComments))
        nWidth = std::max(nWidth, strLine.size());
    for (const QString& strLine : std::as_const(m_astrComments))
        AppendComment(QLatin1Char(' ') + strLine.leftJustified(nWidth, QLatin1Char(' '), true) + QLatin1Char(' '));
}

int CXMLMgr::IndentChildren(XmlNode pNode, int nDepth)
{
    if (!m_pDoc || !pNode)
        return 0;
    const QByteArray abyIndent = "\n" + QByteArray(std::min(nDepth + 1, kMaxIndentTabs), '\t');
    auto newIndent = [this](const QByteArray& abyText) {
        return xmlNewDocTextLen(m_pDoc.get(), XmlChars(abyText), static_cast<int>(abyText.size()));
    };
    int nCount = 0;
    for (XmlNode pChild = pNode->children; pChild; pChild = pChild->next) {
        if (pChild->type != XML_ELEMENT_NODE)
            continue;
        ++nCount;
        XmlNode pIndent = newIndent(abyIndent);
        // libxml2 merges the new text into an adjacent text node; the whitespace counts the same.
        if (pIndent && !xmlAddPrevSibling(pChild, pIndent))
            xmlFreeNode(pIndent);
        if (IndentChildren(pChild, nDepth + 1) > 0) {
            XmlNode pClosing = newIndent(abyIndent);
            if (pClosing && !xmlAddChild(pChild, pClosing))
                xmlFreeNode(pClosing);
        }
    }
    if (nDepth == 0) {
        XmlNode pLineFeed = newIndent(QByteArray("\n"));
        if (pLineFeed && !xmlAddChild(pNode, pLineFeed))
            xmlFreeNode(pLineFeed);
    }
    return nCount;
}

// ---- writing attributes ------------------------------------------------------------------------------

bool CXMLMgr::AddAttribute(XmlNode pElement, const QString& strName, const QString& strValue)
{
    if (!pElement || pElement->type != XML_ELEMENT_NODE)
        return false;
    const QByteArray abyName = ToXml(strName);
    if (!IsValidName(abyName))
        return false;
    const QByteArray abyValue = ToXml(strValue);
    // An attribute of the same name (also a namespaced one such as xml:lang) gets the new
    // value in its place. The value is taken literally.
    if (xmlAttr* pOld = FindAttribute(pElement, strName))
        return xmlSetNsProp(pElement, pOld->ns, pOld->name, XmlChars(abyValue)) != nullptr;
    return xmlSetProp(pElement, XmlChars(abyName), XmlChars(abyValue)) != nullptr;
}

bool CXMLMgr::AddAttributeInteger(XmlNode pElement, const QString& strName, int32_t nValue)
{
    return AddAttribute(pElement, strName, QString::number(nValue));
}

bool CXMLMgr::AddAttributeUINT(XmlNode pElement, const QString& strName, uint32_t nValue)
{
    return AddAttribute(pElement, strName, QString::number(nValue));
}

bool CXMLMgr::AddAttributeUInt64(XmlNode pElement, const QString& strName, uint64_t nValue)
{
    return AddAttribute(pElement, strName, QString::number(nValue));
}

bool CXMLMgr::AddAttributeBoolean(XmlNode pElement, const QString& strName, bool bValue)
{
    return AddAttribute(pElement, strName, bValue ? QStringLiteral("1") : QStringLiteral("0"));
}

bool CXMLMgr::AddAttributeDouble(XmlNode pElement, const QString& strName, double dValue)
{
    return AddAttribute(pElement, strName, QString::asprintf("%.20f", dValue));
}

bool CXMLMgr::AddAttributeArray(XmlNode pElement, const QString& strName, const QStringList& astrValues,
                                QChar chSeparator)
{
    return AddAttribute(pElement, strName, astrValues.join(chSeparator));
}

bool CXMLMgr::AddAttributeIntArray(XmlNode pElement, const QString& strName, const QList<int32_t>& anValues)
{
    QStringList astrParts;
    astrParts.reserve(anValues.size());
    for (int32_t nValue : anValues)
        astrParts.append(QString::number(static_cast<uint32_t>(nValue)));
    return AddAttribute(pElement, strName, astrParts.join(QLatin1Char(',')));
}

bool CXMLMgr::AddAttributeStringList(XmlNode pElement, const QString& strName, const QStringList& astrValues)
{
    bool bOk = AddAttributeInteger(pElement, strName + QStringLiteral("_count"), static_cast<int32_t>(astrValues.size()));
    for (qsizetype i = 0; i < astrValues.size(); ++i)
        bOk = AddAttribute(pElement, QStringLiteral("%1_value_%2").arg(strName).arg(i), astrValues[i]) && bOk;
    return bOk;
}

// ---- reading attributes --------------------------------------------------------------------------------

bool CXMLMgr::GetRawAttribute(XmlNode pNode, const QString& strName, QString& strValue)
{
    xmlAttr* pAttr = FindAttribute(pNode, strName);
    if (!pAttr)
        return false;
    strValue = AttributeValue(pAttr);
    return true;
}

bool CXMLMgr::ReadTextAttribute(XmlNode pNode, const QString& strName, QString& strValue) const
{
    QString strRaw;
    if (!GetRawAttribute(pNode, strName, strRaw))
        return false;
    strRaw.replace(kSpaceInName, QStringLiteral(" "));
    XmlUnescapeText(strRaw);
    strValue = strRaw;
    return true;
}

QString CXMLMgr::GetNamedItem(XmlNode pNode, const QString& strName) const
{
    QString strValue;
    ReadTextAttribute(pNode, strName, strValue);
    return strValue;
}

QString CXMLMgr::GetAttributeText(XmlNamedNodeMap map, const QString& strName) const
{
    return GetNamedItem(map.pElement, strName);
}

int32_t CXMLMgr::GetNamedItemInteger(XmlNode pNode, const QString& strName) const
{
    return CrtAtoi(GetNamedItem(pNode, strName));
}

int32_t CXMLMgr::ReadIntegerAttribute(XmlNode pNode, const QString& strName, int32_t nDefault) const
{
    QString strValue;
    if (!ReadTextAttribute(pNode, strName, strValue))
        return nDefault;
    return CrtAtoi(strValue);
}

int64_t CXMLMgr::GetNamedItemInt64(XmlNode pNode, const QString& strName) const
{
    return LeadingInteger(GetNamedItem(pNode, strName), INT64_MIN, INT64_MAX);
}

bool CXMLMgr::GetNamedItemBoolean(XmlNode pNode, const QString& strName) const
{
    return GetNamedItemInteger(pNode, strName) != 0;
}

bool CXMLMgr::GetNamedItemBooleanDefault(XmlNode pNode, const QString& strName, bool bDefault) const
{
    QString strValue;
    if (!ReadTextAttribute(pNode, strName, strValue))
        return bDefault;
    return CrtAtoi(strValue) != 0;
}

double CXMLMgr::GetNamedItemDouble(XmlNode pNode, const QString& strName) const
{
    return LeadingDouble(GetNamedItem(pNode, strName));
}

bool CXMLMgr::GetNamedItemArray(XmlNode pNode, const QString& strName, QStringList& astrValues, QChar chSeparator) const
{
    QString strValue;
    const bool bExists = ReadTextAttribute(pNode, strName, strValue);
    astrValues.clear();
    if (!strValue.isEmpty())
        astrValues = strValue.split(chSeparator, Qt::KeepEmptyParts);
    return bExists;
}

bool CXMLMgr::GetNamedItemIntArray(XmlNode pNode, const QString& strName, QList<int32_t>& anValues) const
{
    QStringList astrParts;
    const bool bExists = GetNamedItemArray(pNode, strName, astrParts, QLatin1Char(','));
    anValues.clear();
    anValues.reserve(astrParts.size());
    for (const QString& strPart : std::as_const(astrParts))
        anValues.append(CrtAtoi(strPart));
    return bExists;
}

void CXMLMgr::GetNamedItemStringList(XmlNode pNode, const QString& strName, QStringList& astrValues) const
{
    int32_t nCount = GetNamedItemInteger(pNode, strName + QStringLiteral("_count"));
    if (nCount < 0)
        throw CInvalidArgException();
    // A count beyond the element's attributes can only come from a damaged file; it is
    // held to that number so the list cannot exhaust memory.
    int32_t nAttributes = 0;
    if (pNode && pNode->type == XML_ELEMENT_NODE) {
        for (xmlAttr* pAttr = pNode->properties; pAttr; pAttr = pAttr->next)
            ++nAttributes;
    }
    nCount = std::min(nCount, nAttributes);
    astrValues.clear();
    astrValues.reserve(nCount);
    for (int32_t i = 0; i < nCount; ++i) {
        QString strValue;
        ReadTextAttribute(pNode, QStringLiteral("%1_value_%2").arg(strName).arg(i), strValue);
        astrValues.append(strValue);
    }
}

int CXMLMgr::GetAllNamedItems(XmlNode pNode, QStringList& astrNames, QStringList& astrValues) const
{
    astrNames.clear();
    astrValues.clear();
    if (!pNode || pNode->type != XML_ELEMENT_NODE)
        return 0;
    for (xmlAttr* pAttr = pNode->properties; pAttr; pAttr = pAttr->next) {
        QString strName = QualifiedName(pAttr->name, pAttr->ns);
        strName.replace(kSpaceInName, QStringLiteral(" "));
        astrNames.append(strName);
        astrValues.append(AttributeValue(pAttr));
    }
    return static_cast<int>(astrNames.size());
}

int CXMLMgr::GetAllNamedItems(XmlNode pNode, ifc::CStrings& names, ifc::CStrings& values) const
{
    if (!pNode || pNode->type != XML_ELEMENT_NODE) {
        names.Clear();
        values.Clear();
        return 0;
    }
    QStringList astrNames;
    QStringList astrValues;
    GetAllNamedItems(pNode, astrNames, astrValues);
    for (qsizetype i = 0; i < astrNames.size(); ++i) {
        names.Add(astrNames[i]);
        values.Add(astrValues[i]);
    }
    return names.GetCount();
}

// ---- copying (for the exported helper) -------------------------------------------------------------------

void CXMLMgr::CopyDocumentFrom(const CXMLMgr& other)
{
    m_bUTF8 = other.m_bUTF8;
    m_bISO8859 = other.m_bISO8859;
    m_bReady = other.m_bReady;
    m_bCoInitialize = other.m_bCoInitialize;
    m_astrComments = other.m_astrComments;
    m_bDeclaration = other.m_bDeclaration;
    m_strEncoding = other.m_strEncoding;
    ReplaceDocument(other.m_pDoc ? xmlCopyDoc(other.m_pDoc.get(), 1) : nullptr);
}
