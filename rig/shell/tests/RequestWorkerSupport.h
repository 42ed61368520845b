#pragma once

// Test helpers of the request worker: a window that receives the posted result records, and
// a radio simulator with a connection to it.

#include "platform/ThreadSanitizerHandOver.h"
#include "rig/cat/Connection.h"
#include "rig/cat/tests/RadioSimProcess.h"
#include "rig/requests/RequestDispatcher.h"
#include "rig/shell/RigWorkerThread.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QObject>
#include <memory>
#include <vector>

// Receives "RegisteredMessage::nMsgRadioData" as the radio window does and keeps the records.
class CResultWindow : public QObject {
public:
    struct Received {
        uintptr_t nRemaining = 0;
        std::unique_ptr<RadioDataResult> pResult;
    };
    std::vector<Received> m_vecReceived;

    bool event(QEvent* pEvent) override
    {
        platform::HandOverAcquire(pEvent);  // the worker built the record
        if (auto* pData = dynamic_cast<CRadioDataEvent*>(pEvent)) {
            m_vecReceived.push_back({pData->m_wParam, pData->TakeResult()});
            return true;
        }
        return QObject::event(pEvent);
    }

    // Runs the event loop until nCount records have arrived or the time is up.
    bool WaitFor(size_t nCount, int nMs = 10000)
    {
        QDeadlineTimer deadline(nMs);
        while (m_vecReceived.size() < nCount && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return m_vecReceived.size() >= nCount;
    }

    // Queues one request to the worker and waits for its record (null on time-out).
    RadioDataResult* Request(CRigWorkerThread& worker, CConnection& connection, int nType,
                             const QString& strArgument = {}, int nValue1 = 0, int nValue2 = 0, int nMs = 10000)
    {
        const size_t nBefore = m_vecReceived.size();
        worker.AddPacket(std::make_unique<CRigPacket>(nType, this, connection.m_strModel, &connection, strArgument,
                                                      nValue1, nValue2));
        if (!WaitFor(nBefore + 1, nMs))
            return nullptr;
        return m_vecReceived.back().pResult.get();
    }
};

// A simulated radio on a pseudo-terminal and the connection to it.
struct SimulatedRadio {
    CRadioSimProcess sim;
    CConnection connection;
    QString strError;

    bool Open(const QString& strSimModel, const QString& strModel, int nFamily, const QString& strSpeed = "9600",
              const QString& strCivAddress = "", const QStringList& lstSimOptions = {})
    {
        if (!sim.Start(strSimModel, lstSimOptions, strError))
            return false;
        uint8_t nId = 0;
        QString strServer;
        if (!connection.Connect(nullptr, nFamily, strModel, sim.PortPath(), strSpeed, strCivAddress, false, false, false, false, nId,
                                strServer, strError))
            return false;
        return true;
    }
};
