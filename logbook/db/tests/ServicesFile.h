#pragma once

// The environment file that scripts/test-services writes ("<build>/test-services/env":
// one KEY=VALUE a line) and the ODBC driver libraries of the machine, for the database
// tests and the database benchmark alike. Qt Core only.

#include <QFile>
#include <QMap>
#include <QString>
#include <QTextStream>

namespace dbtest {

// The KEY=VALUE lines of the file; pbFound (when given) tells whether it could be read.
inline QMap<QString, QString> ReadKeyValueFile(const QString& strPath, bool* pbFound = nullptr)
{
    QMap<QString, QString> values;
    QFile file(strPath);
    const bool bFound = file.open(QIODevice::ReadOnly | QIODevice::Text);
    if (pbFound)
        *pbFound = bFound;
    if (!bFound)
        return values;
    QTextStream stream(&file);
    while (!stream.atEnd()) {
        const QString strLine = stream.readLine();
        const qsizetype nEquals = strLine.indexOf(QLatin1Char('='));
        if (nEquals > 0)
            values.insert(strLine.left(nEquals), strLine.mid(nEquals + 1));
    }
    return values;
}

// The full path of an ODBC driver library in the usual library folders; empty when none
// holds it.
inline QString FindOdbcDriver(const QString& strLibrary)
{
    for (const QString& strDir : {QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc"), QStringLiteral("/usr/lib/aarch64-linux-gnu/odbc"),
                                  QStringLiteral("/usr/lib64"), QStringLiteral("/usr/lib"), QStringLiteral("/usr/local/lib")}) {
        if (QFile::exists(strDir + QLatin1Char('/') + strLibrary))
            return strDir + QLatin1Char('/') + strLibrary;
    }
    return {};
}

}  // namespace dbtest
