#include "rig/shell/CLInfo.h"

void CCLInfo::ParseParam(const QString& strParam, bool bFlag, bool /*bLast*/)
{
    if (!bFlag)
        return;
    const QString strName = strParam.toUpper();
    if (strName == u"ADMINEXEC")
        m_bAdminExec = true;
    else if (strName == u"NOCONNECT")
        m_bNoConnect = true;
    else if (strName == u"FACTORY")
        m_bFactory = true;
    else if (strName == u"FORCE")
        m_bForce = true;
    else if (strName == u"MIGRATE")
        m_bMigrate = true;
    else if (strName == u"QUIET")
        m_bQuiet = true;
}

void CCLInfo::ParseArguments(const QStringList& astrArgs)
{
    for (qsizetype i = 0; i < astrArgs.size(); ++i) {
        const QString& strArg = astrArgs[i];
        const bool bFlag = strArg.startsWith(u'/') || strArg.startsWith(u'-');
        ParseParam(bFlag ? strArg.mid(1) : strArg, bFlag, i + 1 == astrArgs.size());
    }
}

QStringList SplitRawCommandLine(const QString& strCommandLine)
{
    const QString strLine = strCommandLine.left(4095);
    QStringList astrArgs;
    QString strCurrent;
    bool bInQuotes = false;
    bool bInArg = false;
    for (const QChar ch : strLine) {
        if (ch == u'"') {
            bInQuotes = !bInQuotes;
            bInArg = true;
            strCurrent += ch;
        } else if (!bInQuotes && ch.isSpace()) {
            if (bInArg)
                astrArgs << strCurrent;
            strCurrent.clear();
            bInArg = false;
        } else {
            strCurrent += ch;
            bInArg = true;
        }
    }
    if (bInArg)
        astrArgs << strCurrent;
    return astrArgs;
}

QStringList AdminVerbArguments(const QStringList& astrAllArgs)
{
    return astrAllArgs.mid(2);
}
