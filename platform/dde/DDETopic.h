#pragma once

// A topic of a DDE server: a named list of items, and the standard "System" topic.

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

namespace platform {

class CDDEItem;
class CDDEServer;

class CDDETopic {
public:
    CDDETopic() = default;
    virtual ~CDDETopic() = default;
    CDDETopic(const CDDETopic&) = delete;
    CDDETopic& operator=(const CDDETopic&) = delete;

    // The item's value; false when there is no such item or it has no value.
    virtual bool OnRequest(uint16_t nFormat, const QString& strItem, QByteArray& abyData);
    virtual bool OnPoke(uint16_t nFormat, const QString& strItem, const QByteArray& abyData);
    // An execute command (the bytes as sent); false: not processed.
    virtual bool OnExecute(const QByteArray& abyCommand);
    // The first item whose name equals the given one without regard to case.
    virtual CDDEItem* FindItem(const QString& strName) const;
    virtual bool OnAdviseStart(uint16_t nFormat, const QString& strItem);

    // Appends the item (once) and makes this topic its owner.
    void AddItem(CDDEItem* pItem);

    QString m_strName;
    QString m_strServiceName;  // the service the topic is served under (the topic's name for "System")
    CDDEServer* m_pServer = nullptr;
    QList<CDDEItem*> m_lstItems;  // not owned
};

class CDDEServerSystemTopic : public CDDETopic {
public:
    bool OnRequest(uint16_t nFormat, const QString& strItem, QByteArray& abyData) override;
    bool OnExecute(const QByteArray&) override { return false; }
};

}  // namespace platform
