#pragma once

// The remote connection dialog's stored choices: the option values "CRemoteInit::..." of
// the rig program, and the list of previous connections ("CRemoteInit::m_astrListW": the
// records as UTF-16LE strings, each ended by a zero character). A record is eight fields
// joined by TAB: address, port, user, password (protected form), radio port ("Remote" in
// place of "COM1000"), PTT port (empty when PTT is off), line choice (0 DTR, 1 RTS, 2 both),
// UDP (0 or 1).

#include "rig/shell/RemoteConnectionFile.h"

#include <QList>
#include <QString>
#include <QStringList>

struct SRemoteRecord {
    QString strAddress;
    QString strPort;
    QString strUser;
    QString strPassword;  // in clear while in memory
    QString strRadioPort;
    QString strPttPort;
    int nEscape = 0;
    int nUdp = 0;

    bool operator==(const SRemoteRecord&) const = default;
    // The stored text (password protected) and back (a password that does not open is
    // taken as it is).
    QString ToText() const;
    static SRemoteRecord FromText(const QString& strText);

    // The "Previous Connections" columns: Address, User, Port, PTT Config, Protocol.
    QStringList RowTexts() const;
};

class CRemoteConnectionList {
public:
    QList<SRemoteRecord> m_lstRecords;

    void Load();
    void Save() const;
    // Adds the record; the list is kept sorted and without equal records.
    void Add(const SRemoteRecord& record);
    void Remove(int nIndex);
};

// The connection options of the dialog.
struct SRemoteInitOptions {
    SRemoteConnection connection;
    bool bUdp = false;
    bool bSave = true;
    QString strComPort;
    QString strComPortPtt;
    int nEscape = 0;
    bool bEnable = false;

    void Load();
    // After a connect: the connection values when bSave is set, and bSave itself.
    void SaveConnection() const;
    // On "OK": the port choices.
    void SavePorts() const;
};
