#include "rig/shell/RemoteServerSettings.h"

#include "platform/RegistryKey.h"
#include "servers/frame/ConfigFileText.h"
#include "servers/frame/MultiString.h"
#include "servers/frame/ServerPassword.h"

#include <QFile>

namespace {

constexpr const char* kServerKey = "SOFTWARE\\Amateur Radio\\Zelvane\\Remote";
constexpr int kMaxWelcome = 511;

QStringList ReadMultiString(const platform::CRegistryKey& key, const QString& strName)
{
    uint32_t nType = 0;
    QByteArray aby;
    if (key.QueryValue(strName, &nType, &aby) != 0 || nType != platform::RegType::MultiSz)
        return {};
    return servers::MultiStringEntries(aby);
}

QString TrimEnd(QString str)
{
    while (!str.isEmpty() && str.back().isSpace())
        str.chop(1);
    return str;
}

}  // namespace

bool CRemoteServerSettings::ParseUserEntry(const QString& strEntry, User& user)
{
    const qsizetype nComma = strEntry.indexOf(',');
    if (nComma < 0)
        return false;
    user.strName = TrimEnd(strEntry.left(nComma));
    if (user.strName.isEmpty())
        return false;
    const QString strRest = strEntry.mid(nComma + 1);
    const qsizetype nSecond = strRest.indexOf(',');
    user.strPassword = TrimEnd(nSecond < 0 ? strRest : strRest.left(nSecond));
    const QStringList lstOptions = nSecond < 0 ? QStringList() : strRest.mid(nSecond + 1).split(' ', Qt::SkipEmptyParts);
    user.bTx = !lstOptions.contains("NO_TX");
    user.bMacros = !lstOptions.contains("NO_MACROS");
    return true;
}

QString CRemoteServerSettings::FormatUserEntry(const User& user)
{
    QString str = user.strName + "," + user.strPassword;
    if (!user.bTx || !user.bMacros) {
        str += ",";
        if (!user.bTx)
            str += "NO_TX ";
        if (!user.bMacros)
            str += "NO_MACROS ";
    }
    return str;
}

void CRemoteServerSettings::Load()
{
    *this = CRemoteServerSettings();
    platform::CRegistryKey key;
    if (key.Create(platform::RegistryRoot::LocalMachine, kServerKey) != 0)
        return;
    m_lstSharedPorts = ReadMultiString(key, "COMPorts");
    uint32_t nPort = 0;
    if (key.QueryDWord("TCPPort", nPort) == 0)
        m_nTcpPort = nPort;
    QString strWelcome;
    if (key.QueryString("Welcome", strWelcome) == 0 && strWelcome.size() <= kMaxWelcome)
        m_strWelcome = strWelcome;
    for (const QString& strEntry : ReadMultiString(key, "Users")) {
        User user;
        if (ParseUserEntry(strEntry, user))
            m_lstUsers.append(user);
    }
}

bool CRemoteServerSettings::Save(QString& strError)
{
    platform::CRegistryKey key;
    uint32_t nResult = key.Create(platform::RegistryRoot::LocalMachine, kServerKey);
    QStringList lstUsers;
    for (User& user : m_lstUsers) {
        if (!servers::IsHashedServerPassword(user.strPassword))
            user.strPassword = servers::HashServerPassword(user.strPassword);
        lstUsers.append(FormatUserEntry(user));
    }
    if (nResult == 0)
        nResult = key.SetValue("COMPorts", platform::RegType::MultiSz, servers::MultiStringData(m_lstSharedPorts));
    if (nResult == 0)
        nResult = key.SetDWord("TCPPort", m_nTcpPort);
    if (nResult == 0)
        nResult = key.SetString("Welcome", m_strWelcome.left(kMaxWelcome));
    if (nResult == 0)
        nResult = key.SetValue("Users", platform::RegType::MultiSz, servers::MultiStringData(lstUsers));
    if (nResult != 0) {
        strError = QString("The remote server's settings cannot be written (error %1).").arg(nResult);
        return false;
    }
    return true;
}

void CRemoteServerSettings::AddOrUpdateUser(const QString& strName, const QString& strPassword, bool bTx, bool bMacros)
{
    User user{strName, servers::HashServerPassword(TrimEnd(strPassword)), bTx, bMacros};
    for (User& existing : m_lstUsers) {
        if (existing.strName == strName) {
            existing = user;
            return;
        }
    }
    m_lstUsers.append(user);
}

void CRemoteServerSettings::RemoveUser(int nRow)
{
    if (nRow >= 0 && nRow < m_lstUsers.size())
        m_lstUsers.removeAt(nRow);
}

QStringList CRemoteServerSettings::SharedFromTicks(const QStringList& lstPorts, const QList<bool>& lstTicked)
{
    QStringList lst;
    bool bAll = true;
    for (qsizetype i = 0; i < lstPorts.size(); ++i) {
        if (lstTicked.value(i))
            lst.append(lstPorts[i]);
        else
            bAll = false;
    }
    return bAll ? QStringList() : lst;
}

bool CRemoteServerSettings::IsShared(const QString& strPort) const
{
    return m_lstSharedPorts.isEmpty() || m_lstSharedPorts.contains(strPort);
}

bool CRemoteServerSettings::ImportLegacy(const QString& strPath, QString& strError)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly)) {
        strError = strPath + "\n" + file.errorString();
        return false;
    }
    const QStringList lstLines = servers::ConfigFileLines(file.readAll());
    m_lstSharedPorts.clear();
    m_lstUsers.clear();
    for (QString strLine : lstLines) {
        strLine = strLine.trimmed();
        if (strLine.isEmpty() || strLine.startsWith('#'))
            continue;
        strLine.replace('\t', ' ');
        const qsizetype nEquals = strLine.indexOf('=');
        if (nEquals < 0)
            continue;
        const QString strValue = strLine.mid(nEquals + 1).trimmed();
        const QString strStart = strLine.toUpper();
        if (strStart.startsWith("COM")) {
            for (const QString& strPart : strValue.split(','))
                if (!strPart.trimmed().isEmpty())
                    m_lstSharedPorts.append(strPart.trimmed());
        } else if (strStart.startsWith("PORT")) {
            bool bOk = false;
            const uint nPort = strValue.toUInt(&bOk);
            if (bOk && nPort >= 1 && nPort <= 65535)
                m_nTcpPort = nPort;
        } else if (strStart.startsWith("USER")) {
            User user;
            if (!strValue.isEmpty() && ParseUserEntry(strValue, user))
                m_lstUsers.append(user);
        } else if (strStart.startsWith("WELCOME")) {
            m_strWelcome = QString(strValue).replace("\\n", "\n");
        }
    }
    return true;
}
