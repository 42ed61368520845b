#include "logbook/views/ViewThreadGate.h"

#include <QThread>

void CViewThreadGate::Run(const std::function<void()>& fn)
{
    if (QThread::currentThread() == thread()) {
        fn();
        return;
    }
    auto pJob = std::make_shared<Job>();
    pJob->fn = fn;
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(pJob);
    }
    QMetaObject::invokeMethod(this, [this] { Drain(); }, Qt::QueuedConnection);
    std::unique_lock lock(pJob->mutex);
    pJob->cv.wait(lock, [&] { return pJob->bDone; });
}

void CViewThreadGate::Drain()
{
    for (;;) {
        std::shared_ptr<Job> pJob;
        {
            std::lock_guard lock(m_mutex);
            if (m_queue.empty())
                return;
            pJob = m_queue.front();
            m_queue.pop_front();
        }
        pJob->fn();
        {
            std::lock_guard lock(pJob->mutex);
            pJob->bDone = true;
        }
        pJob->cv.notify_all();
    }
}
