#include "rig/audio/WavPlayer.h"

#include "rig/audio/OutputVolume.h"
#include "rig/audio/WavFile.h"

#include <QAudioSink>

CWavPlayer::CWavPlayer(QObject* pParent) : QObject(pParent)
{
    connect(&COutputVolume::Instance(), &COutputVolume::Changed, this, &CWavPlayer::ApplyVolume);
}

CWavPlayer::~CWavPlayer()
{
    Stop();
}

bool CWavPlayer::Play(const QString& strPath, const QAudioDevice& device, QString& strError)
{
    Stop();
    QAudioFormat format;
    if (!ReadWavFile(strPath, format, m_abySamples, strError))
        return false;
    if (device.isNull()) {
        strError = QStringLiteral("The sound-card output is not available.");
        return false;
    }
    m_buffer.setData(m_abySamples);
    m_buffer.open(QIODevice::ReadOnly);
    m_pSink = std::make_unique<QAudioSink>(device, format);
    ApplyVolume();
    connect(m_pSink.get(), &QAudioSink::stateChanged, this, [this](QAudio::State eState) {
        if (eState == QAudio::IdleState && m_buffer.atEnd()) {
            // Later: the sink is still inside its own signal.
            QMetaObject::invokeMethod(this, [this] {
                Stop();
                emit Finished();
            }, Qt::QueuedConnection);
        }
    });
    m_pSink->start(&m_buffer);
    if (m_pSink->error() != QAudio::NoError) {
        m_pSink.reset();
        m_buffer.close();
        strError = QStringLiteral("The sound-card output \"%1\" cannot be opened.").arg(device.description());
        return false;
    }
    return true;
}

void CWavPlayer::Stop()
{
    if (m_pSink) {
        m_pSink->stop();
        m_pSink.reset();
    }
    m_buffer.close();
}

double CWavPlayer::StreamVolume() const
{
    return m_pSink ? m_pSink->volume() : 0.0;
}

void CWavPlayer::ApplyVolume()
{
    if (m_pSink)
        m_pSink->setVolume(COutputVolume::Instance().Gain());
}
