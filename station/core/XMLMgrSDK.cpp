#include "station/core/XMLMgrSDK.h"

#include "platform/CodePage.h"
#include "platform/DebugOutput.h"

#include <algorithm>
#include <cstdarg>
#include <cwchar>
#include <string>

namespace {

constexpr unsigned int kNamedItemChars = 16384;
constexpr qsizetype kMaxFormatted = 4095;
constexpr qsizetype kMaxNameChars = 255;
constexpr qsizetype kMaxValueChars = 4095;
const QString kSpaceInName = QStringLiteral("_-SPACE-_");

// The result of GetNamedItem (node, name): one per thread, so threads do not overwrite
// each other's results.
thread_local wchar_t t_szNamedItem[kNamedItemChars];

QString FromWide(const wchar_t* pszText)
{
    return pszText ? QString::fromWCharArray(pszText) : QString();
}

QString FromWide(const wchar_t* pszText, size_t nLength)
{
    return pszText ? QString::fromWCharArray(pszText, static_cast<qsizetype>(nLength)) : QString();
}

// Copies the text into the buffer, cut to nSize - 1 characters and terminated.
void CopyToBuffer(const QString& strText, wchar_t* pszBuffer, unsigned int nSize)
{
    if (!pszBuffer || nSize == 0)
        return;
    const std::wstring strWide = strText.toStdWString();
    const size_t nCopy = std::min<size_t>(strWide.size(), nSize - 1);
    std::wmemcpy(pszBuffer, strWide.data(), nCopy);
    pszBuffer[nCopy] = L'\0';
}

QStringList ParseTextList(const wchar_t* pszList)
{
    QStringList astrTexts;
    if (!pszList)
        return astrTexts;
    while (*pszList) {
        const size_t nLength = std::wcslen(pszList);
        astrTexts.append(FromWide(pszList, nLength));
        pszList += nLength + 1;
    }
    return astrTexts;
}

// Appends texts to a text list in a caller buffer, each with its terminator, while they
// fit with room for the list's closing empty text.
class CTextListWriter {
public:
    CTextListWriter(wchar_t* pszBuffer, unsigned int nSize) : m_pszBuffer(pszBuffer), m_nSize(pszBuffer ? nSize : 0)
    {
        Terminate();
    }

    bool Append(const QString& strText)
    {
        const std::wstring strWide = strText.toStdWString();
        if (m_nSize == 0 || m_nUsed + strWide.size() + 2 > m_nSize)
            return false;
        std::wmemcpy(m_pszBuffer + m_nUsed, strWide.data(), strWide.size());
        m_nUsed += strWide.size();
        m_pszBuffer[m_nUsed++] = L'\0';
        Terminate();
        return true;
    }

private:
    void Terminate()
    {
        if (m_nUsed < m_nSize)
            m_pszBuffer[m_nUsed] = L'\0';
    }

    wchar_t* m_pszBuffer;
    size_t m_nSize;
    size_t m_nUsed = 0;
};

// Wide printf with the Windows meaning of the conversions: "%s"/"%c" without a length
// take wide texts, "%S"/"%C" narrow ones.
std::wstring WindowsWideFormat(const wchar_t* pszFormat)
{
    std::wstring strResult;
    for (const wchar_t* p = pszFormat; *p; ++p) {
        strResult += *p;
        if (*p != L'%')
            continue;
        ++p;
        if (!*p)
            break;
        if (*p == L'%') {
            strResult += *p;
            continue;
        }
        bool bLength = false;
        while (*p && std::wcschr(L"-+ #0123456789.*hlLqjzt", *p)) {
            if (std::wcschr(L"hlLqjzt", *p))
                bLength = true;
            strResult += *p++;
        }
        if (!*p)
            break;
        if (!bLength && (*p == L's' || *p == L'c'))
            strResult += L'l';
        if (!bLength && (*p == L'S' || *p == L'C'))
            strResult += static_cast<wchar_t>(*p == L'S' ? L's' : L'c');
        else
            strResult += *p;
    }
    return strResult;
}

QString FormatWide(const wchar_t* pszFormat, va_list args)
{
    if (!pszFormat)
        return {};
    wchar_t szBuffer[kMaxFormatted + 1] = {};
    const std::wstring strFormat = WindowsWideFormat(pszFormat);
    std::vswprintf(szBuffer, kMaxFormatted + 1, strFormat.c_str(), args);
    szBuffer[kMaxFormatted] = L'\0';
    return QString::fromWCharArray(szBuffer);
}

QString RawWithBlanks(XmlNode pNode, const QString& strName, bool* pbExists)
{
    QString strValue;
    *pbExists = CXMLMgr::GetRawAttribute(pNode, strName, strValue);
    strValue.replace(kSpaceInName, QStringLiteral(" "));
    return strValue;
}

}  // namespace

CXMLMgrSDK::CXMLMgrSDK(int bCoInitialize) : m_xml(0), m_bCoInitialize(bCoInitialize)
{
    m_xml.m_bCoInitialize = bCoInitialize;
    AddLogfile(L"CXMLMgrSDK> Constructor");
    if (m_bCoInitialize)
        AddLogfile(L"CXMLMgrSDK> CoInitialize success");
}

CXMLMgrSDK::CXMLMgrSDK(const CXMLMgrSDK& other) : m_xml(0), m_bCoInitialize(other.m_bCoInitialize)
{
    m_xml.CopyDocumentFrom(other.m_xml);
}

CXMLMgrSDK::~CXMLMgrSDK()
{
    Destroy();
}

CXMLMgrSDK& CXMLMgrSDK::operator=(const CXMLMgrSDK& other)
{
    if (this != &other) {
        m_xml.CopyDocumentFrom(other.m_xml);
        m_bCoInitialize = other.m_bCoInitialize;
    }
    return *this;
}

void CXMLMgrSDK::UTF8()
{
    m_xml.m_bUTF8 = 1;
}

void CXMLMgrSDK::ISO8859()
{
    m_xml.m_bISO8859 = 1;
}

int CXMLMgrSDK::Ready() const
{
    return m_xml.m_bReady;
}

xmlDoc* CXMLMgrSDK::GetDomDoc() const
{
    return m_xml.m_pDoc.get();
}

XmlElement CXMLMgrSDK::GetRoot() const
{
    return m_xml.m_pRoot;
}

long CXMLMgrSDK::Initialize(int bHeader)
{
    const int32_t nStatus = m_xml.Initialize(false);
    if (!XmlStatus::Succeeded(nStatus)) {
        AddLogfile(L"CXMLMgrSDK> CoCreateInstance error %08X", static_cast<unsigned int>(nStatus));
        return nStatus;
    }
    AddLogfile(L"CXMLMgrSDK> CoCreateInstance success");
    if (bHeader)
        CreateXMLFileHeader();
    AddLogfile(L"CXMLMgrSDK> Initialized");
    return nStatus;
}

long CXMLMgrSDK::Initialize(int bHeader, const wchar_t* pszFileName, const wchar_t* pszSourceFile, unsigned int nLine)
{
    const long nStatus = Initialize(bHeader);
    if (m_xml.m_bReady)
        AddComments(pszFileName, pszSourceFile, nLine);
    return nStatus;
}

long CXMLMgrSDK::Initialise(int bHeader)
{
    return Initialize(bHeader);
}

long CXMLMgrSDK::Initialise(int bHeader, const wchar_t* pszFileName, const wchar_t* pszSourceFile, unsigned int nLine)
{
    return Initialize(bHeader, pszFileName, pszSourceFile, nLine);
}

long CXMLMgrSDK::CreateXMLFileHeader()
{
    if (!m_xml.m_pDoc)
        return XmlStatus::Fail;
    m_xml.m_bDeclaration = true;
    m_xml.m_strEncoding = m_xml.m_bISO8859 ? QStringLiteral("ISO-8859-1")
                          : m_xml.m_bUTF8  ? QStringLiteral("UTF-8")
                                           : QString();
    return XmlStatus::Ok;
}

bool CXMLMgrSDK::Load(const wchar_t* pszPath)
{
    AddLogfile(L"Loading %s", pszPath ? pszPath : L"");
    return m_xml.Load(FromWide(pszPath));
}

bool CXMLMgrSDK::LoadFromResource(void*, unsigned int nNumber)
{
    QByteArray abyData;
    if (!FindXmlResource(nNumber, abyData))
        return false;
    if (abyData.startsWith("\xEF\xBB\xBF"))
        abyData.remove(0, 3);
    return LoadFromString(abyData.constData(), static_cast<unsigned int>(abyData.size()));
}

bool CXMLMgrSDK::LoadFromResourceUTF8(void* hModule, unsigned int nNumber)
{
    return LoadFromResource(hModule, nNumber);
}

bool CXMLMgrSDK::LoadFromString(const char* pszText, unsigned int nLength)
{
    if (!pszText)
        return false;
    const QByteArray abyText = nLength == static_cast<unsigned int>(-1) ? QByteArray(pszText) : QByteArray(pszText, nLength);
    const qsizetype nZero = abyText.indexOf('\0');
    QString strText = platform::AnsiToString(nZero < 0 ? abyText : abyText.left(nZero));
    return m_xml.LoadFromStringInternal(strText, false);
}

bool CXMLMgrSDK::LoadFromString(const wchar_t* pszText, unsigned int nLength)
{
    if (!pszText)
        return false;
    return _LoadFromStringBSTR(pszText, nLength == static_cast<unsigned int>(-1) ? std::wcslen(pszText) : nLength);
}

bool CXMLMgrSDK::_LoadFromStringBSTR(const wchar_t* pszText, unsigned int nLength)
{
    if (!pszText)
        return false;
    QString strText = FromWide(pszText, nLength);
    return m_xml.LoadFromStringInternal(strText, false);
}

long CXMLMgrSDK::Save(const wchar_t* pszPath, int bIndent)
{
    AddLogfile(L"Saving %s", pszPath ? pszPath : L"");
    return m_xml.Save(FromWide(pszPath), bIndent != 0);
}

void CXMLMgrSDK::SaveXML(wchar_t* pszBuffer, unsigned int nSize, int bIndent)
{
    if (!m_xml.m_pDoc && !m_xml.m_pRoot)
        return;
    CopyToBuffer(m_xml.GetXMLText(bIndent != 0), pszBuffer, nSize);
}

void CXMLMgrSDK::Release()
{
    m_xml.ReplaceDocument(nullptr);
}

// Nodes and documents belong to their document; there is nothing to release one by one.
void CXMLMgrSDK::Release(xmlDoc*)
{
}

void CXMLMgrSDK::Release(XmlElement)
{
}

void CXMLMgrSDK::Destroy()
{
    Release();
    m_xml.m_astrComments.clear();
}

XmlNode CXMLMgrSDK::GetFirstChild(XmlNode pNode) const
{
    return m_xml.GetFirstChild(pNode);
}

XmlNode CXMLMgrSDK::GetNextSibling(XmlNode pNode) const
{
    return m_xml.GetNextSibling(pNode);
}

XmlNode CXMLMgrSDK::NextSibling(XmlNode pNode, const wchar_t* pszName) const
{
    return m_xml.NextSibling(pNode, FromWide(pszName));
}

XmlNode CXMLMgrSDK::GetChildNode(XmlNode pNode, const wchar_t* pszName, int bIgnoreCase) const
{
    // Names compare within their first 255 characters.
    const QString strName = FromWide(pszName).left(kMaxNameChars);
    for (XmlNode pChild = m_xml.GetFirstChild(pNode); pChild; pChild = m_xml.GetNextSibling(pChild)) {
        if (m_xml.GetNodeName(pChild).left(kMaxNameChars).compare(strName, bIgnoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0)
            return pChild;
    }
    return nullptr;
}

XmlNode CXMLMgrSDK::FindChild(XmlNode pNode, const wchar_t* pszPath) const
{
    return m_xml.FindChild(pNode, FromWide(pszPath).left(1023));
}

XmlNamedNodeMap CXMLMgrSDK::GetNamedNodeMap(XmlNode pNode)
{
    return m_xml.GetNamedNodeMap(pNode);
}

void CXMLMgrSDK::GetText(XmlNode pNode, wchar_t* pszBuffer, unsigned int nSize) const
{
    CopyToBuffer(m_xml.GetText(pNode), pszBuffer, nSize);
}

const wchar_t* CXMLMgrSDK::GetText(XmlNode pNode) const
{
    CopyToBuffer(m_xml.GetText(pNode), m_szText, std::size(m_szText));
    return m_szText;
}

void CXMLMgrSDK::GetNodeName(XmlNode pNode, wchar_t* pszBuffer, unsigned int nSize) const
{
    CopyToBuffer(m_xml.GetNodeName(pNode), pszBuffer, nSize);
}

const wchar_t* CXMLMgrSDK::GetNodeName(XmlNode pNode) const
{
    CopyToBuffer(m_xml.GetNodeName(pNode), m_szNodeName, std::size(m_szNodeName));
    return m_szNodeName;
}

XmlElement CXMLMgrSDK::CreateRootNode(const wchar_t* pszName, const wchar_t* pszText, int bLanguage)
{
    return m_xml.CreateRootNode(FromWide(pszName), FromWide(pszText), bLanguage != 0);
}

XmlElement CXMLMgrSDK::CreateElement(XmlNode pParent, const wchar_t* pszName, const wchar_t* pszText, bool bAppend, int)
{
    return m_xml.CreateElement(pParent, FromWide(pszName), FromWide(pszText), bAppend);
}

XmlElement CXMLMgrSDK::CreateNode(const wchar_t* pszName, XmlElement)
{
    return m_xml.NewElement(FromWide(pszName));
}

XmlElement CXMLMgrSDK::CreateSubNode(XmlElement pParent, const wchar_t* pszName)
{
    return CreateSubNode(pParent, pszName, nullptr, nullptr, nullptr);
}

XmlElement CXMLMgrSDK::CreateSubNode(XmlElement pParent, const wchar_t* pszName, const wchar_t* pszText)
{
    return CreateSubNode(pParent, pszName, pszText, nullptr, nullptr);
}

XmlElement CXMLMgrSDK::CreateSubNode(XmlElement pParent, const wchar_t* pszName, const wchar_t* pszText,
                                     const wchar_t* pszAttributeNames, const wchar_t* pszAttributeValues)
{
    const QString strText = pszText && *pszText ? FromWide(pszText) : QString();
    XmlElement pElement = m_xml.CreateSubNodeWithAttributes(pParent, FromWide(pszName), strText, {}, {});
    if (!pElement || !pElement->parent || !pszAttributeNames || !pszAttributeValues)
        return pElement;
    const wchar_t* pszAttrName = pszAttributeNames;
    const wchar_t* pszAttrValue = pszAttributeValues;
    while (*pszAttrName && *pszAttrValue) {
        const size_t nNameLength = std::wcslen(pszAttrName);
        const size_t nValueLength = std::wcslen(pszAttrValue);
        QString strName = FromWide(pszAttrName, nNameLength).left(kMaxNameChars);
        strName.replace(QLatin1Char(' '), kSpaceInName);
        strName = strName.left(kMaxNameChars);
        XmlEscapeText(strName);
        QString strValue = FromWide(pszAttrValue, nValueLength).left(kMaxValueChars);
        XmlEscapeText(strValue);
        m_xml.AddAttribute(pElement, strName.left(kMaxNameChars), strValue.left(kMaxValueChars));
        pszAttrName += nNameLength + 1;
        pszAttrValue += nValueLength + 1;
    }
    return pElement;
}

void CXMLMgrSDK::CreateSubNodeFree(XmlElement pParent, const wchar_t* pszName, const wchar_t* pszText)
{
    CreateSubNode(pParent, pszName, pszText);
}

long CXMLMgrSDK::AppendChildToParent(XmlNode pChild, XmlNode pParent)
{
    return m_xml.AppendChild(pChild, pParent) ? XmlStatus::Ok : XmlStatus::Fail;
}

long CXMLMgrSDK::SetNodeText(const wchar_t* pszText, XmlElement pElement)
{
    if (!pElement || pElement->type != XML_ELEMENT_NODE || !m_xml.m_pDoc)
        return XmlStatus::Fail;
    m_xml.SetElementText(pElement, FromWide(pszText));
    return XmlStatus::Ok;
}

void CXMLMgrSDK::AddWhiteSpaceToNode(xmlDoc* pDoc, wchar_t* pszText, XmlNode pNode)
{
    if (!pDoc || !pszText || !pNode)
        return;
    const QByteArray abyText = FromWide(pszText).toUtf8();
    XmlNode pWhite = xmlNewDocTextLen(pDoc, reinterpret_cast<const xmlChar*>(abyText.constData()), static_cast<int>(abyText.size()));
    if (pWhite && !xmlAddChild(pNode, pWhite))
        xmlFreeNode(pWhite);
}

int CXMLMgrSDK::IndentChildren(XmlNode pNode, int nDepth)
{
    return m_xml.IndentChildren(pNode, nDepth);
}

void CXMLMgrSDK::SetIndentLevel(int)
{
}

void CXMLMgrSDK::SetIndentLevel(int, XmlNode)
{
}

long CXMLMgrSDK::CreateComments(const wchar_t* pszText)
{
    return m_xml.AppendComment(FromWide(pszText)) ? XmlStatus::Ok : XmlStatus::Fail;
}

void CXMLMgrSDK::AddComment(const wchar_t* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    const QString strLine = FormatWide(pszFormat, args);
    va_end(args);
    m_xml.AddComment(strLine);
}

void CXMLMgrSDK::AddComments(const wchar_t* pszFileName, const wchar_t* pszSourceFile, unsigned int nLine)
{
    m_xml.AddComments(FromWide(pszFileName), FromWide(pszSourceFile), static_cast<int>(nLine));
}

void CXMLMgrSDK::AddLogfile(const wchar_t* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    const QString strLine = FormatWide(pszFormat, args);
    va_end(args);
    platform::OutputDebugText(strLine + QLatin1Char('\n'));
}

void CXMLMgrSDK::AddAttribute(XmlElement pElement, const wchar_t* pszName, const wchar_t* pszValue)
{
    if (!pszName || !pszValue)
        return;
    m_xml.AddAttribute(pElement, FromWide(pszName), FromWide(pszValue));
}

void CXMLMgrSDK::AddAttribute(XmlElement pElement, const wchar_t* pszName, const wchar_t* pszTextList, wchar_t chSeparator)
{
    if (!pszName)
        return;
    m_xml.AddAttributeArray(pElement, FromWide(pszName), ParseTextList(pszTextList),
                            QChar(static_cast<char16_t>(chSeparator)));
}

void CXMLMgrSDK::AddRootAttribute(const wchar_t* pszName, const wchar_t* pszValue)
{
    AddAttribute(m_xml.m_pRoot, pszName, pszValue);
}

void CXMLMgrSDK::AddAttributeInteger(XmlElement pElement, const wchar_t* pszName, int nValue)
{
    m_xml.AddAttributeInteger(pElement, FromWide(pszName), nValue);
}

void CXMLMgrSDK::AddAttributeUINT(XmlElement pElement, const wchar_t* pszName, unsigned int nValue)
{
    m_xml.AddAttributeUINT(pElement, FromWide(pszName), nValue);
}

void CXMLMgrSDK::AddAttributeBoolean(XmlElement pElement, const wchar_t* pszName, int bValue)
{
    m_xml.AddAttributeBoolean(pElement, FromWide(pszName), bValue != 0);
}

void CXMLMgrSDK::AddAttributeDouble(XmlElement pElement, const wchar_t* pszName, double dValue)
{
    m_xml.AddAttribute(pElement, FromWide(pszName), QString::asprintf("%.20f", dValue).left(15));
}

void CXMLMgrSDK::AddAttributeArray(XmlElement pElement, const wchar_t* pszName, const wchar_t* pszTextList)
{
    m_xml.AddAttributeStringList(pElement, FromWide(pszName), ParseTextList(pszTextList));
}

void CXMLMgrSDK::AddAttributeArray(XmlElement pElement, const wchar_t* pszName, unsigned int* pnValues, unsigned int nCount)
{
    QStringList astrParts;
    for (unsigned int i = 0; pnValues && i < nCount; ++i)
        astrParts.append(QString::number(pnValues[i]));
    m_xml.AddAttribute(pElement, FromWide(pszName), astrParts.join(QLatin1Char(',')).left(kMaxValueChars));
}

int CXMLMgrSDK::GetAttribute(XmlElement pElement, const wchar_t* pszName, wchar_t* pszBuffer, unsigned int nSize) const
{
    QString strValue;
    if (!CXMLMgr::GetRawAttribute(pElement, FromWide(pszName), strValue))
        return 0;
    CopyToBuffer(strValue, pszBuffer, nSize);
    return 1;
}

int CXMLMgrSDK::GetNamedItem(XmlNode pNode, const wchar_t* pszName, wchar_t* pszBuffer, unsigned int nSize) const
{
    bool bExists = false;
    const QString strValue = RawWithBlanks(pNode, FromWide(pszName), &bExists);
    if (!bExists)
        return 0;
    CopyToBuffer(strValue, pszBuffer, nSize);
    return 1;
}

const wchar_t* CXMLMgrSDK::GetNamedItem(XmlNode pNode, const wchar_t* pszName) const
{
    t_szNamedItem[0] = L'\0';
    GetNamedItem(pNode, pszName, t_szNamedItem, kNamedItemChars);
    return t_szNamedItem;
}

int CXMLMgrSDK::GetNamedItem(XmlNode pNode, const wchar_t* pszName, wchar_t* pszBuffer, unsigned int nSize,
                             wchar_t chSeparator) const
{
    bool bExists = false;
    const QString strValue = RawWithBlanks(pNode, FromWide(pszName), &bExists).left(kNamedItemChars - 1);
    if (!bExists)
        return 0;
    CTextListWriter writer(pszBuffer, nSize);
    if (!strValue.isEmpty()) {
        for (const QString& strPart : strValue.split(QChar(static_cast<char16_t>(chSeparator)), Qt::KeepEmptyParts)) {
            if (!writer.Append(strPart))
                break;
        }
    }
    return 1;
}

int CXMLMgrSDK::GetNamedItemInteger(XmlNode pNode, const wchar_t* pszName) const
{
    return m_xml.GetNamedItemInteger(pNode, FromWide(pszName));
}

unsigned int CXMLMgrSDK::GetNamedItemUINT(XmlNode pNode, const wchar_t* pszName) const
{
    return static_cast<unsigned int>(GetNamedItemInteger(pNode, pszName));
}

int CXMLMgrSDK::GetNamedItemIntegerDefault(XmlNode pNode, const wchar_t* pszName, int nDefault) const
{
    return m_xml.ReadIntegerAttribute(pNode, FromWide(pszName), nDefault);
}

int CXMLMgrSDK::GetNamedItemBoolean(XmlNode pNode, const wchar_t* pszName) const
{
    return m_xml.GetNamedItemBoolean(pNode, FromWide(pszName)) ? 1 : 0;
}

int CXMLMgrSDK::GetNamedItemBooleanDefault(XmlNode pNode, const wchar_t* pszName, int bDefault) const
{
    return m_xml.GetNamedItemBooleanDefault(pNode, FromWide(pszName), bDefault != 0) ? 1 : 0;
}

double CXMLMgrSDK::GetNamedItemDouble(XmlNode pNode, const wchar_t* pszName) const
{
    return m_xml.GetNamedItemDouble(pNode, FromWide(pszName));
}

void CXMLMgrSDK::GetNamedItemArray(XmlNode pNode, const wchar_t* pszName, wchar_t* pszBuffer, unsigned int nSize) const
{
    const QString strName = FromWide(pszName);
    const int nCount = m_xml.GetNamedItemInteger(pNode, strName + QStringLiteral("_count"));
    CTextListWriter writer(pszBuffer, nSize);
    for (int i = 0; i < nCount; ++i) {
        bool bExists = false;
        const QString strValue =
            RawWithBlanks(pNode, QStringLiteral("%1_value_%2").arg(strName).arg(i), &bExists).left(kMaxValueChars);
        if (!writer.Append(strValue))
            break;
    }
}

void CXMLMgrSDK::GetNamedItemArray(XmlNode pNode, const wchar_t* pszName, unsigned int* pnValues, unsigned int nCapacity,
                                   unsigned int& nCount) const
{
    nCount = 0;
    QList<int32_t> anValues;
    m_xml.GetNamedItemIntArray(pNode, FromWide(pszName), anValues);
    for (int32_t nValue : std::as_const(anValues)) {
        if (!pnValues || nCount >= nCapacity)
            break;
        pnValues[nCount++] = static_cast<unsigned int>(nValue);
    }
}

int CXMLMgrSDK::GetAllNamedItems(XmlNode pNode, wchar_t* pszNames, unsigned int nNamesSize, wchar_t* pszValues,
                                 unsigned int nValuesSize) const
{
    if (!pNode || pNode->type != XML_ELEMENT_NODE)
        return 0;
    QStringList astrNames;
    QStringList astrValues;
    m_xml.GetAllNamedItems(pNode, astrNames, astrValues);
    CTextListWriter names(pszNames, nNamesSize);
    CTextListWriter values(pszValues, nValuesSize);
    int nStored = 0;
    for (qsizetype i = 0; i < astrNames.size(); ++i) {
        if (!names.Append(astrNames[i].left(kMaxNameChars)) || !values.Append(astrValues[i]))
            break;
        ++nStored;
    }
    return nStored;
}

void CXMLMgrSDK::GetAttributeText(XmlNamedNodeMap map, const wchar_t* pszName, wchar_t* pszBuffer, unsigned int nSize) const
{
    GetNamedItem(map.pElement, pszName, pszBuffer, nSize);
}

int CXMLMgrSDK::GetAttributeInteger(XmlNamedNodeMap map, const wchar_t* pszName) const
{
    return GetNamedItemInteger(map.pElement, pszName);
}

unsigned int CXMLMgrSDK::GetAttributeUINT(XmlNamedNodeMap map, const wchar_t* pszName) const
{
    return GetNamedItemUINT(map.pElement, pszName);
}

int CXMLMgrSDK::GetAttributeBoolean(XmlNamedNodeMap map, const wchar_t* pszName) const
{
    return GetNamedItemBoolean(map.pElement, pszName);
}

void CXMLMgrSDK::GetAttributeArray(XmlNamedNodeMap map, const wchar_t* pszName, wchar_t* pszBuffer, unsigned int nSize) const
{
    GetNamedItemArray(map.pElement, pszName, pszBuffer, nSize);
}

void CXMLMgrSDK::GetAttributeArray(XmlNamedNodeMap map, const wchar_t* pszName, unsigned int* pnValues,
                                   unsigned int nCapacity, unsigned int& nCount) const
{
    GetNamedItemArray(map.pElement, pszName, pnValues, nCapacity, nCount);
}
