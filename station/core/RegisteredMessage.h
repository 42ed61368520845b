#pragma once

// Window messages registered by name. A program registers a name once and gets a number
// that is the same for every registration of that name inside the process; between the
// suite's programs the name itself travels on the station bus, so numbers never cross a
// process boundary.
//
// A "window" is any QObject. Posting queues a CRegisteredMessageEvent to it (delivered on
// the object's thread, as PostMessage does); sending delivers it at once on the caller's
// thread (as SendMessage does, so only from the target's own thread). A payload that the
// Windows programs allocate on the heap for the receiver to free travels as a QVariant
// and is freed with the event.

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>

namespace RegisteredMessage {

// Registers the name (or finds its earlier registration) and returns its number.
unsigned int Register(const QString& strName);
// The name registered for a number; empty when the number is not registered.
QString NameOf(unsigned int nMsg);

}  // namespace RegisteredMessage

class CRegisteredMessageEvent : public QEvent {
public:
    CRegisteredMessageEvent(unsigned int nMsg, uintptr_t wParam, intptr_t lParam, QVariant varPayload = {});

    // The Qt event type that carries every registered message.
    static QEvent::Type EventType();

    unsigned int m_nMsg;
    uintptr_t m_wParam;
    intptr_t m_lParam;
    QVariant m_varPayload;
};

// Queues the message to the target; false when the target is gone.
bool PostRegisteredMessage(QObject* pTarget, unsigned int nMsg, uintptr_t wParam = 0, intptr_t lParam = 0,
                           QVariant varPayload = {});
// Delivers the message at once and returns the event's result value (0 when unhandled).
intptr_t SendRegisteredMessage(QObject* pTarget, unsigned int nMsg, uintptr_t wParam = 0, intptr_t lParam = 0,
                               QVariant varPayload = {});

// A receiver that turns registered messages into one callback per message number; a
// window class keeps one as a member (or derives from it) and connects its handlers.
class CRegisteredMessageReceiver : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<intptr_t(const CRegisteredMessageEvent&)>;

    explicit CRegisteredMessageReceiver(QObject* pParent = nullptr);
    void SetHandler(unsigned int nMsg, Handler fnHandler);

protected:
    bool event(QEvent* pEvent) override;

private:
    QHash<unsigned int, Handler> m_mapHandlers;
};
