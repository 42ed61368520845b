#pragma once

// CXMLMgr: the document helper through which every XML settings and data file of the
// suite is read and written.
//
// Writing a file:
//     CXMLMgr xml;
//     xml.m_bUTF8 = 1;                                   // or m_bISO8859 = 1
//     if (XmlStatus::Succeeded(xml.Initialise(true, strPath, __FILE__, __LINE__))) {
//         XmlElement pRoot = xml.CreateRootNode("Settings", QString(), true);
//         XmlElement pItem = xml.CreateSubNode(pRoot, "Item");
//         xml.AddAttributeInteger(pItem, "Port", 7825);
//         xml.AddAttributeStringList(pItem, "Calls", {"K1ABC", "VP2E/K1ABC"});
//         const int32_t nStatus = xml.Save(strPath, true);   // < 0: failed, file unchanged
//     }
// Reading it back:
//     CXMLMgr xml;
//     xml.Initialize(false);
//     if (xml.Load(strPath)) {
//         for (XmlNode p = xml.GetChildNode(xml.m_pRoot, "Item"); p; p = xml.NextSibling(p, "Item"))
//             int nPort = xml.ReadIntegerAttribute(p, "Port", 7825);
//     }
//
// File layout: an optional xml declaration (UTF-8 by default, ISO-8859-1 when asked), the
// do-not-edit comment banner (AddComments), the root element and the writer's elements.
// Lists are stored as "<name>_count" plus "<name>_value_<i>" attributes; in attribute
// lists written by CreateSubNodeWithAttributes blanks in attribute names are stored as
// "_-SPACE-_" and values are escaped with XmlEscapeText; readers undo both.
//
// Loading is strict and closed to the outside: no network access, no DTD is loaded, no
// entity is expanded, and a document type declaration in a file is refused (the load
// fails). The string loaders remove a document type declaration before parsing, so
// references to the entities it declared fail as undefined.
//
// Saving writes the document to a temporary file in the target's folder, flushes it to
// disk and renames it over the target: a failed or interrupted save leaves the previous
// file whole, and the failure is reported by the returned status.

#include "station/core/OwnStringArray.h"
#include "station/core/XmlEntities.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include <libxml/tree.h>

namespace ifc {
class CStrings;
}
class CXMLMgrSDK;

// Nodes are libxml2 node pointers. The document owns every node: there is no reference
// counting and nothing to release. A node stays valid until its document is freed or
// replaced (destruction of the helper, or the next Load into it).
using XmlNode = xmlNode*;
using XmlElement = xmlNode*;

// The attribute map of an element: a handle on the element whose attributes it lists.
struct XmlNamedNodeMap {
    XmlNode pElement = nullptr;
    explicit operator bool() const { return pElement != nullptr; }
};

// Status codes of the helper (the values of the Windows COM status codes, which callers
// keep in logs and compare against).
namespace XmlStatus {
constexpr int32_t Ok = 0;
constexpr int32_t Fail = static_cast<int32_t>(0x80004005);
constexpr int32_t OutOfMemory = static_cast<int32_t>(0x8007000E);
constexpr int32_t InvalidArg = static_cast<int32_t>(0x80070057);
// A system error number (Windows numbering) as a status: 0x8007xxxx.
constexpr int32_t FromWin32(uint32_t nError)
{
    return nError == 0 ? Ok : static_cast<int32_t>(0x80070000u | (nError & 0xFFFFu));
}
constexpr bool Succeeded(int32_t nStatus)
{
    return nStatus >= 0;
}
}  // namespace XmlStatus

// Built-in XML documents by number (the country data's built-in copy is 17150, the state
// table's 17154). A subsystem registers its document once at start, either as bytes or as
// the path of a Qt resource file (":/..."), which is read when the document is loaded.
// Registering a number again replaces the earlier entry. Thread-safe.
void RegisterXmlResource(unsigned int nNumber, const QByteArray& abyData);
void RegisterXmlResource(unsigned int nNumber, const QString& strResourcePath);
void UnregisterXmlResource(unsigned int nNumber);
// The bytes of a registered document; false when the number is unknown or its resource
// file cannot be read.
bool FindXmlResource(unsigned int nNumber, QByteArray& abyData);

class CXMLMgr {
public:
    // bCoInitialize is kept for the callers' sake; there is no per-thread set-up to do.
    explicit CXMLMgr(int bCoInitialize = 0);
    virtual ~CXMLMgr();
    CXMLMgr(const CXMLMgr&) = delete;
    CXMLMgr& operator=(const CXMLMgr&) = delete;

    // ---- life cycle --------------------------------------------------------------------
    // Creates an empty document; with bHeader it will carry the xml declaration chosen by
    // m_bISO8859 / m_bUTF8. Sets m_bReady.
    int32_t Initialize(bool bHeader);
    // Initialize, then (when ready) AddComments with the other arguments.
    int32_t Initialise(bool bHeader, const QString& strFileName, const QString& strSourceFile = QString(),
                       int nSourceLine = 0);

    // ---- loading (true when a document was loaded; m_pRoot is then its element) ---------
    // Needs a document (Initialize). A missing file gives false, one debugger line and the
    // thread's last-error code 2; a file that cannot be read or parsed gives false, one
    // debugger line and the read error's code, or 13 (invalid data).
    bool Load(const QString& strPath);
    // A built-in document (RegisterXmlResource). A leading UTF-8 byte-order mark is skipped
    // and the bytes are read as ANSI text (Windows-1252), as the 8-bit LoadFromString does.
    bool LoadFromResource(unsigned int nNumber);
    bool LoadFromResourceUTF8(unsigned int nNumber);
    // 8-bit text in the ANSI code page (Windows-1252); nLength -1 means up to a zero byte.
    bool LoadFromString(const char* pszText, int nLength = -1);
    bool LoadFromString(const QByteArray& abyText);
    bool LoadFromString(const QString& strText);
    // Removes a document type declaration from the text (in place), then parses it.
    // Failures write "LoadXML: ..." and "Error Description = ..." to the debugger output.
    bool LoadFromStringBSTR(QString& strText);

    // ---- text and saving ----------------------------------------------------------------
    // The XML text of the document (declaration as declared, content as Unicode text);
    // with bIndent the tree is indented first (the whitespace stays in the tree).
    QString GetXMLText(bool bIndent);
    // Writes the document in the encoding its declaration names (UTF-8 when none) through
    // a temporary file that replaces the target. XmlStatus::Ok, or a failing status (the
    // system error as FromWin32, also set as the thread's last-error code).
    int32_t Save(const QString& strPath, bool bIndent);

    // ---- navigation (null when there is none) --------------------------------------------
    XmlNode GetFirstChild(XmlNode pNode) const;
    XmlNode GetNextSibling(XmlNode pNode) const;
    XmlNamedNodeMap GetNamedNodeMap(XmlNode pNode) const;
    // The first sibling after the node named exactly so.
    XmlNode NextSibling(XmlNode pNode, const QString& strName) const;
    // The first child with that name (ignoring case with bIgnoreCase).
    XmlNode GetChildNode(XmlNode pNode, const QString& strName, bool bIgnoreCase = false) const;
    // Follows a path of element names separated by "/" or "\" from the node.
    XmlNode FindChild(XmlNode pNode, const QString& strPath) const;
    // The text of the node and all its descendants.
    QString GetText(XmlNode pNode) const;
    // Elements and attributes: their qualified name; "#text", "#cdata-section",
    // "#comment", "#document"; a processing instruction: its target.
    QString GetNodeName(XmlNode pNode) const;

    // ---- creating (a null QString means "no text") ----------------------------------------
    XmlElement CreateRootNode(const QString& strName, const QString& strText = QString(), bool bLanguage = false);
    // The new element becomes m_pElement; with bAppend it is appended to the parent.
    XmlElement CreateElement(XmlNode pParent, const QString& strName, const QString& strText = QString(),
                             bool bAppend = true);
    // Appends a new element to the parent (or to the root when the parent is null) with the
    // attributes: blanks of names become "_-SPACE-_", values are escaped (XmlEscapeText).
    // Throws CInvalidArgException when there are fewer values than names (after setting
    // the attributes before that index).
    XmlElement CreateSubNodeWithAttributes(XmlNode pParent, const QString& strName, const QString& strText,
                                           const QStringList& astrNames, const QStringList& astrValues);
    XmlElement CreateSubNode(XmlNode pParent, const QString& strName);
    XmlElement CreateSubNodeText(XmlNode pParent, const QString& strName, const QString& strText);
    void CreateSubNodeFree(XmlNode pParent, const QString& strName, const QString& strText);
    // A CDATA section with every "]" written as "\]".
    bool AddCDataSection(XmlNode pNode, const QString& strText);
    // Appends a banner line (at most 4095 characters) for AddComments.
    void AddComment(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
    void AddComment(const QString& strLine);
    // The do-not-edit banner with the file name, creation time, computer, user, program
    // and (when given) the source position, one comment per line.
    void AddComments(const QString& strFileName, const QString& strSourceFile = QString(), int nSourceLine = 0);
    // Puts each element child on its own line, indented by tabs; returns the number of
    // element children. Running it again adds the whitespace again.
    int IndentChildren(XmlNode pNode, int nDepth);

    // ---- writing attributes (the value replaces one of the same name) ---------------------
    // The name and value as given (no escaping); false when the name is not a valid XML
    // name or the node is not an element.
    bool AddAttribute(XmlNode pElement, const QString& strName, const QString& strValue);
    bool AddAttributeInteger(XmlNode pElement, const QString& strName, int32_t nValue);        // "%d"
    bool AddAttributeUINT(XmlNode pElement, const QString& strName, uint32_t nValue);          // "%u"
    bool AddAttributeUInt64(XmlNode pElement, const QString& strName, uint64_t nValue);
    bool AddAttributeBoolean(XmlNode pElement, const QString& strName, bool bValue);           // "0"/"1"
    bool AddAttributeDouble(XmlNode pElement, const QString& strName, double dValue);          // "%.20f"
    // The texts joined with the separator.
    bool AddAttributeArray(XmlNode pElement, const QString& strName, const QStringList& astrValues, QChar chSeparator);
    // Each value "%u", joined with ",".
    bool AddAttributeIntArray(XmlNode pElement, const QString& strName, const QList<int32_t>& anValues);
    // "<name>_count" and "<name>_value_<i>".
    bool AddAttributeStringList(XmlNode pElement, const QString& strName, const QStringList& astrValues);

    // ---- reading attributes ---------------------------------------------------------------
    // The value with "_-SPACE-_" turned into blanks and entities decoded (XmlUnescapeText);
    // false, and strValue untouched, when the attribute is missing.
    bool ReadTextAttribute(XmlNode pNode, const QString& strName, QString& strValue) const;
    QString GetNamedItem(XmlNode pNode, const QString& strName) const;
    QString GetAttributeText(XmlNamedNodeMap map, const QString& strName) const;
    // Leading decimal value (saturating); 0 when missing or not a number.
    int32_t GetNamedItemInteger(XmlNode pNode, const QString& strName) const;
    int32_t ReadIntegerAttribute(XmlNode pNode, const QString& strName, int32_t nDefault) const;
    int64_t GetNamedItemInt64(XmlNode pNode, const QString& strName) const;
    bool GetNamedItemBoolean(XmlNode pNode, const QString& strName) const;
    bool GetNamedItemBooleanDefault(XmlNode pNode, const QString& strName, bool bDefault) const;
    double GetNamedItemDouble(XmlNode pNode, const QString& strName) const;
    // The value split at the separator (n separators give n + 1 parts; empty parts kept;
    // an empty value gives no parts). False, with an empty list, when missing.
    bool GetNamedItemArray(XmlNode pNode, const QString& strName, QStringList& astrValues, QChar chSeparator) const;
    bool GetNamedItemIntArray(XmlNode pNode, const QString& strName, QList<int32_t>& anValues) const;
    // Reads "<name>_count" entries (a missing value attribute reads as ""). A negative
    // count throws CInvalidArgException.
    void GetNamedItemStringList(XmlNode pNode, const QString& strName, QStringList& astrValues) const;
    // Every attribute: names with "_-SPACE-_" turned into blanks, values as stored.
    // Returns the count.
    int GetAllNamedItems(XmlNode pNode, QStringList& astrNames, QStringList& astrValues) const;
    // The same, appended to the lists (which are emptied only when the node has no
    // attribute map).
    int GetAllNamedItems(XmlNode pNode, ifc::CStrings& names, ifc::CStrings& values) const;

    // The attribute's value exactly as stored; false when missing.
    static bool GetRawAttribute(XmlNode pNode, const QString& strName, QString& strValue);

    // ---- state --------------------------------------------------------------------------
    int m_bUTF8 = 0;     // the declaration names UTF-8 (set before Initialize)
    int m_bISO8859 = 0;  // the declaration names ISO-8859-1; wins over m_bUTF8
    int m_bReady = 0;    // set by Initialize
    int m_bCoInitialize = 0;
    COwnStringArray m_astrComments;  // banner lines collected by AddComment
    struct DocDeleter {
        void operator()(xmlDoc* pDoc) const;
    };
    std::unique_ptr<xmlDoc, DocDeleter> m_pDoc;
    XmlElement m_pElement = nullptr;  // the element last made by CreateElement
    XmlElement m_pRoot = nullptr;     // the document element

private:
    friend class CXMLMgrSDK;

    bool LoadFromStringInternal(QString& strText, bool bDescribeErrors);
    void ReplaceDocument(xmlDoc* pNewDoc);
    void FreeDetachedNodes();
    XmlElement NewElement(const QString& strName);
    bool AppendChild(XmlNode pChild, XmlNode pParent);
    bool AppendComment(const QString& strText);
    void SetElementText(XmlElement pElement, const QString& strText);
    void CopyDocumentFrom(const CXMLMgr& other);
    QByteArray Serialize(bool bForText, bool* pbOk) const;

    bool m_bDeclaration = false;  // the document carries an xml declaration
    QString m_strEncoding;        // the encoding it names ("" = none: UTF-8)
    std::vector<XmlNode> m_apDetached;  // elements created without a parent
};
