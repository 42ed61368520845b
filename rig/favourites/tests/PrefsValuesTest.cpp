// Preference values: kept under the settings names, limited to their ranges, and handed
// to the program-wide comms and display settings.
#include "rig/favourites/PrefsValues.h"
#include "rig/shell/Settings.h"

#include "rig/cat/RigOptions.h"
#include "rig/controls/ControlSettings.h"
#include "rig/controls/MouseWheelSettings.h"
#include "rig/controls/RigOptionStore.h"
#include "rig/controls/SettingsText.h"

#include <gtest/gtest.h>

namespace {

TEST(PrefsValues, DefaultsWhenNothingIsStored)
{
    CPrefsValues values;
    values.Load();
    EXPECT_EQ(values.m_nCommsRxTimeout, 500);
    EXPECT_TRUE(values.m_bCommsTimeoutMsg);
    EXPECT_EQ(values.m_anWheelStep, (std::array<int, 4>{50, 1000, 50, 1000}));
    EXPECT_EQ(values.m_nPaintTheme, 3);
    EXPECT_EQ(values.m_nSystemTheme, 7);
}

TEST(PrefsValues, SavedUnderTheSettingsNamesAndReadBack)
{
    CPrefsValues values;
    values.m_nCommsRxTimeout = 1200;
    values.m_bPowerOffPrompt = false;
    values.m_bPowerOff = false;
    values.m_bCommsTimeoutMsg = false;
    values.m_bOOB = false;
    values.m_anWheelStep = {20, 2000, 100, 50000};
    values.m_nPaintTheme = 5;
    values.m_nSystemTheme = 1;
    values.m_bToolbarText = true;
    values.Save();

    EXPECT_EQ(RigOptions::ReadInt("Settings m_bCommsTimeoutMsg ...........:", 1), 0);
    CSettings stored;
    stored.Load();
    EXPECT_EQ(stored.m_bOOB, 0);
    EXPECT_EQ(stored.m_bToolbarText, 1);
    EXPECT_EQ(CMouseWheelSettings::Read(3), 50000);
    EXPECT_EQ(CommsSettings().m_nCommsRxTimeout, 1200);
    EXPECT_FALSE(CommsSettings().m_bPowerOffPrompt);
    EXPECT_EQ(ControlSettings().m_nPaintTheme, 5);

    // The display settings' own registry copy reads the same theme values.
    CControlSettings display;
    QStringList astrUnused;
    ExchangeSettings(display, SettingsExchange::LoadRegistry, astrUnused);
    EXPECT_EQ(display.m_nPaintTheme, 5);
    EXPECT_EQ(display.m_nSystemTheme, 1);

    CPrefsValues loaded;
    loaded.Load();
    EXPECT_EQ(loaded.m_nCommsRxTimeout, 1200);
    EXPECT_FALSE(loaded.m_bPowerOffPrompt);
    EXPECT_FALSE(loaded.m_bPowerOff);
    EXPECT_FALSE(loaded.m_bCommsTimeoutMsg);
    EXPECT_FALSE(loaded.m_bOOB);
    EXPECT_EQ(loaded.m_anWheelStep, values.m_anWheelStep);
    EXPECT_EQ(loaded.m_nPaintTheme, 5);
    EXPECT_EQ(loaded.m_nSystemTheme, 1);
    EXPECT_TRUE(loaded.m_bToolbarText);
}

TEST(PrefsValues, StoredValuesOutsideTheirRangesAreLimited)
{
    RigOptions::WriteInt(RigOptions::SettingsValueName("m_nCommsRxTimeout"), 0);
    RigOptions::WriteInt(RigOptions::SettingsValueName("m_nPaintTheme"), 42);
    RigOptions::WriteInt(RigOptions::SettingsValueName("m_nSystemTheme"), -3);
    CMouseWheelSettings::Save(0, 1);
    CMouseWheelSettings::Save(1, 900000);
    CPrefsValues values;
    values.Load();
    EXPECT_EQ(values.m_nCommsRxTimeout, CPrefsValues::kMinRxTimeout);
    EXPECT_EQ(values.m_nPaintTheme, 9);
    EXPECT_EQ(values.m_nSystemTheme, 0);
    EXPECT_EQ(values.m_anWheelStep[0], 10);
    EXPECT_EQ(values.m_anWheelStep[1], 50000);
}

}  // namespace
