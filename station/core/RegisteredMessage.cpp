#include "station/core/RegisteredMessage.h"

#include "platform/ThreadSanitizerHandOver.h"

#include <QCoreApplication>
#include <QHash>

#include <mutex>

namespace RegisteredMessage {
namespace {
// Numbers start where the Windows registered messages start, so they never collide with
// small constants that code may compare them against.
constexpr unsigned int kFirstNumber = 0xC000;

struct Registry {
    std::mutex lock;
    QHash<QString, unsigned int> mapByName;
    QHash<unsigned int, QString> mapByNumber;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}
}  // namespace

unsigned int Register(const QString& strName)
{
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    auto it = registry.mapByName.constFind(strName);
    if (it != registry.mapByName.constEnd())
        return it.value();
    const auto nMsg = kFirstNumber + static_cast<unsigned int>(registry.mapByName.size());
    registry.mapByName.insert(strName, nMsg);
    registry.mapByNumber.insert(nMsg, strName);
    return nMsg;
}

QString NameOf(unsigned int nMsg)
{
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    return registry.mapByNumber.value(nMsg);
}

}  // namespace RegisteredMessage

CRegisteredMessageEvent::CRegisteredMessageEvent(unsigned int nMsg, uintptr_t wParam, intptr_t lParam, QVariant varPayload)
    : QEvent(EventType()), m_nMsg(nMsg), m_wParam(wParam), m_lParam(lParam), m_varPayload(std::move(varPayload))
{
}

QEvent::Type CRegisteredMessageEvent::EventType()
{
    static const auto eType = static_cast<QEvent::Type>(QEvent::registerEventType());
    return eType;
}

bool PostRegisteredMessage(QObject* pTarget, unsigned int nMsg, uintptr_t wParam, intptr_t lParam, QVariant varPayload)
{
    if (!pTarget)
        return false;
    auto* pEvent = new CRegisteredMessageEvent(nMsg, wParam, lParam, std::move(varPayload));
    platform::HandOverRelease(pEvent);
    QCoreApplication::postEvent(pTarget, pEvent);
    return true;
}

namespace {
// The handler's result travels back to SendRegisteredMessage through this event subclass.
class CSentMessageEvent : public CRegisteredMessageEvent {
public:
    using CRegisteredMessageEvent::CRegisteredMessageEvent;
    intptr_t m_nResult = 0;
};
}  // namespace

intptr_t SendRegisteredMessage(QObject* pTarget, unsigned int nMsg, uintptr_t wParam, intptr_t lParam, QVariant varPayload)
{
    if (!pTarget)
        return 0;
    CSentMessageEvent event(nMsg, wParam, lParam, std::move(varPayload));
    QCoreApplication::sendEvent(pTarget, &event);
    return event.m_nResult;
}

CRegisteredMessageReceiver::CRegisteredMessageReceiver(QObject* pParent) : QObject(pParent)
{
}

void CRegisteredMessageReceiver::SetHandler(unsigned int nMsg, Handler fnHandler)
{
    m_mapHandlers.insert(nMsg, std::move(fnHandler));
}

bool CRegisteredMessageReceiver::event(QEvent* pEvent)
{
    platform::HandOverAcquire(pEvent);
    if (pEvent->type() != CRegisteredMessageEvent::EventType())
        return QObject::event(pEvent);
    auto* pMessage = static_cast<CRegisteredMessageEvent*>(pEvent);
    auto it = m_mapHandlers.constFind(pMessage->m_nMsg);
    if (it == m_mapHandlers.constEnd())
        return false;
    const intptr_t nResult = it.value()(*pMessage);
    if (auto* pSent = dynamic_cast<CSentMessageEvent*>(pMessage))
        pSent->m_nResult = nResult;
    return true;
}
