#pragma once

// The audio recorder: records the chosen sound-card input into a new WAV file in the
// recordings folder ("Audio Grabber" in the program's data folder), named by the local
// time the recording started ("Recording 2026-12-18 05.14.03.wav"), until it is stopped.

#include <QAudioDevice>
#include <QAudioFormat>
#include <QObject>
#include <QString>
#include <memory>

#include "rig/audio/WavFile.h"

class QAudioSource;
class QIODevice;

class CAudioRecorder : public QObject {
    Q_OBJECT
public:
    explicit CAudioRecorder(QObject* pParent = nullptr);
    ~CAudioRecorder() override;

    // The folder recordings go to (created when missing), ending with "/".
    static QString RecordingsFolder();

    // Starts recording the device into a new file; false with an error text when the
    // device or the file cannot be opened (nothing is left recording then).
    bool Start(const QAudioDevice& device, QString& strError);
    // Ends a recording and completes its file; nothing while not recording.
    void Stop();
    bool IsRecording() const { return m_pSource != nullptr; }
    // The file of the running or last recording.
    QString FilePath() const { return m_strPath; }

signals:
    void RecordingChanged(bool bRecording);

private:
    std::unique_ptr<QAudioSource> m_pSource;
    QIODevice* m_pInput = nullptr;
    CWavWriter m_writer;
    QString m_strPath;
};
