#pragma once

// Test helpers for code that answers on the user-interface thread: the test's clients run
// on another thread (or in another process) while this thread keeps dispatching events.

#include <QCoreApplication>
#include <QString>
#include <QThread>
#include <chrono>
#include <cstdio>
#include <future>
#include <utility>

namespace zlvtest {

// Runs fn on a thread of its own while this thread executes the events it causes, and
// returns fn's result.
template <class Fn>
auto ServeEvents(Fn&& fn) -> decltype(fn())
{
    auto future = std::async(std::launch::async, std::forward<Fn>(fn));
    while (future.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return future.get();
}

// Runs a shell command line (built by the test from its own fixed parts) and returns
// what it wrote to standard output.
inline QString RunProcessOutput(const QString& strCommandLine)
{
    QString strOut;
    FILE* pPipe = popen(strCommandLine.toLocal8Bit().constData(), "r");
    if (!pPipe)
        return strOut;
    char aBuffer[4096];
    size_t n = 0;
    while ((n = fread(aBuffer, 1, sizeof aBuffer, pPipe)) > 0)
        strOut += QString::fromUtf8(aBuffer, static_cast<qsizetype>(n));
    pclose(pPipe);
    return strOut;
}

}  // namespace zlvtest
