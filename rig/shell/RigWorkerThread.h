#pragma once

// The rig program's three packet workers: "CommsThread" (radio requests), "WebThread" (the web
// status page) and "VoiceThread" (spoken announcements). Any thread hands a worker a
// CRigPacket with AddPacket; the worker runs the packets one at a time on its own thread.
//
// How a radio view queues a request:
//   comms.AddPacket(std::make_unique<CRigPacket>(RequestReadDropdowns, pView, strModel,
//                   pConnection, QString(), 0, 0));
// Posting a set request (IsSetRequest in rig/requests/RefreshData.h) with a connection raises
// the connection's m_bSetPending, so a multi-item read that is running stops after its
// current exchange. The result comes back to the packet's window as a CRadioDataEvent
// (rig/requests/RequestDispatcher.h): "RegisteredMessage::nMsgRadioData", wParam = packets
// still queued behind it, the record owned by the receiver from then on.
//
// Posting rules (AddPacket):
//   2 speak               drops every queued packet, then queues
//   1000 1002-1005 1007   replaces the first queued packet of the same type; queued at the tail
//   1015 set slider       replaces a queued 1015 of the same slider (value 1); at the tail
//   1011, 1013            drops the same type from the head while it lasts; queued at the head
//   1010 1014 1016 1017   always queued at the head
//   others                at the tail
// (bAtHead asks for the head instead of the tail where a rule says "tail").

#include "rig/shell/SpeechEngine.h"
#include "station/core/BkgPacket.h"
#include "station/core/ThinThread.h"

#include <QList>
#include <QObject>
#include <QString>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class CConnection;

// One unit of work: type, the window that receives the result, the first text (radio
// model; words to speak; page text), the radio, the second text (button, dropdown or slider
// name, macro steps, command list) and two numbers. Kept in the station packet's fields:
// values 1 and 2, data 1 = the connection (not owned), texts 1 and 2.
class CRigPacket : public CBkgPacket {
public:
    CRigPacket(int nType, QObject* pWnd, const QString& strText, CConnection* pConnection,
               const QString& strArgument, int nValue1, int nValue2);

    int Value1() const { return static_cast<int>(m_dValue1); }
    int Value2() const { return static_cast<int>(m_dValue2); }
    CConnection* Connection() const { return reinterpret_cast<CConnection*>(m_pData1); }
    const QString& Text() const { return m_strText1; }
    const QString& Argument() const { return m_strText2; }
};

class CRigWorkerThread : public CThinThread {
public:
    // Stop limit: Stop waits this long for a packet being run to end.
    static constexpr uint32_t kStopWaitMs = 5000;

    explicit CRigWorkerThread(const QString& strName);
    ~CRigWorkerThread() override;

    const QString& Name() const { return m_strName; }
    // Starts the thread, woken only by posts; false when it could not be created.
    bool StartWorker();
    // Takes the packet and queues it by the posting rules; null is ignored.
    void AddPacket(std::unique_ptr<CRigPacket> pPacket, bool bAtHead = false);
    // Drops the queue, asks the thread to end and waits up to kStopWaitMs for a packet being
    // run to finish; true when the thread has ended. A multi-item read that is running is
    // told to stop after its current exchange (as a queued setting would), so that closing
    // does not wait for a whole poll of a radio that has gone silent.
    bool Stop();
    // Takes every waiting packet whose result goes to that window out of the queue and
    // deletes it (under the queue's lock); the packet being run and the packets of other
    // windows stay. Returns the number taken out. A closing radio window calls it before it
    // queues its close marker, so the marker is not kept waiting behind its own polls.
    int DiscardWaiting(const QObject* pWnd);
    // Packets waiting (a snapshot, readable without the lock).
    int QueueLength() const { return m_nQueueLength; }
    // Types of the waiting packets, head first (a snapshot).
    QList<int> QueuedTypes() const;

    // "VoiceThread": makes the speech engine on the first speech packet.
    void SetSpeechEngineFactory(SpeechEngineFactory fnFactory);
    // "WebThread": receives the page text of each web packet.
    void SetWebPageHandler(std::function<void(const QString&)> fnHandler);

protected:
    void OnStart() override {}
    void Process() override;
    void OnExit() override {}
    // Runs one packet; nRemaining = packets still queued behind it when it was taken.
    void ProcessPacket(CRigPacket& packet, int nRemaining);

private:
    void UpdateLength();

    QString m_strName;
    mutable std::mutex m_csQueue;
    std::mutex m_csExecute;
    std::deque<std::unique_ptr<CRigPacket>> m_lstPackets;
    std::atomic<int> m_nQueueLength{0};
    CConnection* m_pRunningConnection = nullptr;  // the radio of the packet being run (m_csQueue)

    std::mutex m_csHooks;
    SpeechEngineFactory m_fnSpeechFactory;
    std::function<void(const QString&)> m_fnWebPage;
    std::unique_ptr<CSpeechEngine> m_speech;  // worker thread only
    bool m_bSpeechInitialised = false;
};
