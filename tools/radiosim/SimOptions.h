#pragma once

// Command line of zlv-radiosim.

#include "tools/radiosim/RemoteSimServer.h"
#include "tools/radiosim/SimFaults.h"
#include "tools/radiosim/SimRadio.h"

#include <QString>
#include <QStringList>
#include <memory>

struct SSimOptions {
    QString m_strModel;
    bool m_bPty = false;
    QString m_strPtyLink;        // symbolic link to the pty slave; empty = none
    int m_nTcpPort = -1;         // -1 = no TCP port; 0 = any free port
    int m_nControlPort = -1;     // -1 = control on stdin only
    QString m_strLogFile;
    int m_nAnnounceMs = 0;       // > 0: unsolicited frequency announcement every so many ms
    int m_nRemotePort = -1;      // >= 0: play the remote server on 127.0.0.1:PORT (0 = any free port)
    QString m_strRemotePasswordFile;
    SRemoteSimConfig m_remote;
    SRemoteSimFaults m_remoteFaults;
    SSimRadioOptions m_radio;
    SSimFaults m_faults;
};

enum class ESimCommand { Run, Help, ListModels, Error };

// Parses the arguments after the program name. On Error, strError says why.
ESimCommand ParseSimCommandLine(const QStringList& lstArgs, SSimOptions& options, QString& strError);
QString SimUsageText();

// Every model name --model accepts.
QStringList SimModelNames();
// The simulated radio for a model name; null for an unknown name.
std::unique_ptr<CSimRadio> CreateSimRadio(const QString& strModel, const SSimRadioOptions& options);
