#include "satellite/satdata/OrbitraceFolders.h"

#include "station/profile/ZLVDirectory.h"

namespace {
QString& dataOverride()
{
    static QString s;
    return s;
}
QString& programOverride()
{
    static QString s;
    return s;
}
}  // namespace

QString OrbitraceDataFolder()
{
    if (!dataOverride().isEmpty())
        return dataOverride();
    CZLVDirectory dir;
    const QString folder = dir.GetDataFolder() + QStringLiteral("Orbitrace/");
    CZLVDirectory::CreatePrivateFolder(folder);
    return folder;
}

QString OrbitraceProgramFolder()
{
    if (!programOverride().isEmpty())
        return programOverride();
    CZLVDirectory dir;
    return CZLVDirectory::AddTrailingBackslash(dir.GetProgramFolder());
}

void SetOrbitraceFolders(const QString& strDataFolder, const QString& strProgramFolder)
{
    dataOverride() = strDataFolder.isEmpty() ? QString() : CZLVDirectory::AddTrailingBackslash(strDataFolder);
    programOverride() = strProgramFolder.isEmpty() ? QString() : CZLVDirectory::AddTrailingBackslash(strProgramFolder);
}
