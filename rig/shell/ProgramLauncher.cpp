#include "rig/shell/ProgramLauncher.h"

#include "platform/StationBus.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <cstring>

// The Windows executables' names without ".exe": the suite's programs here are named so.
const CProgramLauncher::SSuiteProgram CProgramLauncher::kSuitePrograms[4] = {
    {0, "Logbook-Application", "ZLVLogbook"},
    {1, "Rotator-Application", "ZLVRotator"},
    {2, "GCX-Application", "Glyphcast"},
    {3, "Orbitrace-Application", "ZLVOrbitrace"},
};

const QString CProgramLauncher::kSyncTitle = QStringLiteral("Zelvane Synchroniser");

namespace {

// On the station bus a program is found by its window class; the sync program registers
// the class below for the window titled "Zelvane Synchroniser".
const char* const kSyncWindowClass = "ZLV-Sync-Application";

}  // namespace

CProgramLauncher::CProgramLauncher(const QString& strProgramFolder) : m_strProgramFolder(strProgramFolder)
{
    if (m_strProgramFolder.isEmpty())
        m_strProgramFolder = QCoreApplication::applicationDirPath();
}

long CProgramLauncher::OnStartProgram(uint64_t wParam, int64_t lParam)
{
    for (const SSuiteProgram& program : kSuitePrograms) {
        if (program.nKey == lParam) {
            LaunchOrActivate(QString::fromLatin1(program.pszWindowClass), QString::fromLatin1(program.pszExecutable),
                             wParam != 0);
            break;
        }
    }
    return 0;
}

QString CProgramLauncher::ExecutablePath(const QString& strExecutable) const
{
    QString strFolder = m_strProgramFolder;
    while (strFolder.size() > 1 && strFolder.endsWith(QLatin1Char('/')))
        strFolder.chop(1);
    return strFolder + QLatin1Char('/') + strExecutable;
}

bool CProgramLauncher::LaunchOrActivate(const QString& strClass, const QString& strExecutable, bool bBringForward)
{
    if (platform::CStationBus::FindWindowClass(strClass)) {
        if (bBringForward)
            platform::CStationBus::BringToFront(strClass);
        return true;
    }
    const QString strPath = ExecutablePath(strExecutable);
    const int nResult = ShellOpen(strPath, {QStringLiteral("/Quiet")});
    if (nResult > 32)
        return true;
    const QString strQuoted = QLatin1Char('"') + strPath + QLatin1Char('"');
    if (m_fnMessageBox)
        m_fnMessageBox(QStringLiteral("Error"), QStringLiteral("Error starting / opening \"%1\" -\n \n%2")
                                                    .arg(strQuoted, ShellErrorText(nResult)));
    return false;
}

bool CProgramLauncher::FindOrStart(Tool eTool)
{
    QString strClass;
    QString strExecutable;
    switch (eTool) {
    case Tool::Ruduri:
        strClass = QStringLiteral("Ruduri-Application");
        strExecutable = QStringLiteral("Ruduri");
        break;
    case Tool::Synchroniser:
        strClass = QString::fromLatin1(kSyncWindowClass);
        strExecutable = QStringLiteral("ZLVSync");
        break;
    case Tool::SerialPortClient:
        strClass = QStringLiteral("Serial-Port-Application");
        strExecutable = QStringLiteral("ZLVSerialPortClient");
        break;
    }
    if (platform::CStationBus::FindWindowClass(strClass)) {
        platform::CStationBus::BringToFront(strClass);
        return true;
    }
    const QString strPath = ExecutablePath(strExecutable);
    const int nResult = ShellOpen(strPath, {});
    if (nResult > 32)
        return true;
    if (m_fnMessageBox)
        m_fnMessageBox(QStringLiteral("Error"),
                       QStringLiteral("Error starting \"%1\" -\n\n%2").arg(strPath, ShellErrorText(nResult)));
    return false;
}

int CProgramLauncher::ShellOpen(const QString& strPath, const QStringList& lstParameters, const QString& strWorkingFolder)
{
    const QFileInfo info(strPath);
    if (!QFileInfo(info.path()).isDir())
        return 3;
    if (!info.exists())
        return 2;
    if (!info.isFile() || !info.isExecutable())
        return 5;
    QProcess process;
    process.setProgram(info.absoluteFilePath());
    process.setArguments(lstParameters);
    if (!strWorkingFolder.isEmpty())
        process.setWorkingDirectory(strWorkingFolder);
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached() ? 42 : 11;
}

QString CProgramLauncher::ShellErrorText(int nResult)
{
    switch (nResult) {
    case 0:
        return QStringLiteral("The operating system is out of memory or resources.");
    case 2:
        return QStringLiteral("The specified file was not found.");
    case 3:
        return QStringLiteral("The specified path was not found.");
    case 5:
        return QStringLiteral("The operating system denied access to the specified file.");
    case 8:
        return QStringLiteral("There was not enough memory to complete the operation.");
    case 11:
        return QString::fromUtf8("The .exe file is invalid (non-Win32\u00ae .exe or error in .exe image).");
    case 26:
        return QStringLiteral("A sharing violation occurred.");
    case 27:
        return QStringLiteral("The file name association is incomplete or invalid.");
    case 28:
        return QStringLiteral("The DDE transaction could not be completed because the request timed out.");
    case 29:
        return QStringLiteral("The DDE transaction failed.");
    case 30:
        return QStringLiteral("The DDE transaction could not be completed because other DDE transactions were being "
                              "processed.");
    case 31:
        return QStringLiteral("There is no application associated with the given file name extension. This error will "
                              "also be returned if you attempt to print a file that is not printable.");
    case 32:
        return QStringLiteral("The specified dynamic-link library was not found.");
    default:
        return QString::fromLocal8Bit(std::strerror(nResult));
    }
}
