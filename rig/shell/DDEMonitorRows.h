#pragma once

// What the DDE monitor shows: every item of the radio topic with its value, read through
// the server itself as a DDE client would receive it.

#include <QList>
#include <QPair>
#include <QString>

namespace platform {
class CDDEServer;
}

// (item name, value) for the 24 items in the topic's table order; an empty value where
// the request fails.
QList<QPair<QString, QString>> ReadDdeMonitorRows(platform::CDDEServer& server, const QString& strTopic);
