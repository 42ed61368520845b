#include "platform/dde/DDETopic.h"

#include "platform/dde/DDEItem.h"
#include "platform/dde/DDEServer.h"

namespace platform {

bool CDDETopic::OnRequest(uint16_t nFormat, const QString& strItem, QByteArray& abyData)
{
    CDDEItem* pItem = FindItem(strItem);
    return pItem && pItem->OnRequest(nFormat, abyData);
}

bool CDDETopic::OnPoke(uint16_t nFormat, const QString& strItem, const QByteArray& abyData)
{
    CDDEItem* pItem = FindItem(strItem);
    return pItem && pItem->OnPoke(nFormat, abyData);
}

bool CDDETopic::OnExecute(const QByteArray&)
{
    return false;
}

CDDEItem* CDDETopic::FindItem(const QString& strName) const
{
    for (CDDEItem* pItem : m_lstItems) {
        if (pItem->m_strName.compare(strName, Qt::CaseInsensitive) == 0)
            return pItem;
    }
    return nullptr;
}

bool CDDETopic::OnAdviseStart(uint16_t nFormat, const QString& strItem)
{
    const CDDEItem* pItem = FindItem(strItem);
    return pItem && pItem->CanAdvise(nFormat);
}

void CDDETopic::AddItem(CDDEItem* pItem)
{
    if (!m_lstItems.contains(pItem))
        m_lstItems.append(pItem);
    pItem->m_pTopic = this;
}

bool CDDEServerSystemTopic::OnRequest(uint16_t nFormat, const QString& strItem, QByteArray& abyData)
{
    if (m_pServer)
        m_pServer->Trace(QStringLiteral("System topic request: %1").arg(strItem));
    return CDDETopic::OnRequest(nFormat, strItem, abyData);
}

}  // namespace platform
