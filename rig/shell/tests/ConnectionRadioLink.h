#pragma once

// A radio window's part of the links, as a test stand-in: the radio link over a real
// CConnection to a Kenwood-family radio (the "TS-2000: Demo" radio or the TS-2000
// simulator), reading the radio on each call where the radio window would answer from
// its polled state. Publish() does what the window does with each poll result: it sets
// the DDE items. It records the window messages it got (BlockPolling, ProgCommand).

#include "rig/cat/Connection.h"
#include "rig/shell/ModeCodeNames.h"
#include "rig/shell/RadioDDEServer.h"
#include "rig/shell/RadioLink.h"

#include <QStringList>

class CConnectionRadioLink : public IRadioLink {
public:
    explicit CConnectionRadioLink(CConnection* pConnection, QString strName = "TS-2000")
        : m_pConnection(pConnection), m_strName(std::move(strName))
    {
    }

    QString RadioName() const override { return m_strName; }
    bool GetFrequencies(uint32_t& nHzA, uint32_t& nHzB) override
    {
        return m_pConnection->ReadFrequency(0, nHzA) && m_pConnection->ReadFrequency(1, nHzB);
    }
    bool GetFrequencyAndMode(uint32_t& nHz, int& nModeCode) override
    {
        if (!m_pConnection->ReadFrequency(0, nHz))
            return false;
        nModeCode = std::max(0, ModeCodeOfKenwoodDigit(m_pConnection->ReadMode()));
        return true;
    }
    int GetSMeter() override { return m_nSMeter; }
    bool IsTransmitting() override { return m_bTransmit; }
    void SetFrequency(int nVfo, uint32_t nHz) override
    {
        m_lstMessages.append(QStringLiteral("SetFreq %1 %2").arg(nVfo).arg(nHz));
        m_pConnection->SetFrequency(nVfo == 32 ? 1 : 0, nHz);
    }
    void SetModeCode(int nModeCode) override
    {
        m_lstMessages.append(QStringLiteral("SetModeEnum %1").arg(nModeCode));
        const int nDigit = KenwoodDigitOfModeCode(nModeCode);
        if (nDigit > 0)
            m_pConnection->SetMode(static_cast<uint8_t>(nDigit));
    }
    void ProgCommand(int nCommand) override
    {
        m_lstMessages.append(QStringLiteral("ProgCommand %1").arg(nCommand));
        if (nCommand == 3 || nCommand == 4)
            PressButton("tx", nCommand == 3);
    }
    void PressButton(const QString& strName, bool bOn) override
    {
        m_lstMessages.append(QStringLiteral("Button %1 %2").arg(strName).arg(bOn ? "on" : "off"));
        if (strName.compare("TX", Qt::CaseInsensitive) == 0) {
            m_pConnection->SendTextCommand(bOn ? "TX" : "RX");
            m_bTransmit = bOn;
        }
    }
    void SelectDropdown(const QString& strName, const QString& strEntry) override
    {
        m_lstMessages.append(QStringLiteral("Dropdown %1 %2").arg(strName, strEntry));
        if (strName.compare("Mode", Qt::CaseInsensitive) != 0)
            return;
        for (int nCode = 1; nCode <= 27; ++nCode) {
            if (ModeCodeDisplayName(nCode).compare(strEntry, Qt::CaseInsensitive) == 0 &&
                DropdownEntries("Mode").contains(ModeCodeDisplayName(nCode))) {
                SetModeCode(nCode);
                return;
            }
        }
    }
    QString ButtonStatusText() override
    {
        uint32_t nHz = 0;
        int nCode = 0;
        GetFrequencyAndMode(nHz, nCode);
        return QStringLiteral("TX=%1,@Mode=%2").arg(m_bTransmit ? "On" : "Off", ModeCodeDisplayName(nCode));
    }
    QStringList DropdownEntries(const QString& strName) override
    {
        if (strName.compare("Mode", Qt::CaseInsensitive) == 0)
            return {"LSB", "USB", "CW", "FM", "AM", "FSK", "CW-R", "FSK-R"};
        return {};
    }
    void BlockPolling(bool bBlock) override { m_lstMessages.append(QStringLiteral("Block %1").arg(bBlock ? 1 : 0)); }
    bool WithConnection(const std::function<void(CConnection&)>& fnExchange) override
    {
        if (!m_pConnection || !(m_pConnection->m_bDemo || m_pConnection->IsPortOpen()))
            return false;
        fnExchange(*m_pConnection);
        return true;
    }

    // The radio window's poll result: the items it keeps current.
    void Publish(CRadioDDEServer& server)
    {
        uint32_t nHz = 0, nHzA = 0, nHzB = 0;
        int nCode = 0;
        if (GetFrequencyAndMode(nHz, nCode)) {
            server.SetItemValue(CRadioDDEServer::ZLV_FREQUENCY, FormatFrequencyText(QString::number(nHz)));
            server.SetItemValue(CRadioDDEServer::ZLV_HERTZ, nHz);
            server.SetItemValue(CRadioDDEServer::ZLV_MODE, ModeCodeDisplayName(nCode));
        }
        if (GetFrequencies(nHzA, nHzB)) {
            server.SetItemValue(CRadioDDEServer::ZLV_HERTZ_A, nHzA);
            server.SetItemValue(CRadioDDEServer::ZLV_HERTZ_B, nHzB);
        }
        server.SetItemValue(CRadioDDEServer::ZLV_RADIO, m_strName);
        server.SetItemValue(CRadioDDEServer::ZLV_TX, QString(m_bTransmit ? "On" : "Off"));
    }

    CConnection* m_pConnection;
    QString m_strName;
    int m_nSMeter = 7;
    bool m_bTransmit = false;
    QStringList m_lstMessages;
};
