#pragma once

// Plays a WAV file on a sound-card output through a QAudioSink, at the program's output
// volume (COutputVolume), which it follows while playing.

#include <QAudioDevice>
#include <QBuffer>
#include <QObject>
#include <memory>

class QAudioSink;

class CWavPlayer : public QObject {
    Q_OBJECT
public:
    explicit CWavPlayer(QObject* pParent = nullptr);
    ~CWavPlayer() override;

    // Starts playing; false with an error text when the file or the device fails.
    bool Play(const QString& strPath, const QAudioDevice& device, QString& strError);
    void Stop();
    bool IsPlaying() const { return m_pSink != nullptr; }
    // The gain the output stream has now (0 while muted).
    double StreamVolume() const;

signals:
    void Finished();

private:
    void ApplyVolume();

    std::unique_ptr<QAudioSink> m_pSink;
    QByteArray m_abySamples;
    QBuffer m_buffer;
};
