#include "logbook/shell/ShellDocument.h"

#include "logbook/shell/MyXTPTaskDialog.h"
#include "platform/LastError.h"
#include "station/core/AppServices.h"
#include "station/profile/ZLVVersionInfo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <QWidget>

namespace {

constexpr uint32_t kNoAssociation = 1155;  // no program is associated with the file
// How long the opener may take to report a failure; after that it is taken as started
// (openers that wait for the program they ran never end by themselves).
constexpr int kOpenerAnswerMs = 1500;

// Runs the desktop's opener on the target; 0 or the error number of the failure.
uint32_t RunOpener(const QString& strTarget)
{
    auto* pProcess = new QProcess(QCoreApplication::instance());
    pProcess->setProgram(QStringLiteral("xdg-open"));
    pProcess->setArguments({strTarget});
    pProcess->setStandardOutputFile(QProcess::nullDevice());
    pProcess->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(pProcess, &QProcess::finished, pProcess, &QObject::deleteLater);
    pProcess->start();
    if (!pProcess->waitForStarted(kOpenerAnswerMs)) {
        pProcess->deleteLater();
        return kNoAssociation;
    }
    if (!pProcess->waitForFinished(kOpenerAnswerMs))
        return 0;  // still running: the program was started
    if (pProcess->exitStatus() != QProcess::NormalExit)
        return kNoAssociation;
    switch (pProcess->exitCode()) {
    case 0: return 0;
    case 2: return platform::WinError::FileNotFound;  // the opener's "file does not exist"
    default: return kNoAssociation;
    }
}

bool OpenWithBox(QWidget* pOwner, const QString& strPath)
{
    Q_UNUSED(pOwner);
    uint32_t nError = 0;
    {
        AppServices::CBusyScope busy;
        const QUrl url(strPath);
        const bool bLocalFile = url.scheme().size() <= 1 || url.isLocalFile();
        if (bLocalFile && !QFileInfo::exists(strPath))
            nError = platform::WinError::FileNotFound;
        else
            nError = RunOpener(strPath);
    }
    if (nError == 0)
        return true;
    platform::SetLastErrorCode(nError);
    const QString strReason = CZLVVersionInfo::GetLastErrorText().trimmed();
    CMyXTPTaskDialog box(qobject_cast<QWidget*>(AppServices::GetMainWindow()));
    box.ShowError(QStringLiteral("Error"),
                  QStringLiteral("Error displaying \"%1\" -\n \n%2").arg(strPath, strReason));
    return false;
}

}  // namespace

bool ShellOpenDocument(QWidget* pOwner, const QString& strPath)
{
    return OpenWithBox(pOwner, strPath);
}

bool ShellEditDocument(QWidget* pOwner, const QString& strPath)
{
    return OpenWithBox(pOwner, strPath);
}

bool ShellExecuteOpen(const QString& strLink)
{
    return RunOpener(strLink) == 0;
}
