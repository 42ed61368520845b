#include "logbook/db/OdbcInstaller.h"

#include <QByteArray>
#include <QMutex>
#include <odbcinst.h>
#include <vector>

namespace OdbcInstaller {
namespace {

QMutex& InstallerMutex()
{
    static QMutex s_mutex;
    return s_mutex;
}

// Selects the user or system file for the lifetime of the object.
class CConfigMode {
public:
    explicit CConfigMode(bool bSystem) : m_lock(&InstallerMutex())
    {
        SQLSetConfigMode(bSystem ? ODBC_SYSTEM_DSN : ODBC_USER_DSN);
    }
    ~CConfigMode() { SQLSetConfigMode(ODBC_BOTH_DSN); }

private:
    QMutexLocker<QMutex> m_lock;
};

// The NUL-separated list that SQLGetPrivateProfileString gives for a null section or key.
QStringList ReadList(const char* pszSection)
{
    std::vector<char> buffer(65536, 0);
    const int nLength = SQLGetPrivateProfileString(pszSection, nullptr, "", buffer.data(),
                                                   static_cast<int>(buffer.size() - 1), "odbc.ini");
    QStringList astrItems;
    int nStart = 0;
    for (int i = 0; i < nLength && i < static_cast<int>(buffer.size()); ++i) {
        if (buffer[static_cast<size_t>(i)] == '\0') {
            if (i > nStart)
                astrItems << QString::fromUtf8(buffer.data() + nStart, i - nStart);
            nStart = i + 1;
        }
    }
    if (nStart < nLength)
        astrItems << QString::fromUtf8(buffer.data() + nStart, nLength - nStart);
    return astrItems;
}

QStringList CollectErrors()
{
    QStringList astrErrors;
    for (WORD nIndex = 1; nIndex <= 8; ++nIndex) {
        DWORD nCode = 0;
        std::vector<char> message(1024, 0);
        WORD nLength = 0;
        const RETCODE nRet = SQLInstallerError(nIndex, &nCode, message.data(), 1023, &nLength);
        if (nRet != SQL_SUCCESS)
            break;
        astrErrors << QString::fromUtf8(message.data());
    }
    return astrErrors;
}

}  // namespace

bool WriteDataSource(bool bSystem, const QString& strName, const QString& strDriver, const Attributes& attributes,
                     QStringList& astrErrors)
{
    CConfigMode mode(bSystem);
    const QByteArray abyName = strName.toUtf8();
    if (!SQLWriteDSNToIni(abyName.constData(), strDriver.toUtf8().constData())) {
        astrErrors = CollectErrors();
        return false;
    }
    for (const auto& attribute : attributes) {
        if (!SQLWritePrivateProfileString(abyName.constData(), attribute.first.toUtf8().constData(),
                                          attribute.second.toUtf8().constData(), "odbc.ini")) {
            astrErrors = CollectErrors();
            return false;
        }
    }
    return true;
}

bool RemoveDataSource(bool bSystem, const QString& strName, QStringList& astrErrors)
{
    CConfigMode mode(bSystem);
    if (!SQLRemoveDSNFromIni(strName.toUtf8().constData())) {
        astrErrors = CollectErrors();
        return false;
    }
    return true;
}

bool IsValidDSN(const QString& strName)
{
    return !strName.isEmpty() && strName.size() <= 32 && SQLValidDSN(strName.toUtf8().constData());
}

QStringList DataSourceNames(bool bSystem)
{
    CConfigMode mode(bSystem);
    QStringList astrNames = ReadList(nullptr);
    astrNames.removeAll(QStringLiteral("ODBC Data Sources"));
    astrNames.removeAll(QStringLiteral("ODBC"));
    return astrNames;
}

Attributes ReadDataSource(bool bSystem, const QString& strName)
{
    CConfigMode mode(bSystem);
    const QByteArray abyName = strName.toUtf8();
    Attributes attributes;
    for (const QString& strKey : ReadList(abyName.constData())) {
        std::vector<char> value(4096, 0);
        SQLGetPrivateProfileString(abyName.constData(), strKey.toUtf8().constData(), "", value.data(),
                                   static_cast<int>(value.size() - 1), "odbc.ini");
        attributes.append({strKey, QString::fromUtf8(value.data())});
    }
    return attributes;
}

QString ReadValue(const Attributes& attributes, const QString& strKey, bool* pbFound)
{
    for (const auto& attribute : attributes) {
        if (attribute.first.compare(strKey, Qt::CaseInsensitive) == 0) {
            if (pbFound)
                *pbFound = true;
            return attribute.second;
        }
    }
    if (pbFound)
        *pbFound = false;
    return {};
}

QStringList InstallerErrors()
{
    QMutexLocker lock(&InstallerMutex());
    return CollectErrors();
}

}  // namespace OdbcInstaller
