#pragma once

// Memory shared by name between the processes of one user session, as named file
// mappings are on Windows, with a named lock that survives a crashed holder.
//
// A block "<name>" is a POSIX shared-memory object of exactly the requested size, mode
// 0600, zero-filled when created. Its bytes are the caller's alone: no header is placed
// in front of them, so a fixed byte layout keeps its offsets. Beside it lives a small
// control object "<name>.ctl" (layout in SharedMemory.cpp) with the named lock and the
// list of attached processes; attaching, detaching and recovery are serialised by an
// flock on "<runtime folder>/<name>.shm-lock".
//
// Life of a block, as on Windows: the first process creates it; later processes attach;
// the block disappears when the last one closes it. A process that dies without closing
// stays on the list until the next process attaches (or asks for the user count); that
// process finds the dead entries (no such process, or a process started at another time
// under the same id) and drops them. When none of the listed processes is alive, the
// block left behind is cleared and handed out as newly created (IsCreator() and
// WasRecovered() are true), so no stale count, busy flag or lock from a crashed
// program survives. The object names carry the user id and a tag of the session's runtime
// folder, so different users and sessions (and parallel test runs) never share a block.

#include <QString>
#include <cstddef>
#include <cstdint>

namespace platform {

struct SharedMemoryControl;

class CSharedMemory {
public:
    CSharedMemory();
    ~CSharedMemory();
    CSharedMemory(const CSharedMemory&) = delete;
    CSharedMemory& operator=(const CSharedMemory&) = delete;

    // Creates the block of nSize bytes, or attaches to the one that live processes hold.
    // Returns a Windows error number: 0 success, 87 a bad name or size (or the block exists
    // with another size), 5 the objects belong to someone else, 1450 too many users.
    uint32_t Open(const QString& strName, size_t nSize);
    // Detaches; the last user's close removes the block.
    void Close();

    bool IsOpen() const { return m_pData != nullptr; }
    // This Open created the block (zero-filled): no live process had it.
    bool IsCreator() const { return m_bCreator; }
    // The block had been left behind by processes that all died; it was cleared.
    bool WasRecovered() const { return m_bRecovered; }
    // Dead processes dropped from the list of users by this Open.
    int DeadUsersRemoved() const { return m_nDeadUsersRemoved; }

    void* Data() const { return m_pData; }
    size_t Size() const { return m_nSize; }
    const QString& Name() const { return m_strName; }

    // The number of attachments of live processes (this one's included); dead entries
    // are dropped first. -1 when the block is not open.
    int UserCount() const;

    // The POSIX object name of a block in this session ("/zlv.<uid>.<tag>.<name>").
    static QString SystemName(const QString& strName);

private:
    friend class CSharedMemoryLock;

    QString m_strName;
    void* m_pData = nullptr;
    size_t m_nSize = 0;
    SharedMemoryControl* m_pControl = nullptr;
    int m_nSlot = -1;
    bool m_bCreator = false;
    bool m_bRecovered = false;
    int m_nDeadUsersRemoved = 0;
};

// Holds the named lock of a block for its lifetime (a recursive, process-shared lock).
// When its holder dies, the next process gets the lock with PreviousOwnerDied() true and
// should repair what the lock guards.
class CSharedMemoryLock {
public:
    // Waits for the lock; nTimeoutMs < 0 waits without limit, 0 only tries.
    explicit CSharedMemoryLock(CSharedMemory& memory, int nTimeoutMs = -1);
    ~CSharedMemoryLock();
    CSharedMemoryLock(const CSharedMemoryLock&) = delete;
    CSharedMemoryLock& operator=(const CSharedMemoryLock&) = delete;

    bool IsLocked() const { return m_pControl != nullptr; }
    bool PreviousOwnerDied() const { return m_bOwnerDied; }
    void Unlock();

private:
    SharedMemoryControl* m_pControl = nullptr;
    bool m_bOwnerDied = false;
};

}  // namespace platform
