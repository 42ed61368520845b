#pragma once

// What the station library's workers need of the program that runs them: its log, its
// main window, and the closing and running flags of its application object. The program
// sets these once at start-up; until then the log and main window are absent and both
// flags are clear. Every function here may be called from any thread.

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// The program's log. Each operation adds one entry at its fixed level with the category;
// level 0 entries are always kept, the program decides about the others. Callable from
// any thread.
class ILogfile {
public:
    virtual ~ILogfile() = default;
    virtual void LogLevel1(const QString& strCategory, const QString& strText) = 0;
    virtual void LogLevel0(const QString& strCategory, const QString& strText) = 0;
    virtual void LogLevel2(const QString& strCategory, const QString& strText) = 0;
    virtual void LogLevel3(const QString& strCategory, const QString& strText) = 0;
};

namespace AppServices {

// The program's log; null when none is set (log lines are then dropped).
void SetLogfile(ILogfile* pLogfile);
ILogfile* GetLogfile();
// Logs at the given level (0 to 3) when a log is set.
void Log(int nLevel, const QString& strCategory, const QString& strText);

// The main window that workers post their log lines and queue lengths to; held weakly.
void SetMainWindow(QObject* pMainWindow);
QObject* GetMainWindow();

// Set when the main window starts to close: workers then refuse new jobs and log posts.
void SetClosing(bool bClosing);
bool IsClosing();

// Set at the end of the program's start-up, cleared when the main window closes.
void SetRunning(bool bRunning);
bool IsRunning();

// The program log's "Enable full diagnostics" switch.
void SetFullDiagnostics(bool bOn);
bool IsFullDiagnostics();

// Sends one text command to the rig-control program and returns its reply, or nothing
// when there is none. Without a sender every command goes unanswered.
using RigCommandSender = std::function<std::optional<QString>(const QString& strCommand)>;
void SetRigCommandSender(RigCommandSender fnSender);
std::optional<QString> SendRigCommandAndLog(const QString& strCommand);

// How the library shows a failure to the user and that it is busy. The windowed programs
// install a warning box and the wait cursor (station/gui, InstallStationGui); without them
// a message goes to the debug output and nothing shows the busy state, as suits a
// console program.
using UserMessageShower = std::function<void(const QString& strText)>;
void SetUserMessageShower(UserMessageShower fnShower);
void ShowUserMessage(const QString& strText);
using BusyIndicator = std::function<void(bool bBusy)>;
void SetBusyIndicator(BusyIndicator fnIndicator);

// Shows the busy state while it lives (the indicator installed when it was made).
class CBusyScope {
public:
    CBusyScope();
    ~CBusyScope();
    CBusyScope(const CBusyScope&) = delete;
    CBusyScope& operator=(const CBusyScope&) = delete;

private:
    BusyIndicator m_fnIndicator;
};

}  // namespace AppServices
