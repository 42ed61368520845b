#pragma once

// The server service window's logic: the two servers as it describes them, their
// configuration templates (written when a file is missing, never over an existing one),
// the status values they write, and the service manager's operations with the state
// texts and buttons that follow from them.
//
// The servers keep their status values (ServiceLogfile2, ServiceStartup) in their
// system-wide keys, where they write them; the window reads them there.

#include <QString>

struct SServerDescription {
    QString strRadioText;
    QString strHeading;
    QString strServiceName;
    QString strDisplayName;
    QString strDescription;
    QString strExecutable;   // the program's file name
    QString strConfigFile;   // file name in the server data folder
    QString strStatusKey;    // below the local machine's settings
    bool bRemote = true;
};

class CServerServiceControl {
public:
    static const SServerDescription& Remote();
    static const SServerDescription& SerialPort();
    static QString Template(const SServerDescription& server);

    // The server data folder made ready: a file in its place is replaced by a folder, and
    // each missing configuration file is written from its template (UTF-16LE with its
    // byte-order mark, CR LF). False with the window's message.
    static bool PrepareFolder(QString& strError);

    // State of the selected server's service, with the buttons it enables.
    struct SState {
        QString strText;
        bool bInstalled = false;
        bool bStart = false;
        bool bStop = false;
        bool bInstall = false;
        bool bRemove = false;
    };
    static SState QueryState(const SServerDescription& server);
    // The status values the server wrote.
    static QString LogFile(const SServerDescription& server);
    static QString StartupTime(const SServerDescription& server);

    // Service manager operations; empty text on success, else the error.
    static QString Install(const SServerDescription& server, const QString& strProgramFolder);
    static QString Start(const SServerDescription& server);
    static QString Stop(const SServerDescription& server);
    static QString Remove(const SServerDescription& server);
};
