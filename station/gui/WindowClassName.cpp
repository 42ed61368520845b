#include "station/gui/WindowClassName.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>

QString GetWindowClassNameLower(const QWidget* pWnd)
{
    if (!pWnd)
        return {};
    const char* pszClass = nullptr;
    if (qobject_cast<const QAbstractButton*>(pWnd))
        pszClass = "button";
    else if (qobject_cast<const QComboBox*>(pWnd))
        pszClass = "combobox";
    else if (qobject_cast<const QLineEdit*>(pWnd) || qobject_cast<const QPlainTextEdit*>(pWnd) || qobject_cast<const QAbstractSpinBox*>(pWnd))
        pszClass = "edit";
    else if (qobject_cast<const QTextEdit*>(pWnd))
        pszClass = "richedit20w";
    else if (qobject_cast<const QLabel*>(pWnd))
        pszClass = "static";
    else if (qobject_cast<const QScrollBar*>(pWnd))
        pszClass = "scrollbar";
    else if (qobject_cast<const QSlider*>(pWnd))
        pszClass = "msctls_trackbar32";
    else if (qobject_cast<const QProgressBar*>(pWnd))
        pszClass = "msctls_progress32";
    else if (qobject_cast<const QTabWidget*>(pWnd) || qobject_cast<const QTabBar*>(pWnd))
        pszClass = "systabcontrol32";
    else if (qobject_cast<const QTreeView*>(pWnd))
        pszClass = "systreeview32";
    else if (qobject_cast<const QTableView*>(pWnd))
        pszClass = "syslistview32";
    else if (qobject_cast<const QListView*>(pWnd))
        pszClass = "listbox";
    if (pszClass)
        return QString::fromLatin1(pszClass);
    return QString::fromLatin1(pWnd->metaObject()->className()).toLower();
}
