#include "rig/shell/RemoteLinkStatus.h"

#include "rig/cat/RigOptions.h"
#include "station/core/MyDateTime.h"

#include <QTimeZone>
#include <algorithm>

bool CRemoteLinkStatus::Apply(const RemoteStatusRecord& record)
{
    if (record.nExchanges == 0)
        return false;
    const float fFactor = 1.0f / std::max(static_cast<float>(record.nPeriodMs) * 0.001f, 1.0f);
    const float fSend = static_cast<float>(record.nRequestBytes) * fFactor;
    const float fReceive = static_cast<float>(record.nReplyBytes) * fFactor;
    m_nSendBar = static_cast<int>(fSend * 0.04f);
    m_nReceiveBar = static_cast<int>(fReceive * 0.04f);
    m_nRateRange = BarUpperBound(std::max(m_nSendBar, m_nReceiveBar));
    m_strSend = QString::asprintf("%.2f KB/s", static_cast<double>(fSend) / 1024.0);
    m_strReceive = QString::asprintf("%.2f KB/s", static_cast<double>(fReceive) / 1024.0);
    if (record.nDurationMs != 0) {
        const int nAverage = static_cast<int>(record.nDurationMs / record.nExchanges);
        m_nRoundTripRange = BarUpperBound(std::max(nAverage, 100));
        m_nRoundTripBar = nAverage;
        m_strRoundTrip = QString::asprintf("%d ms", nAverage);
    }
    return true;
}

int CRemoteLinkStatus::BarUpperBound(int nValue)
{
    for (int n : {1, 5, 10, 50, 100, 500, 1000})
        if (n > nValue)
            return n;
    return 1000;
}

QString CRemoteLinkStatus::RemoteTimeText(int nRemoteBiasMinutes, const QDateTime& now)
{
    const int nLocalBias = -QTimeZone::systemTimeZone().standardTimeOffset(now) / 60;
    const QDateTime remote = now.addSecs(static_cast<qint64>(nLocalBias - nRemoteBiasMinutes) * 60);
    return FormatDateLocal(remote) + " " + FormatTimeLocal(remote);
}

void SRemotePollOptions::Load()
{
    for (int i = 0; i < 6; ++i)
        abRead[i] = ReadRigOptionInt(QString("CRemoteStatus::m_bCheck%1").arg(i + 1), 0) == 1;
    nSend = ReadRigOptionInt("CRemoteStatus::m_nSend", 0);
    nIntervalMs = ReadRigOptionInt("CRemoteStatus::m_comboInterval", 200);
}

void SRemotePollOptions::Save() const
{
    for (int i = 0; i < 6; ++i)
        WriteRigOptionInt(QString("CRemoteStatus::m_bCheck%1").arg(i + 1), abRead[i] ? 1 : 0);
    WriteRigOptionInt("CRemoteStatus::m_nSend", nSend);
    WriteRigOptionInt("CRemoteStatus::m_comboInterval", nIntervalMs);
}

const QList<int>& SRemotePollOptions::Intervals()
{
    static const QList<int> lst{100, 200, 300, 400, 500, 1000};
    return lst;
}
