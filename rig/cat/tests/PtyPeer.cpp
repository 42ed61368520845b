#include "rig/cat/tests/PtyPeer.h"

#include "protocol/CivFrame.h"
#include "protocol/TextCatFrame.h"
#include "protocol/YaesuFrame.h"

#include <QElapsedTimer>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>

CPtyPeer::CPtyPeer(Framing eFraming, Responder fnResponder) : m_eFraming(eFraming), m_fnResponder(std::move(fnResponder))
{
    char szName[256] = {};
    termios tio{};
    ::cfmakeraw(&tio);
    if (::openpty(&m_fdMaster, &m_fdSlave, szName, &tio, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    m_strPath = QString::fromLocal8Bit(szName);
    ::fcntl(m_fdMaster, F_SETFL, ::fcntl(m_fdMaster, F_GETFL) | O_NONBLOCK);
    m_thread = std::thread([this] { Run(); });
}

CPtyPeer::~CPtyPeer()
{
    m_bStop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_fdMaster >= 0)
        ::close(m_fdMaster);
    if (m_fdSlave >= 0)
        ::close(m_fdSlave);
}

void CPtyPeer::SetResponder(Responder fnResponder)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_fnResponder = std::move(fnResponder);
}

QByteArray CPtyPeer::Received() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_abyReceived;
}

QList<QByteArray> CPtyPeer::Messages() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_lstMessages;
}

void CPtyPeer::ClearReceived()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_abyReceived.clear();
    m_lstMessages.clear();
}

bool CPtyPeer::WaitForMessages(int nCount, int nTimeoutMs) const
{
    std::unique_lock<std::mutex> guard(m_lock);
    return m_condMessage.wait_for(guard, std::chrono::milliseconds(nTimeoutMs),
                                  [&] { return m_lstMessages.size() >= nCount; });
}

void CPtyPeer::Send(const QByteArray& aby)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_fdMaster >= 0 && !aby.isEmpty())
        [[maybe_unused]] const ssize_t n = ::write(m_fdMaster, aby.constData(), static_cast<size_t>(aby.size()));
}

void CPtyPeer::Disconnect()
{
    m_bStop = true;
    if (m_thread.joinable())
        m_thread.join();
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_fdMaster >= 0) {
        ::close(m_fdMaster);
        m_fdMaster = -1;
    }
    if (m_fdSlave >= 0) {
        ::close(m_fdSlave);
        m_fdSlave = -1;
    }
}

void CPtyPeer::Run()
{
    CTextCatSplitter splitter;
    CCivFrameAssembler assembler;
    CYaesuCommandAssembler yaesuAssembler;
    QByteArray abyLine;
    // Lines ended by one terminator byte (the terminator stays with the line).
    const auto SplitLines = [&abyLine](const QByteArray& abyChunk, char chTerminator) {
        QList<QByteArray> lst;
        for (char ch : abyChunk) {
            abyLine.append(ch);
            if (ch == chTerminator) {
                lst.append(abyLine);
                abyLine.clear();
            }
        }
        return lst;
    };
    while (!m_bStop) {
        pollfd pfd{m_fdMaster, POLLIN, 0};
        if (::poll(&pfd, 1, 20) <= 0 || !(pfd.revents & POLLIN))
            continue;
        char abyBuffer[512];
        const ssize_t n = ::read(m_fdMaster, abyBuffer, sizeof(abyBuffer));
        if (n <= 0)
            continue;
        const QByteArray abyChunk(abyBuffer, static_cast<int>(n));
        QList<QByteArray> lstMessages;
        switch (m_eFraming) {
        case Framing::Text: lstMessages = splitter.Push(abyChunk); break;
        case Framing::Civ: lstMessages = assembler.Push(abyChunk); break;
        case Framing::Yaesu: lstMessages = yaesuAssembler.Push(abyChunk); break;
        case Framing::Cr: lstMessages = SplitLines(abyChunk, '\r'); break;
        case Framing::Lf: lstMessages = SplitLines(abyChunk, '\n'); break;
        }
        Responder fnResponder;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_abyReceived.append(abyChunk);
            fnResponder = m_fnResponder;
        }
        for (const QByteArray& abyMessage : lstMessages) {
            const QByteArray abyReply = fnResponder ? fnResponder(abyMessage) : QByteArray();
            {
                std::lock_guard<std::mutex> guard(m_lock);
                m_lstMessages.append(abyMessage);
                if (!abyReply.isEmpty())
                    [[maybe_unused]] const ssize_t nWritten =
                        ::write(m_fdMaster, abyReply.constData(), static_cast<size_t>(abyReply.size()));
            }
            m_condMessage.notify_all();
        }
    }
}
