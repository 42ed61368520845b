#include "rig/shell/RemoteConnectionList.h"

#include "rig/cat/RigOptions.h"

#include <QSettings>
#include <algorithm>

namespace {

constexpr const char* kListOption = "CRemoteInit::m_astrListW";

QString SortText(const SRemoteRecord& record)
{
    return QStringList{record.strAddress, record.strPort, record.strUser, record.strPassword, record.strRadioPort,
                       record.strPttPort, QString::number(record.nEscape), QString::number(record.nUdp)}
        .join('\t');
}

}  // namespace

QString SRemoteRecord::ToText() const
{
    const QString strRadio = strRadioPort == "COM1000" ? QString("Remote") : strRadioPort;
    return QString("%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8")
        .arg(strAddress, strPort, strUser, ProtectRemotePassword(strPassword), strRadio, strPttPort)
        .arg(nEscape)
        .arg(nUdp);
}

SRemoteRecord SRemoteRecord::FromText(const QString& strText)
{
    const QStringList lst = strText.split('\t');
    SRemoteRecord record;
    record.strAddress = lst.value(0);
    record.strPort = lst.value(1);
    record.strUser = lst.value(2);
    record.strPassword = OpenRemotePassword(lst.value(3));
    record.strRadioPort = lst.value(4);
    record.strPttPort = lst.value(5);
    record.nEscape = lst.value(6).toInt();
    record.nUdp = lst.value(7).toInt();
    return record;
}

QStringList SRemoteRecord::RowTexts() const
{
    QString strPtt;
    if (!strPttPort.isEmpty()) {
        strPtt = strPttPort;
        if (nEscape == 0 || nEscape == 2)
            strPtt += ", DTR";
        if (nEscape == 1 || nEscape == 2)
            strPtt += ", RTS";
    }
    const QString strAddressText = strAddress + ":" + strPort;
    const QString strProtocol = nUdp != 0 ? "UDP" : (strAddressText.contains('.') ? "TCP" : "COM");
    return {strAddressText, strUser, strRadioPort, strPtt, strProtocol};
}

void CRemoteConnectionList::Load()
{
    m_lstRecords.clear();
    QSettings settings("Amateur Radio", "ZelvaneRig");
    settings.beginGroup("Options");
    const QByteArray aby = settings.value(kListOption).toByteArray();
    QString strEntry;
    for (qsizetype i = 0; i + 1 < aby.size(); i += 2) {
        const char16_t ch = static_cast<char16_t>(static_cast<uint8_t>(aby[i]) | (static_cast<uint8_t>(aby[i + 1]) << 8));
        if (ch == 0) {
            m_lstRecords.append(SRemoteRecord::FromText(strEntry));
            strEntry.clear();
        } else {
            strEntry.append(QChar(ch));
        }
    }
}

void CRemoteConnectionList::Save() const
{
    QByteArray aby;
    for (const SRemoteRecord& record : m_lstRecords) {
        for (const QChar ch : record.ToText()) {
            aby.append(static_cast<char>(ch.unicode() & 0xFF));
            aby.append(static_cast<char>(ch.unicode() >> 8));
        }
        aby.append(2, '\0');
    }
    QSettings settings("Amateur Radio", "ZelvaneRig");
    settings.beginGroup("Options");
    settings.setValue(kListOption, aby);
}

void CRemoteConnectionList::Add(const SRemoteRecord& record)
{
    m_lstRecords.append(record);
    std::stable_sort(m_lstRecords.begin(), m_lstRecords.end(),
                     [](const SRemoteRecord& a, const SRemoteRecord& b) { return SortText(a) < SortText(b); });
    m_lstRecords.erase(std::unique(m_lstRecords.begin(), m_lstRecords.end()), m_lstRecords.end());
}

void CRemoteConnectionList::Remove(int nIndex)
{
    if (nIndex >= 0 && nIndex < m_lstRecords.size())
        m_lstRecords.removeAt(nIndex);
}

void SRemoteInitOptions::Load()
{
    connection.strAddress = ReadRigOptionString("CRemoteInit::m_strAddress", "127.0.0.1");
    connection.strPort = ReadRigOptionString("CRemoteInit::m_strPort", "7805");
    connection.strUser = ReadRigOptionString("CRemoteInit::m_strUsername");
    connection.strPassword = OpenRemotePassword(ReadRigOptionString("CRemoteInit::m_strPassword"));
    bUdp = ReadRigOptionInt("CRemoteInit::m_bUDP", 0) != 0;
    bSave = ReadRigOptionInt("CRemoteInit::m_bSave", 1) != 0;
    strComPort = ReadRigOptionString("CRemoteInit::m_strCOMPort");
    strComPortPtt = ReadRigOptionString("CRemoteInit::m_strCOMPortPTT");
    nEscape = ReadRigOptionInt("CRemoteInit::m_nEscape", 0);
    bEnable = ReadRigOptionInt("CRemoteInit::m_bEnable", 0) != 0;
}

void SRemoteInitOptions::SaveConnection() const
{
    if (bSave) {
        WriteRigOptionString("CRemoteInit::m_strAddress", connection.strAddress);
        WriteRigOptionString("CRemoteInit::m_strPort", connection.strPort);
        WriteRigOptionString("CRemoteInit::m_strUsername", connection.strUser);
        WriteRigOptionString("CRemoteInit::m_strPassword", ProtectRemotePassword(connection.strPassword));
        WriteRigOptionInt("CRemoteInit::m_bUDP", bUdp ? 1 : 0);
    }
    WriteRigOptionInt("CRemoteInit::m_bSave", bSave ? 1 : 0);
}

void SRemoteInitOptions::SavePorts() const
{
    WriteRigOptionString("CRemoteInit::m_strCOMPort", strComPort);
    WriteRigOptionString("CRemoteInit::m_strCOMPortPTT", strComPortPtt);
    WriteRigOptionInt("CRemoteInit::m_nEscape", nEscape);
    WriteRigOptionInt("CRemoteInit::m_bEnable", bEnable ? 1 : 0);
    WriteRigOptionInt("CRemoteInit::m_bUDP", bUdp ? 1 : 0);
}
