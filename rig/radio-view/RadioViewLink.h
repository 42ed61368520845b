#pragma once

// The radio view as the links to other programs see it (the DDE topic, the emulated
// serial ports): reads come from the view's polled state, settings go through the view's
// request queue.

#include "rig/shell/RadioLink.h"

class CRadioView;

class CRadioViewLink : public IRadioLink {
public:
    explicit CRadioViewLink(CRadioView& view) : m_view(view) {}

    QString RadioName() const override;
    bool GetFrequencies(uint32_t& nHzA, uint32_t& nHzB) override;
    bool GetFrequencyAndMode(uint32_t& nHz, int& nModeCode) override;
    int GetSMeter() override;
    bool IsTransmitting() override;
    void SetFrequency(int nVfo, uint32_t nHz) override;
    void SetModeCode(int nModeCode) override;
    void ProgCommand(int nCommand) override;
    void PressButton(const QString& strName, bool bOn) override;
    void SelectDropdown(const QString& strName, const QString& strEntry) override;
    QString ButtonStatusText() override;
    QStringList DropdownEntries(const QString& strName) override;
    void BlockPolling(bool bBlock) override;
    bool WithConnection(const std::function<void(CConnection&)>& fnExchange) override;

private:
    CRadioView& m_view;
};
