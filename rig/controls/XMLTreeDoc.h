#pragma once

// XML tree documents of the rig program (band definitions, favourites, memory layouts,
// keyer macros): a file is read through the station library's XML manager (CXMLMgr) and
// converted into a plain tree of CXMLTreeNode that callers fill and search; the tree is
// built back into a CXMLMgr document whose text replaces the file atomically (a new file
// renamed over the old one: a failed save leaves the previous file whole).
//
// Written file: the xml declaration (UTF-8), the root node's comment lines as comments
// of equal length (the do-not-edit banner of WriteHeader), the root element with its
// attributes and, inside, every named node as an element with its attributes, preceded
// by its own comment lines; every tag starts a new line. Nodes without a name (text and
// comment nodes of a loaded tree) are not written.
//
// File names without a folder ("/" or "\") are taken in the data folder; names with a
// folder are used as given.

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

class CXMLTreeNode {
public:
    CXMLTreeNode() = default;
    ~CXMLTreeNode();
    CXMLTreeNode(const CXMLTreeNode&) = delete;
    CXMLTreeNode& operator=(const CXMLTreeNode&) = delete;

    void AddLine(const QString& strLine) { m_astrCommentLines << strLine; }
    // Appends the do-not-edit banner (file name part of the path, creation time, system
    // time, computer, user, program, and "<source> line <n>" when a source is given).
    void WriteHeader(const QString& strPath, const QString& strSource, int nLine);

    // Appends a new last child named strName (depth + 1) and returns it.
    CXMLTreeNode* AddChild(const QString& strName);

    // Conditions "name=value" (an empty one, one without "=" or starting with "=" is
    // ignored). The start node, then its later siblings (each with their subtrees, later
    // ones first), then its own children; null when nothing matches.
    static CXMLTreeNode* FindNode(CXMLTreeNode* pStart, const QString& strName, const QString& strCond1 = QString(),
                                  const QString& strCond2 = QString(), const QString& strCond3 = QString());
    // The attribute of every child of the parent named strName, in order ("" when missing).
    static int CollectValues(const CXMLTreeNode* pParent, const QString& strName, const QString& strAttribute,
                             QStringList& astrValues);

    QString GetAttribute(const QString& strName) const { return m_mapAttributes.value(strName); }
    void SetAttribute(const QString& strName, const QString& strValue) { m_mapAttributes.insert(strName, strValue); }
    void SetAttributeUInt(const QString& strName, unsigned nValue) { SetAttribute(strName, QString::number(nValue)); }
    void GetAttributes(QStringList& astrNames, QStringList& astrValues) const;

    QString m_strComment;
    QString m_strName;
    QString m_strText;
    int m_nDepth = 0;
    QStringList m_astrCommentLines;
    std::unique_ptr<CXMLTreeNode> m_pFirstChild;
    std::unique_ptr<CXMLTreeNode> m_pNextSibling;
    CXMLTreeNode* m_pParent = nullptr;
    QHash<QString, QString> m_mapAttributes;
};

class CXMLTreeDoc {
public:
    CXMLTreeDoc();
    ~CXMLTreeDoc();
    CXMLTreeDoc(const CXMLTreeDoc&) = delete;
    CXMLTreeDoc& operator=(const CXMLTreeDoc&) = delete;

    // True when the file was parsed without error; the trace tells what happened.
    bool Load(const QString& strFileName);
    // Replaces the tree by the loaded document (root of depth 0 whose children are the
    // document's processing instruction, comments and root element).
    void BuildTree();
    // Writes the tree. With bArchive an existing file is first copied to the first free
    // "<base>_prev_<nnnnn>.<ext>" beside it (in the folder "Archive" beside it when
    // m_bArchiveSubFolder is set); names without an extension are never archived.
    // False when the file could not be written (the previous file is then unchanged).
    bool Save(const QString& strFileName, bool bArchive);
    void AddTrace(const QString& strLine) { m_astrTrace << strLine; }

    // The full path of a file name (data folder for a bare name).
    static QString FullPath(const QString& strFileName);

    bool m_bArchiveSubFolder = false;
    QString m_strPath;
    QStringList m_astrTrace;
    std::unique_ptr<CXMLTreeNode> m_pRoot;

private:
    struct Loaded;
    std::unique_ptr<Loaded> m_pLoaded;
};

bool SaveStringListXML(const QString& strFileName, const QString& strDescription, const QString& strRootName,
                       const QString& strListName, const QStringList& astrValues);
void LoadStringListXML(const QString& strFileName, const QString& strRootName, const QString& strListName,
                       QStringList& astrValues);
