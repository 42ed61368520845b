#pragma once

// The serial-port server program: command line, server key, console run, service run,
// install and remove as a system service (servers/frame/ServiceControl.h), and the restart
// that follows a Restart service command.
//
//   -? or -h                      the help text
//   -debug, or debug alone        runs in the console, log lines copied to it
//   -install [Auto|other] [user] [password]
//                                 installs the service (automatic start with Auto, else on
//                                 demand), under the account when one is named; the
//                                 password is neither logged nor needed by this platform's
//                                 service manager
//   -remove                       stops the service (polling each second) and removes it
//   none                          runs as the service (under the service manager)
// Arguments compare without regard to case; a switch starts with "-" or "/". When several
// are given, help wins over the console run, then install, then remove.
//
// Exit step: when RestartService is 1 it is cleared, and after 5 seconds the service is
// started again through the service manager.
//
// The listen address is every local address unless $ZLV_LISTEN_ADDRESS names another.

#include <QStringList>
#include <atomic>

namespace servers {

class CSerialPortSvr {
public:
    static constexpr const char* kServiceName = "ZLV SerialPortSvr";
    static constexpr const char* kDisplayName = "ZLV Serial Port Server";
    static constexpr const char* kDescription =
        "Implements remote network access to a serial port on this computer in order to control an attached radio "
        "with Zelvane.";

    static int Run(const QStringList& lstArgs);
    static void RequestStop();

private:
    static std::atomic<bool> s_bStop;
};

}  // namespace servers
