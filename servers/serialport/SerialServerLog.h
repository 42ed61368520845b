#pragma once

// The serial-port server's log: 8-bit text lines (Windows-1252) ended by carriage return
// and line feed, in a monthly file "ZLV-SerialPortSvr-<yy><mm>-<Month>-<yyyy>.txt" (local
// date, English month name) in the server data folder, and on the console when asked.
// Trace lines ("TRACE (%d) : %s") are written only up to the trace level, which the
// program keeps at 0. A file that cannot be opened leaves the console copy on.

#include <QFile>
#include <QString>
#include <mutex>

namespace servers {

class CSerialServerLog {
public:
    CSerialServerLog(bool bConsole, bool bFile);

    void LogLine(const QString& strText);
    void TraceLine(int nLevel, const QString& strText);
    // The three "WSAError : ..." lines for the last socket error.
    void LogSocketError(const QString& strText, int nErrno);
    // Closes the file and opens the current month's file.
    void ReopenLogFile();
    void Close();

    QString Path();
    void SetConsole(bool bConsole);
    bool Console() const { return m_bConsole; }
    int m_nTraceLevel = 0;

    // The file name for a local date (no folder).
    static QString FileNameFor(const QDate& date);
    // asctime form of the local time without its line feed: "Wed Aug 24 01:14:09 2022".
    static QString TimeText();

private:
    void OpenLocked();

    std::mutex m_lock;
    QFile m_file;
    QString m_strPath;
    bool m_bConsole;
    bool m_bFile;
};

}  // namespace servers
