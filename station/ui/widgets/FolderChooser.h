#pragma once

#include <QString>

class QWidget;

// A folder chooser: true with the chosen folder in strResult (emptied first); false on
// cancel. An empty start folder opens at the current directory.
bool BrowseForFolder(QWidget* pOwner, const QString& strStart, const QString& strTitle, QString& strResult);
