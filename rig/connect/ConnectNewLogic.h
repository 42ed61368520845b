#pragma once

// The New page of the connect dialog without its window: the company, CI-V address and
// speed tables, the serial-line defaults of each family, and the page's choices with the
// rules that tie them together (CConnectNewState). The window (widgets/ConnectNew) shows
// the state's lists, selections and enabled flags and hands each user action to it.

#include "rig/connect/SerialPortEnum.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class CConnectSettings;
struct SPresetRow;

struct RadioCompanyRow {
    int32_t nFamily;
    int32_t nShown;
    const char16_t* pszCompany;
    const char16_t* apszExtraModels[12];  // absent entries are null
};

// The 13 company rows, in order.
const RadioCompanyRow* RadioCompanyTable(int& nRows);
// The company of the first shown row of the family; empty when there is none.
QString CompanyOfFamily(int nFamily);
// The company a preset of the radio shows: the company of its family, replaced by the
// company whose extra model names hold the radio; empty when neither gives one.
QString CompanyOfRadio(const QString& strRadio);

// The default CI-V address of the model as two upper-case hexadecimal digits; empty for
// a model without a row.
QString DefaultCivAddress(const QString& strModel);

// The speeds offered for the radio, in box order (slowest first).
QStringList GetSpeedList(const QString& strRadio);

// The serial lines a family's company sets ("kept" leaves the value) and which of the
// three boxes the user may change.
struct SLineDefaults {
    std::optional<bool> bCTS, bDTR, bRTS;
    bool bEnableCTS = false, bEnableDTR = false, bEnableRTS = false;
};
SLineDefaults LineDefaultsOfFamily(int nFamily);

// One drop-down list: its entries and the selected one (-1 none).
struct SComboState {
    QStringList astrItems;
    QList<int> anData;  // item data (the company's family)
    int nSelected = -1;
    QString Text() const { return nSelected >= 0 && nSelected < astrItems.size() ? astrItems[nSelected] : QString(); }
    // The entry equal to the text ignoring case, else the first entry that begins with
    // it (an empty text: entry 0); nothing found leaves the selection.
    bool SelectPrefix(const QString& strText);
    // The entry equal to the text ignoring case; an empty text selects entry 0; a text
    // not found leaves the selection.
    bool SelectText(const QString& strText);
};

class CConnectNewState {
public:
    // The process-wide port list, filled once when the first page opens.
    static QStringList& PortList();
    // The port box's entries after the port list ("Auto-detect", "Remote" and the
    // remote-station service's radio).
    static QStringList FixedPortEntries();

    // Reads the remembered choices and builds every list as the page does on opening
    // (the ports from the sources the first time a page opens in the process).
    void Open(const CConnectSettings& settings, const SerialPortSources& sources = DefaultSerialPortSources());

    void OnCompanyChanged();  // the company box's selection was confirmed
    void OnRadioChanged();    // the radio box's selection was confirmed
    void UpdateControls();    // also after a port choice and a click on a line box
    // "COM<n>" chosen from the Serial Ports page (no change when the box lacks it).
    void OnComPort(int nPort);
    // Shows a preset row on the page: company, radio, port and speed are selected where
    // the boxes hold them (the speed as a number; "Auto-detect" or "0" select nothing),
    // then the row's CI-V address and serial lines are taken as they are.
    void ApplyPreset(const SPresetRow& row);
    // The user's choice of one line box (ignored while the box is disabled).
    void SetLine(char chLine, bool bOn);
    // A port typed into the port box: an entry's text selects that entry; any other text
    // is the typed port (a device the enumeration does not list, such as a radio
    // simulator's or another program's pseudo-terminal).
    void TypePort(const QString& strPort);
    // The port the page stands for: the typed one, else the selected entry.
    QString PortText() const { return m_strTypedPort.isEmpty() ? m_port.Text() : m_strTypedPort; }

    SComboState m_company, m_radio, m_port, m_speed;
    // The typed port (see TypePort); empty while an entry of the port box is chosen. A
    // remembered or preset port that is no entry but names a device present on this
    // computer (a serial port or a pseudo-terminal, links followed) is taken as typed; a
    // port that is neither leaves the selection.
    QString m_strTypedPort;
    QString m_strAddress;
    bool m_bCTS = false, m_bDTR = false, m_bRTS = false;
    bool m_bEnableCTS = false, m_bEnableDTR = false, m_bEnableRTS = false;
    bool m_bEnableAddress = false;
    bool m_bEnablePortSpeed = true;
    int m_nFamily = 0;  // family of the selected radio

    bool GroupEnabled() const { return m_bEnableCTS || m_bEnableDTR || m_bEnableRTS; }

private:
    QStringList RadioNames(int nFamily) const;
    // A port that no entry holds: kept as typed when it names a device.
    void TakeUnlistedPort(const QString& strPort);
};
