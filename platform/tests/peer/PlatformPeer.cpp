// A second process for the platform tests. It answers on standard output, one line per
// event, and takes commands on standard input, one per line.
//
//   zlv_platform_peer reg-set <user|machine> <key path> <value name> <text>
//       writes a text value, prints "OK" or "ERROR <n>" and ends
//   zlv_platform_peer bus <window class>
//       prints "REGISTERED" or "FAILED <n>"; then "MSG <name> <wParam> <lParam>" and
//       "ACTIVATE" as they arrive. Commands: "broadcast <name> <wParam> <lParam>" (prints
//       "SENT <count>"), "quit".
//   zlv_platform_peer shm <name> <size>
//       prints "OPEN <error> created=<0|1> recovered=<0|1> users=<n>". Commands:
//       "write <offset> <byte>" ("OK"), "read <offset>" ("VALUE <byte>"), "lock"
//       ("LOCKED <previous owner died 0|1>"), "unlock" ("UNLOCKED"), "users" ("USERS <n>"),
//       "quit".
#include "platform/LastError.h"
#include "platform/RegistryKey.h"
#include "platform/SharedMemory.h"
#include "platform/StationBus.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QStringList>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

void Say(const QString& strLine)
{
    std::printf("%s\n", strLine.toUtf8().constData());
    std::fflush(stdout);
}

int RegistrySet(const QStringList& astrArgs)
{
    if (astrArgs.size() < 6)
        return 2;
    const auto eRoot = astrArgs.at(2) == QLatin1String("machine") ? platform::RegistryRoot::LocalMachine
                                                                   : platform::RegistryRoot::CurrentUser;
    platform::CRegistryKey key;
    uint32_t nError = key.Create(eRoot, astrArgs.at(3));
    if (nError == 0)
        nError = key.SetString(astrArgs.at(4), astrArgs.at(5));
    Say(nError == 0 ? QStringLiteral("OK") : QStringLiteral("ERROR %1").arg(nError));
    return nError == 0 ? 0 : 1;
}

int Bus(QCoreApplication& app, const QString& strClass)
{
    platform::CStationBus bus;
    if (!bus.RegisterWindowClass(strClass)) {
        Say(QStringLiteral("FAILED %1").arg(platform::GetLastErrorCode()));
        return 1;
    }
    QObject::connect(&bus, &platform::CStationBus::messageReceived,
                     [](const QString& strMessage, quint64 wParam, qint64 lParam) {
                         Say(QStringLiteral("MSG %1 %2 %3").arg(strMessage).arg(wParam).arg(lParam));
                     });
    QObject::connect(&bus, &platform::CStationBus::activateRequested, [] { Say(QStringLiteral("ACTIVATE")); });

    QSocketNotifier notifier(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray abyInput;
    QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
        char achBuffer[512];
        const ssize_t nRead = ::read(STDIN_FILENO, achBuffer, sizeof(achBuffer));
        if (nRead <= 0) {
            app.quit();
            return;
        }
        abyInput.append(achBuffer, nRead);
        qsizetype nEnd = 0;
        while ((nEnd = abyInput.indexOf('\n')) >= 0) {
            const QStringList astrCommand = QString::fromUtf8(abyInput.left(nEnd)).split(QLatin1Char(' '));
            abyInput.remove(0, nEnd + 1);
            if (astrCommand.at(0) == QLatin1String("quit")) {
                app.quit();
            } else if (astrCommand.at(0) == QLatin1String("broadcast") && astrCommand.size() >= 4) {
                const int nSent = platform::CStationBus::Broadcast(astrCommand.at(1), astrCommand.at(2).toULongLong(),
                                                                   astrCommand.at(3).toLongLong());
                Say(QStringLiteral("SENT %1").arg(nSent));
            }
        }
    });
    Say(QStringLiteral("REGISTERED"));
    return app.exec();
}

int SharedMemory(const QString& strName, size_t nSize)
{
    platform::CSharedMemory memory;
    const uint32_t nError = memory.Open(strName, nSize);
    Say(QStringLiteral("OPEN %1 created=%2 recovered=%3 users=%4")
            .arg(nError)
            .arg(memory.IsCreator() ? 1 : 0)
            .arg(memory.WasRecovered() ? 1 : 0)
            .arg(memory.UserCount()));
    if (nError != 0)
        return 1;
    auto* pBytes = static_cast<unsigned char*>(memory.Data());
    std::unique_ptr<platform::CSharedMemoryLock> pLock;
    std::string strLine;
    while (std::getline(std::cin, strLine)) {
        const QStringList astrCommand = QString::fromStdString(strLine).split(QLatin1Char(' '));
        const QString& strVerb = astrCommand.at(0);
        if (strVerb == QLatin1String("quit"))
            break;
        if (strVerb == QLatin1String("write") && astrCommand.size() >= 3) {
            pBytes[astrCommand.at(1).toULongLong()] = static_cast<unsigned char>(astrCommand.at(2).toUInt());
            Say(QStringLiteral("OK"));
        } else if (strVerb == QLatin1String("read") && astrCommand.size() >= 2) {
            Say(QStringLiteral("VALUE %1").arg(pBytes[astrCommand.at(1).toULongLong()]));
        } else if (strVerb == QLatin1String("lock")) {
            pLock = std::make_unique<platform::CSharedMemoryLock>(memory);
            Say(QStringLiteral("LOCKED %1").arg(pLock->PreviousOwnerDied() ? 1 : 0));
        } else if (strVerb == QLatin1String("unlock")) {
            pLock.reset();
            Say(QStringLiteral("UNLOCKED"));
        } else if (strVerb == QLatin1String("users")) {
            Say(QStringLiteral("USERS %1").arg(memory.UserCount()));
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList astrArgs = app.arguments();
    const QString strMode = astrArgs.value(1);
    if (strMode == QLatin1String("reg-set"))
        return RegistrySet(astrArgs);
    if (strMode == QLatin1String("bus") && astrArgs.size() >= 3)
        return Bus(app, astrArgs.at(2));
    if (strMode == QLatin1String("shm") && astrArgs.size() >= 4)
        return SharedMemory(astrArgs.at(2), astrArgs.at(3).toULongLong());
    std::fprintf(stderr, "usage: zlv_platform_peer reg-set|bus|shm ...\n");
    return 2;
}
