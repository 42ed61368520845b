#pragma once

// Names threads for debuggers and system tools (ps, top, gdb show at most 15 bytes).

#include <QString>
#include <cstdint>

class QThread;

// Names the thread with that kernel thread id in this process; false when it is not ours
// or cannot be named.
bool SetThreadName(int64_t nThreadId, const QString& strName);
// Names a Qt thread: its object name, and the system thread when it is the calling one
// (Qt gives a thread that starts later its object name).
void SetWinThreadName(QThread* pThread, const QString& strName);
