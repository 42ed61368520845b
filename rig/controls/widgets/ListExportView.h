#pragma once

// List export from a report list on screen: the columns' headings and alignments and the
// rows (all or the selected ones) in one of the four export formats, and the file opened
// in the desktop's text viewer.

#include "rig/controls/ListExport.h"

class QTreeWidget;

CExportText FormatAlignedColumns(const QTreeWidget* pList, int nFormat, bool bWholeList, const QString& strPath);
// Writes the file (as SaveExportFile) and opens it with the desktop's handler for text
// files; false with strError when the file cannot be written.
bool OpenInNotepad(const CExportText& text, const QString& strFileName, QString* pstrError = nullptr);
