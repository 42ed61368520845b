#include "rig/radio-view/RadioViewLink.h"

#include "rig/cat/Connection.h"
#include "rig/radio-view/RadioView.h"
#include "rig/requests/ButtonTables.h"
#include "rig/requests/DropdownTables.h"

QString CRadioViewLink::RadioName() const
{
    return m_view.Connection() ? m_view.Model() : QString();
}

bool CRadioViewLink::GetFrequencies(uint32_t& nHzA, uint32_t& nHzB)
{
    if (m_view.TwoVfosShown()) {
        nHzA = m_view.FrequencyA();
        nHzB = m_view.FrequencyB();
    } else {
        nHzA = m_view.Frequency();
        nHzB = 0;
    }
    return m_view.Frequency() != 0;
}

bool CRadioViewLink::GetFrequencyAndMode(uint32_t& nHz, int& nModeCode)
{
    m_view.GetFreq(&nModeCode, &nHz);
    return nHz != 0;
}

int CRadioViewLink::GetSMeter()
{
    return m_view.SMeterMax() != 0 ? m_view.SMeterValue() : -1;
}

bool CRadioViewLink::IsTransmitting()
{
    return m_view.ButtonState(QStringLiteral("TX")) != 0;
}

void CRadioViewLink::SetFrequency(int nVfo, uint32_t nHz)
{
    m_view.OnSetFreq(nVfo == 16 ? 0x10u : nVfo == 32 ? 0x20u : 0u, nHz);
}

void CRadioViewLink::SetModeCode(int nModeCode)
{
    m_view.SetModeEnum(nModeCode);
}

void CRadioViewLink::ProgCommand(int nCommand)
{
    m_view.ProgCommand(nCommand, 0);
}

void CRadioViewLink::PressButton(const QString& strName, bool bOn)
{
    m_view.SetButtonState(strName, bOn ? 1 : 0);
}

void CRadioViewLink::SelectDropdown(const QString& strName, const QString& strEntry)
{
    QStringList astrNames;
    GetDropdownNames(m_view.Model(), astrNames);
    for (const QString& strDropdown : std::as_const(astrNames)) {
        if (strDropdown.compare(strName, Qt::CaseInsensitive) != 0)
            continue;
        QStringList astrOptions;
        GetDropdownOptions(m_view.Model(), strDropdown, astrOptions);
        for (int i = 0; i < astrOptions.size(); ++i) {
            if (astrOptions[i].compare(strEntry, Qt::CaseInsensitive) == 0) {
                m_view.MenuButton(strDropdown, i);
                return;
            }
        }
        return;
    }
}

QString CRadioViewLink::ButtonStatusText()
{
    QStringList astrParts;
    QStringList astrNames;
    ButtonTable::GetButtonNames(GetButtonTable(), m_view.Model(), astrNames);
    for (const QString& strName : std::as_const(astrNames))
        astrParts.append(QStringLiteral("%1=%2").arg(strName, m_view.ButtonState(strName) ? QStringLiteral("On")
                                                                                             : QStringLiteral("Off")));
    astrNames.clear();
    GetDropdownNames(m_view.Model(), astrNames);
    for (const QString& strName : std::as_const(astrNames))
        astrParts.append(QStringLiteral("@%1=%2").arg(strName, m_view.DropdownValue(strName)));
    return astrParts.join(QLatin1Char(','));
}

QStringList CRadioViewLink::DropdownEntries(const QString& strName)
{
    QStringList astrOptions;
    GetDropdownOptions(m_view.Model(), strName, astrOptions);
    return astrOptions;
}

void CRadioViewLink::BlockPolling(bool bBlock)
{
    if (bBlock)
        m_view.BlockPolling(10);
    else
        m_view.UnblockPolling();
}

bool CRadioViewLink::WithConnection(const std::function<void(CConnection&)>& fnExchange)
{
    CConnection* pConnection = m_view.Connection();
    if (!pConnection || m_view.IsClosing() || (!pConnection->m_bDemo && !pConnection->IsPortOpen()))
        return false;
    fnExchange(*pConnection);
    return true;
}
