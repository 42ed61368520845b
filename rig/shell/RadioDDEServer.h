#pragma once

// The rig program's DDE service: "ZLV_RADIO_nnn" (the first free instance number from
// 000 to 998), topic "ZLV_CAT" with 24 text items that mirror the radio, and execute
// commands that tune it, set its mode, press its buttons, choose dropdown entries and
// bring the program forward.

#include "platform/dde/DDEServer.h"
#include "rig/shell/RadioLink.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

class CRadioDDEServer;

// The topic "ZLV_CAT": the items of the base topic and the execute commands.
class CDDEZlvTopic : public platform::CDDETopic {
public:
    explicit CDDEZlvTopic(CRadioDDEServer& server) : m_server(server) {}
    bool OnExecute(const QByteArray& abyCommand) override;
    // The command as text (the server's entry for the DDE monitor and tests too).
    bool OnExecuteText(const QString& strCommand);

private:
    bool OnRefresh(const QString& strCommand, IRadioLink* pRadio);
    bool OnButtonOrDropdown(const QString& strCommand, bool bButton, IRadioLink* pRadio);

    CRadioDDEServer& m_server;
};

class CDDEZlvStringItem : public platform::CDDEStringItem {
public:
    using platform::CDDEStringItem::CDDEStringItem;
};

class CRadioDDEServer : public platform::CDDEServer {
    Q_OBJECT
public:
    // Item numbers.
    enum Item {
        ZLV_BAND = 0,
        ZLV_FREQUENCY = 1,
        ZLV_HERTZ = 2,
        ZLV_MODE = 3,
        ZLV_RADIO = 4,
        ZLV_SMETER = 5,
        ZLV_EXEC_RESULT = 6,
        ZLV_PRODUCT = 7,
        ZLV_TRANSVERTER = 8,
        ZLV_SAT_DOWNLINK = 9,
        ZLV_SAT_UPLINK = 10,
        ZLV_BUTTON_STATUS = 11,
        ZLV_DROPDOWN_LIST = 12,
        ZLV_TX = 13,
        ZLV_TX_METERS = 14,
        ZLV_SMETER_RAW = 15,
        ZLV_SAT_DOWNLINK_RADIO = 16,
        ZLV_SAT_UPLINK_RADIO = 17,
        ZLV_DOPPLER_DOWNLINK = 18,
        ZLV_DOPPLER_UPLINK = 19,
        ZLV_SAT_DOWNLINK_MODE = 20,
        ZLV_SAT_UPLINK_MODE = 21,
        ZLV_HERTZ_A = 22,
        ZLV_HERTZ_B = 23,
        kItemCount = 24
    };
    static const QString kServiceBase;  // "ZLV_RADIO"
    static const QString kTopicName;    // "ZLV_CAT"
    // The item names in the topic's order (the table order), with their numbers.
    static const std::array<std::pair<Item, const char*>, kItemCount> kItemOrder;

    explicit CRadioDDEServer(QObject* pParent = nullptr);
    ~CRadioDDEServer() override;

    // The product texts of ZLV_PRODUCT ("%s v%s%s%s"); set before registration.
    void SetProductInfo(const QString& strName, const QString& strVersion, const QString& strSpecialBuild);
    // Where execute commands go: the target radio (none when no radio window is open),
    // the main frame's "bring to front" and its DDE activity signal.
    void SetRadioProvider(RadioLinkProvider fnProvider) { m_fnRadio = std::move(fnProvider); }
    void SetBringToFront(std::function<void()> fn) { m_fnBringToFront = std::move(fn); }
    void SetDdeActivity(std::function<void()> fn) { m_fnDdeActivity = std::move(fn); }

    // Resets the items and registers the first free "ZLV_RADIO_nnn"; the name, or empty
    // when none could be had (the program then runs without a DDE service).
    QString RegisterInstanceService();
    // Names and publishes the topic and its items.
    void InitRadioTopic();
    // Sets an item when the text differs from its value; the change is advised.
    void SetItemValue(int nItem, const QString& strValue);
    void SetItemValue(int nItem, uint32_t nValue);
    QString ItemValue(int nItem) const;
    // Every item empty, ZLV_PRODUCT rebuilt (at registration and when a radio view goes).
    void ResetItems();

    CDDEZlvTopic& RadioTopic() { return m_topic; }

private:
    friend class CDDEZlvTopic;
    IRadioLink* TargetRadio() const { return m_fnRadio ? m_fnRadio() : nullptr; }
    void SignalDde() const
    {
        if (m_fnDdeActivity)
            m_fnDdeActivity();
    }

    CDDEZlvTopic m_topic{*this};
    std::array<CDDEZlvStringItem, kItemCount> m_items;
    QString m_strProductName;
    QString m_strProductVersion;
    QString m_strSpecialBuild;
    RadioLinkProvider m_fnRadio;
    std::function<void()> m_fnBringToFront;
    std::function<void()> m_fnDdeActivity;
};
