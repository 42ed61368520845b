#pragma once

// The main frame's text-command interpreter: runs on the user-interface thread for each
// request that the TCP server or the mailbox posts ("RegisteredMessage::nMsgListener").
// It splits the request at tabs, answers "get id", "get radios", "get version",
// "get logbookupdates", "set password" and "set split" itself, hands every other command
// to one radio view ("[n]" prefix, else the active radio window, else the only one) and
// joins the replies with tabs.

#include "rig/shell/TextCommandTarget.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <cstdint>

Q_DECLARE_METATYPE(TextCommandRequestPtr)

class CRegisteredMessageEvent;

class CTextCommandInterpreter : public QObject {
    Q_OBJECT
public:
    explicit CTextCommandInterpreter(ITextCommandViews& views, QObject* pParent = nullptr);

    // The version resource's "ProductName" and "ProductVersion" (defaults: "Zelvane" and
    // the application's version).
    void SetProductInfo(const QString& strName, const QString& strVersion);

    // Executes every command of the request and leaves the joined replies in its reply
    // field; the command field holds the whole request text again afterwards.
    void TextCommandInterpreter(TextCommandRequest& request);

    // The handler of "RegisteredMessage::nMsgListener": dispatches the events already
    // waiting on this thread, executes the request and completes it (also when its
    // sender has stopped waiting).
    void OnListenerCommand(const TextCommandRequestPtr& pRequest);

    // The request carried by a "RegisteredMessage::nMsgListener" event; null for another.
    static TextCommandRequestPtr RequestOf(const CRegisteredMessageEvent& event);

    // The first radio view in document order, or nullptr.
    ITextCommandTarget* FindFirstRadioView() const;
    // The active radio window's view, else the only radio view, else nullptr.
    ITextCommandTarget* FindRadioView() const;

    // "get logbookupdates": nothing in the program changes it.
    uint32_t m_nLogbookUpdates = 0;

protected:
    bool event(QEvent* pEvent) override;

private:
    void RouteCommand(TextCommandRequest& request, const QString& strTrimmed);

    ITextCommandViews& m_views;
    QString m_strProductName;
    QString m_strProductVersion;
};
