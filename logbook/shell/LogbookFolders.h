#pragma once

// Where the logbook keeps its files. The product folder holds every settings, definition
// and request file of the logbook; beside it are the archive folder, the program's own
// folder with its sample sub-folders, the temporary folder and a few system folders.
// The start-up initialises the one object once; afterwards every part asks it through
// GetLogbookFolders. Most paths are computed on first use and cached.
//
// Folders end with the path separator "/" unless said otherwise, so that callers join a
// file name directly.

#include <QString>

class CLogbookFolders {
public:
    CLogbookFolders() = default;
    CLogbookFolders(const CLogbookFolders&) = delete;
    CLogbookFolders& operator=(const CLogbookFolders&) = delete;

    // Reads the product name, lets the station library make the maker's folders for the
    // product, makes the data and archive folders and chooses the product, main identity
    // and archive folders among those that can be entered (the process's current folder
    // stays at the last one entered, normally the archive folder). strModule names the
    // module whose version information gives the product name (empty: the program).
    void Initialise(const QString& strModule = QString());

    // The maker's common data folder ("AppData", "AppDir").
    const QString& GetAppDataFolder();
    const QString& GetArchiveFolder() const { return m_strArchiveFolder; }
    // "<product name>.txt", rebuilt on every call.
    const QString& GetProductTextFileName();
    const QString& GetExamplesFolder();
    const QString& GetProgramFolder();
    // The program file's full path.
    const QString& GetProgramPath();
    const QString& GetChartTemplatesFolder();
    const QString& GetChartTexturesFolder();
    const QString& GetHtmlSamplesFolder();
    const QString& GetMainIdentityFolder() const { return m_strMainIdentityFolder; }
    const QString& GetModulesFolder();
    // The user's documents folder, without a trailing separator.
    const QString& GetDocumentsFolder();
    // Ends with exactly one separator.
    const QString& GetProductFolder() const { return m_strProductFolder; }
    const QString& GetSamplesFolder();
    const QString& GetSoundsFolder();
    const QString& GetStyleSheetsFolder();
    const QString& GetSystemFolder();
    // The TEMP environment value (without a trailing separator); empty when it is unset.
    const QString& GetTempFolder();
    // "<temporary folder>/<product name> tmp.txt".
    const QString& GetTempTextFile();
    const QString& GetVariousFolder();
    const QString& GetWindowsFolder();
    // The five SSTV folders below the product folder (made, not used by the logbook).
    const QString& GetSSTVFolder() const { return m_strSSTVFolder; }

    // The shell folder of the CSIDL number, or an empty text when there is none.
    static void GetSpecialFolder(int nCsidl, QString& strFolder);
    // The path without any trailing separators ("/" or "\") and blanks, then with one "/"
    // ("/" when nothing is left).
    static QString EndWithOneSeparator(const QString& strPath);

private:
    const QString& ProgramSubFolder(QString& strMember, const char* pszName);

    QString m_strProductName;
    QString m_strAppDataFolder;
    QString m_strArchiveFolder;
    QString m_strProductTextFileName;
    QString m_strExamplesFolder;
    QString m_strProgramFolder;
    QString m_strProgramPath;
    QString m_strChartTemplatesFolder;
    QString m_strChartTexturesFolder;
    QString m_strHtmlSamplesFolder;
    QString m_strMainIdentityFolder;
    QString m_strModulesFolder;
    QString m_strDocumentsFolder;
    QString m_strProductFolder;
    QString m_strSamplesFolder;
    QString m_strSoundsFolder;
    QString m_strStyleSheetsFolder;
    QString m_strSystemFolder;
    QString m_strTempFolder;
    QString m_strTempTextFile;
    QString m_strVariousFolder;
    QString m_strWindowsFolder;
    QString m_strSSTVFolder;
    QString m_strSSTVAudioFolder;
    QString m_strSSTVImagesFolder;
    QString m_strSSTVReceivedFolder;
    QString m_strSSTVTemplateFolder;
    QString m_strSSTVXmlFolder;
};

// The program's one folders object.
CLogbookFolders& GetLogbookFolders();
