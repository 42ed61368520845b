#pragma once

// Crash reports. InstallCrashHandler puts a handler on the fatal signals (SIGSEGV,
// SIGABRT, SIGBUS, SIGFPE, SIGILL; an unhandled C++ exception ends in SIGABRT). On a
// crash it writes a report file "<stem>_YYYYMMDD_HHMMSS.mdmp" (UTC time of the crash)
// into the crash folder, tells the user on standard error where it is, and lets the
// signal take its default course (the process ends as it would have without the
// handler). The handler uses only async-signal-safe calls and texts prepared when it was
// installed.
//
// Report contents: the program's caption, the suite's version, the signal with its code
// and fault address, process and thread ids, the time, and the call stack; a large report
// (dump mode other than 1) adds the process's memory map.
//
// RemoveOldDumps is the start-up clean-up of the crash folder: reports more than 30 days
// old are deleted, then the largest ones while all together exceed 10 GiB.

#include <QString>
#include <QStringList>
#include <cstdint>

// The first call stores the caption and file stem (each cut to 99 characters) and
// installs the handler; later calls do nothing.
void InstallCrashHandler(const QString& strCaption, const QString& strFileStem);
// The caption and stem the handler was installed with (empty before).
QString CrashHandlerCaption();
QString CrashHandlerFileStem();

// The dump mode: 1 small (the default), any other value large. Stored by the global
// options as "MiniDumpMode".
void SetMiniDumpMode(int nMode);

// The folder that receives the reports: "<common application data>/ZLVLLC" (no trailing
// separator), made for the user alone.
QString CrashDumpFolder();

// The start-up clean-up; the returned lines go to the program log (category "MDMP cleanup").
constexpr uint64_t kCrashDumpSizeLimit = 10737418240ull;
void RemoveOldDumps(QStringList& astrLog);
