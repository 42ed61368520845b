#pragma once

// A window that records the registered messages sent or posted to it.

#include "station/core/RegisteredMessage.h"

#include <QWidget>
#include <vector>

struct RecordedMessage {
    unsigned int nMsg;
    uintptr_t wParam;
    intptr_t lParam;
};

class CMessageSink : public QWidget {
public:
    std::vector<RecordedMessage> m_aMessages;
    std::vector<RecordedMessage> Of(unsigned int nMsg) const
    {
        std::vector<RecordedMessage> a;
        for (const RecordedMessage& m : m_aMessages)
            if (m.nMsg == nMsg)
                a.push_back(m);
        return a;
    }

protected:
    bool event(QEvent* pEvent) override
    {
        if (pEvent->type() == CRegisteredMessageEvent::EventType()) {
            const auto* p = static_cast<CRegisteredMessageEvent*>(pEvent);
            m_aMessages.push_back({p->m_nMsg, p->m_wParam, p->m_lParam});
            return true;
        }
        return QWidget::event(pEvent);
    }
};
