#include "servers/frame/ServerLog.h"

#include "platform/DebugOutput.h"
#include "servers/frame/ServerPaths.h"
#include "servers/frame/Utf16Text.h"

#include <QDateTime>
#include <QLocale>
#include <cstdio>
#include <unistd.h>

namespace servers {

CServerLog::CServerLog(QString strPrefix) : m_strPrefix(std::move(strPrefix)) {}

QString CServerLog::FileNameFor(const QDate& date) const
{
    return QString::asprintf("%s-%02d%02d-%s-%d%s", qPrintable(m_strPrefix), date.year() % 100, date.month(),
                             qPrintable(QLocale::c().monthName(date.month())), date.year(), ".txt");
}

QString CServerLog::CurrentPath()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (!m_strPath.isEmpty())
        return m_strPath;
    return ServerDataFolder() + "/" + FileNameFor(QDateTime::currentDateTimeUtc().date());
}

void CServerLog::StartFileLogging()
{
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        m_bFileLogging = true;
        m_bOpenFailureShown = false;
    }
    const QString strUser = qEnvironmentVariable("USER");
    char szHost[256] = {};
    ::gethostname(szHost, sizeof(szHost) - 1);
    const QString strHost = QString::fromLocal8Bit(szHost);
    const QDateTime now = QDateTime::currentDateTime();
    Line(QString::asprintf("ZLVLog: \r\n=Start Logging==%s@%s=====%d/%d/%04d %d:%02d:%02d.%02d=============\r\r\n",
                           qPrintable(strUser), qPrintable(strHost), now.date().month(), now.date().day(),
                           now.date().year(), now.time().hour(), now.time().minute(), now.time().second(),
                           now.time().msec() / 10));
}

void CServerLog::Close()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_file.close();
    m_strPath.clear();
}

bool CServerLog::OpenLocked()
{
    if (m_file.isOpen())
        return true;
    const QString strFolder = ServerDataFolder();
    const QString strPath = (strFolder.isEmpty() ? CommonDataFolder() + "/ZLVLLC" : strFolder) + "/" +
                            FileNameFor(QDateTime::currentDateTimeUtc().date());
    m_file.setFileName(strPath);
    if (!m_file.open(QIODevice::ReadWrite)) {
        const QString strText = QString("ZLV Log Open Error %1\n%2").arg(errno).arg(ErrnoText(errno));
        platform::OutputDebugText(strText);
        if (!m_bOpenFailureShown) {
            m_bOpenFailureShown = true;
            std::fprintf(stderr, "%s\n", qPrintable(strText));
        }
        return false;
    }
    m_file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    m_strPath = strPath;
    return true;
}

bool CServerLog::WriteLocked(const QString& strText)
{
    if (!OpenLocked())
        return false;
    bool bCut = false;
    if (m_file.size() > m_nMaxSize) {
        // Keep the newer part: move everything from the cut offset down behind the BOM.
        const qint64 nSize = m_file.size();
        qint64 nFrom = m_nCutOffset;
        qint64 nTo = 2;
        char ab[2048];
        while (nFrom < nSize) {
            m_file.seek(nFrom);
            const qint64 nRead = m_file.read(ab, sizeof(ab));
            if (nRead <= 0)
                break;
            m_file.seek(nTo);
            m_file.write(ab, nRead);
            nFrom += nRead;
            nTo += nRead;
        }
        m_file.resize(nTo);
        bCut = true;
    }
    m_file.seek(m_file.size());
    if (m_file.size() == 0)
        m_file.write("\xFF\xFE", 2);
    m_file.write(Utf16LeBytes(strText.left(kMaxLineCharacters)));
    m_file.flush();
    return bCut;
}

void CServerLog::Line(const QString& strText)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    bool bCut = false;
    if (m_bFileLogging && !strText.isEmpty())
        bCut = WriteLocked(strText);
    platform::OutputDebugText(strText);
    if (m_bEcho) {
        std::fputs(strText.toLocal8Bit().constData(), stdout);
        std::fflush(stdout);
    }
    if (bCut)
        Line("Log: Concatenated the file.\r\n");
}

}  // namespace servers
