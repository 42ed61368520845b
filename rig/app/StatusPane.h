#pragma once

// The status-bar field of the main frame that shows the frequency under the mouse pointer
// in the current radio window. It asks that window's descendants with
// "RegisteredMessage::nMsgGetHit" (lParam the address of an unsigned 32-bit value, 0
// beforehand), which the radio's dial answers; it is disabled and empty while there is no
// current radio window.

#include <QLabel>
#include <QPointer>
#include <functional>

class QTimer;

class CStatusPane : public QLabel {
    Q_OBJECT
public:
    // fnCurrentRadio: the current radio window, or null.
    CStatusPane(std::function<QWidget*()> fnCurrentRadio, QWidget* pParent = nullptr);
    // Asks the current radio window again (also done every 200 ms).
    void Update();

private:
    std::function<QWidget*()> m_fnCurrentRadio;
    QTimer* m_pTimer = nullptr;
};
