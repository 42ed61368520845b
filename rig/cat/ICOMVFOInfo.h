#pragma once

// The VFO operation buttons of the Icom models ("VFO A", "A = B", "Main", dual watch ...):
// each button is one CI-V command with an optional sub-command (FF: none). Per model, built
// once at start-up.

#include "rig/cat/RadioItemGroup.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class CConnection;

class CICOMVFOInfo {
public:
    CICOMVFOInfo(const char16_t* pszName, uint8_t nCmd, uint8_t nSubCmd) : m_pszName(pszName), m_nCmd(nCmd), m_nSubCmd(nSubCmd) {}

    const char16_t* m_pszName;
    uint8_t m_nCmd;
    uint8_t m_nSubCmd;  // 0xFF: no sub-command byte

    QString Name() const { return QString::fromUtf16(m_pszName); }
    // The command as one word: low byte the command, high byte the sub-command.
    uint16_t CommandWord() const { return static_cast<uint16_t>(m_nCmd | (m_nSubCmd << 8)); }
    // "Set = %02X-%02X,Tooltip = %s".
    QString Describe(const QString& strTooltip) const;
    // Performs the press: the CI-V frame through CConnection::SelectVfo, labelled "Set VFO".
    // A press always counts as handled (1).
    int Press(CConnection& connection) const;
};

using VfoInfoMap = RadioItemMap<CICOMVFOInfo>;
using VfoInfoGroup = RadioItemGroup<CICOMVFOInfo>;

// The table, built during start-up (42 models, 193 buttons).
const VfoInfoMap& ICOMVFOInfoTable();
extern const VfoInfoMap& g_mapICOMVFOInfo;

// The model's buttons, or none.
const VfoInfoGroup* FindICOMVFOInfo(const QString& strModel);
// Appends the model's button names; false when the model has no entry.
bool GetICOMVfoButtonNames(const QString& strModel, QStringList& lstNames);
