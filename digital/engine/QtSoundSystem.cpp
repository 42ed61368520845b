#include "digital/engine/QtSoundSystem.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>
#include <deque>

namespace glyphcast {
namespace {

QAudioFormat MonoFormat(int nRate, int nChannels)
{
    QAudioFormat f;
    f.setSampleRate(nRate);
    f.setChannelCount(nChannels);
    f.setSampleFormat(QAudioFormat::Int16);
    return f;
}

// A thread with an event loop that owns one device's Qt objects.
class CDeviceThread {
public:
    CDeviceThread()
    {
        m_thread.start();
        m_pContext = std::make_unique<QObject>();
        m_pContext->moveToThread(&m_thread);
    }
    ~CDeviceThread()
    {
        Run([this] { m_pContext.reset(); });
        m_thread.quit();
        m_thread.wait();
    }
    template <typename Fn>
    void Run(Fn fn)
    {
        QMetaObject::invokeMethod(m_pContext.get(), fn, Qt::BlockingQueuedConnection);
    }
    template <typename Fn>
    void Post(Fn fn)
    {
        QMetaObject::invokeMethod(m_pContext.get(), fn, Qt::QueuedConnection);
    }
    QObject* Context() { return m_pContext.get(); }

private:
    QThread m_thread;
    std::unique_ptr<QObject> m_pContext;
};

class CQtInput : public ISoundInput {
public:
    explicit CQtInput(QAudioDevice device) : m_device(std::move(device)) {}
    ~CQtInput() override { Close(); }

    bool Open(int nRate, int nBufferSamples, BufferFn fnBuffer) override
    {
        Close();
        const QAudioFormat fmt = MonoFormat(nRate, 1);
        if (m_device.isNull() || !m_device.isFormatSupported(fmt)) {
            m_strError = QStringLiteral("The device does not support 16-bit mono at %1 Hz").arg(nRate);
            return false;
        }
        m_pThread = std::make_unique<CDeviceThread>();
        bool bOk = false;
        m_pThread->Run([&] {
            m_pSource = std::make_unique<QAudioSource>(m_device, fmt);
            m_pSource->setBufferSize(nRate / 5 * 2);
            QIODevice* pIo = m_pSource->start();
            bOk = pIo && m_pSource->error() == QAudio::NoError;
            if (!bOk)
                return;
            QObject::connect(pIo, &QIODevice::readyRead, m_pThread->Context(), [this, pIo, nBufferSamples, fnBuffer] {
                const QByteArray bytes = pIo->readAll();
                const auto* p = reinterpret_cast<const int16_t*>(bytes.constData());
                m_pending.insert(m_pending.end(), p, p + bytes.size() / 2);
                while (static_cast<int>(m_pending.size()) >= nBufferSamples) {
                    fnBuffer(m_pending.data(), nBufferSamples);
                    m_pending.erase(m_pending.begin(), m_pending.begin() + nBufferSamples);
                }
            });
        });
        if (!bOk) {
            m_strError = QStringLiteral("The device could not be started");
            Close();
        }
        return bOk;
    }
    void Close() override
    {
        if (!m_pThread)
            return;
        m_pThread->Run([this] {
            if (m_pSource)
                m_pSource->stop();
            m_pSource.reset();
            m_pending.clear();
        });
        m_pThread.reset();
    }
    QString ErrorText() const override { return m_strError; }

private:
    QAudioDevice m_device;
    std::unique_ptr<CDeviceThread> m_pThread;
    std::unique_ptr<QAudioSource> m_pSource;
    std::vector<int16_t> m_pending;
    QString m_strError;
};

class CQtOutput : public ISoundOutput {
public:
    explicit CQtOutput(QAudioDevice device) : m_device(std::move(device)) {}
    ~CQtOutput() override { Close(); }

    bool Open(int nRate, int nChannels, DoneFn fnDone) override
    {
        Close();
        const QAudioFormat fmt = MonoFormat(nRate, nChannels);
        if (m_device.isNull() || !m_device.isFormatSupported(fmt)) {
            m_strError = QStringLiteral("The device does not support 16-bit audio at %1 Hz").arg(nRate);
            return false;
        }
        m_fnDone = std::move(fnDone);
        m_pThread = std::make_unique<CDeviceThread>();
        bool bOk = false;
        m_pThread->Run([&] {
            m_pSink = std::make_unique<QAudioSink>(m_device, fmt);
            // About a second of audio queued at the device keeps playback continuous.
            m_pSink->setBufferSize(nRate * nChannels * 2);
            m_pIo = m_pSink->start();
            bOk = m_pIo && m_pSink->error() == QAudio::NoError;
            if (!bOk)
                return;
            m_pTimer = std::make_unique<QTimer>();
            QObject::connect(m_pTimer.get(), &QTimer::timeout, m_pThread->Context(), [this] { Feed(); });
            m_pTimer->start(5);
        });
        if (!bOk) {
            m_strError = QStringLiteral("The device could not be started");
            Close();
        }
        return bOk;
    }
    void Write(const int16_t* pSamples, int nCount) override
    {
        if (!m_pThread)
            return;
        QByteArray bytes(reinterpret_cast<const char*>(pSamples), nCount * 2);
        m_pThread->Post([this, bytes] { m_buffers.push_back(bytes); Feed(); });
    }
    void Close() override
    {
        if (!m_pThread)
            return;
        // Let the queued audio play out (at most a few seconds), then stop.
        for (int i = 0; i < 400; ++i) {
            bool bDone = false;
            m_pThread->Run([&] { bDone = m_buffers.empty() && (!m_pSink || m_pSink->bytesFree() >= m_pSink->bufferSize()); });
            if (bDone)
                break;
            QThread::msleep(10);
        }
        m_pThread->Run([this] {
            m_pTimer.reset();
            if (m_pSink)
                m_pSink->stop();
            m_pSink.reset();
            m_buffers.clear();
        });
        m_pThread.reset();
        m_fnDone = nullptr;
    }
    QString ErrorText() const override { return m_strError; }

private:
    // Hands queued audio to the device as far as it has room; a buffer that has gone in
    // completely is reported done.
    void Feed()
    {
        while (m_pSink && m_pIo && !m_buffers.empty()) {
            const qint64 nFree = m_pSink->bytesFree();
            if (nFree <= 0)
                return;
            QByteArray& front = m_buffers.front();
            const qint64 n = m_pIo->write(front.constData(), std::min<qint64>(nFree, front.size()));
            if (n <= 0)
                return;
            front.remove(0, n);
            if (front.isEmpty()) {
                m_buffers.pop_front();
                if (m_fnDone)
                    m_fnDone();
            }
        }
    }

    QAudioDevice m_device;
    std::unique_ptr<CDeviceThread> m_pThread;
    std::unique_ptr<QAudioSink> m_pSink;
    std::unique_ptr<QTimer> m_pTimer;
    QIODevice* m_pIo = nullptr;
    std::deque<QByteArray> m_buffers;
    DoneFn m_fnDone;
    QString m_strError;
};

}  // namespace

QStringList CQtSoundSystem::Inputs()
{
    QStringList names;
    for (const QAudioDevice& d : QMediaDevices::audioInputs())
        names << d.description();
    return names;
}

QStringList CQtSoundSystem::Outputs()
{
    QStringList names;
    for (const QAudioDevice& d : QMediaDevices::audioOutputs())
        names << d.description();
    return names;
}

std::unique_ptr<ISoundInput> CQtSoundSystem::CreateInput(int nIndex)
{
    const auto devices = QMediaDevices::audioInputs();
    if (nIndex < 0 || nIndex >= devices.size())
        return nullptr;
    return std::make_unique<CQtInput>(devices.at(nIndex));
}

std::unique_ptr<ISoundOutput> CQtSoundSystem::CreateOutput(int nIndex)
{
    const auto devices = QMediaDevices::audioOutputs();
    if (nIndex < 0 || nIndex >= devices.size())
        return nullptr;
    return std::make_unique<CQtOutput>(devices.at(nIndex));
}

}  // namespace glyphcast
