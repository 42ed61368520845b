#pragma once

// The peak level of a sound-card input, read continuously from a QAudioSource while the
// meter runs. Each block read gives LevelChanged with its peak in percent.

#include <QAudioDevice>
#include <QAudioFormat>
#include <QObject>
#include <memory>

class QAudioSource;
class QIODevice;

class CLevelMeter : public QObject {
    Q_OBJECT
public:
    explicit CLevelMeter(QObject* pParent = nullptr);
    ~CLevelMeter() override;

    // Starts reading the device; false (and the meter stopped) when it cannot be opened.
    bool Start(const QAudioDevice& device);
    void Stop();
    bool IsRunning() const { return m_pSource != nullptr; }
    int Level() const { return m_nLevel; }

signals:
    void LevelChanged(int nPercent);

private:
    void ReadBlock();

    std::unique_ptr<QAudioSource> m_pSource;
    QIODevice* m_pInput = nullptr;
    QAudioFormat m_format;
    int m_nLevel = 0;
};
