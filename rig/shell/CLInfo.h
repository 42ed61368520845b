#pragma once

// The rig program's command line: the switches it knows, and the splitting of a raw
// command line for an administrative run.
//
// A switch is an argument that begins with "/" or "-"; its name is compared without
// regard to case. Known switches: ADMINEXEC (run one administrative verb and end),
// NOCONNECT (the connect dialog does not connect on its own), and FACTORY, FORCE,
// MIGRATE, QUIET, which are recognised and change nothing in this program. Every other
// argument is ignored: the program opens no document from its command line.

#include <QString>
#include <QStringList>

class CCLInfo {
public:
    // One argument as the framework hands it over: the text without its "/" or "-" when
    // bFlag is set, the whole text otherwise.
    void ParseParam(const QString& strParam, bool bFlag, bool bLast);
    // Every argument after the program name, in order.
    void ParseArguments(const QStringList& astrArgs);

    bool m_bAdminExec = false;
    bool m_bNoConnect = false;
    bool m_bFactory = false;
    bool m_bForce = false;
    bool m_bMigrate = false;
    bool m_bQuiet = false;
};

// Cuts a raw command line (at most its first 4095 characters) at white space; a part in
// double quotes is kept whole, quotes included, so blanks inside it do not split.
QStringList SplitRawCommandLine(const QString& strCommandLine);

// The arguments an administrative verb receives: everything after the program name and
// the switch (the first two arguments).
QStringList AdminVerbArguments(const QStringList& astrAllArgs);
