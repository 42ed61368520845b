#pragma once

// Version information of the suite's programs: product name, version and copyright for
// title bars, about boxes, file headers and folder names. The version is the suite's one
// version (ZLVBuildVersion.h); the product name is the program's own (set with
// SetProgramVersionValue("ProductName", ...) at start-up, else the application name).
// Executables carry no version resource on this platform, so only the program itself
// has version values; any other module has none (all texts empty).

#include <QHash>
#include <QString>
#include <QStringList>

#include "station/profile/ZLVDirectory.h"

// Sets one value of the running program's version information (ProductName,
// ProductVersion, FileVersion, LegalCopyright, CompanyName, FileDescription, SpecialBuild).
void SetProgramVersionValue(const QString& strName, const QString& strValue);
// The running program's version values.
QHash<QString, QString> ProgramVersionValues();

class CZLVVersionInfo : public CZLVDirectory {
public:
    // Reads the version information of the module that holds the library (the program).
    CZLVVersionInfo();
    ~CZLVVersionInfo() override = default;

    // Reads the version information of another file; a file without any leaves the texts
    // as they were.
    void GetFileVersion(const QString& strFilePath);
    // The value, or empty text. Later queries of a name return its cleaned text (cached).
    QString GetStringValue(const QString& strName);
    QString GetProductName() { return GetStringValue(QStringLiteral("ProductName")); }
    QString GetProductVersion() { return GetStringValue(QStringLiteral("ProductVersion")); }
    // The system's message for an error number; "FormatMessage fail" when there is none.
    static QString FormatErrorText(uint32_t nError);
    static QString GetLastErrorText();

    // "%s version %s, %s" of product name, version and copyright.
    QString m_strLongVersion;
    // "%s %s" of product name and version.
    QString m_strShortVersion;
    // "Version %s".
    QString m_strVersionLabel;

private:
    void BuildTexts();

    QHash<QString, QString> m_mapValueCache;
    QHash<QString, QString> m_mapValues;
    bool m_bHaveValues = false;
};

class CAppVersionInfo {
public:
    // Reads the version information of the module at the path, or of the program when
    // the path is empty.
    explicit CAppVersionInfo(const QString& strModulePath = QString());

    // The value of the name, or an empty text.
    QString QueryValue(const QString& strName) const;
    QString GetProductName() const { return QueryValue(QStringLiteral("ProductName")); }

    bool m_bPathGiven = false;
    uint32_t m_nBlockSize = 0;
    // "%s at %s" of the library's build date and time.
    QString m_strBuildStamp;
    QString m_strModulePath;
    QString m_strLongVersion;
    QString m_strShortVersion;
    QString m_strVersionLabel;
    QStringList m_astrTexts;

private:
    QHash<QString, QString> m_mapValues;
};
