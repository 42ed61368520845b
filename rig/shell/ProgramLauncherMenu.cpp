#include "rig/shell/ProgramLauncherMenu.h"

#include "rig/shell/ProgramLauncher.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

// The entry's number; a field that is not a number counts as 0.
int EntryNumber(const QString& strEntry)
{
    bool bOk = false;
    const int n = strEntry.section(QLatin1Char('\t'), 0, 0).trimmed().toInt(&bOk);
    return bOk ? n : 0;
}

}  // namespace

QList<LauncherMenuItem> BuildLauncherMenu(const QStringList& lstEntries, const LauncherMenuItem& manager)
{
    QList<LauncherMenuItem> lstItems;
    for (const QString& strEntry : lstEntries) {
        const int nNumber = EntryNumber(strEntry);
        if (nNumber < 0 || kLauncherFirstCommand + nNumber > kLauncherLastCommand)
            continue;  // beyond the commands reserved for entries
        lstItems.append({kLauncherFirstCommand + nNumber, strEntry.section(QLatin1Char('\t'), 1, 1), QString()});
    }
    if (!lstItems.isEmpty())
        lstItems.append({0, QString(), QString()});
    lstItems.append({kLauncherManagerCommand, manager.strCaption, manager.strDescription});
    return lstItems;
}

QString LauncherEntryCommand(const QStringList& lstEntries, int nCommand)
{
    for (const QString& strEntry : lstEntries) {
        if (EntryNumber(strEntry) == nCommand - kLauncherFirstCommand)
            return strEntry.section(QLatin1Char('\t'), 2);
    }
    return {};
}

bool RunLauncherCommand(const QString& strCommand, QString& strError)
{
    const QString strPath = strCommand.trimmed();
    const QFileInfo info(strPath);
    int nResult = 0;
    if (info.isFile() && info.isExecutable()) {
        nResult = CProgramLauncher::ShellOpen(strPath, {}, info.absolutePath());
    } else if (strPath.contains(QLatin1String("://")) || info.exists()) {
        const QString strOpener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        nResult = !strOpener.isEmpty() && QProcess::startDetached(strOpener, {strPath}, info.exists() ? info.absolutePath() : QString())
                      ? 42
                      : 31;
    } else {
        nResult = QFileInfo(info.path()).isDir() ? 2 : 3;
    }
    if (nResult > 32)
        return true;
    strError = QStringLiteral("Error starting \"%1\" -\n\n%2").arg(strPath, CProgramLauncher::ShellErrorText(nResult));
    return false;
}
