#pragma once

// What the remote server configuration editor edits: the remote server's values in the
// system-wide server key "SOFTWARE\Amateur Radio\Zelvane\Remote" (the server reads them at
// start and at every login):
//
//   COMPorts  multi-string  the shared ports; an empty list shares every port
//   TCPPort   DWORD         the listening port (7805 when missing)
//   Welcome   string        the welcome text, line breaks as LF, at most 511 characters
//                           ("Welcome to ZLV!" when missing)
//   Users     multi-string  "name,password[,options]"; options are blank-separated tokens,
//                           "NO_TX " and "NO_MACROS " when a right is withdrawn
//
// Passwords are not stored as typed: the editor writes each one as its salted hash
// (servers/frame/ServerPassword.h), which the server checks the client's password against.
// Entries that hold a password in clear (written by hand, imported from an older file)
// are hashed when the editor saves.
//
// The older configuration file ZLVRemoteSvr.cfg (8-bit, or UTF-16LE with its byte-order
// mark; TOKEN = VALUE lines, "#" comments) is imported by ImportLegacy.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class CRemoteServerSettings {
public:
    struct User {
        QString strName;
        QString strPassword;  // stored form: a hash, or clear text still to be hashed
        bool bTx = true;
        bool bMacros = true;
        bool operator==(const User&) const = default;
    };

    QStringList m_lstSharedPorts;
    uint32_t m_nTcpPort = 7805;
    QString m_strWelcome = "Welcome to ZLV!";  // line breaks as LF
    QList<User> m_lstUsers;

    // Reads the key's values (defaults for missing ones).
    void Load();
    // Writes all four values; false with the reason when the key cannot be written.
    bool Save(QString& strError);

    // A "Users" entry: false for one without a comma or with an empty name.
    static bool ParseUserEntry(const QString& strEntry, User& user);
    static QString FormatUserEntry(const User& user);

    // Add/Update: a row with exactly that name (same case) is updated, else one is added.
    // The typed password is hashed at once.
    void AddOrUpdateUser(const QString& strName, const QString& strPassword, bool bTx, bool bMacros);
    void RemoveUser(int nRow);

    // The shared list from the ticked ports: empty when every port is ticked.
    static QStringList SharedFromTicks(const QStringList& lstPorts, const QList<bool>& lstTicked);
    // Whether a port is ticked when the editor opens.
    bool IsShared(const QString& strPort) const;

    // The older file's values replace ports and users (and port and welcome when it sets
    // them). False with the system's text when it cannot be read.
    bool ImportLegacy(const QString& strPath, QString& strError);
};
