#pragma once

// The rig program's definition text files (user CAT commands, shortcuts, colour schemes,
// exported lists) and its data folder.
//
// File layout (UTF-8 text, every line ended by CR LF; readers accept LF alone):
//     # ==================================================
//     # Zelvane definition file - please do not edit
//     # Contents ..: <contents of the file type>
//     #@filetype=<type>
//     # ==================================================
//     <body lines>
//     # End of file
// Type 9 (plain export) has no header and no closing line. The types used here:
// 2 "Configuration Options", 16 "Custom Accelerators", 17 "Custom definitions".
//
// Writing goes to a new file in the target's folder that is renamed over the target, so
// a reader never sees half a file and a failed write leaves the previous file whole.

#include <QString>
#include <QStringList>

namespace DefinitionFileType {
constexpr unsigned ColourScheme = 2;
constexpr unsigned PlainText = 9;
constexpr unsigned Accelerators = 16;
constexpr unsigned CustomCommands = 17;
}  // namespace DefinitionFileType

// The program's data folder, ending with "/" (created when missing). By default the
// folder "ZLVLLC/Zelvane" under the user's application-data folder.
QString RigDataFolder();
// Replaces the data folder (the program at start-up; tests). An empty text restores the
// default.
void SetRigDataFolder(const QString& strFolder);

// Puts the standard header in front of the lines and the closing line after them.
void WriteDefinitionFileHeader(QStringList& astrLines, unsigned nFileType);

class CFileFunctions {
public:
    CFileFunctions(const QString& strPath, unsigned nFileType);

    // Every line of the file (header lines included), without line ends. False when the
    // file is missing or unreadable (m_strError says why), or when it holds bytes that
    // are not text (a NUL byte or invalid UTF-8): "Error reading %s".
    bool ReadLines(QStringList& astrLines);
    // Replaces the file with the lines (the header is the caller's, through
    // WriteDefinitionFileHeader). False with m_strError = "Error creating %s" when the
    // file cannot be written; the previous file is then unchanged.
    bool WriteLines(const QStringList& astrLines);

    QString m_strPath;
    unsigned m_nFileType = 0;
    QString m_strError;
};
