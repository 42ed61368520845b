#include "rig/shell/WinKeyState.h"

#include <QObject>

namespace {


// Reads or writes the setting at an index of the table below.
int Get(const WinKeyState& s, size_t n)
{
    switch (n) {
    case 0: return s.m_bEnableFarsworth;
    case 1: return s.m_bTrackPot;
    case 2: return s.m_bPbReporting;
    case 3: return s.m_byCompensation;
    case 4: return s.m_byDitDahRatio;
    case 5: return s.m_byFarnsworth;
    case 6: return s.m_byFirstExtension;
    case 7: return s.m_byLead;
    case 8: return s.m_byMode;
    case 9: return s.m_byPinConfig;
    case 10: return s.m_byPotSpeedMax;
    case 11: return s.m_byPotSpeedMin;
    case 12: return s.m_bySidetone;
    case 13: return s.m_bySpeed;
    case 14: return s.m_bySwitchpoint;
    case 15: return s.m_byTail;
    case 16: return s.m_byWeighting;
    case 17: return s.m_byPin5;
    case 18: return s.m_byUltimatic;
    case 19: return s.m_byHangTime;
    case 20: return s.m_nKeyerMin;
    case 21: return s.m_nKeyerMax;
    default: return 0;
    }
}

void Set(WinKeyState& s, size_t n, int v)
{
    const auto by = static_cast<uint8_t>(v);
    switch (n) {
    case 0: s.m_bEnableFarsworth = v; break;
    case 1: s.m_bTrackPot = v; break;
    case 2: s.m_bPbReporting = v; break;
    case 3: s.m_byCompensation = by; break;
    case 4: s.m_byDitDahRatio = by; break;
    case 5: s.m_byFarnsworth = by; break;
    case 6: s.m_byFirstExtension = by; break;
    case 7: s.m_byLead = by; break;
    case 8: s.m_byMode = by; break;
    case 9: s.m_byPinConfig = by; break;
    case 10: s.m_byPotSpeedMax = by; break;
    case 11: s.m_byPotSpeedMin = by; break;
    case 12: s.m_bySidetone = by; break;
    case 13: s.m_bySpeed = by; break;
    case 14: s.m_bySwitchpoint = by; break;
    case 15: s.m_byTail = by; break;
    case 16: s.m_byWeighting = by; break;
    case 17: s.m_byPin5 = by; break;
    case 18: s.m_byUltimatic = by; break;
    case 19: s.m_byHangTime = by; break;
    case 20: s.m_nKeyerMin = v; break;
    case 21: s.m_nKeyerMax = v; break;
    default: break;
    }
}

}  // namespace

const std::array<SWinKeySettingInfo, 22>& WinKeyState::SettingTable()
{
    static const std::array<SWinKeySettingInfo, 22> s_table{{
        {"WinKeyState::m_bEnableFarsworth", 0, true, 0, 1, false},
        {"WinKeyState::m_bTrackPot", 1, true, 0, 1, false},
        {"WinKeyState::m_bPbReporting", 1, true, 0, 1, false},
        {"WinKeyState::m_byCompensation", 0, true, 0, 250, true},
        {"WinKeyState::m_byDitDahRatio", 50, true, 33, 66, true},
        {"WinKeyState::m_byFarnsworth", 10, true, 10, 99, true},
        {"WinKeyState::m_byFirstExtension", 0, true, 0, 250, true},
        {"WinKeyState::m_byLead", 0, true, 0, 250, true},
        {"WinKeyState::m_byMode", 0x44, false, 0, 0, true},
        {"WinKeyState::m_byPinConfig", 5, false, 0, 0, true},
        {"WinKeyState::m_byPotSpeedMax", 40, true, 5, 99, true},
        {"WinKeyState::m_byPotSpeedMin", 10, true, 5, 99, true},
        {"WinKeyState::m_bySidetone", 5, true, 1, 10, true},
        {"WinKeyState::m_bySpeed", 12, true, 5, 99, true},
        {"WinKeyState::m_bySwitchpoint", 50, true, 0, 90, true},
        {"WinKeyState::m_byTail", 0, true, 0, 250, true},
        {"WinKeyState::m_byWeighting", 50, true, 10, 90, true},
        {"WinKeyState::m_byPin5", 5, false, 0, 0, true},
        {"WinKeyState::m_byUltimatic", 0, false, 0, 0, true},
        {"WinKeyState::m_byHangTime", 0, false, 0, 0, true},
        {"WinKeyState::m_nKeyerMin", 10, true, 5, 25, false},
        {"WinKeyState::m_nKeyerMax", 40, true, 30, 99, false},
    }};
    return s_table;
}

int WinKeyState::BoundStoredValue(size_t nIndex, int64_t nStored, int nCurrent)
{
    if (nIndex >= SettingTable().size() || nStored == -1)
        return nCurrent;
    const SWinKeySettingInfo& info = SettingTable()[nIndex];
    const auto nUnsigned = static_cast<uint32_t>(nStored);
    if (info.bBounded) {
        if (nUnsigned < info.nMin)
            return static_cast<int>(info.nMin);
        if (nUnsigned > info.nMax)
            return static_cast<int>(info.nMax);
        return static_cast<int>(nUnsigned);
    }
    if (info.bByte)
        return static_cast<int>(nUnsigned & 0xFFu);
    return static_cast<int>(nUnsigned);
}

int WinKeyState::SettingValue(size_t nIndex) const
{
    return Get(*this, nIndex);
}

void WinKeyState::SetSettingValue(size_t nIndex, int nValue)
{
    Set(*this, nIndex, nValue);
}

uint8_t WinKeyState::PinConfiguration() const
{
    return static_cast<uint8_t>((m_byUltimatic << 6) | (m_byHangTime << 4) | m_byPin5);
}

WinKeyState& GetWinKeyState()
{
    static WinKeyState s_state;
    return s_state;
}
