#pragma once

#include "rig/cat/Connection.h"
#include "rig/cat/tests/PtyPeer.h"
#include "testsupport/HexBytes.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>

// Readable QString values in test failures.
inline void PrintTo(const QString& str, std::ostream* pStream)
{
    *pStream << '"' << str.toStdString() << '"';
}

// Opens the connection's port on the peer's pseudo-terminal as the given family and model,
// without the connect sequence (no start-up commands, no frequency read).
inline void OpenOnPeer(CConnection& connection, const CPtyPeer& peer, int nFamily, const QString& strModel,
                       const QString& strSpeed = "9600", const QString& strCivAddress = "94")
{
    connection.m_nFamily = nFamily;
    connection.m_strModel = strModel;
    connection.m_strSpeed = strSpeed;
    connection.m_strPort = peer.Path();
    connection.m_transport.m_strPortName = peer.Path();
    connection.m_strCivAddress = strCivAddress;
    connection.m_nCivAddress = static_cast<uint8_t>(strCivAddress.toUInt(nullptr, 16));
    QString strMessage;
    ASSERT_TRUE(connection.OpenSerialPort(strModel, peer.Path(), strSpeed, false, false, false, strMessage)) << qPrintable(strMessage);
}

// Runs the connect sequence at 9600 bit/s with a single attempt (no retries), no parent
// window, no CI-V address and no handshake lines; strMessage receives the connect message.
inline bool ConnectOnce(CConnection& connection, int nFamily, const QString& strModel, const QString& strPort,
                        QString& strMessage)
{
    uint8_t nId = 0;
    QString strServer;
    return connection.Connect(nullptr, nFamily, strModel, strPort, "9600", "", false, false, false, true, nId,
                              strServer, strMessage);
}

// Shortens the read time-outs of an open connection, for cases that wait for a reply that
// never comes (the total wait per read becomes nConstantMs, between bytes nIntervalMs).
inline void UseShortReadTimeouts(CConnection& connection, uint32_t nConstantMs = 150, uint32_t nIntervalMs = 50)
{
    SerialTimeouts timeouts;
    timeouts.ReadIntervalTimeout = nIntervalMs;
    timeouts.ReadTotalTimeoutMultiplier = 0;
    timeouts.ReadTotalTimeoutConstant = nConstantMs;
    timeouts.WriteTotalTimeoutMultiplier = 500;
    timeouts.WriteTotalTimeoutConstant = 500;
    ASSERT_TRUE(connection.m_transport.SetTimeouts(connection.m_hPort, timeouts));
}

// A radio of fixed answers: each received message (as the peer frames it) is looked up
// and the stored bytes are sent back; unknown messages get no answer.
inline CPtyPeer::Responder TableResponder(QHash<QByteArray, QByteArray> mapReplies)
{
    return [mapReplies](const QByteArray& abyMessage) { return mapReplies.value(abyMessage); };
}

// Records the connection log.
class CRecordingLog : public CConnectionLog {
public:
    void AddLine(int nImage, const QString& strText) override
    {
        m_lstImages.append(nImage);
        m_lstLines.append(strText);
    }
    QList<int> m_lstImages;
    QStringList m_lstLines;
};

// A text radio that answers queries from a table of replies ("FA" -> "FA00014250000;") and
// records the rest; unknown queries get no answer.
inline CPtyPeer::Responder TextTableResponder(QHash<QByteArray, QByteArray> mapReplies)
{
    return [mapReplies](const QByteArray& abyMessage) {
        QByteArray abyKey = abyMessage;
        abyKey.chop(1);
        return mapReplies.value(abyKey);
    };
}

// Bytes from hex text ("FE FE 94 E0 03 FD").
using zlvtest::Hex;

// A CI-V radio at nAddress: fnAnswer gets the body of each frame addressed to the radio
// (command, sub-command, data) and returns the body of the answer (empty: none; "FB" or
// "FA": an acknowledgement); with bEcho every frame is first heard back, as on a real bus.
inline CPtyPeer::Responder CivResponder(uint8_t nAddress, bool bEcho, std::function<QByteArray(const QByteArray&)> fnAnswer)
{
    return [=](const QByteArray& abyFrame) {
        QByteArray abyOut = bEcho ? abyFrame : QByteArray();
        if (abyFrame.size() >= 6 && static_cast<uint8_t>(abyFrame.at(2)) == nAddress) {
            const QByteArray abyBody = abyFrame.mid(4, abyFrame.size() - 5);
            const QByteArray abyAnswer = fnAnswer(abyBody);
            if (!abyAnswer.isEmpty()) {
                abyOut.append("\xFE\xFE\xE0", 3);
                abyOut.append(static_cast<char>(nAddress));
                abyOut.append(abyAnswer);
                abyOut.append('\xFD');
            }
        }
        return abyOut;
    };
}
