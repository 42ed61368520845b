#pragma once

// The suite's folders. Folder texts end with the path separator ("/") so that callers
// join a file name directly; a trailing "\" is accepted as a separator too. The known
// folders of the Windows shell map onto the XDG folders of the user (QStandardPaths):
// roaming, local and common application data -> $XDG_DATA_HOME, documents -> the
// documents folder, desktop, pictures. The maker's data folder shared by every program of
// the suite is "<application data>/ZLVLLC/". Folders made here are made for the user
// alone (mode 0700): they hold the suite's settings, protected secrets and crash reports.

#include <QString>

#include "station/core/ZLVObject.h"

// Shell folder numbers (CSIDL) understood by CZLVDirectory::GetKnownFolder.
namespace Csidl {
constexpr int Desktop = 0x0000;
constexpr int Personal = 0x0005;  // documents
constexpr int MyPictures = 0x0027;
constexpr int AppData = 0x001A;
constexpr int LocalAppData = 0x001C;
constexpr int CommonAppData = 0x0023;
constexpr int CommonDesktopDirectory = 0x0019;
constexpr int CommonDocuments = 0x002E;
constexpr int ProgramFiles = 0x0026;
constexpr int ProgramFilesX86 = 0x002A;
constexpr int SystemX86 = 0x0029;
constexpr int LocalAppDataLow = 500;
}  // namespace Csidl

class CZLVDirectory : public CZLVObject {
public:
    CZLVDirectory() = default;
    ~CZLVDirectory() override = default;

    // The known folder with a trailing separator; empty when it cannot be found.
    static QString GetKnownFolder(int nCsidl);
    // The path with "/" appended unless it is empty or already ends with "/" or "\".
    static QString AddTrailingBackslash(const QString& strPath);
    // The text without any ":", "&", "?", "@", ">" or "<".
    static QString CleanFolderName(const QString& strText);
    // Makes a folder (and the ones above it) for the user alone; true when it exists.
    static bool CreatePrivateFolder(const QString& strPath);

    QString GetRoamingAppDataFolder();
    QString GetDocumentsFolder();
    // "<application data>/ZLVLLC/", created when missing.
    QString GetCommonDataFolder();
    QString GetDataFolder() { return GetCommonDataFolder(); }
    // Full path of the program that holds the library, and its folder.
    QString GetModulePath();
    QString GetProgramFolder();
    // The program's product name, cleaned, with "Tracker" turned into "Tracking".
    QString GetProductFolderName();
    // "<common data folder><product name> ID {<identifier in hex>}" (no trailing separator).
    QString GetProductIdFolder(const QString& strIdentifier);
    // Makes the product folder with its "Archive" and SSTV folders; always true.
    bool CreateProductDir(const QString& strIdentifier);
    // Makes "<folder>SSTV" with "AudioFiles", "Images", "Received", "Template", "XML"; true.
    bool CreateSSTVFolders(const QString& strFolder);

private:
    QString m_strRoamingAppData;
    QString m_strProgramFolder;
    QString m_strModulePath;
    QString m_strCommonData;
    QString m_strDocuments;
};

// The program's data folder (station profile files, state data, country data), with a
// trailing separator. The program sets it at start-up; until then it is the maker's
// common data folder.
void SetStationDataFolder(const QString& strFolder);
QString GetStationDataFolder();
