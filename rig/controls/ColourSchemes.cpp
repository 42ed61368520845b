#include "rig/controls/ColourSchemes.h"

#include "rig/controls/FileFunctions.h"
#include "rig/controls/SettingsText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
void (*g_pfnSettingsChanged)() = nullptr;
}  // namespace

QString CheckFileNamePart(const QString& strName)
{
    if (strName.trimmed().isEmpty())
        return QStringLiteral("Please enter a name.");
    if (strName.contains(QLatin1Char('/')) || strName.contains(QLatin1Char('\\')) ||
        strName.contains(QStringLiteral("..")))
        return QStringLiteral("The name \"%1\" cannot contain \"/\", \"\\\" or \"..\".").arg(strName);
    return QString();
}

QString SchemePath(const QString& strName)
{
    if (!CheckFileNamePart(strName).isEmpty())
        return QString();
    return RigDataFolder() + strName + QStringLiteral(".opt");
}

QStringList ListSchemes()
{
    QStringList astrNames;
    const QFileInfoList files =
        QDir(RigDataFolder()).entryInfoList({QStringLiteral("*.opt")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& fi : files)
        astrNames << fi.completeBaseName();
    return astrNames;
}

bool SaveSettingsToFile(const QString& strPath, const CControlSettings& settings, QString& strError)
{
    QStringList astrLines;
    CControlSettings copy = settings;
    ExchangeSettings(copy, SettingsExchange::MakeLines, astrLines);
    WriteDefinitionFileHeader(astrLines, DefinitionFileType::ColourScheme);
    CFileFunctions file(strPath, true);
    const bool bOk = file.WriteLines(astrLines);
    strError = file.m_strReport;
    return bOk;
}

bool SaveScheme(const QString& strName, const CControlSettings& settings, QString& strError)
{
    strError = CheckFileNamePart(strName);
    if (!strError.isEmpty())
        return false;
    return SaveSettingsToFile(SchemePath(strName), settings, strError);
}

bool RenameScheme(const QString& strOldName, const QString& strNewName, QString& strError)
{
    strError = CheckFileNamePart(strNewName);
    if (!strError.isEmpty())
        return false;
    const QString strOld = SchemePath(strOldName);
    const QString strNew = SchemePath(strNewName);
    QString strReason;
    if (strOld.isEmpty() || !QFile::exists(strOld))
        strReason = QStringLiteral("The system cannot find the file specified.");
    else if (QFile::exists(strNew))
        strReason = QStringLiteral("Cannot create a file when that file already exists.");
    else {
        QFile file(strOld);
        if (file.rename(strNew))
            return true;
        strReason = file.errorString();
    }
    strError = QStringLiteral("The scheme cannot be renamed to ") + strNew + QStringLiteral("\n\n") + strReason;
    return false;
}

bool LoadSettingsFromFile(const QString& strPath, CControlSettings& settings, QString& strError)
{
    QStringList astrLines;
    CFileFunctions file(strPath, true);
    if (!file.ReadLines(astrLines)) {
        strError = QStringLiteral("Error reading %1: %2").arg(strPath, file.m_strLastError);
        return false;
    }
    int nLine = 0;
    if (!CheckSettingsLines(astrLines, &nLine)) {
        strError = nLine > 0 ? QStringLiteral("Error reading %1: line %2 holds no valid value").arg(strPath).arg(nLine)
                             : QStringLiteral("Error reading %1: the file holds no settings").arg(strPath);
        return false;
    }
    ExchangeSettings(settings, SettingsExchange::ApplyLines, astrLines);
    strError.clear();
    return true;
}

void LoadDefaultSettings(CControlSettings& settings)
{
    CControlSettings defaults;
    QStringList astrLines;
    ExchangeSettings(defaults, SettingsExchange::MakeLines, astrLines);
    ExchangeSettings(settings, SettingsExchange::ApplyLines, astrLines);
}

QString CustomLayoutPath(const QString& strRadio)
{
    if (!CheckFileNamePart(strRadio).isEmpty())
        return QString();
    return RigDataFolder() + QStringLiteral("ZLV Customize Layout - %1.txt").arg(strRadio);
}

void ApplyProgramSettings(const CControlSettings& settings)
{
    ControlSettings() = settings;
    QStringList astrUnused;
    ExchangeSettings(ControlSettings(), SettingsExchange::SaveRegistry, astrUnused);
    if (g_pfnSettingsChanged)
        g_pfnSettingsChanged();
}

void LoadProgramSettingsFromRegistry()
{
    QStringList astrUnused;
    ExchangeSettings(ControlSettings(), SettingsExchange::LoadRegistry, astrUnused);
}

void SetSettingsChangedHook(void (*pfnHook)())
{
    g_pfnSettingsChanged = pfnHook;
}
