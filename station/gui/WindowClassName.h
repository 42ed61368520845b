#pragma once

#include <QString>

class QWidget;

// The class name of a control in lower case, as the entry forms tell controls apart:
// the standard window class of the kind of control ("button", "edit", "combobox",
// "listbox", "static", "scrollbar", "richedit20w", "syslistview32", "systreeview32",
// "msctls_trackbar32", "msctls_progress32", "systabcontrol32"), otherwise the widget's
// own class name. Empty for no widget.
QString GetWindowClassNameLower(const QWidget* pWnd);
