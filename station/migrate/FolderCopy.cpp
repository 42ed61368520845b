#include "station/migrate/FolderCopy.h"

#include "platform/DebugOutput.h"
#include "station/migrate/UserServices.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>

namespace {

QByteArray ReadAll(const QString& strPath, bool* pbOk)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly)) {
        *pbOk = false;
        return QByteArray();
    }
    *pbOk = true;
    return file.readAll();
}

QByteArray ReplaceAll(const QByteArray& aby, const QByteArray& abyOld, const QByteArray& abyNew, int nUnit)
{
    if (abyOld.isEmpty() || aby.size() < abyOld.size())
        return aby;
    QByteArray out;
    out.reserve(aby.size());
    qsizetype i = 0;
    while (i < aby.size()) {
        const qsizetype n = aby.indexOf(abyOld, i);
        // UTF-16: an occurrence must start on a code-unit boundary.
        if (n < 0) {
            out.append(aby.mid(i));
            break;
        }
        if (nUnit == 2 && (n % 2) != 0) {
            out.append(aby.mid(i, n + 1 - i));
            i = n + 1;
            continue;
        }
        out.append(aby.mid(i, n - i));
        out.append(abyNew);
        i = n + abyOld.size();
    }
    return out;
}

QByteArray Utf16(const QString& s)
{
    return QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
}

void Failure(FolderCopyResult& result, const QString& strLine)
{
    platform::OutputDebugText(strLine);
    result.astrFailed << strLine.trimmed();
}

QString ErrorText(uint32_t nError)
{
    return QStringLiteral("%1 - %2").arg(nError).arg(WinHttpErrorText(nError).left(50));
}

// Writes the bytes to the target through a checked temporary copy; keeps the time.
bool WriteVerified(const QString& strTarget, const QByteArray& aby, const QDateTime& modified)
{
    const QString strTemp = strTarget + ".zlvcopy";
    QFile::remove(strTemp);
    {
        QFile out(strTemp);
        if (!out.open(QIODevice::WriteOnly) || out.write(aby) != aby.size() || !out.flush()) {
            out.close();
            QFile::remove(strTemp);
            return false;
        }
        out.close();
    }
    bool bOk = false;
    if (ReadAll(strTemp, &bOk) != aby || !bOk) {
        QFile::remove(strTemp);
        return false;
    }
    {
        QFile f(strTemp);
        if (f.open(QIODevice::ReadWrite))
            f.setFileTime(modified, QFileDevice::FileModificationTime);
    }
    // The switch: a rename within one folder replaces the target at once.
    if (QFileInfo::exists(strTarget) && !QFileInfo(strTarget).isWritable()) {
        QFile::remove(strTemp);
        return false;
    }
    if (std::rename(QFile::encodeName(strTemp).constData(), QFile::encodeName(strTarget).constData()) != 0) {
        QFile::remove(strTemp);
        return false;
    }
    return true;
}

void CopyTree(const QString& strSource, const QString& strTarget, const FolderCopyOptions& options,
              FolderCopyResult& result)
{
    const QDir dir(strSource);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString strTo = strTarget + "/" + entry.fileName();
        if (options.fnProgress)
            options.fnProgress(entry.filePath(), result.nTotal);
        if (entry.isDir()) {
            if (!QFileInfo(strTo).isDir() && !QDir().mkdir(strTo)) {
                Failure(result, QStringLiteral("CreateDirectory: Failure: %1 \"%2\"\n").arg(ErrorText(5), strTo));
                continue;
            }
            CopyTree(entry.filePath(), strTo, options, result);
            continue;
        }
        if (entry.fileName().endsWith(".zlvcopy"))
            continue;
        bool bOk = false;
        QByteArray aby = ReadAll(entry.filePath(), &bOk);
        if (!bOk) {
            Failure(result, QStringLiteral("CopyFileEx: Failure: %1 \"%2\" to \"%3\"\n")
                                .arg(ErrorText(5), entry.filePath(), strTo));
            continue;
        }
        if (!options.strOldText.isEmpty() && IsXmlFileName(entry.fileName()))
            aby = ReplaceTextInXmlBytes(aby, options.strOldText, options.strNewText);
        const QFileInfo target(strTo);
        if (target.exists()) {
            bool bRead = false;
            const QByteArray abyTarget = ReadAll(strTo, &bRead);
            if (bRead && abyTarget == aby) {
                result.astrUnchanged << strTo;
                result.nTotal += static_cast<uint32_t>(entry.size());
                continue;
            }
            if (target.lastModified() > entry.lastModified() &&
                !(options.fnAskOverwriteNewer && options.fnAskOverwriteNewer(strTo))) {
                result.astrKept << strTo;
                continue;
            }
        }
        if (!WriteVerified(strTo, aby, entry.lastModified())) {
            Failure(result, QStringLiteral("CopyFileEx: Failure: %1 \"%2\" to \"%3\"\n")
                                .arg(ErrorText(5), entry.filePath(), strTo));
            continue;
        }
        result.astrCopied << strTo;
        result.nTotal += static_cast<uint32_t>(entry.size());
    }
}

}  // namespace

bool IsXmlFileName(const QString& strName)
{
    const int nDot = strName.lastIndexOf('.');
    if (nDot < 0)
        return false;
    const QString strExt = strName.mid(nDot);
    return strExt.startsWith(QStringLiteral(".XML")) || strExt.startsWith(QStringLiteral(".xml"));
}

uint32_t GetFolderSize(const QString& strFolder)
{
    uint32_t n = 0;
    const QFileInfoList entries =
        QDir(strFolder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& e : entries)
        n += e.isDir() ? GetFolderSize(e.filePath()) : static_cast<uint32_t>(e.size());
    return n;
}

FolderCopyResult MyCopyFolder(const QString& strSource, const QString& strTarget, uint32_t nRunningTotal,
                              const FolderCopyOptions& options)
{
    FolderCopyResult result;
    result.nTotal = nRunningTotal;
    if (strSource.isEmpty() || strTarget.isEmpty()) {
        Failure(result, QStringLiteral("MyCopyFolder: Failure: %1\n").arg(ErrorText(87)));
        return result;
    }
    QDir().mkpath(strTarget);
    CopyTree(QDir::cleanPath(strSource), QDir::cleanPath(strTarget), options, result);
    return result;
}

int DeleteFolderContents(const QString& strFolder)
{
    const QFileInfoList entries =
        QDir(strFolder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& e : entries) {
        if (e.isDir() && !e.isSymLink()) {
            DeleteFolderContents(e.filePath());
            QDir().rmdir(e.filePath());
        } else {
            QFile::remove(e.filePath());
        }
    }
    return 0;
}

QByteArray ReplaceTextInXmlBytes(const QByteArray& abyFile, const QString& strOld, const QString& strNew)
{
    if (strOld.isEmpty() || abyFile.size() < 2)
        return abyFile;
    const unsigned nFirst = static_cast<unsigned char>(abyFile[0]) | (static_cast<unsigned char>(abyFile[1]) << 8);
    if (nFirst >= 0xFE00)
        return abyFile.left(2) + ReplaceAll(abyFile.mid(2), Utf16(strOld), Utf16(strNew), 2);
    return ReplaceAll(abyFile, strOld.toUtf8(), strNew.toUtf8(), 1);
}

int ReplaceTextInXmlFiles(const QString& strFolder, const QString& strOld, const QString& strNew)
{
    const QFileInfoList entries =
        QDir(strFolder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& e : entries) {
        if (e.isDir()) {
            ReplaceTextInXmlFiles(e.filePath(), strOld, strNew);
            continue;
        }
        if (!IsXmlFileName(e.fileName()))
            continue;
        bool bOk = false;
        const QByteArray aby = ReadAll(e.filePath(), &bOk);
        if (!bOk)
            continue;
        const QByteArray abyNew = ReplaceTextInXmlBytes(aby, strOld, strNew);
        if (abyNew != aby)
            WriteVerified(e.filePath(), abyNew, e.lastModified());
    }
    return 0;
}

int ReplacePathInRegistry(platform::CRegistryKey& key, const QString& strOld, const QString& strNew)
{
    QStringList astrKeys;
    key.EnumKeys(astrKeys);
    for (const QString& strName : astrKeys) {
        platform::CRegistryKey sub;
        if (sub.Open(key, strName, platform::RegAccess::AllAccess) != 0) {
            platform::OutputDebugText(QStringLiteral("Error: Cannot Recurse into: %1\n").arg(strName));
            continue;
        }
        ReplacePathInRegistry(sub, strOld, strNew);
    }
    QStringList astrValues;
    key.EnumValues(astrValues);
    for (const QString& strName : astrValues) {
        uint32_t nType = 0;
        if (key.QueryValue(strName, &nType, nullptr) != 0 || nType != platform::RegType::Sz)
            continue;
        QString strValue;
        if (key.QueryString(strName, strValue) != 0)
            continue;
        const int nPos = strOld.isEmpty() ? -1 : strValue.indexOf(strOld);
        if (nPos < 0)
            continue;
        strValue.replace(nPos, strOld.size(), strNew);
        key.SetString(strName, strValue);
    }
    return 0;
}
