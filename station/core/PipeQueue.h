#pragma once

// An in-process first-in, first-out byte queue with a fixed capacity of 1,536,000 bytes.
// One thread writes (blocking while the queue is full); another reads whatever is waiting
// without ever blocking. A write can notify a window (a posted registered message with
// wParam = bytes written, lParam = the user value) and call a callback, so that a window
// thread learns that data is waiting.

#include <QObject>
#include <QPointer>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

class CPipeQueue {
public:
    static constexpr int kCapacity = 1536000;
    using NotifyCallback = std::function<void(int nBytesWritten, uintptr_t nUserValue)>;

    CPipeQueue() = default;
    ~CPipeQueue() { Destroy(); }
    CPipeQueue(const CPipeQueue&) = delete;
    CPipeQueue& operator=(const CPipeQueue&) = delete;

    // Makes the empty queue; clears the notification members and the flag.
    void Create();
    // Drops the queue; a writer waiting for room returns with what it wrote.
    void Destroy();

    // Writes the bytes, waiting while the queue is full; returns the bytes written
    // (0 for nCount <= 0, no bytes, or no queue). Then notifies.
    int Write(const void* pData, int nCount);
    // Takes at most nSize waiting bytes; never waits.
    int Read(void* pBuffer, int nSize);
    // Copies at most nSize waiting bytes without taking them.
    int Peek(void* pBuffer, int nSize);
    // Bytes waiting; 0 when there is no queue.
    int Available();
    // Drops the bytes waiting at the time of the call.
    void Discard();

    // Notification, set by the owner.
    QPointer<QObject> m_pNotifyWindow;
    unsigned int m_nNotifyMessage = 0;
    NotifyCallback m_fnNotify;
    uintptr_t m_nUserValue = 0;
    bool m_bFlag = false;
    // For owners that combine several calls; the operations do not take it.
    std::mutex m_lock;

private:
    int CopyOut(void* pBuffer, int nSize, bool bRemove);

    std::mutex m_mxData;
    std::condition_variable m_cvRoom;
    std::vector<char> m_abyRing;
    size_t m_nHead = 0;  // next byte to read
    size_t m_nUsed = 0;
    bool m_bOpen = false;
};
