#pragma once

// What the remote link status window shows, from the remote link's statistics records
// ("RegisteredMessage::nMsgRemoteStatus" with wParam 0): the send and receive rates in
// KB/s with their bars, and the average round trip with its bar. A record that covers less
// than a second counts as one second. Bar values are rate x 0.04; a bar's upper bound is
// the first of 1, 5, 10, 50, 100, 500, 1000 above the value (1000 when none is), both rate
// bars taking the bound of the larger value.
//
// The remote computer's time: its time-zone bias ("RegisteredMessage::nMsgSetTime") shifts
// this computer's current time by (this computer's bias - the remote bias) minutes.

#include "rig/cat/RigMessages.h"

#include <QDateTime>
#include <QString>

class CRemoteLinkStatus {
public:
    QString m_strSend = "Initialising...";
    QString m_strReceive = "Initialising...";
    QString m_strRoundTrip;
    int m_nSendBar = 0;
    int m_nReceiveBar = 0;
    int m_nRateRange = 100;
    int m_nRoundTripBar = 0;
    int m_nRoundTripRange = 1;

    // Applies a record; false when it carried no exchange (nothing changes).
    bool Apply(const RemoteStatusRecord& record);

    static int BarUpperBound(int nValue);
    // The caption text: the remote computer's local date and time.
    static QString RemoteTimeText(int nRemoteBiasMinutes, const QDateTime& now = QDateTime::currentDateTime());
};

// The remote polling options of the window ("CRemoteStatus::..." in the rig options).
struct SRemotePollOptions {
    bool abRead[6] = {};  // frequency, meters, buttons, dropdowns, sliders, status texts
    int nSend = 0;        // 0 async, 1 sync
    int nIntervalMs = 200;

    void Load();
    void Save() const;
    static const QList<int>& Intervals();  // 100, 200, 300, 400, 500, 1000
};
