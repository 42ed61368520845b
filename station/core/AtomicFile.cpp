#include "station/core/AtomicFile.h"

#include "platform/LastError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Fail(int nErrno, uint32_t* pnError)
{
    const uint32_t nError = platform::WinErrorFromErrno(nErrno);
    platform::SetLastErrorCode(nError);
    if (pnError)
        *pnError = nError;
    return false;
}

bool WriteAll(int hFile, const QByteArray& abyData)
{
    const char* pData = abyData.constData();
    qsizetype nLeft = abyData.size();
    while (nLeft > 0) {
        const ssize_t nWritten = ::write(hFile, pData, static_cast<size_t>(nLeft));
        if (nWritten < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        pData += nWritten;
        nLeft -= nWritten;
    }
    return true;
}

// Makes the rename itself durable.
void SyncFolder(const QByteArray& abyFolder)
{
    const int hFolder = ::open(abyFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (hFolder >= 0) {
        ::fsync(hFolder);
        ::close(hFolder);
    }
}

}  // namespace

bool WriteFileAtomically(const QString& strPath, const QByteArray& abyData, uint32_t* pnError)
{
    QFileInfo info(strPath);
    if (info.isSymLink()) {
        const QString strTarget = info.symLinkTarget();
        if (!strTarget.isEmpty())
            info = QFileInfo(strTarget);
    }
    if (info.isDir())
        return Fail(EISDIR, pnError);
    const QString strFolder = info.absolutePath();
    const QByteArray abyTarget = QFile::encodeName(info.absoluteFilePath());
    const QByteArray abyFolder = QFile::encodeName(strFolder);

    struct stat statTarget {};
    const bool bTargetExists = ::stat(abyTarget.constData(), &statTarget) == 0;
    // A read-only file stays as it is, as writing it in place would fail (also for an
    // administrator, who may write anywhere: a file without write permission is read-only).
    if (bTargetExists && (::access(abyTarget.constData(), W_OK) != 0 || (statTarget.st_mode & 0222) == 0))
        return Fail(EACCES, pnError);

    // A hidden name next to the target, so the rename stays on one file system.
    QByteArray abyTemp;
    int hFile = -1;
    for (int nTry = 0; nTry < 16 && hFile < 0; ++nTry) {
        abyTemp = QFile::encodeName(QStringLiteral("%1/.%2.%3.tmp")
                                        .arg(strFolder, info.fileName())
                                        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        hFile = ::open(abyTemp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (hFile < 0 && errno != EEXIST)
            return Fail(errno, pnError);
    }
    if (hFile < 0)
        return Fail(EEXIST, pnError);

    int nErrno = 0;
    if (bTargetExists && ::fchmod(hFile, statTarget.st_mode & 07777) != 0)
        nErrno = errno;
    if (nErrno == 0 && !WriteAll(hFile, abyData))
        nErrno = errno;
    if (nErrno == 0 && ::fsync(hFile) != 0)
        nErrno = errno;
    if (::close(hFile) != 0 && nErrno == 0)
        nErrno = errno;
    if (nErrno == 0 && ::rename(abyTemp.constData(), abyTarget.constData()) != 0)
        nErrno = errno;
    if (nErrno != 0) {
        ::unlink(abyTemp.constData());
        return Fail(nErrno, pnError);
    }
    SyncFolder(abyFolder);
    if (pnError)
        *pnError = 0;
    return true;
}
