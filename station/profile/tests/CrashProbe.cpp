// A program that installs the crash handler and then fails in the way its argument names
// (segv, abort, fpe, bus, ill, exception), so the tests can look at the report it leaves.
// "large" as a second argument asks for a large report.

#include "station/profile/CrashHandler.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {
volatile int* g_pNull = nullptr;
volatile int g_nZero = 0;
volatile int g_nSeven = 7;
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    InstallCrashHandler(QStringLiteral("ZLV Crash Probe"), QStringLiteral("ZLVCrashProbe"));
    if (argc > 2 && std::strcmp(argv[2], "large") == 0)
        SetMiniDumpMode(2);
    const char* pszMode = argc > 1 ? argv[1] : "segv";
    std::printf("crashing: %s\n", pszMode);
    std::fflush(stdout);
    if (std::strcmp(pszMode, "segv") == 0)
        *g_pNull = 1;
    else if (std::strcmp(pszMode, "abort") == 0)
        std::abort();
    else if (std::strcmp(pszMode, "fpe") == 0)
        std::printf("%d\n", g_nSeven / g_nZero);
    else if (std::strcmp(pszMode, "exception") == 0)
        throw std::runtime_error("nobody catches this");
    else
        raise(SIGILL);
    return 0;
}
