#pragma once

// Shared pieces of the engine tests: a log that keeps its lines, a stand-in main frame
// that takes sound blocks and hands each to the decoder channels, decoder channels on
// their own thread, the transmit text source, and event pumping.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <vector>

#include "digital/engine/BackgroundProcessingThread.h"
#include "digital/engine/EngineMessages.h"
#include "station/core/AppServices.h"

namespace enginetest {

class CCollectingLog : public ILogfile {
public:
    void LogLevel0(const QString& c, const QString& t) override { Add(c, t); }
    void LogLevel1(const QString& c, const QString& t) override { Add(c, t); }
    void LogLevel2(const QString& c, const QString& t) override { Add(c, t); }
    void LogLevel3(const QString& c, const QString& t) override { Add(c, t); }
    QStringList Lines()
    {
        QMutexLocker guard(&m_mx);
        return m_lines;
    }
    bool Contains(const QString& s) { return Lines().contains(s); }

private:
    void Add(const QString&, const QString& t)
    {
        QMutexLocker guard(&m_mx);
        m_lines << t;
    }
    QMutex m_mx;
    QStringList m_lines;
};

// Runs the event loop until the condition holds or the time is up.
inline bool PumpUntil(const std::function<bool()>& fnDone, int nMs = 20000)
{
    QElapsedTimer t;
    t.start();
    while (!fnDone()) {
        if (t.elapsed() > nMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// A window collecting the characters posted to it (m_nMsgMultiModeRxChar) per channel.
class CTextWindow : public CRegisteredMessageReceiver {
public:
    CTextWindow()
    {
        MultiModeSetMessageValue(2, glyphcast::EngineMsg::RxChar());
        SetHandler(glyphcast::EngineMsg::RxChar(), [this](const CRegisteredMessageEvent& e) {
            m_events.push_back({e.m_wParam, e.m_lParam});
            if (e.m_lParam > 0 && e.m_lParam < 0x40000000)
                m_text[static_cast<MultiModeChannel>(e.m_lParam)] += QChar(static_cast<char16_t>(e.m_wParam & 0xFFFF));
            return intptr_t(0);
        });
    }
    std::map<MultiModeChannel, QString> m_text;
    std::vector<std::pair<uintptr_t, intptr_t>> m_events;
};

// A window collecting the input-file progress figures (per mille) posted to it.
class CProgressWindow : public CTextWindow {
public:
    CProgressWindow()
    {
        SetHandler(glyphcast::EngineMsg::InputFileProgress(), [this](const CRegisteredMessageEvent& e) {
            m_progress.push_back(static_cast<int>(e.m_lParam));
            return intptr_t(0);
        });
    }
    std::vector<int> m_progress;
};

// The text the transmit callback TxText hands out, one character a call from g_nTxPos;
// then 1 (nothing more to send).
inline QString g_strTxText;
inline int g_nTxPos = 0;
inline int TxText(intptr_t, int* pnChar)
{
    if (g_nTxPos >= g_strTxText.size())
        return 1;
    *pnChar = g_strTxText.at(g_nTxPos++).unicode();
    return 0;
}

// Starts the transmit text over with strText.
inline void SetTxText(const QString& strText)
{
    g_strTxText = strText;
    g_nTxPos = 0;
}

// The main frame's part of the receive road: each received sound block goes to every
// decoder channel on the decoder thread.
class CMainFrame : public CRegisteredMessageReceiver {
public:
    CMainFrame()
    {
        SetHandler(glyphcast::EngineMsg::TxState(), [this](const CRegisteredMessageEvent& e) {
            if (e.m_wParam == 1 && e.m_lParam == 5)
                ++m_nOutputsClosed;
            return intptr_t(0);
        });
        SetHandler(glyphcast::EngineMsg::SoundData(), [this](const CRegisteredMessageEvent& e) { return OnSound(e); });
        AppServices::SetMainWindow(this);
    }
    ~CMainFrame() override { AppServices::SetMainWindow(nullptr); }
    intptr_t OnSound(const CRegisteredMessageEvent& e)
    {
        if (e.m_wParam == 0 && e.m_lParam != 0) {
            const auto* pBlock = reinterpret_cast<const glyphcast::SoundBlock*>(e.m_lParam);
            if (pBlock->nTransmit) {
                ++m_nTransmitBlocks;
                return 0;
            }
            ++m_nBlocks;
            m_lastBlock = *pBlock;
            if (m_pDecoder)
                m_pDecoder->QueueChannelsData(m_channels, pBlock->samples.data());
        } else if (e.m_wParam == 1 && e.m_lParam != 0) {
            m_lastMonitor = *reinterpret_cast<const glyphcast::MonitorBlock*>(e.m_lParam);
            ++m_nMonitorBlocks;
        }
        return 0;
    }
    int m_nOutputsClosed = 0;
    int m_nTransmitBlocks = 0;
    int m_nMonitorBlocks = 0;
    glyphcast::MonitorBlock m_lastMonitor;
    glyphcast::CBackgroundProcessingThread* m_pDecoder = nullptr;
    std::vector<MultiModeChannel> m_channels;
    int m_nBlocks = 0;
    glyphcast::SoundBlock m_lastBlock;
};

// Decoder channels of one mode, one per frequency, on a "QSO Window Decoder 1" thread;
// their characters go to the window.
struct Decoders {
    CTextWindow window;
    glyphcast::CBackgroundProcessingThread thread;
    std::vector<MultiModeChannel> channels;
    Decoders(int nMode, std::initializer_list<int> freqs)
    {
        thread.m_strName = QStringLiteral("QSO Window Decoder 1");
        thread.StartThread();
        for (int f : freqs) {
            const MultiModeChannel h = MultiModeAlloc(0);
            MultiModeModemInit(h, 8000, 2048, &window, h);
            MultiModeSetMode(h, nMode);
            MultiModeSetFreq(h, f);
            channels.push_back(h);
        }
    }
    ~Decoders()
    {
        thread.StopThread();
        for (MultiModeChannel h : channels)
            MultiModeFree(h);
    }
    // Waits until the thread has decoded everything queued so far and takes the
    // characters posted to the window.
    void Drain()
    {
        thread.ResetSyncEvent();
        thread.PostCommand(glyphcast::CmdSync);
        thread.WaitSyncEvent(30000);
        QCoreApplication::sendPostedEvents(&window);
    }
};

}  // namespace enginetest
