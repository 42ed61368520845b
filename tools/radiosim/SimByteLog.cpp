#include "tools/radiosim/SimByteLog.h"

#include "tools/radiosim/SimFaults.h"

bool CSimByteLog::Open(const QString& strPath, QString& strError)
{
    m_file.setFileName(strPath);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        strError = QStringLiteral("cannot create the log file %1: %2").arg(strPath, m_file.errorString());
        return false;
    }
    return true;
}

void CSimByteLog::Write(const char* pszTag, const QByteArray& abyBytes)
{
    if (!m_file.isOpen() || abyBytes.isEmpty())
        return;
    m_file.write(QByteArray(pszTag) + ' ' + FormatHexBytes(abyBytes).toLatin1() + '\n');
    m_file.flush();
}

void CSimByteLog::Event(const QString& strText)
{
    if (!m_file.isOpen())
        return;
    m_file.write("-- " + strText.toUtf8() + '\n');
    m_file.flush();
}
