#pragma once

// "DStar Chat": a small modeless window for the slow-data text messages of an Icom D-STAR
// radio. The user types a line and presses "Send": the message goes to the radio over
// CI-V (DStarMessage.h) on the connection the owner names at that moment, and the line is
// cleared. The larger text box above stays empty (received messages are not read).

#include "rig/controls/widgets/BaseDialog.h"

#include <functional>

class CConnection;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CDStarChat : public CBaseDialog {
    Q_OBJECT
public:
    // fnConnection gives the current radio's connection at each "Send" (none: nothing is sent).
    CDStarChat(std::function<CConnection*()> fnConnection, QWidget* pParent = nullptr);

    void OnSend();
    QLineEdit* Entry() const { return m_pEntry; }
    QPushButton* SendButton() const { return m_pSend; }

private:
    std::function<CConnection*()> m_fnConnection;
    QPlainTextEdit* m_pMessages = nullptr;
    QLineEdit* m_pEntry = nullptr;
    QPushButton* m_pSend = nullptr;
};
