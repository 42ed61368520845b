// A second program for the shared station block tests. It maps the block, loads the
// station data for the owner callsigns given as arguments and reports what it sees; then
// it follows commands from its standard input, one per line:
//   status        print the status line again
//   select N      select station N
//   sub N         select sub-station N
//   quit          release the block and end
// "hang" as the first argument instead takes the block's lock, marks a load in progress
// and waits to be killed, as a program that dies while loading would leave it.

#include "platform/SharedMemory.h"
#include "station/profile/SharedStationBlock.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>
#include <QThread>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace {
void PrintStatus(bool bCreator)
{
    QStringList astrCalls;
    for (int i = 0; i < GetStationCount(); ++i) {
        StationProfile record;
        CopyStationRecord(i, -1, record);
        astrCalls << record.Callsign();
    }
    std::printf("STATUS creator=%d users=%d stations=%d selected=%d sub=%d busy=%d loaded=%d name=%s calls=%s\n",
                bCreator ? 1 : 0, GetSharedStationUsers(), GetStationCount(), GetSelectedStationIndex(),
                GetSelectedSubStationIndex(), IsSharedStationBusy() ? 1 : 0, IsSharedStationLoaded() ? 1 : 0,
                qUtf8Printable(GetSelectedStationName()), qUtf8Printable(astrCalls.join(',')));
    std::fflush(stdout);
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList astrArgs = app.arguments().mid(1);
    if (!astrArgs.isEmpty() && astrArgs.first() == "hang") {
        if (!MapSharedStationBlock())
            return 2;
        platform::CSharedMemory memory;
        if (memory.Open(SharedStation::kBlockName, SharedStation::kBlockSize) != 0)
            return 3;
        platform::CSharedMemoryLock lock(memory);
        auto* pBytes = static_cast<unsigned char*>(memory.Data());
        const int32_t nOne = 1;
        std::memcpy(pBytes + SharedStation::kOffsetBusy, &nOne, 4);
        std::printf("HUNG\n");
        std::fflush(stdout);
        for (;;)
            QThread::sleep(1);
    }

    if (!MapSharedStationBlock())
        return 2;
    const bool bCreator = !IsSharedStationLoaded();
    InitialiseStationData(astrArgs);
    PrintStatus(bCreator);
    std::string strLine;
    while (std::getline(std::cin, strLine)) {
        const QString strCommand = QString::fromStdString(strLine).trimmed();
        if (strCommand == "quit")
            break;
        if (strCommand.startsWith("select "))
            SetSelectedStation(strCommand.mid(7).toInt());
        else if (strCommand.startsWith("sub "))
            SetSelectedSubStation(strCommand.mid(4).toInt());
        PrintStatus(bCreator);
    }
    ReleaseSharedStationBlock();
    return 0;
}
