#pragma once

// The service manager as the administrative verbs use it, one operation per step of a
// verb so that each step's failure is reported under its own label. Each operation
// answers with success or the system's text for the failure.
//
// CSystemdServiceManager is the backend of this platform: a service is a system unit of
// systemd ("<name with blanks as ->.service" in the unit folder, servers/frame), and every
// manager command is run as the program "systemctl" with an argument list, never through
// a shell. The unit folder and the manager program follow ZLV_SYSTEMD_UNIT_DIR and
// ZLV_SYSTEMCTL as the port servers' own install verbs do.

#include <QString>
#include <QStringList>

struct SServiceOutcome {
    bool bOk = true;
    QString strMessage;  // the system's text when bOk is clear
    static SServiceOutcome Success() { return {}; }
    static SServiceOutcome Failure(const QString& strMessage) { return {false, strMessage}; }
};

// A new service: its own process, started automatically at boot, running under the
// system account.
struct SServiceConfig {
    QString strName;
    QString strDisplayName;
    QString strProgram;
};

// What the manager does when the service fails: the failure count starts again after
// nResetSeconds without failure; the first, second and later failures restart the
// service after the given delays.
struct SServiceFailureActions {
    int nResetSeconds = 60;
    int nFirstDelayMs = 1000;
    int nSecondDelayMs = 5000;
    int nLaterDelayMs = 5000;
};

class IServiceManager {
public:
    virtual ~IServiceManager() = default;
    // Access to the manager with full rights (fails without administrator rights).
    virtual SServiceOutcome OpenManager() = 0;
    virtual SServiceOutcome OpenService(const QString& strName) = 0;
    virtual SServiceOutcome StartService(const QString& strName) = 0;
    virtual SServiceOutcome StopService(const QString& strName) = 0;
    virtual SServiceOutcome CreateService(const SServiceConfig& config) = 0;
    virtual SServiceOutcome SetDescription(const QString& strName, const QString& strDescription) = 0;
    virtual SServiceOutcome SetFailureActions(const QString& strName, const SServiceFailureActions& actions) = 0;
    virtual SServiceOutcome DeleteService(const QString& strName) = 0;
};

// Unit layout written by CreateService and completed by the two setters:
//
//   [Unit]
//   Description=<display name>
//   X-Description=<description>           (SetDescription)
//   StartLimitIntervalSec=0               (SetFailureActions: restarts are never refused)
//
//   [Service]
//   Type=simple
//   ExecStart="<program>"
//   Restart=no | on-failure               (on-failure after SetFailureActions)
//   RestartSec=<first delay in seconds>   (SetFailureActions)
//
//   [Install]
//   WantedBy=multi-user.target
//
// systemd waits the same time before every restart, so only the first delay carries over.
class CSystemdServiceManager : public IServiceManager {
public:
    SServiceOutcome OpenManager() override;
    SServiceOutcome OpenService(const QString& strName) override;
    SServiceOutcome StartService(const QString& strName) override;
    SServiceOutcome StopService(const QString& strName) override;
    SServiceOutcome CreateService(const SServiceConfig& config) override;
    SServiceOutcome SetDescription(const QString& strName, const QString& strDescription) override;
    SServiceOutcome SetFailureActions(const QString& strName, const SServiceFailureActions& actions) override;
    SServiceOutcome DeleteService(const QString& strName) override;

    // The unit text of a new service, before the setters complete it.
    static QString UnitText(const SServiceConfig& config);

private:
    SServiceOutcome Run(const QStringList& astrArgs);
    SServiceOutcome EditUnit(const QString& strName, const QString& strSection, const QStringList& astrLines);
};
