#pragma once

// The general-purpose job worker: a CThinThread with a locked queue of CBkgPacket that it
// runs one at a time, in queueing order, on its own thread. Any thread may queue a packet.
// Results go back only as registered messages posted to the window named in the packet.
//
// Every change of the queue length is posted to the main window as
// RegisteredMessage::nMsgQueueSize (wParam = the worker's thread handle, lParam = the
// number of packets queued). While the program closes (AppServices::IsClosing) the
// queueing operations and PostLogMessage do nothing.

#include <deque>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>

#include "station/core/BkgPacket.h"
#include "station/core/ThinThread.h"

class CBackgroundProcessingThread : public CThinThread {
public:
    // Packet types of the base dispatcher.
    enum PacketType : int {
        PacketEQSLUpload = 8,
        PacketQRZUpload = 9,
        PacketClubLogUpload = 10,
        PacketRigCommand = 13,
        PacketLoadURL = 15,
        PacketAddRSSStylesheet = 21,
        PacketSetPriority = 22,
        PacketWebLogImage = 25,
        PacketWebLogOnAir = 26,
        PacketWebLogDelete = 27,
        PacketWebLogNewEntry = 29,
        PacketQSOForward = 30,
        PacketBackup = 33,
        PacketEndMarker = 34,
    };

    // A job that the program provides for one packet type (uploads, web log, page
    // loading, backups); it runs on the worker thread. Types without a job do nothing.
    using JobHandler = std::function<void(const CBkgPacket& packet)>;
    static void SetJobHandler(int nType, JobHandler fnJob);

    CBackgroundProcessingThread();
    // Stops the thread like Stop. A derived class that replaces ProcessPacket calls Stop in
    // its own destructor, so that no packet runs on a half-destroyed object.
    ~CBackgroundProcessingThread() override;

    // The worker's name: log lines, the thread's debugger name, log category of type 22.
    QString m_strName;

    // Starts the thread (one worker start at a time in the whole process), woken only by
    // queued packets. Returns the thread handle, 0 on failure.
    ThreadHandle StartThread();

    void QueuePacket(int nType, QObject* pWnd, uintptr_t pData1 = 0, uintptr_t pData2 = 0, double dValue1 = 0,
                     double dValue2 = 0, const QString& strText1 = {}, const QString& strText2 = {},
                     const QString& strText3 = {}, const QString& strText4 = {}, const QString& strText5 = {},
                     const QString& strText6 = {}, const QString& strText7 = {});
    void QueuePacketForWindow(int nType, QObject* pWnd, uintptr_t pData1, uintptr_t pData2, double dValue1,
                              double dValue2, const QString& strText1 = {}, const QString& strText2 = {},
                              const QString& strText3 = {});
    // Inserts a packet at the head or the tail; the queue owns it from now on.
    void AddPacket(std::unique_ptr<CBkgPacket> pPacket, bool bAtHead);
    // Packets waiting (not counting one being run).
    int GetQueueCount();
    // Discards the queue, stops the thread and waits up to 5000 ms; true when it ended.
    bool Stop();
    // Logs from any thread by posting RegisteredMessage::nMsgAddLogfile to the main
    // window with the payload QStringList{category, text}.
    void PostLogMessage(const QString& strCategory, const QString& strText);

    void QueueEQSLUpload(QObject* pWnd, const QString& strQSO);
    void QueueQRZUpload(QObject* pWnd, const QString& strQSO);
    void QueueClubLogUpload(QObject* pWnd, const QString& strQSO);
    // Queues a text command for the rig-control program. A queued command that this one
    // supersedes (the same radio's frequency command, or an identical command) is cancelled.
    void QueueRigCommand(QObject* pWnd, const QString& strCommand);
    void QueueLoadURL(QObject* pWnd, unsigned int nAnswerMessage, const QString& strURL);
    void QueueWebLogImage(QObject* pWnd, uintptr_t pJob);
    void QueueWebLogOnAir(QObject* pWnd, uintptr_t pJob);
    void QueueWebLogDelete(QObject* pWnd, const QString& strQSO);
    void QueueWebLogNewEntry(QObject* pWnd, const QString& strQSO);
    void QueueQSOForward(QObject* pWnd, const QString& strQSO);
    void QueueBackup(QObject* pWnd, const QString& strRequest);

protected:
    void OnStart() override;
    void Process() override;
    void OnExit() override;
    // The dispatcher: runs the job of the packet's type unless the packet was cancelled.
    virtual void ProcessPacket(CBkgPacket& packet, int nRemaining);

private:
    void PostQueueSize(int nCount);
    void PurgeQueue();
    void SendRigInterfaceMessageJob(const CBkgPacket& packet);

    std::mutex m_csQueue;
    std::deque<std::unique_ptr<CBkgPacket>> m_listPackets;
};
