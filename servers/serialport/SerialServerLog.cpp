#include "servers/serialport/SerialServerLog.h"

#include "platform/CodePage.h"
#include "servers/frame/ServerPaths.h"

#include <QDateTime>
#include <QLocale>
#include <cstdio>

namespace servers {

CSerialServerLog::CSerialServerLog(bool bConsole, bool bFile) : m_bConsole(bConsole), m_bFile(bFile)
{
    std::lock_guard<std::mutex> guard(m_lock);
    OpenLocked();
}

QString CSerialServerLog::FileNameFor(const QDate& date)
{
    return QString::asprintf("ZLV-SerialPortSvr-%02d%02d-%s-%04d.txt", date.year() % 100, date.month(),
                             qPrintable(QLocale::c().monthName(date.month())), date.year());
}

QString CSerialServerLog::TimeText()
{
    return QLocale::c().toString(QDateTime::currentDateTime(), "ddd MMM dd HH:mm:ss yyyy");
}

void CSerialServerLog::OpenLocked()
{
    if (!m_bFile)
        return;
    m_strPath = ServerDataFolder() + "/" + FileNameFor(QDate::currentDate());
    m_file.setFileName(m_strPath);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        m_bConsole = true;
        m_bFile = false;
        return;
    }
    m_file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}

void CSerialServerLog::ReopenLogFile()
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_bFile)
        return;
    const QString strPath = ServerDataFolder() + "/" + FileNameFor(QDate::currentDate());
    if (m_file.isOpen() && strPath == m_strPath)
        return;  // the same month's file: nothing to reopen
    m_file.close();
    OpenLocked();
}

void CSerialServerLog::Close()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_file.close();
}

QString CSerialServerLog::Path()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_strPath.isEmpty() ? ServerDataFolder() + "/" + FileNameFor(QDate::currentDate()) : m_strPath;
}

void CSerialServerLog::SetConsole(bool bConsole)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_bConsole = bConsole;
}

void CSerialServerLog::LogLine(const QString& strText)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_bConsole) {
        std::fputs(strText.toLocal8Bit().constData(), stdout);
        std::fputs("\n", stdout);
        std::fflush(stdout);
    }
    if (m_bFile && m_file.isOpen()) {
        m_file.write(platform::StringToAnsi(strText) + "\r\n");
        m_file.flush();
    }
}

void CSerialServerLog::TraceLine(int nLevel, const QString& strText)
{
    if (m_nTraceLevel >= nLevel)
        LogLine(QString("TRACE (%1) : %2").arg(nLevel).arg(strText));
}

void CSerialServerLog::LogSocketError(const QString& strText, int nErrno)
{
    LogLine("WSAError : " + strText);
    LogLine(QString("WSAError : Error code = %1").arg(nErrno));
    LogLine("WSAError : Error text = " + ErrnoText(nErrno));
}

}  // namespace servers
