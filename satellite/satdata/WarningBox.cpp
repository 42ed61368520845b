#include "satellite/satdata/WarningBox.h"

#include <mutex>

namespace satdata {
namespace {
std::mutex g_lock;
WarningHandler g_handler;
QStringList g_pending;
}  // namespace

void SetWarningHandler(WarningHandler fnHandler)
{
    std::lock_guard g(g_lock);
    g_handler = std::move(fnHandler);
}

void ShowWarning(const QString& strText)
{
    WarningHandler h;
    {
        std::lock_guard g(g_lock);
        h = g_handler;
        if (!h)
            g_pending.append(strText);
    }
    if (h)
        h(strText);
}

QStringList TakeWarnings()
{
    std::lock_guard g(g_lock);
    return std::exchange(g_pending, {});
}
}  // namespace satdata
