#include "platform/DebugOutput.h"

#include <cstdio>
#include <mutex>

namespace platform {
namespace {
std::mutex g_lock;
DebugOutputSink g_fnSink;
constexpr int kMaxTraceChars = 4095;
}  // namespace

void OutputDebugText(const QString& strText)
{
    const QString strLine = strText.left(kMaxTraceChars);
    std::lock_guard guard(g_lock);
    if (g_fnSink) {
        g_fnSink(strLine);
        return;
    }
    if (qEnvironmentVariableIsSet("ZLV_QUIET_TRACE"))
        return;
    const QByteArray abyLine = strLine.toUtf8();
    std::fwrite(abyLine.constData(), 1, static_cast<size_t>(abyLine.size()), stderr);
    if (!strLine.endsWith(QLatin1Char('\n')))
        std::fputc('\n', stderr);
}

void SetDebugOutputSink(DebugOutputSink fnSink)
{
    std::lock_guard guard(g_lock);
    g_fnSink = std::move(fnSink);
}

}  // namespace platform
