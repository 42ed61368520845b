#pragma once

// The smallest worker framework of the station library: one object owns one thread that
// waits on a wake event (or a time-out), calls Process, and repeats until told to stop.
// Derived classes supply OnStart, Process and OnExit, which all run on the worker thread.
// A worker never touches windows; it talks to them only by posting registered messages.

#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <pthread.h>

class CThinThread {
public:
    // Wait time that means "wait until woken".
    static constexpr uint32_t INFINITE = 0xFFFFFFFFu;
    // A thread handle; 0 means none.
    using ThreadHandle = uintptr_t;

    CThinThread();
    virtual ~CThinThread();
    CThinThread(const CThinThread&) = delete;
    CThinThread& operator=(const CThinThread&) = delete;

    // Starts the thread: stores the wait time, sets the running flag, clears the stop flag
    // and resets the stopped event, then makes up to 10 attempts to create the thread
    // (stack size 0 = the platform default). The name appears in log lines and is given
    // to the thread for debuggers. Returns the thread handle, 0 when creation failed.
    ThreadHandle Start(const QString& strName, size_t nStackSize, uint32_t dwWaitTime);
    // Asks the loop to end; returns at once.
    void SignalStop();
    // Waits at most dwMilliseconds for the loop to end; true when it has ended.
    bool WaitStopped(uint32_t dwMilliseconds);
    // Wakes the loop for one more pass.
    void SignalWake();

    bool IsRunning() const { return m_bRunning; }
    // Sets the calling thread's priority from a Windows-style priority value (-15 idle,
    // -2 lowest, -1 below normal, 0 normal, 1 above normal, 2 highest); true when set.
    static bool SetCurrentThreadPriority(int nPriority);
    ThreadHandle GetThreadHandle() const { return m_hThread; }

protected:
    virtual void OnStart() = 0;
    virtual void Process() = 0;
    virtual void OnExit() = 0;

    bool IsStopRequested() const { return m_bStop; }

    // Wake event (auto-reset, created non-signalled).
    std::mutex m_mxEvents;
    std::condition_variable m_cvWake;
    bool m_bWakeSignalled = false;
    // Stopped event (manual-reset, created signalled).
    std::condition_variable m_cvStopped;
    bool m_bStoppedSignalled = true;

    uint32_t m_dwWaitTime = 0;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bRunning{false};
    ThreadHandle m_hThread = 0;

private:
    static void* ThreadProc(void* pParam);
    void RunLoop();
    void SetStoppedEvent();
    // Joins or lets go of the thread of an earlier Start.
    void ReleaseThread();

    // Held by Start while it creates the thread and stores its handle.
    std::mutex m_mxStart;
    QString m_strThreadName;
    pthread_t m_thread{};
    bool m_bHaveThread = false;
};
