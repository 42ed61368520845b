#pragma once

// The remote server's log: every line goes to a monthly text file, to the debugger output
// and, in a console run with echo, to the console.
//
// File: <server data folder>/<prefix>-<yy><mm>-<Month>-<yyyy>.txt, the date parts from the
// UTC date when the file is first opened, the month name in English (for example
// "ZLV-RemoteSvr2-2403-March-2024.txt"). The file is UTF-16LE text that starts with the
// byte-order mark FF FE; each line is written as given, with the line end its text carries,
// and at most 3,079 characters of it. Once opened the file stays open for the process.
// When the file has grown beyond 32 MiB, everything from byte 1,048,576 on is moved down to
// just after the byte-order mark and "Log: Concatenated the file.\r\n" is logged after the
// line that found it so.
//
// Lines are written only after the log start line (StartFileLogging); before that they
// reach the debugger output and the console only. Lines of different threads never
// interleave: one lock serialises the writer.

#include <QFile>
#include <QString>
#include <mutex>

namespace servers {

class CServerLog {
public:
    explicit CServerLog(QString strPrefix);

    // The log start line: file logging on from here.
    void StartFileLogging();
    void SetConsoleEcho(bool bEcho) { m_bEcho = bEcho; }
    bool ConsoleEcho() const { return m_bEcho; }

    void Line(const QString& strText);
    // The file name for a UTC date (no folder).
    QString FileNameFor(const QDate& date) const;
    // The path of the file in use (or the one the next line opens).
    QString CurrentPath();
    void Close();

    // Size limits of the concatenation (tests shrink them).
    qint64 m_nMaxSize = 33554432;
    qint64 m_nCutOffset = 1048576;
    static constexpr int kMaxLineCharacters = 3079;

private:
    bool OpenLocked();
    bool WriteLocked(const QString& strText);

    QString m_strPrefix;
    std::recursive_mutex m_lock;
    QFile m_file;
    QString m_strPath;
    bool m_bFileLogging = false;
    bool m_bEcho = false;
    bool m_bOpenFailureShown = false;
};

}  // namespace servers
