// Zelvane, the rig-control hub of the station: start-up, the event loop, and an orderly
// shutdown also when the session asks the program to end (SIGTERM, SIGINT, SIGHUP).

#include "rig/app/MainFrame.h"
#include "rig/app/ZelvaneApp.h"

#include <QApplication>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_aSignalPipe[2] = {-1, -1};

void OnSignal(int)
{
    const char ch = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_aSignalPipe[1], &ch, 1);
}

bool HasDisplay()
{
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char* argv[])
{
    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "Zelvane: no display (DISPLAY and WAYLAND_DISPLAY are not set), so its windows cannot be\n"
                     "shown here. To run it anyway:\n"
                     "  xvfb-run -a make run                    on a virtual X display (package xvfb)\n"
                     "  QT_QPA_PLATFORM=offscreen make run      headless: the hub runs and serves its\n"
                     "                                          text commands; stop it with Ctrl+C\n");
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("Zelvane");
    QApplication::setOrganizationName("Amateur Radio");
    QApplication::setApplicationVersion("1.0.0");
    QApplication::setQuitOnLastWindowClosed(false);

    CZelvaneApp zelvane(QApplication::arguments());

    // A session's request to end runs the same shutdown as closing the main window.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_aSignalPipe) == 0) {
        auto* pNotifier = new QSocketNotifier(g_aSignalPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(pNotifier, &QSocketNotifier::activated, &app, [&zelvane] {
            char ch = 0;
            [[maybe_unused]] const ssize_t n = ::read(g_aSignalPipe[0], &ch, 1);
            if (CMainFrame* pFrame = zelvane.MainFrame())
                pFrame->close();
            else
                QCoreApplication::exit(0);
        });
        struct sigaction action = {};
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int nSignal : {SIGTERM, SIGINT, SIGHUP})
            sigaction(nSignal, &action, nullptr);
    }

    if (!zelvane.InitInstance())
        return 0;
    return QApplication::exec();
}
