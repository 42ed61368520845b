#pragma once
// The warning boxes of the tracker's data classes. The program installs a handler that
// shows them over its main window; without one (console use, tests) they are collected
// and can be read back.

#include <QString>
#include <QStringList>
#include <functional>

namespace satdata {
using WarningHandler = std::function<void(const QString& strText)>;
void SetWarningHandler(WarningHandler fnHandler);
void ShowWarning(const QString& strText);
// Warnings shown while no handler was installed, oldest first; TakeWarnings empties them.
QStringList TakeWarnings();
}  // namespace satdata
