#pragma once

// The keyer window's side of the keyer threads, without the window: on opening it takes
// the port name ("WinKeyState::m_strPort") and the stored settings, and it becomes the
// keyer state's m_pKeyerWnd. It answers each request of the send thread with the next
// queued byte (action 9) or, with the queue empty, with its sending state; a speed-pot
// report from the keyer (10xxxxxx) sets the speed to the lower pot limit plus the
// report's six bits while pot tracking is on, and queues the speed command 0x02 with it.

#include <QObject>

class WinKeyState;

class CWinKeyLink : public QObject {
    Q_OBJECT
public:
    // The answer to the send thread when nothing is queued.
    enum class Sending { Idle = 0, End = 1, Pause = 2 };
    // The hand-over action that writes a byte.
    static constexpr int kActionWrite = 9;

    explicit CWinKeyLink(WinKeyState& state, QObject* pParent = nullptr);
    ~CWinKeyLink() override;

    int SpeedMin() const;
    int SpeedMax() const;
    int Speed() const;
    // "%d wpm"
    static QString SpeedText(int nWpm);

    void SetSending(Sending eSending) { m_eSending = eSending; }
    // Queues bytes for the keyer and wakes the send thread when the keyer is connected.
    void Queue(const QByteArray& abyBytes);
    // The user moved the speed control: store it and send it.
    void SetSpeed(int nWpm);

signals:
    // The speed control's range or position changed from the keyer or its settings.
    void RangeChanged(int nMin, int nMax);
    void SpeedChanged(int nWpm);
    void ByteReceived(int nByte);

protected:
    bool event(QEvent* pEvent) override;

private:
    void AnswerSendRequest();
    void OnByte(int nByte);

    WinKeyState& m_state;
    Sending m_eSending = Sending::Idle;
};
