#pragma once

// Handing a file or link to the desktop: the desktop's opener ("xdg-open") runs the
// program that the user's desktop associates with it. A failure shows one box, owned by
// the program's main window, caption "Error", error icon:
//
//   Error displaying "<path>" -
//    
//   <the system's text for the reason>
//
// and the call returns false. The wait cursor shows meanwhile.

#include <QString>

class QWidget;

// Opens the file with the program associated with it; false (after the box) on failure.
bool ShellOpenDocument(QWidget* pOwner, const QString& strPath);
// The same for editing (the desktop has one association per file type, so the opener
// serves both).
bool ShellEditDocument(QWidget* pOwner, const QString& strPath);
// Hands a link (a web address or a file) to the desktop, without a box on failure:
// links clicked in the program's texts. False when it could not be handed over.
bool ShellExecuteOpen(const QString& strLink);
