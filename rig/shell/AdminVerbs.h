#pragma once

// The administrative verbs of the rig program: started with "/adminexec", the program
// performs one verb that needs administrator rights and ends without a window.
//
//   service <name> start | stop | remove
//   service <name> install <description> <program path> <display name>
//   config RemoteSvr
//   file <path> edit | create
//
// Verb names and actions are compared exactly; "RemoteSvr" without regard to case. The
// first, third, fourth and fifth argument after the verb lose double quotes at both ends;
// the action is used as it is. Each failure is shown once, captioned "Error", as the
// step's label, a line break and the system's text.
//
// An elevated run must not become a way to create, empty or open any file of the
// computer: the file verbs act only on paths inside the suite's own folders (after
// resolving "..", and following links to where they really lead); any other path is
// refused as access denied.

#include "rig/shell/ServiceManager.h"

#include <QString>
#include <QStringList>
#include <functional>

struct SAdminVerbHost {
    IServiceManager* pServices = nullptr;
    // Shows an error box (caption, text).
    std::function<void(const QString& strCaption, const QString& strText)> fnMessageBox;
    // Opens the remote server configuration editor as a modal dialog.
    std::function<void()> fnRemoteServerEditor;
    // Stores the installing user's name in the machine-wide key (true on success).
    std::function<bool(const QString& strUser)> fnStoreInstallUser;
    // Folders the file verbs may act in; empty: SuiteFolders().
    QStringList astrAllowedFolders;
};

// The suite's own folders: the user's data folder of the suite and the servers' data
// folder.
QStringList SuiteFolders();

// The name of the user on whose behalf the verb runs (the one who asked for elevation).
QString AdminVerbUserName();

// Stores the name as "User" in HKEY_LOCAL_MACHINE\SOFTWARE\Amateur Radio\ZLVLLC.
bool StoreInstallUser(const QString& strUser);

// True when the path lies inside one of the folders once ".." and links are resolved.
bool IsPathInsideFolders(const QString& strPath, const QStringList& astrFolders);

// Starts the user's text editor ($VISUAL, else $EDITOR, else the desktop's opener) on
// the file without waiting; false when it cannot be started.
bool StartTextEditor(const QString& strPath);

// Performs one verb; astrArgs holds the verb and its arguments.
void RunAdminVerb(const QStringList& astrArgs, const SAdminVerbHost& host);

// The administrative run of the program: astrArgv is its whole command line (program,
// "/adminexec", verb, arguments). What the host leaves out is filled in: the systemd
// service manager, the machine-wide user value, and the station library's user message
// for the error boxes.
void RunAdminExec(const QStringList& astrArgv, SAdminVerbHost host);
