#include "station/core/ThinThread.h"

#include "station/core/AppServices.h"

#include <QByteArray>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <sys/resource.h>
#include <unistd.h>

namespace {
const QString kLogCategory = QStringLiteral("Thread");
constexpr int kCreateAttempts = 10;
constexpr int kThreadPriorityBelowNormal = -1;

void LogThread(const QString& strText)
{
    AppServices::Log(0, kLogCategory, strText);
}
}  // namespace

CThinThread::CThinThread() = default;

CThinThread::~CThinThread()
{
    // The derived class has stopped the thread; collect it when it has ended, and let it
    // go otherwise (a thread that did not end in time cannot be waited for here).
    ReleaseThread();
}

bool CThinThread::SetCurrentThreadPriority(int nPriority)
{
    // Windows priorities are steps of the thread's scheduling level; on Linux each thread
    // has its own nice value, relative to which the steps are made five nice levels apart.
    const int nBase = getpriority(PRIO_PROCESS, 0);
    const int nNice = std::clamp(nBase - nPriority * 5, -20, 19);
    return setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), nNice) == 0;
}

void CThinThread::ReleaseThread()
{
    if (!m_bHaveThread)
        return;
    bool bStopped = false;
    {
        std::lock_guard guard(m_mxEvents);
        bStopped = m_bStoppedSignalled;
    }
    if (bStopped)
        pthread_join(m_thread, nullptr);
    else
        pthread_detach(m_thread);
    m_bHaveThread = false;
}

CThinThread::ThreadHandle CThinThread::Start(const QString& strName, size_t nStackSize, uint32_t dwWaitTime)
{
    ReleaseThread();
    m_dwWaitTime = dwWaitTime;
    m_bRunning = true;
    m_bStop = false;
    {
        std::lock_guard guard(m_mxEvents);
        m_bStoppedSignalled = false;
        m_bWakeSignalled = false;
    }
    m_strThreadName = strName;
    m_hThread = 0;

    // The new thread waits at this gate until its handle is stored (OnStart reads it).
    std::unique_lock startGate(m_mxStart);
    for (int nAttempt = 0; nAttempt < kCreateAttempts; ++nAttempt) {
        LogThread(QStringLiteral("%1: Creating thread").arg(strName));
        pthread_attr_t attr;
        pthread_attr_init(&attr);
        int nError = 0;
        if (nStackSize != 0)
            nError = pthread_attr_setstacksize(&attr, nStackSize);
        pthread_t thread{};
        if (nError == 0)
            nError = pthread_create(&thread, &attr, &CThinThread::ThreadProc, this);
        pthread_attr_destroy(&attr);
        const ThreadHandle hThread = nError == 0 ? static_cast<ThreadHandle>(thread) : 0;
        LogThread(QString::asprintf("%s: Created thread, handle = %08llX, errno = %d", qUtf8Printable(strName),
                                    static_cast<unsigned long long>(hThread), nError));
        if (nError == 0) {
            m_thread = thread;
            m_bHaveThread = true;
            m_hThread = hThread;
            break;
        }
        LogThread(QStringLiteral("%1: Error, loop %2, errno = %3").arg(strName).arg(nAttempt).arg(nError));
        LogThread(QStringLiteral("%1: Error, loop %2, errno = %3")
                      .arg(strName)
                      .arg(nAttempt)
                      .arg(QString::fromLocal8Bit(std::strerror(nError)).left(255)));
    }
    startGate.unlock();

    if (m_bHaveThread && !strName.isEmpty()) {
        // Debuggers and ps show at most 15 bytes of a thread's name.
        QByteArray abyName = strName.toUtf8().left(15);
        pthread_setname_np(m_thread, abyName.constData());
    }
    return m_hThread;
}

void CThinThread::SignalStop()
{
    m_bStop = true;
    SignalWake();
}

void CThinThread::SignalWake()
{
    {
        std::lock_guard guard(m_mxEvents);
        m_bWakeSignalled = true;
    }
    m_cvWake.notify_one();
}

bool CThinThread::WaitStopped(uint32_t dwMilliseconds)
{
    std::unique_lock lock(m_mxEvents);
    if (dwMilliseconds == INFINITE) {
        m_cvStopped.wait(lock, [this] { return m_bStoppedSignalled; });
        return true;
    }
    return m_cvStopped.wait_for(lock, std::chrono::milliseconds(dwMilliseconds), [this] { return m_bStoppedSignalled; });
}

void CThinThread::SetStoppedEvent()
{
    {
        std::lock_guard guard(m_mxEvents);
        m_bStoppedSignalled = true;
    }
    m_cvStopped.notify_all();
}

void* CThinThread::ThreadProc(void* pParam)
{
    static_cast<CThinThread*>(pParam)->RunLoop();
    return nullptr;
}

void CThinThread::RunLoop()
{
    SetCurrentThreadPriority(kThreadPriorityBelowNormal);
    bool bInExit = false;
    {
        const std::lock_guard startGate(m_mxStart);  // Start has stored the handle
    }
    try {
        OnStart();
        while (!m_bStop) {
            {
                std::unique_lock lock(m_mxEvents);
                auto isWoken = [this] { return m_bWakeSignalled; };
                if (m_dwWaitTime == INFINITE)
                    m_cvWake.wait(lock, isWoken);
                else
                    m_cvWake.wait_for(lock, std::chrono::milliseconds(m_dwWaitTime), isWoken);
                m_bWakeSignalled = false;
            }
            if (m_bStop)
                break;
            Process();
        }
        bInExit = true;
        OnExit();
    } catch (...) {
        // A failed job ends the worker, but the worker still reports that it has stopped,
        // so that whoever stops it is not kept waiting for the full time-out.
        QString strWhat;
        try {
            throw;
        } catch (const std::exception& e) {
            strWhat = QString::fromUtf8(e.what());
        } catch (...) {
            strWhat = QStringLiteral("unknown exception");
        }
        LogThread(QStringLiteral("%1: Thread ended by an exception: %2").arg(m_strThreadName, strWhat));
        if (!bInExit) {
            try {
                OnExit();
            } catch (...) {
            }
        }
    }
    m_bRunning = false;
    SetStoppedEvent();
}
