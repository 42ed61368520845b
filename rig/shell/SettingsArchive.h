#pragma once

// The settings archive: the registry trees of three programs exported to ".reg" files next
// to the settings folders, then everything in the folder that holds the settings folders
// copied to a folder of the user's choice.
//
// The export is written by this code (no outside program, no command line): a file in the
// registry editor's text form, UTF-16LE with its byte-order mark, CR LF line ends:
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\Software\Amateur Radio\<key>]
//   "text"="value with \\ and \" escaped"
//   "number"=dword:0000002a
//   "bytes"=hex:01,02,ff
//   "other kind"=hex(7):41,00,00,00,00,00        (the value's kind number)
//   @="the key's default value"
//
//   [HKEY_CURRENT_USER\Software\Amateur Radio\<key>\<sub-key>]
//   ...
//
// File name: "Registry Values <key> <yyyy>-<mm>-<dd>.reg" with the local date; an existing
// file of that name is replaced. A key that does not exist gives no file.

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class CSettingsArchive {
public:
    // The three exported keys, in order.
    static const QStringList& Keys();
    static QString ExportFileName(const QString& strKey, const QDate& date);
    // The parent of the settings folder (the settings folder itself when it has none).
    static QString SourceFolder(const QString& strSettingsFolder);

    // Exports one key below "Software\Amateur Radio" of the current user; false with the
    // reason when the key is missing or the file cannot be written.
    static bool ExportKey(const QString& strKey, const QString& strPath, QString& strError);

    // The whole "Copy": the progress rows go to fnProgress as they happen. Returns the
    // number of files that could not be copied (each also reported as a row).
    static int Copy(const QString& strSettingsFolder, const QString& strTarget, const QDate& date,
                    const std::function<void(const QString&)>& fnProgress);
};
