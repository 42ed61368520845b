#pragma once

// The remote server program: command line, single-instance guard, server key, console run
// and service run, install and remove as a system service (servers/frame/ServiceControl.h).
//
//   -test     the common start-up only (writes ServiceStartup and RestartService = 0)
//   -install  installs the service (a systemd unit, started automatically)
//   -remove   stops the service (polling each second) and removes it
//   -debug    runs in the console, log lines echoed to it
//   -win95    runs in the console without the echo
//   none      runs as the service (under the service manager; elsewhere it refuses)
//   other     prints the usage text, exit code -1
// The first argument is lower-cased and a leading "/" reads as "-".
//
// The listen address is every local address unless $ZLV_LISTEN_ADDRESS names another (the
// tests use 127.0.0.1).

#include <QStringList>
#include <atomic>

namespace servers {

class CRemoteServerContext;

class CRemoteSvr {
public:
    static constexpr const char* kServiceName = "ZLV RemoteSvr";
    static constexpr const char* kDisplayName = "ZLV Remote Server";

    // Runs the program; returns the exit code.
    static int Run(const QStringList& lstArgs);
    // Asks a running main loop to stop (signal handlers, tests).
    static void RequestStop();

    // The main loop: listener up, wait for the stop request, listener down.
    static void MainLoop(CRemoteServerContext& context);

private:
    static std::atomic<bool> s_bStop;
};

}  // namespace servers
