#pragma once

// The port servers as system services: a systemd unit per server, written by the
// program's install verb and removed by its remove verb, and the service manager's
// commands (start, stop, state) run as programs with argument lists, never through a shell.
//
// The unit folder is $ZLV_SYSTEMD_UNIT_DIR when set, else /etc/systemd/system; the service
// manager program is $ZLV_SYSTEMCTL when set, else "systemctl" (tests put a recording
// stand-in there).
//
// Unit text (the service's name with blanks as "-", e.g. "ZLV-RemoteSvr.service"):
//
//   [Unit]
//   Description=<display name>
//   After=network-online.target
//   Wants=network-online.target
//
//   [Service]
//   Type=simple
//   ExecStart="<program path>"
//   User=<account>               (only when an account was given; else root)
//   Restart=no
//
//   [Install]
//   WantedBy=multi-user.target

#include <QString>
#include <QStringList>

namespace servers {

struct SServiceDefinition {
    QString strName;         // "ZLV RemoteSvr"
    QString strDisplayName;  // "ZLV Remote Server"
    QString strDescription;
    QString strProgram;      // full path of the program
    bool bAutoStart = true;
    QString strAccount;      // empty: the system account
};

QString UnitFolder();
QString UnitName(const QString& strServiceName);
QString UnitText(const SServiceDefinition& service);

// The outcome of a service manager command: its exit code and what it printed.
struct SServiceResult {
    int nExit = -1;
    QString strOutput;
    bool Ok() const { return nExit == 0; }
};
SServiceResult RunServiceManager(const QStringList& lstArgs, int nTimeoutMs = 30000);

// Writes the unit file, reloads the manager and enables the unit when it starts
// automatically. Empty on success, else the error text.
QString InstallService(const SServiceDefinition& service);
// True when the manager reports the unit active / stopping.
QString ServiceState(const QString& strServiceName);
// Asks the manager to stop the unit without waiting.
QString StopService(const QString& strServiceName);
QString StartService(const QString& strServiceName);
// Disables the unit, deletes its file and reloads the manager.
QString RemoveServiceUnit(const QString& strServiceName);

}  // namespace servers
