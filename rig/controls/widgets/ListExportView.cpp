#include "rig/controls/widgets/ListExportView.h"

#include <QApplication>
#include <QDesktopServices>
#include <QTreeWidget>
#include <QUrl>

CExportText FormatAlignedColumns(const QTreeWidget* pList, int nFormat, bool bWholeList, const QString& strPath)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QList<ExportColumn> aColumns;
    const QTreeWidgetItem* pHeader = pList->headerItem();
    for (int c = 0; c < pList->columnCount(); ++c) {
        const int nAlign = pHeader->textAlignment(c);
        aColumns << ExportColumn{pHeader->text(c), (nAlign & Qt::AlignRight) ? 1 : (nAlign & Qt::AlignHCenter) ? 2 : 0};
    }
    QList<ExportRow> aRows;
    for (int i = 0; i < pList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* p = pList->topLevelItem(i);
        ExportRow row;
        for (int c = 0; c < pList->columnCount(); ++c)
            row.m_astrTexts << p->text(c);
        row.m_bSelected = p->isSelected();
        aRows << row;
    }
    CExportText text = FormatAlignedColumns(aColumns, aRows, nFormat, bWholeList, strPath);
    QApplication::restoreOverrideCursor();
    return text;
}

bool OpenInNotepad(const CExportText& text, const QString& strFileName, QString* pstrError)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool bOk = SaveExportFile(text, strFileName, pstrError);
    QApplication::restoreOverrideCursor();
    if (bOk)
        QDesktopServices::openUrl(QUrl::fromLocalFile(ExportTargetPath(text, strFileName)));
    return bOk;
}
