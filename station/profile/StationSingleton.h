#pragma once

// The station singleton: the anchor of the station library's process-wide state. It
// holds the pending log lines with their lock, the US state tables, the lock that makes
// URL downloads of one program run one after another, and the loaded country plug-ins.
// Built on the first GetStationSingleton call (thread-safe), destroyed at process exit;
// InitialiseStationLibrary and ShutdownStationLibrary fill and empty it.

#include <QMutex>
#include <QRecursiveMutex>
#include <QStringList>
#include <memory>
#include <vector>

#include "station/core/ZLVObject.h"

class CCountryObject;
class StateTables;

class CZLVSingletonZLVStation : public CZLVObject {
public:
    CZLVSingletonZLVStation();
    ~CZLVSingletonZLVStation() override;
    CZLVSingletonZLVStation(const CZLVSingletonZLVStation&) = delete;
    CZLVSingletonZLVStation& operator=(const CZLVSingletonZLVStation&) = delete;

    // Always true; identifies the object as the station singleton.
    virtual bool IsStationSingleton() const { return true; }

    // Guards m_aPendingLog and m_bLogOpen. Never held together with m_csDownload.
    QMutex m_csLog;
    // True while pending log lines are collected (WriteDebugLog appends to m_aPendingLog).
    bool m_bLogOpen = false;
    // Pending log lines, each at most 1,023 characters.
    QStringList m_aPendingLog;

    // The three US state tables; null until InitialiseStationLibrary has run.
    std::unique_ptr<StateTables> m_pStateTables;

    // Held for the whole of every URL download. Recursive, so a download routine may call
    // another one.
    QRecursiveMutex m_csDownload;

    // The loaded country plug-ins in load order. Shared pointers carry their own deleter,
    // so the plug-in class stays unknown here.
    std::vector<std::shared_ptr<CCountryObject>> m_aCountryPlugins;
};

// The one station singleton of the process; safe from any thread.
CZLVSingletonZLVStation& GetStationSingleton();
