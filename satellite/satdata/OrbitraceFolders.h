#pragma once
// The tracker's folders: the data folder where its definition files are kept and always
// written ("<suite data folder>Orbitrace/", made for the user alone), and the program
// folder that ships the default files. Both end with "/". Tests may point them elsewhere.

#include <QString>

QString OrbitraceDataFolder();
QString OrbitraceProgramFolder();
void SetOrbitraceFolders(const QString& strDataFolder, const QString& strProgramFolder);
