#include "rig/shell/DesktopIcon.h"

#include <QDir>
#include <QSaveFile>

namespace {

// A value of a desktop entry: backslashes, line breaks and tabs escaped.
QString EntryValue(const QString& str)
{
    QString strOut;
    for (const QChar ch : str) {
        if (ch == QLatin1Char('\\'))
            strOut += QStringLiteral("\\\\");
        else if (ch == QLatin1Char('\n'))
            strOut += QStringLiteral("\\n");
        else if (ch == QLatin1Char('\t'))
            strOut += QStringLiteral("\\t");
        else if (ch == QLatin1Char('\r'))
            strOut += QStringLiteral("\\r");
        else
            strOut += ch;
    }
    return strOut;
}

// The program path quoted for the Exec key.
QString ExecValue(const QString& strPath)
{
    QString strQuoted = strPath;
    for (const char* psz : {"\\", "\"", "`", "$"})
        strQuoted.replace(QLatin1String(psz), QLatin1String("\\") + QLatin1String(psz));
    return EntryValue(QLatin1Char('"') + strQuoted + QLatin1Char('"'));
}

}  // namespace

DesktopIconResult AddDesktopIcon(const QString& strProgramPath, const QString& strProductName,
                                 const QString& strApplicationTitle, const QString& strDesktopFolder)
{
    if (strDesktopFolder.isEmpty() || !QDir().mkpath(strDesktopFolder))
        return {strApplicationTitle, QStringLiteral("Couldn't get desktop location to add icon"), true, true};
    QSaveFile file(QDir(strDesktopFolder).filePath(strProductName + QStringLiteral(".desktop")));
    if (!file.open(QIODevice::WriteOnly))
        return {QString(), QString(), true, false};
    const QString strText = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nComment=%1\nExec=%2\nTerminal=false\n")
                                .arg(EntryValue(strProductName), ExecValue(strProgramPath));
    file.write(strText.toUtf8());
    if (!file.commit())
        return {QString(), QString(), true, false};
    QFile::setPermissions(file.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ReadOther);
    return {QStringLiteral("Add Icon"), QStringLiteral("An icon has been added to your Desktop."), false, true};
}
