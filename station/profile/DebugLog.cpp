#include "station/profile/DebugLog.h"

#include "platform/DebugOutput.h"
#include "station/profile/StationSingleton.h"

#include <QDateTime>
#include <QLocale>
#include <QMutexLocker>

namespace {
constexpr int kMaxLine = 1023;
}

int WriteDebugLog(const QString& strText)
{
    const QString strLine = strText.left(kMaxLine);
    CZLVSingletonZLVStation& station = GetStationSingleton();
    {
        QMutexLocker guard(&station.m_csLog);
        if (station.m_bLogOpen)
            station.m_aPendingLog << strLine;
        else
            platform::OutputDebugText(QStringLiteral("Log closed, message discarded: ") + strLine + u'\n');
    }
    platform::OutputDebugText(strLine + u'\n');
    return static_cast<int>(strLine.size());
}

int TraceTimestamped(const QString& strText)
{
    const QString strTime = QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    return WriteDebugLog(strTime.left(4352) + QStringLiteral(": ") + strText);
}
