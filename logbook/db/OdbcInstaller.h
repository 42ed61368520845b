#pragma once

// The ODBC data sources of this platform through the driver manager's installer API:
// the user's file ($ODBCINI, else ~/.odbc.ini) and the system file ($ODBCSYSINI/odbc.ini).
// Each call selects the file it works on and restores the installer's mode afterwards;
// calls are serialised because that mode is process-wide.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace OdbcInstaller {

using Attributes = QList<QPair<QString, QString>>;

// Adds (or replaces) a data source with its driver's registered name and attributes.
// False with the installer's messages in astrErrors.
bool WriteDataSource(bool bSystem, const QString& strName, const QString& strDriver, const Attributes& attributes,
                     QStringList& astrErrors);
// Removes a data source from one file. False with the installer's messages.
bool RemoveDataSource(bool bSystem, const QString& strName, QStringList& astrErrors);
// Whether the name is one a data source may have.
bool IsValidDSN(const QString& strName);
// The data-source names of one file, in file order.
QStringList DataSourceNames(bool bSystem);
// The attributes of one data source in file order, as written (keys keep their case).
Attributes ReadDataSource(bool bSystem, const QString& strName);
// A value of a section of the file, keys compared ignoring case; bFound tells whether
// the key is there.
QString ReadValue(const Attributes& attributes, const QString& strKey, bool* pbFound = nullptr);
// The installer's pending error messages, numbers 1 to 8, up to the first missing one.
QStringList InstallerErrors();

}  // namespace OdbcInstaller
