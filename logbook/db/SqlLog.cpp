#include "logbook/db/SqlLog.h"

#include "logbook/db/DBException.h"
#include "logbook/db/LogbookServices.h"
#include "logbook/db/SqlText.h"

void LogSqlError(const QString& strSource, const QString& strSql, const CDBException& e)
{
    LogbookServices::Log(strSource, QStringLiteral("Execute SQL Error"));
    LogbookServices::Log(strSource, QStringLiteral("SQL .....: %1").arg(RemoveLineBreaks(strSql)));
    const QString strMessage = e.GetMessageOneLine();
    if (!strMessage.isEmpty())
        LogbookServices::Log(strSource, QStringLiteral("Error ...: %1").arg(strMessage));
    const QString strOrigin = e.GetOriginOneLine();
    if (!strOrigin.isEmpty())
        LogbookServices::Log(strSource, QStringLiteral("Origin ..: %1").arg(strOrigin));
}
