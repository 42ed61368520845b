#pragma once

// The byte log of --log FILE: one line per block read from or written to the port, so a
// test can check the exact bytes on the wire.
//
//   RX FE FE 94 E0 03 FD           bytes received from the controller, hex, one blank apart
//   TX FE FE E0 94 03 00 00 25 14 00 FD   bytes sent (replies, echo, announcements)
//   -- port dropped                events, a line starting with "--"
//
// Each line is flushed as it is written.

#include <QByteArray>
#include <QFile>
#include <QString>

class CSimByteLog {
public:
    // False with a message when the file cannot be created.
    bool Open(const QString& strPath, QString& strError);
    bool IsOpen() const { return m_file.isOpen(); }
    void Received(const QByteArray& abyBytes) { Write("RX", abyBytes); }
    void Sent(const QByteArray& abyBytes) { Write("TX", abyBytes); }
    void Event(const QString& strText);

private:
    void Write(const char* pszTag, const QByteArray& abyBytes);
    QFile m_file;
};
