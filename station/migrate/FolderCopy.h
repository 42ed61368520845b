#pragma once

// Copying an old settings folder into the current one, rewriting the old folder's path
// inside copied XML files and inside a registry tree, and emptying a folder.
//
// Copy rule (safe against lost work): every file is written to "<target>.zlvcopy",
// read back and compared with what was meant to be written, and only then renamed over
// the target (which is never left half written). A target that already holds exactly
// that content is left alone, so running the copy again changes nothing. A target that
// differs and was changed later than the source (the user's newer file) is overwritten
// only when the ask function agrees; without an ask function it is kept. A copied file
// keeps the source's modification time.
//
// XML files ("*.xml" / "*.XML") may be rewritten while they are copied: the first old
// text in each place becomes the new text, every occurrence, in 8-bit text (UTF-8) or in
// UTF-16 (a file that begins with a little-endian byte-order mark).

#include "platform/RegistryKey.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

struct FolderCopyOptions {
    // Replace strOldText by strNewText in copied XML files (nothing when strOldText is empty).
    QString strOldText;
    QString strNewText;
    // Asked before a newer file of the user is overwritten; true allows it.
    std::function<bool(const QString& strTarget)> fnAskOverwriteNewer;
    // Told each path and the running total of copied bytes.
    std::function<void(const QString& strPath, uint32_t nTotal)> fnProgress;
};

struct FolderCopyResult {
    uint32_t nTotal = 0;        // bytes of the files written or already equal
    QStringList astrCopied;     // targets written
    QStringList astrUnchanged;  // targets that already held the content
    QStringList astrKept;       // newer targets of the user that were not overwritten
    QStringList astrFailed;     // the failure lines (also on the debugger output)
};

// 32-bit sum of the sizes of the files below the folder.
uint32_t GetFolderSize(const QString& strFolder);

// Copies the folder tree into the target folder (see above).
FolderCopyResult MyCopyFolder(const QString& strSource, const QString& strTarget, uint32_t nRunningTotal,
                              const FolderCopyOptions& options);

// Deletes what the folder holds; the folder itself stays. Failures are ignored.
int DeleteFolderContents(const QString& strFolder);

// The bytes of an XML file with every occurrence of the old text replaced.
QByteArray ReplaceTextInXmlBytes(const QByteArray& abyFile, const QString& strOld, const QString& strNew);
// Rewrites every XML file below the folder that holds the old text (its times kept);
// files without it are not touched. Always 0.
int ReplaceTextInXmlFiles(const QString& strFolder, const QString& strOld, const QString& strNew);

// Replaces the first occurrence of the old text in every string value of the key and its
// subkeys. Always 0.
int ReplacePathInRegistry(platform::CRegistryKey& key, const QString& strOld, const QString& strNew);

// True for a name whose extension begins with ".XML" or ".xml".
bool IsXmlFileName(const QString& strName);
