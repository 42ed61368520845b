#include "station/core/AppServices.h"

#include "platform/DebugOutput.h"

#include <QPointer>

#include <atomic>
#include <mutex>

namespace AppServices {
namespace {
struct State {
    std::mutex lock;
    ILogfile* pLogfile = nullptr;
    QPointer<QObject> pMainWindow;
    RigCommandSender fnRigSender;
    UserMessageShower fnShower;
    BusyIndicator fnBusy;
};

State& TheState()
{
    static State state;
    return state;
}

std::atomic<bool> g_bClosing{false};
std::atomic<bool> g_bRunning{false};
std::atomic<bool> g_bFullDiagnostics{false};
}  // namespace

void SetLogfile(ILogfile* pLogfile)
{
    std::lock_guard guard(TheState().lock);
    TheState().pLogfile = pLogfile;
}

ILogfile* GetLogfile()
{
    std::lock_guard guard(TheState().lock);
    return TheState().pLogfile;
}

void Log(int nLevel, const QString& strCategory, const QString& strText)
{
    ILogfile* pLog = GetLogfile();
    if (!pLog)
        return;
    switch (nLevel) {
    case 0: pLog->LogLevel0(strCategory, strText); break;
    case 1: pLog->LogLevel1(strCategory, strText); break;
    case 2: pLog->LogLevel2(strCategory, strText); break;
    default: pLog->LogLevel3(strCategory, strText); break;
    }
}

void SetMainWindow(QObject* pMainWindow)
{
    std::lock_guard guard(TheState().lock);
    TheState().pMainWindow = pMainWindow;
}

QObject* GetMainWindow()
{
    std::lock_guard guard(TheState().lock);
    return TheState().pMainWindow.data();
}

void SetClosing(bool bClosing) { g_bClosing = bClosing; }
bool IsClosing() { return g_bClosing; }
void SetRunning(bool bRunning) { g_bRunning = bRunning; }
bool IsRunning() { return g_bRunning; }
void SetFullDiagnostics(bool bOn) { g_bFullDiagnostics = bOn; }
bool IsFullDiagnostics() { return g_bFullDiagnostics; }

void SetRigCommandSender(RigCommandSender fnSender)
{
    std::lock_guard guard(TheState().lock);
    TheState().fnRigSender = std::move(fnSender);
}

std::optional<QString> SendRigCommandAndLog(const QString& strCommand)
{
    RigCommandSender fnSender;
    {
        std::lock_guard guard(TheState().lock);
        fnSender = TheState().fnRigSender;
    }
    if (!fnSender)
        return std::nullopt;
    return fnSender(strCommand);
}

void SetUserMessageShower(UserMessageShower fnShower)
{
    std::lock_guard guard(TheState().lock);
    TheState().fnShower = std::move(fnShower);
}

void ShowUserMessage(const QString& strText)
{
    UserMessageShower fnShower;
    {
        std::lock_guard guard(TheState().lock);
        fnShower = TheState().fnShower;
    }
    if (fnShower)
        fnShower(strText);
    else
        platform::OutputDebugText(strText);
}

void SetBusyIndicator(BusyIndicator fnIndicator)
{
    std::lock_guard guard(TheState().lock);
    TheState().fnBusy = std::move(fnIndicator);
}

CBusyScope::CBusyScope()
{
    {
        std::lock_guard guard(TheState().lock);
        m_fnIndicator = TheState().fnBusy;
    }
    if (m_fnIndicator)
        m_fnIndicator(true);
}

CBusyScope::~CBusyScope()
{
    if (m_fnIndicator)
        m_fnIndicator(false);
}

}  // namespace AppServices
