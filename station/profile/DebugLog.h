#pragma once

// Diagnostic traces of the station library. A line goes to the debugger output and, while
// the station singleton collects pending log lines (m_bLogOpen), into its pending log.

#include <QString>

// Writes one line (cut to 1,023 characters); returns its length. Callable from any thread.
int WriteDebugLog(const QString& strText);
// WriteDebugLog of the local time in the user's short date and time format, ": " and the text.
int TraceTimestamped(const QString& strText);
