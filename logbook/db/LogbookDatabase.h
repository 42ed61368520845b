#pragma once

// The logbook databases the user has configured: one descriptor per database (title,
// ODBC data source, credentials, comment, lookup flag, type) and the program's list of
// them, kept in "LogbookDatabases.xml" in the logbook data folder. The file is shared
// with the suite's other programs:
//
//   <?xml version='1.0'?>
//   <!-- settings-file banner -->
//   <ZLV xml:lang="EN" Description="Databases" Created="07-Mar-2024 18:05">
//     <Database Title="..." DSN="..." Comment="..." Username="..." Password="<protected>"
//               Lookup="1" Type="0"/>
//   </ZLV>
//
// A non-empty password is stored protected for the current user (ProtectText, hex
// text); a value that does not open as protected text is taken as the password itself
// and is written protected at the next save.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class CLogbookDatabase {
public:
    CLogbookDatabase() = default;

    void CopyFrom(const CLogbookDatabase& other);
    // Rebuilds the connect string from the user data source named by DSN, refreshing
    // Username, Password and Database from it. The form follows the data source's
    // driver: MySQL/MariaDB, SQL Server, SQLite, else Access. Empty when a file database
    // has no file. The result may hold a password: mask it (MaskConnectString) before
    // it is logged or shown.
    QString GetConnectString();

    bool Lookup = true;
    QString Comment;
    QString DSN;
    QString Password;
    QString Title;
    QString Username;
    QString Database;
    uint32_t Type = 0;
};

class CLogbookDatabaseArray {
public:
    CLogbookDatabaseArray() = default;
    ~CLogbookDatabaseArray() = default;
    CLogbookDatabaseArray(const CLogbookDatabaseArray&) = delete;
    CLogbookDatabaseArray& operator=(const CLogbookDatabaseArray&) = delete;

    void Add(const QString& strTitle, const QString& strDSN, const QString& strUsername, const QString& strPassword,
             const QString& strComment, bool bLookup, uint32_t nType);
    void Copy(const CLogbookDatabaseArray& other);
    int FindByName(const QString& strTitle) const;
    void RemoveAll();
    void Load();
    void Save();

    int GetSize() const { return static_cast<int>(m_apDatabases.size()); }
    CLogbookDatabase* GetAt(int nIndex) const { return m_apDatabases.at(static_cast<size_t>(nIndex)).get(); }
    CLogbookDatabase* operator[](int nIndex) const { return GetAt(nIndex); }

    // The path of "LogbookDatabases.xml".
    static QString GetFilePath();

private:
    std::vector<std::unique_ptr<CLogbookDatabase>> m_apDatabases;
};
