// The keyer's factory settings and closed connection, and how a stored number becomes a
// setting: bounds compared unsigned, -1 as absent, low eight bits for unbounded bytes.
#include "rig/shell/WinKeyState.h"

#include <gtest/gtest.h>

namespace {

TEST(WinKeyStateTest, FirstRunHoldsTheFactorySettingsAndAClosedConnection)
{
    const WinKeyState& s = GetWinKeyState();
    EXPECT_EQ(&s, &GetWinKeyState());
    const int anExpected[22] = {0, 1, 1, 0, 50, 10, 0, 0, 0x44, 5, 40, 10, 5, 12, 50, 0, 50, 5, 0, 0, 10, 40};
    for (size_t i = 0; i < 22; ++i) {
        EXPECT_EQ(s.SettingValue(i), anExpected[i]) << WinKeyState::SettingTable()[i].pszName;
        EXPECT_EQ(WinKeyState::SettingTable()[i].nInitial, anExpected[i]);
    }
    EXPECT_STREQ(WinKeyState::SettingTable().front().pszName, "WinKeyState::m_bEnableFarsworth");
    EXPECT_STREQ(WinKeyState::SettingTable().back().pszName, "WinKeyState::m_nKeyerMax");
    EXPECT_EQ(s.PinConfiguration(), s.m_byPinConfig);
    EXPECT_EQ(s.m_byMode & WinKeyMode::SerialEchoback, WinKeyMode::SerialEchoback);
    EXPECT_EQ(s.m_byMode & WinKeyMode::PaddleEchoback, WinKeyMode::PaddleEchoback);
    EXPECT_EQ(s.m_byMode & WinKeyMode::WatchdogOff, 0);
    EXPECT_EQ(s.m_nKeyerType, 0);
    EXPECT_FALSE(s.IsSecondGeneration());
    EXPECT_TRUE(s.m_strPort.isEmpty());
    EXPECT_EQ(s.m_hPort, -1);
    EXPECT_EQ(s.m_bConnected, 0);
    EXPECT_EQ(s.m_bSendPending.load(), 0);
    EXPECT_TRUE(s.m_arrSend.isEmpty());
    EXPECT_EQ(s.m_pKeyerWnd, nullptr);
    for (uint8_t by : s.m_byEeprom)
        ASSERT_EQ(by, 0);
}

TEST(WinKeyStateTest, StoredValuesAreBoundedOnLoading)
{
    struct {
        const char* pszName;
        int64_t nStored;
        int nExpected;
    } const aCases[] = {
        {"WinKeyState::m_bySpeed", 30, 30},      {"WinKeyState::m_bySpeed", 2, 5},
        {"WinKeyState::m_bySpeed", 200, 99},     {"WinKeyState::m_bySpeed", -5, 99},
        {"WinKeyState::m_bySpeed", -1, 12},      {"WinKeyState::m_byDitDahRatio", 10, 33},
        {"WinKeyState::m_bySidetone", 0, 1},     {"WinKeyState::m_nKeyerMin", 40, 25},
        {"WinKeyState::m_nKeyerMax", 20, 30},    {"WinKeyState::m_byMode", 0x1C4, 0xC4},
        {"WinKeyState::m_byPin5", 0x10F, 0x0F},  {"WinKeyState::m_bTrackPot", 7, 1},
        {"WinKeyState::m_byTail", 250, 250},     {"WinKeyState::m_byTail", 251, 250},
    };
    const auto& table = WinKeyState::SettingTable();
    for (const auto& c : aCases) {
        size_t n = 0;
        while (n < table.size() && std::string(table[n].pszName) != c.pszName)
            ++n;
        ASSERT_LT(n, table.size()) << c.pszName;
        WinKeyState state;
        EXPECT_EQ(WinKeyState::BoundStoredValue(n, c.nStored, state.SettingValue(n)), c.nExpected)
            << c.pszName << " " << c.nStored;
    }
}

TEST(WinKeyStateTest, PinConfigurationJoinsUltimaticHangTimeAndPin5)
{
    WinKeyState s;
    s.m_byUltimatic = 2;
    s.m_byHangTime = 3;
    s.m_byPin5 = 0x0A;
    EXPECT_EQ(s.PinConfiguration(), 0xBA);
    s.m_byUltimatic = 7;  // cut to eight bits
    EXPECT_EQ(s.PinConfiguration(), static_cast<uint8_t>((7 << 6) | 0x3A));
}

}  // namespace
