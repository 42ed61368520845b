#pragma once

// Items of a DDE topic: the base item, the text item that most programs publish, and the
// items of the standard "System" topic. See DDEServer.h for the whole framework.

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

namespace platform {

class CDDETopic;

// Clipboard formats of DDE data; the suite's items are all CF_TEXT.
constexpr uint16_t kClipboardText = 1;
// "TEXT", "BITMAP", ... for the standard formats 1 to 12; the name registered in this
// process for another format, or an empty text.
QString ClipboardFormatName(uint16_t nFormat);
// Registers a format name for this process (as RegisterClipboardFormat does): the same
// name always gives the same number, from 0xC000 up.
uint16_t RegisterClipboardFormatName(const QString& strName);

class CDDEItem {
public:
    explicit CDDEItem(const QString& strName = {}) : m_strName(strName) {}
    virtual ~CDDEItem() = default;
    CDDEItem(const CDDEItem&) = delete;
    CDDEItem& operator=(const CDDEItem&) = delete;

    // The item's value in the format; false when it has none.
    virtual bool OnRequest(uint16_t nFormat, QByteArray& abyData);
    virtual bool OnPoke(uint16_t nFormat, const QByteArray& abyData);
    virtual bool IsFormatSupported(uint16_t nFormat) const;
    virtual QList<uint16_t> GetFormats() const { return {}; }
    virtual bool CanAdvise(uint16_t nFormat) const { return IsFormatSupported(nFormat); }

    QString m_strName;
    CDDETopic* m_pTopic = nullptr;  // the owning topic; none until added
};

// An item whose value is a text. Requests get the value in the narrow character set
// (Windows-1252) with its terminating zero, whatever format was asked for; a poke stores
// the poked narrow text as the new value.
class CDDEStringItem : public CDDEItem {
public:
    using CDDEItem::CDDEItem;

    // Called after a poke has stored a new value.
    virtual void OnPoked() {}
    // Stores the text; when the item belongs to a topic of a server, every advise loop on
    // the item is served the new value.
    virtual void SetValue(const QString& strValue);
    virtual QString GetValueWide() const { return m_strValue; }
    virtual QByteArray GetValueNarrow() const;

    bool OnRequest(uint16_t nFormat, QByteArray& abyData) override;
    bool OnPoke(uint16_t nFormat, const QByteArray& abyData) override;
    QList<uint16_t> GetFormats() const override { return {kClipboardText}; }

private:
    QString m_strValue;
};

// Items of the "System" topic: names separated by tabs, narrow, with a terminating zero,
// cut to 4096 bytes.
class CDDESystemItem : public CDDEItem {
public:
    using CDDEItem::CDDEItem;
    QList<uint16_t> GetFormats() const override { return {kClipboardText}; }

protected:
    static QByteArray NamesReply(const QStringList& lstNames);
};

// The names of all topics of the server, in the order they were added.
class CDDESystemItem_TopicList : public CDDESystemItem {
public:
    using CDDESystemItem::CDDESystemItem;
    bool OnRequest(uint16_t nFormat, QByteArray& abyData) override;
};

// The names of all items of the owning topic, in list order.
class CDDESystemItem_ItemList : public CDDESystemItem {
public:
    using CDDESystemItem::CDDESystemItem;
    bool OnRequest(uint16_t nFormat, QByteArray& abyData) override;
};

// The names of the distinct formats of the owning topic's items, in first-seen order.
class CDDESystemItem_FormatList : public CDDESystemItem {
public:
    using CDDESystemItem::CDDESystemItem;
    bool OnRequest(uint16_t nFormat, QByteArray& abyData) override;
};

}  // namespace platform
