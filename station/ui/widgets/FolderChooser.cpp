#include "station/ui/widgets/FolderChooser.h"

#include <QDir>
#include <QFileDialog>

bool BrowseForFolder(QWidget* pOwner, const QString& strStart, const QString& strTitle, QString& strResult)
{
    strResult.clear();
    const QString s = QFileDialog::getExistingDirectory(pOwner, strTitle, strStart.isEmpty() ? QDir::currentPath() : strStart);
    if (s.isEmpty())
        return false;
    strResult = s;
    return true;
}
