#pragma once

// The rig program's same-machine command mailbox: a shared memory block through which a
// process on the same computer hands the rig program one text command at a time and
// collects the reply, without a socket. POSIX shared memory "/_Shared_RCCmdInterface"
// (mode 0600, owner alone), 1052 bytes; the only definition of its layout.
//
// All numbers LITTLE-ENDIAN (the machine's order on every supported platform):
//
//   offset  size  field
//   0       4     i32 user count: mappings after the first (the creator counts 0)
//   4       4     u32 request sequence: advanced by the requester after writing a request
//   8       4     u32 sequence taken: set by the server to the request sequence it took
//   12      4     i32 request busy flag: 0 free, 1 held
//   16      512   request text: 256 UTF-16LE units, zero-terminated
//   528     4     i32 reply count: advanced by the server when a reply is ready
//   532     4     u32 reply count seen: the requester's copy of the reply count
//   536     4     i32 reply busy flag: 0 free, 1 held
//   540     512   reply text: 256 UTF-16LE units, zero-terminated; the server appends
//
// A side takes a busy flag by changing it from 0 to 1 in one atomic step (retrying in
// 1 ms sleeps while the other side holds it) and releases it by storing 0. A flag held
// for more than a second belongs to a program that died holding it and is taken over.
//
// Server: a request is new when the request sequence differs from the sequence taken. The
// reply is appended behind any reply not yet collected (cut where the 255 units end),
// and the reply count is advanced only when it equals the reply count seen, so two
// replies written before the requester collects them advance it once.
// Requester (our own client): writes the text and advances the request sequence under
// the request flag; a reply is ready when the reply count differs from the reply count
// seen; it reads the text, empties the area and sets the count seen, under the reply flag.

#include <QString>
#include <chrono>
#include <cstddef>
#include <cstdint>

// The block's name, size and field offsets.
namespace RigCommandMailbox {

inline constexpr char kDefaultName[] = "_Shared_RCCmdInterface";
inline constexpr size_t kBlockBytes = 1052;
inline constexpr size_t kUserCount = 0;
inline constexpr size_t kRequestSequence = 4;
inline constexpr size_t kSequenceTaken = 8;
inline constexpr size_t kRequestBusy = 12;
inline constexpr size_t kRequestText = 16;
inline constexpr size_t kReplyCount = 528;
inline constexpr size_t kReplyCountSeen = 532;
inline constexpr size_t kReplyBusy = 536;
inline constexpr size_t kReplyText = 540;
inline constexpr size_t kTextUnits = 256;

}  // namespace RigCommandMailbox

class CRigCommandMailbox {
public:
    CRigCommandMailbox() = default;
    ~CRigCommandMailbox();
    CRigCommandMailbox(const CRigCommandMailbox&) = delete;
    CRigCommandMailbox& operator=(const CRigCommandMailbox&) = delete;

    // Creates the block (zeroed, user count 0) or maps the existing one (user count + 1).
    // False, with LastError, when the name belongs to something else (another size or
    // another user's object) or the system refuses.
    bool Open(const QString& strName = QString::fromLatin1(RigCommandMailbox::kDefaultName));
    // Unmaps; the last user removes the name.
    void Close();
    bool IsOpen() const { return m_pBlock != nullptr; }
    QString LastError() const { return m_strError; }
    int32_t UserCount() const;

    // Server side. Takes a new request when there is one (does not wait for a held flag).
    bool TakeRequest(QString& strText);
    // Appends the reply to the reply area and announces it.
    void AppendReply(const QString& strReply);

    // Requester side. Writes a request (cut to 255 units) and advances the sequence.
    bool PostRequest(const QString& strText);
    // Collects a reply when one is ready: the text, then the area is emptied.
    bool TakeReply(QString& strReply);
    // Posts the request and waits up to the time-out for its reply.
    bool Exchange(const QString& strText, QString& strReply, std::chrono::milliseconds timeout);

private:
    bool TakeFlag(size_t nOffset, bool bWait);
    void ReleaseFlag(size_t nOffset);
    uint32_t Load(size_t nOffset) const;
    void Store(size_t nOffset, uint32_t nValue);

    unsigned char* m_pBlock = nullptr;
    QString m_strShmName;
    QString m_strError;
};
