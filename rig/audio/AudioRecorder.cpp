#include "rig/audio/AudioRecorder.h"

#include "rig/controls/FileFunctions.h"

#include <QAudioSource>
#include <QDateTime>
#include <QDir>
#include <QFile>

namespace {

// The device the audio source writes into: each block goes to the WAV file.
class CWavDevice : public QIODevice {
public:
    CWavDevice(CWavWriter& writer, QObject* pParent) : QIODevice(pParent), m_writer(writer) {}

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* pData, qint64 nBytes) override
    {
        return m_writer.Write(QByteArray(pData, static_cast<qsizetype>(nBytes))) ? nBytes : -1;
    }

private:
    CWavWriter& m_writer;
};

}  // namespace

CAudioRecorder::CAudioRecorder(QObject* pParent) : QObject(pParent) {}

CAudioRecorder::~CAudioRecorder()
{
    Stop();
}

QString CAudioRecorder::RecordingsFolder()
{
    const QString strFolder = RigDataFolder() + QStringLiteral("Audio Grabber/");
    QDir().mkpath(strFolder);
    return strFolder;
}

bool CAudioRecorder::Start(const QAudioDevice& device, QString& strError)
{
    Stop();
    if (device.isNull()) {
        strError = QStringLiteral("The sound-card input is not available.");
        return false;
    }
    // The device's own rate and channels, as 16-bit samples.
    QAudioFormat format = device.preferredFormat();
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        format = device.preferredFormat();
    // A second recording within the same second gets its own file.
    const QString strStem = RecordingsFolder() + QDateTime::currentDateTime().toString("'Recording 'yyyy-MM-dd hh.mm.ss");
    QString strPath = strStem + QStringLiteral(".wav");
    for (int n = 2; QFile::exists(strPath); ++n)
        strPath = QStringLiteral("%1 (%2).wav").arg(strStem).arg(n);
    if (!m_writer.Open(strPath, format, strError))
        return false;
    m_pSource = std::make_unique<QAudioSource>(device, format);
    // Blocks of 100 ms: what was heard just before the stop is in the file.
    m_pSource->setBufferSize(format.bytesForDuration(100000));
    // The source writes each block it has into the file as it comes.
    m_pInput = new CWavDevice(m_writer, this);
    m_pInput->open(QIODevice::WriteOnly);
    m_pSource->start(m_pInput);
    if (m_pSource->error() != QAudio::NoError) {
        m_pSource.reset();
        delete m_pInput;
        m_pInput = nullptr;
        m_writer.Close();
        QFile::remove(strPath);
        strError = QStringLiteral("The sound-card input \"%1\" cannot be opened.").arg(device.description());
        return false;
    }
    m_strPath = strPath;
    emit RecordingChanged(true);
    return true;
}

void CAudioRecorder::Stop()
{
    if (!m_pSource)
        return;
    m_pSource->stop();
    m_pSource.reset();
    delete m_pInput;
    m_pInput = nullptr;
    m_writer.Close();
    emit RecordingChanged(false);
}
