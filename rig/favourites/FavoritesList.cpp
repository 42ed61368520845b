#include "rig/favourites/FavoritesList.h"

#include "rig/controls/FileFunctions.h"
#include "rig/controls/XMLTreeDoc.h"

#include <QFile>
#include <QFileInfo>

namespace {
const QString kRoot = QStringLiteral("favourites");
const QString kItem = QStringLiteral("favourite");
}  // namespace

QString CFavoritesList::FilePath()
{
    return RigDataFolder() + QStringLiteral("ZLV Favourites.xml");
}

bool CFavoritesList::Load()
{
    m_bLoaded = true;
    m_bUnreadable = false;
    m_aItems.clear();
    m_strError.clear();
    const QString strPath = FilePath();
    if (!QFileInfo::exists(strPath))
        return true;
    CXMLTreeDoc doc;
    if (!doc.Load(strPath)) {
        m_strError = QStringLiteral("The favourites could not be read from %1\n\n%2").arg(strPath, doc.m_astrTrace.join(u'\n'));
        m_bUnreadable = true;
        return false;
    }
    doc.BuildTree();
    const CXMLTreeNode* pRoot = CXMLTreeNode::FindNode(doc.m_pRoot.get(), kRoot);
    if (!pRoot)
        return true;
    for (const CXMLTreeNode* p = pRoot->m_pFirstChild.get(); p; p = p->m_pNextSibling.get()) {
        if (p->m_strName != kItem)
            continue;
        CFavoritesItem item;
        item.m_strFolder = p->GetAttribute(QStringLiteral("folder"));
        item.m_strName = p->GetAttribute(QStringLiteral("name"));
        item.m_nFrequency = p->GetAttribute(QStringLiteral("frequency")).toUInt();
        item.m_nMode = p->GetAttribute(QStringLiteral("mode")).toInt();
        m_aItems << item;
    }
    return true;
}

void CFavoritesList::LoadOnce()
{
    if (!m_bLoaded)
        Load();
}

bool CFavoritesList::Save() const
{
    if (m_bUnreadable && QFileInfo::exists(FilePath())) {
        QString strAside = FilePath() + QStringLiteral(".bad");
        for (int n = 1; QFileInfo::exists(strAside); ++n)
            strAside = FilePath() + QStringLiteral(".bad%1").arg(n);
        if (!QFile::rename(FilePath(), strAside)) {
            m_strError = QStringLiteral("The unreadable favourites file %1 could not be kept as %2").arg(FilePath(), strAside);
            return false;
        }
    }
    m_bUnreadable = false;
    CXMLTreeDoc doc;
    doc.m_pRoot = std::make_unique<CXMLTreeNode>();
    doc.m_pRoot->m_strName = kRoot;
    doc.m_pRoot->WriteHeader(FilePath(), QString(), 0);
    for (const CFavoritesItem& item : m_aItems) {
        CXMLTreeNode* p = doc.m_pRoot->AddChild(kItem);
        p->SetAttribute(QStringLiteral("folder"), item.m_strFolder);
        p->SetAttribute(QStringLiteral("name"), item.m_strName);
        p->SetAttributeUInt(QStringLiteral("frequency"), item.m_nFrequency);
        p->SetAttribute(QStringLiteral("mode"), QString::number(item.m_nMode));
    }
    if (doc.Save(FilePath(), false)) {
        m_strError.clear();
        return true;
    }
    m_strError = QStringLiteral("Error creating %1\n\n%2").arg(FilePath(), doc.m_astrTrace.join(u'\n'));
    return false;
}

int CFavoritesList::Add(const QString& strFolder, CFavoritesItem item)
{
    item.m_strFolder = strFolder;
    m_aItems << item;
    return static_cast<int>(m_aItems.size()) - 1;
}

int CFavoritesList::Find(const QString& strFolder, const QString& strName) const
{
    for (int i = 0; i < m_aItems.size(); ++i) {
        if (m_aItems[i].m_strFolder == strFolder && m_aItems[i].m_strName == strName)
            return i;
    }
    return -1;
}

void CFavoritesList::Rename(int nIndex, const QString& strName)
{
    if (nIndex >= 0 && nIndex < m_aItems.size())
        m_aItems[nIndex].m_strName = strName;
}

void CFavoritesList::Move(int nIndex, const QString& strFolder)
{
    if (nIndex >= 0 && nIndex < m_aItems.size())
        m_aItems[nIndex].m_strFolder = strFolder;
}

void CFavoritesList::Remove(int nIndex)
{
    if (nIndex >= 0 && nIndex < m_aItems.size())
        m_aItems.removeAt(nIndex);
}

QStringList CFavoritesList::Folders() const
{
    QStringList astrFolders;
    for (const CFavoritesItem& item : m_aItems) {
        if (!astrFolders.contains(item.m_strFolder))
            astrFolders << item.m_strFolder;
    }
    return astrFolders;
}

CFavoritesList& TheFavoritesList()
{
    static CFavoritesList list;
    return list;
}
