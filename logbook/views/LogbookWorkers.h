#pragma once

// The six job workers of the logbook program, owned by its application object:
// "Alarms" (DX alarms), "General" (backups and the last job at close), "Internet"
// (uploads, downloads, online-log jobs), "Lookups" (worked status), "Radio" and
// "Soundcard". Each runs its queued jobs one at a time on its own thread; the jobs
// themselves belong to the subsystems that queue them.

#include "station/core/BackgroundProcessingThread.h"

#include <QString>
#include <array>
#include <memory>

class CLogbookWorkers {
public:
    enum Worker { Alarms, General, Internet, Lookups, Radio, Soundcard, Count };

    CLogbookWorkers();
    // Stops what still runs, "Lookups" last.
    ~CLogbookWorkers();
    CLogbookWorkers(const CLogbookWorkers&) = delete;
    CLogbookWorkers& operator=(const CLogbookWorkers&) = delete;

    // Names and starts the workers in order with 50 ms between them and 500 ms before
    // "Internet". False when a thread could not be started (the others run).
    bool StartWorkers();
    // At close: "Alarms", "General", "Internet", "Radio" and "Soundcard" in this order,
    // each with its queue dropped and up to 5000 ms to end; "Lookups" keeps running
    // until the workers are destroyed.
    void StopWorkers();

    CBackgroundProcessingThread& Get(Worker eWorker) { return *m_apWorkers[static_cast<size_t>(eWorker)]; }
    static QString Name(Worker eWorker);

private:
    std::array<std::unique_ptr<CBackgroundProcessingThread>, Count> m_apWorkers;
};
