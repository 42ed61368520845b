#pragma once

// Runs work of other threads on the thread that made the gate (a logbook view's thread)
// and lets the asking thread wait until it is done: the synchronous hand-over of a QSO
// from a listener thread to the view that writes the database. The jobs wait in a queue
// of the gate's own; the view's event loop is only woken to run them.

#include <QObject>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class CViewThreadGate : public QObject {
public:
    // Runs fn on the gate's thread and returns when it has run (at once when called on
    // that thread). The gate's thread must run its event loop or Drain.
    void Run(const std::function<void()>& fn);
    // Runs the jobs waiting now (the gate's thread only).
    void Drain();

private:
    struct Job {
        std::function<void()> fn;
        std::mutex mutex;
        std::condition_variable cv;
        bool bDone = false;
    };
    std::mutex m_mutex;
    std::deque<std::shared_ptr<Job>> m_queue;
};
