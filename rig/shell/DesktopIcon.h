#pragma once

#include <QString>

// "&Add Desktop Icon": a launcher for the program on the user's desktop, named after the
// product ("<desktop>/<product>.desktop", replaced when present). Returns the message to
// show: caption and text, and whether it is an error.
struct DesktopIconResult {
    QString strCaption;
    QString strText;
    bool bError = false;
    bool bShow = true;  // a failure to write the link shows nothing
};
DesktopIconResult AddDesktopIcon(const QString& strProgramPath, const QString& strProductName,
                                 const QString& strApplicationTitle, const QString& strDesktopFolder);
