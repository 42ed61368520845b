#pragma once

// The backup of a logbook database: the job document the view hands to its worker, and
// the job itself (the QSOs written as an ADX file under the job's file name) with the
// restore of such a file.
//
// Job document (text, never saved):
//   <?xml version="1.0"?>
//   <!-- do-not-edit banner naming CXMLExport -->
//   <ZLV xml:lang="EN" Description="XML export data" Created="01-May-2024 14:05">
//     <Export Archive1=".." Archive2=".." Compress1="<zip 1>" Compress2="<zip 2>"
//             ConnectString=".." Database="My Logbook" Filename="<xml file>"
//             DoDelete="0" DoArchive1="0" DoArchive2="0" DoCompress1="0" DoCompress2="0"
//             DatabaseType="4"/>
//   </ZLV>
// The document holds the connect string (it may carry a password): it is never logged.

#include <QDateTime>
#include <QString>

struct LogbookBackupSettings;

struct BackupFileNames {
    QString strXml;
    QString strZip1;
    QString strZip2;
};

// "<folder>/<name> backup %Y-%m-%d %H%M.xml" (the folder without trailing separators,
// the logbook data folder when it does not exist) and the two ZIP names with exactly one
// separator after their folders.
BackupFileNames MakeBackupFileNames(const LogbookBackupSettings& settings, const QString& strDatabase,
                                    const QDateTime& dtNow);
QString BuildBackupJob(const LogbookBackupSettings& settings, const QString& strDatabase, const QString& strConnect,
                       int nDatabaseKind, const QDateTime& dtNow);
// Writes every QSO of the job's database to the job's file. False with the error text.
bool RunBackupJob(const QString& strJob, QString& strError);
// Adds the QSOs of a backup file to a database; the number added, -1 with the error.
int RestoreBackup(const QString& strPath, const QString& strConnect, int nDatabaseKind, QString& strError);
