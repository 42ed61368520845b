#include "rig/audio/LevelMeter.h"

#include "rig/audio/PeakLevel.h"

#include <QAudioSource>

CLevelMeter::CLevelMeter(QObject* pParent) : QObject(pParent) {}

CLevelMeter::~CLevelMeter()
{
    Stop();
}

bool CLevelMeter::Start(const QAudioDevice& device)
{
    Stop();
    if (device.isNull())
        return false;
    m_format = device.preferredFormat();
    m_format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(m_format))
        m_format = device.preferredFormat();
    m_pSource = std::make_unique<QAudioSource>(device, m_format);
    m_pSource->setBufferSize(m_format.bytesForDuration(100000));
    m_pInput = m_pSource->start();
    if (!m_pInput || m_pSource->error() != QAudio::NoError) {
        Stop();
        return false;
    }
    connect(m_pInput, &QIODevice::readyRead, this, &CLevelMeter::ReadBlock);
    return true;
}

void CLevelMeter::Stop()
{
    if (m_pSource)
        m_pSource->stop();
    m_pSource.reset();
    m_pInput = nullptr;
    m_nLevel = 0;
}

void CLevelMeter::ReadBlock()
{
    if (!m_pInput)
        return;
    const QByteArray abyData = m_pInput->readAll();
    if (abyData.isEmpty())
        return;
    m_nLevel = PeakPercent(m_format, abyData);
    emit LevelChanged(m_nLevel);
}
