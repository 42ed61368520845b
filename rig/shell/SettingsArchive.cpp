#include "rig/shell/SettingsArchive.h"

#include "platform/RegistryKey.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString Escaped(QString str)
{
    str.replace("\\", "\\\\");
    str.replace("\"", "\\\"");
    return str;
}

QString HexBytes(const QByteArray& aby)
{
    QStringList lst;
    for (const char ch : aby)
        lst.append(QString::asprintf("%02x", static_cast<uint8_t>(ch)));
    return lst.join(',');
}

QString ValueLine(const platform::CRegistryKey& key, const QString& strName)
{
    uint32_t nType = 0;
    QByteArray aby;
    key.QueryValue(strName, &nType, &aby);
    const QString strLeft = strName.isEmpty() ? QString("@") : "\"" + Escaped(strName) + "\"";
    if (nType == platform::RegType::Sz && aby.size() >= 2 && aby.endsWith(QByteArray(2, '\0'))) {
        QString strText;
        key.QueryString(strName, strText);
        return strLeft + "=\"" + Escaped(strText) + "\"";
    }
    if (nType == platform::RegType::DWord && aby.size() == 4) {
        uint32_t n = 0;
        key.QueryDWord(strName, n);
        return strLeft + QString::asprintf("=dword:%08x", n);
    }
    if (nType == platform::RegType::Binary)
        return strLeft + "=hex:" + HexBytes(aby);
    return strLeft + QString("=hex(%1):").arg(nType, 0, 16) + HexBytes(aby);
}

void ExportTree(const platform::CRegistryKey& key, const QString& strFullName, QStringList& lstLines)
{
    lstLines.append("[" + strFullName + "]");
    QStringList lstValues;
    key.EnumValues(lstValues);
    for (const QString& strName : lstValues)
        lstLines.append(ValueLine(key, strName));
    lstLines.append(QString());
    QStringList lstKeys;
    key.EnumKeys(lstKeys);
    for (const QString& strSub : lstKeys) {
        platform::CRegistryKey sub;
        if (sub.Open(key, strSub, platform::RegAccess::Read) == 0)
            ExportTree(sub, strFullName + "\\" + strSub, lstLines);
    }
}

int CopyTree(const QString& strFrom, const QString& strTo, const std::function<void(const QString&)>& fnProgress)
{
    int nFailed = 0;
    QDir().mkpath(strTo);
    const QDir source(strFrom);
    const QString strTargetRoot = QDir(strTo).absolutePath();
    QDirIterator it(strFrom, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString strPath = it.next();
        const QFileInfo info = it.fileInfo();
        // A target inside the source is never copied into itself.
        const QString strAbsolute = info.absoluteFilePath();
        if (strAbsolute == strTargetRoot || strAbsolute.startsWith(strTargetRoot + "/"))
            continue;
        const QString strTarget = strTo + "/" + source.relativeFilePath(strPath);
        if (info.isDir()) {
            QDir().mkpath(strTarget);
            continue;
        }
        QFile::remove(strTarget);
        if (!QFile::copy(strPath, strTarget)) {
            ++nFailed;
            fnProgress("Not copied: " + strPath);
        }
    }
    return nFailed;
}

}  // namespace

const QStringList& CSettingsArchive::Keys()
{
    static const QStringList lst{"ZelvaneRig", "Ruduri", "Corvinth"};
    return lst;
}

QString CSettingsArchive::ExportFileName(const QString& strKey, const QDate& date)
{
    return QString::asprintf("Registry Values %s %04d-%02d-%02d.reg", qPrintable(strKey), date.year(), date.month(),
                             date.day());
}

QString CSettingsArchive::SourceFolder(const QString& strSettingsFolder)
{
    QString str = strSettingsFolder;
    while (str.size() > 1 && str.endsWith('/'))
        str.chop(1);
    const qsizetype nAt = str.lastIndexOf('/');
    return nAt <= 0 ? str : str.left(nAt);
}

bool CSettingsArchive::ExportKey(const QString& strKey, const QString& strPath, QString& strError)
{
    platform::CRegistryKey key;
    const QString strRegPath = "Software\\Amateur Radio\\" + strKey;
    if (key.Open(platform::RegistryRoot::CurrentUser, strRegPath, platform::RegAccess::Read) != 0) {
        strError = "no key " + strRegPath;
        return false;
    }
    QStringList lstLines{"Windows Registry Editor Version 5.00", QString()};
    ExportTree(key, "HKEY_CURRENT_USER\\" + strRegPath, lstLines);
    const QString strText = lstLines.join("\r\n");
    QByteArray aby("\xFF\xFE", 2);
    for (const QChar ch : strText) {
        aby.append(static_cast<char>(ch.unicode() & 0xFF));
        aby.append(static_cast<char>(ch.unicode() >> 8));
    }
    QSaveFile file(strPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(aby) != aby.size() || !file.commit()) {
        strError = file.errorString();
        return false;
    }
    return true;
}

int CSettingsArchive::Copy(const QString& strSettingsFolder, const QString& strTarget, const QDate& date,
                           const std::function<void(const QString&)>& fnProgress)
{
    const QString strSource = SourceFolder(strSettingsFolder);
    fnProgress("Exporting registry...");
    for (const QString& strKey : Keys()) {
        const QString strName = ExportFileName(strKey, date);
        fnProgress("File ..: " + strName);
        QString strError;
        ExportKey(strKey, strSource + "/" + strName, strError);
    }
    fnProgress(QString());
    fnProgress("Copying files...");
    fnProgress("From ..: " + strSource + "/*.*");
    fnProgress("To ....: " + strTarget);
    return CopyTree(strSource, strTarget, fnProgress);
}
