#pragma once

// The user's program-launcher entries in the "Program Launcher" menus: each entry is a
// text "number<tab>name<tab>command"; entry n is the menu command 33698 + n (n from 0 to
// 50), and "Manager" (33697) closes the menu.

#include <QList>
#include <QString>
#include <QStringList>

struct LauncherMenuItem {
    int nCommand = 0;       // 0: a separator line
    QString strCaption;
    QString strDescription;
};

constexpr int kLauncherManagerCommand = 33697;
constexpr int kLauncherFirstCommand = 33698;
constexpr int kLauncherLastCommand = 33748;

// The popup's items: one per entry, in list order, then (after a separator when there is
// at least one entry) the "Manager" item with its kept caption and description.
QList<LauncherMenuItem> BuildLauncherMenu(const QStringList& lstEntries, const LauncherMenuItem& manager);
// The command of the first entry whose number is nCommand - 33698; empty when none.
QString LauncherEntryCommand(const QStringList& lstEntries, int nCommand);
// Runs an entry's command with its folder as the working folder: a program is started,
// anything else (a document, a web address) is opened with the desktop's opener. False
// with strError ("Error starting \"%s\" -\n\n%s") when it could not be started.
bool RunLauncherCommand(const QString& strCommand, QString& strError);
