#include "rig/controls/charts/MyChart2D.h"

#include "rig/controls/widgets/ListControlOps.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QMenu>
#include <QMessageBox>
#include <QUrl>

CMyChart2D::CMyChart2D(QWidget* pParent) : QChartView(pParent)
{
}

bool CMyChart2D::WriteImage(const QString& strPath) const
{
    const QImage image = const_cast<CMyChart2D*>(this)->grab().toImage();
    const QString strEnd = strPath.right(4).toLower();
    if (strEnd == QStringLiteral(".jpg"))
        return image.save(strPath, "JPEG", 80);
    if (strEnd == QStringLiteral(".png"))
        return image.save(strPath, "PNG");
    return image.save(strPath, "BMP");
}

void CMyChart2D::OnSaveImage()
{
    QString strPath = m_strFileName;
    if (!SaveFileDialog(QStringLiteral(".jpg"),
                        QStringLiteral("Bitmap FIles (*.BMP)|*.BMP|JPEG Image Files (*.JPG)|*.JPG|PNG Image Files "
                                       "(*.PNG)|*.PNG||"),
                        this, strPath, QStringLiteral("Save to File")))
        return;
    m_strFileName = strPath;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    WriteImage(strPath);
    if (QMessageBox::question(this, QStringLiteral("Save Image"), QStringLiteral("Display file now?"),
                              QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        QDesktopServices::openUrl(QUrl::fromLocalFile(strPath));
    QApplication::restoreOverrideCursor();
}

void CMyChart2D::contextMenuEvent(QContextMenuEvent* pEvent)
{
    QMenu menu(this);
    QAction* pSave = menu.addAction(QStringLiteral("Save Image"));
    if (menu.exec(pEvent->globalPos()) == pSave)
        OnSaveImage();
}
