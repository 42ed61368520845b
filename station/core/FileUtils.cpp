#include "station/core/FileUtils.h"

#include "station/core/FrameworkException.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace {

// Looks for the path's name in a listing of its folder: true when an entry of that name
// exists and is not a directory.
bool FoundInFolderListing(const QString& strPath)
{
    const QFileInfo info(strPath);
    const QByteArray abyFolder = QFile::encodeName(info.absolutePath());
    const QByteArray abyName = QFile::encodeName(info.fileName());
    std::unique_ptr<DIR, int (*)(DIR*)> pDir(::opendir(abyFolder.constData()), ::closedir);
    if (!pDir)
        return false;
    while (const dirent* pEntry = ::readdir(pDir.get())) {
        if (abyName == pEntry->d_name)
            return pEntry->d_type != DT_DIR;
    }
    return false;
}

}  // namespace

bool FileExists(const QString& strPath)
{
    if (strPath.isEmpty())
        return false;
    const QByteArray abyPath = QFile::encodeName(strPath);
    struct stat st {};
    if (::stat(abyPath.constData(), &st) == 0)
        return !S_ISDIR(st.st_mode);
    if (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG)
        return false;
    return FoundInFolderListing(strPath);
}

int64_t GetFileModifiedTime(const QString& strPath)
{
    if (strPath.isEmpty())
        return 0;
    const QByteArray abyPath = QFile::encodeName(strPath);
    struct stat st {};
    if (::stat(abyPath.constData(), &st) != 0 || S_ISDIR(st.st_mode))
        return 0;
    const time_t nTime = st.st_mtim.tv_sec;
    struct tm tmLocal {};
    if (!::localtime_r(&nTime, &tmLocal))
        throw COleException(HResult::InvalidArg);
    const int nYear = tmLocal.tm_year + 1900;
    if (nYear < 1900)
        return 0;
    if (nYear < 1970)
        throw COleException(HResult::Fail);
    // Back from the local broken-down time to seconds, as the time value is built.
    tmLocal.tm_isdst = -1;
    const time_t nSeconds = ::mktime(&tmLocal);
    if (nSeconds == static_cast<time_t>(-1))
        throw COleException(HResult::InvalidArg);
    return static_cast<int64_t>(nSeconds);
}

QString GetShortPath(const QString& strPath)
{
    return strPath;
}
