#pragma once

// Faults the simulator can put on a radio's replies, switched by command-line options at
// start and by control-channel commands at run time. The echo of the controller's own
// bytes on a CI-V bus is not a reply and passes unchanged.

#include <QByteArray>
#include <QString>
#include <optional>

struct SSimFaults {
    bool m_bSilence = false;    // replies are dropped (the radio still acts on commands)
    int m_nPartialBytes = -1;   // >= 0: only the first N bytes of each reply are sent
    int m_nDelayMs = 0;         // each reply leaves this long after its command
    QByteArray m_abyGarbage;    // sent in front of each reply
    int m_nDropAfter = -1;      // >= 0: the port is dropped once this many commands came

    // The bytes to send for one reply, or none when the reply is swallowed.
    std::optional<QByteArray> ApplyToReply(const QByteArray& abyReply) const;
    // "silence=0 partial=off delay=0 garbage=off drop-after=off".
    QString Describe() const;
};

// Hex text to bytes: pairs of hex digits, optionally separated by blanks ("FE FE 94",
// "fefe94"). Empty for an empty, odd or non-hex text.
std::optional<QByteArray> ParseHexBytes(const QString& strText);
// Bytes as upper-case hex pairs separated by one blank.
QString FormatHexBytes(const QByteArray& abyBytes);
