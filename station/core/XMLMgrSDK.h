#pragma once

// CXMLMgrSDK: the XML document helper in the form that modules bind to by name (the
// servers and the migration use it). It writes and reads the same files as CXMLMgr and is
// a thin layer over it; in place of QString and lists it takes counted caller buffers of
// wide characters:
//   - a buffer is the caller's array with its size in characters; texts copied into it
//     are cut to size - 1 characters and always terminated;
//   - a text list is a run of texts in one buffer, each ended by a terminator, the list
//     ended by an empty text (a second terminator in a row).
// wchar_t stays inside the process: files are written by CXMLMgr in their own encoding.
//
// Differences from CXMLMgr: the text readers here do not decode entity texts (only
// "_-SPACE-_" becomes a blank; the number readers are CXMLMgr's); CreateSubNode escapes attribute names too and an empty
// text sets no element text; progress traces go to the debugger output.
//
// Format texts of AddComment follow the Windows wide printf: "%s" and "%c" take wide
// texts and characters (as "%ls" and "%lc" do).
//
// Threads: one helper belongs to one thread. The text returned by GetNamedItem (node,
// name) is kept per thread and valid until that thread's next such call.

#include "station/core/XMLMgr.h"

#include <cstdint>

class CXMLMgrSDK {
public:
    // bCoInitialize is kept for the callers' sake (there is no per-thread set-up).
    CXMLMgrSDK(int bCoInitialize = 1);
    // A copy holds a copy of the document (the current element is not carried over).
    CXMLMgrSDK(const CXMLMgrSDK& other);
    virtual ~CXMLMgrSDK();
    CXMLMgrSDK& operator=(const CXMLMgrSDK& other);

    void UTF8();
    void ISO8859();
    int Ready() const;
    xmlDoc* GetDomDoc() const;
    XmlElement GetRoot() const;

    long Initialize(int bHeader);
    long Initialize(int bHeader, const wchar_t* pszFileName, const wchar_t* pszSourceFile, unsigned int nLine);
    long Initialise(int bHeader);
    long Initialise(int bHeader, const wchar_t* pszFileName, const wchar_t* pszSourceFile, unsigned int nLine);

    bool Load(const wchar_t* pszPath);
    // The module is not used: built-in documents are registered by number
    // (RegisterXmlResource).
    bool LoadFromResource(void* hModule, unsigned int nNumber);
    bool LoadFromResourceUTF8(void* hModule, unsigned int nNumber);
    // nLength (unsigned)-1: up to the terminator.
    bool LoadFromString(const char* pszText, unsigned int nLength = static_cast<unsigned int>(-1));
    bool LoadFromString(const wchar_t* pszText, unsigned int nLength = static_cast<unsigned int>(-1));
    bool _LoadFromStringBSTR(const wchar_t* pszText, unsigned int nLength);
    long Save(const wchar_t* pszPath, int bIndent);
    void SaveXML(wchar_t* pszBuffer, unsigned int nSize, int bIndent);

    XmlNode GetFirstChild(XmlNode pNode) const;
    XmlNode GetNextSibling(XmlNode pNode) const;
    XmlNode NextSibling(XmlNode pNode, const wchar_t* pszName) const;
    XmlNode GetChildNode(XmlNode pNode, const wchar_t* pszName, int bIgnoreCase) const;
    // A path of element names separated by "\" or "/".
    XmlNode FindChild(XmlNode pNode, const wchar_t* pszPath) const;
    XmlNamedNodeMap GetNamedNodeMap(XmlNode pNode);
    void GetText(XmlNode pNode, wchar_t* pszBuffer, unsigned int nSize) const;
    const wchar_t* GetText(XmlNode pNode) const;
    void GetNodeName(XmlNode pNode, wchar_t* pszBuffer, unsigned int nSize) const;
    const wchar_t* GetNodeName(XmlNode pNode) const;

    XmlElement CreateRootNode(const wchar_t* pszName, const wchar_t* pszText, int bLanguage);
    XmlElement CreateElement(XmlNode pParent, const wchar_t* pszName, const wchar_t* pszText, bool bAppend, int nUnused);
    XmlElement CreateSubNode(XmlElement pParent, const wchar_t* pszName);
    XmlElement CreateSubNode(XmlElement pParent, const wchar_t* pszName, const wchar_t* pszText);
    // Attribute names and values are text lists, walked pair by pair up to the first empty
    // name or value.
    XmlElement CreateSubNode(XmlElement pParent, const wchar_t* pszName, const wchar_t* pszText,
                             const wchar_t* pszAttributeNames, const wchar_t* pszAttributeValues);
    void CreateSubNodeFree(XmlElement pParent, const wchar_t* pszName, const wchar_t* pszText);
    int IndentChildren(XmlNode pNode, int nDepth);
    void SetIndentLevel(int nLevel);
    void SetIndentLevel(int nLevel, XmlNode pNode);
    long CreateComments(const wchar_t* pszText);
    void AddComment(const wchar_t* pszFormat, ...);

    void AddAttribute(XmlElement pElement, const wchar_t* pszName, const wchar_t* pszValue);
    void AddAttribute(XmlElement pElement, const wchar_t* pszName, const wchar_t* pszTextList, wchar_t chSeparator);
    void AddRootAttribute(const wchar_t* pszName, const wchar_t* pszValue);
    void AddAttributeInteger(XmlElement pElement, const wchar_t* pszName, int nValue);
    void AddAttributeUINT(XmlElement pElement, const wchar_t* pszName, unsigned int nValue);
    void AddAttributeBoolean(XmlElement pElement, const wchar_t* pszName, int bValue);
    // "%.20f" cut to 15 characters.
    void AddAttributeDouble(XmlElement pElement, const wchar_t* pszName, double dValue);
    // "<name>_count" and "<name>_value_<i>" from a text list.
    void AddAttributeArray(XmlElement pElement, const wchar_t* pszName, const wchar_t* pszTextList);
    // "%u" values joined with ",".
    void AddAttributeArray(XmlElement pElement, const wchar_t* pszName, unsigned int* pnValues, unsigned int nCount);

    // The value as stored; false and the buffer untouched when missing.
    int GetAttribute(XmlElement pElement, const wchar_t* pszName, wchar_t* pszBuffer, unsigned int nSize) const;
    // The value with "_-SPACE-_" as blanks; false and the buffer untouched when missing.
    int GetNamedItem(XmlNode pNode, const wchar_t* pszName, wchar_t* pszBuffer, unsigned int nSize) const;
    // The same into this thread's 16384-character buffer; "" when missing.
    const wchar_t* GetNamedItem(XmlNode pNode, const wchar_t* pszName) const;
    // The value split at the separator into a text list.
    int GetNamedItem(XmlNode pNode, const wchar_t* pszName, wchar_t* pszBuffer, unsigned int nSize,
                           wchar_t chSeparator) const;
    int GetNamedItemInteger(XmlNode pNode, const wchar_t* pszName) const;
    unsigned int GetNamedItemUINT(XmlNode pNode, const wchar_t* pszName) const;
    int GetNamedItemIntegerDefault(XmlNode pNode, const wchar_t* pszName, int nDefault) const;
    int GetNamedItemBoolean(XmlNode pNode, const wchar_t* pszName) const;
    int GetNamedItemBooleanDefault(XmlNode pNode, const wchar_t* pszName, int bDefault) const;
    double GetNamedItemDouble(XmlNode pNode, const wchar_t* pszName) const;
    // "<name>_count" values into a text list (ended by an empty text).
    void GetNamedItemArray(XmlNode pNode, const wchar_t* pszName, wchar_t* pszBuffer, unsigned int nSize) const;
    // Comma-separated numbers, at most nCapacity of them.
    void GetNamedItemArray(XmlNode pNode, const wchar_t* pszName, unsigned int* pnValues, unsigned int nCapacity,
                           unsigned int& nCount) const;
    // Names and values as two text lists; the number of pairs stored.
    int GetAllNamedItems(XmlNode pNode, wchar_t* pszNames, unsigned int nNamesSize, wchar_t* pszValues,
                               unsigned int nValuesSize) const;
    void GetAttributeText(XmlNamedNodeMap map, const wchar_t* pszName, wchar_t* pszBuffer, unsigned int nSize) const;
    int GetAttributeInteger(XmlNamedNodeMap map, const wchar_t* pszName) const;
    unsigned int GetAttributeUINT(XmlNamedNodeMap map, const wchar_t* pszName) const;
    int GetAttributeBoolean(XmlNamedNodeMap map, const wchar_t* pszName) const;
    void GetAttributeArray(XmlNamedNodeMap map, const wchar_t* pszName, wchar_t* pszBuffer, unsigned int nSize) const;
    void GetAttributeArray(XmlNamedNodeMap map, const wchar_t* pszName, unsigned int* pnValues, unsigned int nCapacity,
                           unsigned int& nCount) const;

private:
    long CreateXMLFileHeader();
    void Release();
    void Release(xmlDoc* pDoc);
    void Release(XmlElement pElement);
    void Destroy();
    XmlElement CreateNode(const wchar_t* pszName, XmlElement pUnused);
    long AppendChildToParent(XmlNode pChild, XmlNode pParent);
    long SetNodeText(const wchar_t* pszText, XmlElement pElement);
    void AddWhiteSpaceToNode(xmlDoc* pDoc, wchar_t* pszText, XmlNode pNode);
    void AddComments(const wchar_t* pszFileName, const wchar_t* pszSourceFile, unsigned int nLine);
    void AddLogfile(const wchar_t* pszFormat, ...);

    CXMLMgr m_xml;  // the document and everything written or read through it
    int m_bCoInitialize;
    mutable wchar_t m_szNodeName[256] = {};
    mutable wchar_t m_szText[4096] = {};
};
