#pragma once

// The error block the database layer writes to the program log when a statement fails:
//   "Execute SQL Error"
//   "SQL .....: <statement>"
//   "Error ...: <message>"          (when not empty)
//   "Origin ..: <state, native code and origin>"   (when not empty)
// all under the task's source, without line feeds.

#include <QString>

class CDBException;

void LogSqlError(const QString& strSource, const QString& strSql, const CDBException& e);
