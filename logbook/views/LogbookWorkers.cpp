#include "logbook/views/LogbookWorkers.h"

#include <QThread>

QString CLogbookWorkers::Name(Worker eWorker)
{
    static const char* const kNames[Count] = {"Alarms", "General", "Internet", "Lookups", "Radio", "Soundcard"};
    return QString::fromLatin1(kNames[eWorker]);
}

CLogbookWorkers::CLogbookWorkers()
{
    for (int i = 0; i < Count; ++i) {
        m_apWorkers[static_cast<size_t>(i)] = std::make_unique<CBackgroundProcessingThread>();
        m_apWorkers[static_cast<size_t>(i)]->m_strName = Name(static_cast<Worker>(i));
    }
}

CLogbookWorkers::~CLogbookWorkers()
{
    StopWorkers();
    Get(Lookups).Stop();
}

bool CLogbookWorkers::StartWorkers()
{
    bool bAll = true;
    for (int i = 0; i < Count; ++i) {
        const auto eWorker = static_cast<Worker>(i);
        if (eWorker == Internet)
            QThread::msleep(500);
        bAll = Get(eWorker).StartThread() != 0 && bAll;
        if (eWorker != Internet)
            QThread::msleep(50);
    }
    return bAll;
}

void CLogbookWorkers::StopWorkers()
{
    for (Worker eWorker : {Alarms, General, Internet, Radio, Soundcard})
        if (Get(eWorker).IsRunning())
            Get(eWorker).Stop();
}
