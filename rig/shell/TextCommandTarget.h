#pragma once

// What the text-command interpreter needs of the rig program's radio windows, and the
// request that carries one text command from the TCP server or the mailbox to the
// interpreter on the user-interface thread.
//
// The server creates a TextCommandRequest, posts it to the interpreter (the event
// "RegisteredMessage::nMsgListener") and waits on it at most 5000 ms. The interpreter
// splits the command at tabs, answers its own commands, hands each other command to one
// radio view through ITextCommandTarget::OnListenerCommand, and completes the request.
// A request is shared: a server that stopped waiting drops its reference and the
// interpreter still completes a valid object later.

#include "platform/ThreadSanitizerHandOver.h"

#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

class TextCommandRequest {
public:
    explicit TextCommandRequest(QString strCommand = {}) : m_strCommand(std::move(strCommand)) {}

    // The command in hand: the whole request text while the request travels; one trimmed
    // command (without its radio prefix) while a view executes it.
    QString m_strCommand;
    // The reply: empty when created; the view writes the reply of the command in hand
    // (it leaves it empty for a command it does not know); when the request is complete
    // it holds all replies joined by tabs.
    QString m_strReply;

    // Signals the request's event; called once by the interpreter when it is complete.
    void Complete()
    {
        platform::HandOverRelease(this);
        {
            std::lock_guard lock(m_mutex);
            m_bDone = true;
        }
        m_cvDone.notify_all();
    }
    // Waits for the event at most the given time; true when the request is complete.
    bool WaitComplete(std::chrono::milliseconds timeout)
    {
        std::unique_lock lock(m_mutex);
        // Timed against the system clock: the steady-clock wait of libstdc++ goes through
        // pthread_cond_clockwait, which ThreadSanitizer of this compiler does not see.
        const bool bDone =
            m_cvDone.wait_until(lock, std::chrono::system_clock::now() + timeout, [this] { return m_bDone.load(); });
        if (bDone)
            platform::HandOverAcquire(this);
        return bDone;
    }
    bool IsComplete() const
    {
        const bool bDone = m_bDone.load();
        if (bDone)
            platform::HandOverAcquire(const_cast<TextCommandRequest*>(this));
        return bDone;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_cvDone;
    // Atomic, and the reply's hand-over annotated, because the interpreter's thread may
    // complete the request inside Qt's event dispatch, where ThreadSanitizer does not
    // always see the lock.
    std::atomic<bool> m_bDone{false};
};

using TextCommandRequestPtr = std::shared_ptr<TextCommandRequest>;

// A radio view as the interpreter sees it. Every call comes on the user-interface
// thread and returns when the view has finished (the view may run the event loop inside,
// for instance while it waits for its worker queue to drain; the interpreter allows for
// being entered again meanwhile).
class ITextCommandTarget {
public:
    virtual ~ITextCommandTarget() = default;

    // The radio number (the view's context number) that the "[n]" prefix and
    // "get radios" use.
    virtual int RadioNumber() const = 0;
    // The model name of the connected radio, such as "IC-7300".
    virtual QString RadioName() const = 0;
    // "RegisteredMessage::nMsgListener": executes request.m_strCommand (one command, its
    // letter case as received) and writes its reply into request.m_strReply.
    virtual void OnListenerCommand(TextCommandRequest& request) = 0;
    // "RegisteredMessage::nMsgSetSplit": split on (true) or off (false).
    virtual void OnSetSplit(bool bSplitOn) = 0;
};

// What the main frame tells the interpreter about its radio windows, asked afresh for
// each command (windows open and close between commands).
class ITextCommandViews {
public:
    virtual ~ITextCommandViews() = default;

    // The views of the radio documents in the order the documents were opened; a
    // document without a view is left out.
    virtual std::vector<ITextCommandTarget*> RadioViews() const = 0;
    // The view of the active window when the active window is a radio window; otherwise
    // nullptr (the interpreter then takes the only radio view, when exactly one is open).
    virtual ITextCommandTarget* ActiveRadioView() const = 0;
};
