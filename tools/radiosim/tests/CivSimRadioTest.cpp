// The CI-V radios, driven in-process with raw frames.
#include "protocol/CivFrame.h"
#include "tools/radiosim/SimOptions.h"
#include "tools/radiosim/tests/SimTestSupport.h"

#include <gtest/gtest.h>

using simtest::Hex;

namespace {

using simtest::CInProcessRadio;

struct SCivExchange {
    const char* pszModel;
    const char* pszSent;
    const char* pszExpected;
};

class CivExchangeTest : public testing::TestWithParam<SCivExchange> {};

TEST_P(CivExchangeTest, AnswersAsTheRadio)
{
    CInProcessRadio radio(GetParam().pszModel);
    EXPECT_EQ(radio(Hex(GetParam().pszSent)).toHex(' '), Hex(GetParam().pszExpected).toHex(' '))
        << GetParam().pszSent;
}

INSTANTIATE_TEST_SUITE_P(
    Frames, CivExchangeTest,
    testing::Values(
        // Read frequency and mode.
        SCivExchange {"IC-7300", "FE FE 94 E0 03 FD", "FE FE E0 94 03 00 00 25 14 00 FD"},
        SCivExchange {"IC-7300", "FE FE 94 E0 04 FD", "FE FE E0 94 04 01 01 FD"},
        SCivExchange {"IC-9700", "FE FE A2 E0 03 FD", "FE FE E0 A2 03 00 00 00 45 01 FD"},
        // The answer goes to whoever asked.
        SCivExchange {"IC-7300", "FE FE 94 E1 03 FD", "FE FE E1 94 03 00 00 25 14 00 FD"},
        // Sets are acknowledged, then read back.
        SCivExchange {"IC-7300", "FE FE 94 E0 05 00 40 07 07 00 FD FE FE 94 E0 03 FD",
                      "FE FE E0 94 FB FD FE FE E0 94 03 00 40 07 07 00 FD"},
        SCivExchange {"IC-7300", "FE FE 94 E0 06 03 02 FD FE FE 94 E0 04 FD",
                      "FE FE E0 94 FB FD FE FE E0 94 04 03 02 FD"},
        SCivExchange {"IC-7300", "FE FE 94 E0 25 01 00 00 10 21 00 FD FE FE 94 E0 25 01 FD",
                      "FE FE E0 94 FB FD FE FE E0 94 25 01 00 00 10 21 00 FD"},
        SCivExchange {"IC-7300", "FE FE 94 E0 14 0A 01 00 FD FE FE 94 E0 14 0A FD",
                      "FE FE E0 94 FB FD FE FE E0 94 14 0A 01 00 FD"},
        SCivExchange {"IC-7300", "FE FE 94 E0 1A 05 01 23 03 FD FE FE 94 E0 1A 05 01 23 FD",
                      "FE FE E0 94 FB FD FE FE E0 94 1A 05 01 23 03 FD"},
        SCivExchange {"IC-7300", "FE FE 94 E0 0F 01 FD FE FE 94 E0 0F FD", "FE FE E0 94 FB FD FE FE E0 94 0F 01 FD"},
        // Status readings the panel shows: S-meter (0120 = S9), SWR.
        SCivExchange {"IC-7300", "FE FE 94 E0 15 02 FD", "FE FE E0 94 15 02 01 20 FD"},
        SCivExchange {"IC-7300", "FE FE 94 E0 15 15 FD", "FE FE E0 94 15 15 01 57 FD"},
        SCivExchange {"IC-9700", "FE FE A2 E0 15 07 FD", "FE FE E0 A2 15 07 00 FD"},
        SCivExchange {"IC-7300", "FE FE 94 E0 19 00 FD", "FE FE E0 94 19 00 94 FD"},
        // Memory keyer text: set, then read back character by character.
        SCivExchange {"IC-7300", "FE FE 94 E0 1A 02 03 35 4E 4E FD FE FE 94 E0 1A 02 03 FD",
                      "FE FE E0 94 FB FD FE FE E0 94 1A 02 03 35 4E 4E FD"},
        SCivExchange {"IC-7300", "FE FE 94 E0 1A 02 09 FD", "FE FE E0 94 FA FD"},
        // Refused with NG: unknown command, bad BCD, out of range, bad value, set of a meter,
        // a VFO operation the model lacks, a menu index beyond the last.
        SCivExchange {"IC-7300", "FE FE 94 E0 3F FD", "FE FE E0 94 FA FD"},
        SCivExchange {"IC-7300", "FE FE 94 E0 05 0A 00 25 14 00 FD", "FE FE E0 94 FA FD"},
        SCivExchange {"IC-7300", "FE FE 94 E0 05 00 00 00 45 01 FD", "FE FE E0 94 FA FD"},
        SCivExchange {"IC-7300", "FE FE 94 E0 06 17 FD", "FE FE E0 94 FA FD"},
        // Filters are 1 to 3: 0 and 4 are refused, and the mode stays as it was.
        SCivExchange {"IC-7300", "FE FE 94 E0 06 01 04 FD", "FE FE E0 94 FA FD"},
        SCivExchange {"IC-7300", "FE FE 94 E0 06 03 00 FD FE FE 94 E0 04 FD", "FE FE E0 94 FA FD FE FE E0 94 04 01 01 FD"},
        SCivExchange {"IC-7300", "FE FE 94 E0 06 03 03 FD FE FE 94 E0 04 FD", "FE FE E0 94 FB FD FE FE E0 94 04 03 03 FD"},
        SCivExchange {"IC-7300", "FE FE 94 E0 14 01 03 00 FD", "FE FE E0 94 FA FD"},
        SCivExchange {"IC-7300", "FE FE 94 E0 15 02 01 00 FD", "FE FE E0 94 FA FD"},
        SCivExchange {"IC-7300", "FE FE 94 E0 07 D1 FD", "FE FE E0 94 FA FD"},
        SCivExchange {"IC-7300", "FE FE 94 E0 1A 05 02 00 FD", "FE FE E0 94 FA FD"},
        SCivExchange {"IC-9700", "FE FE A2 E0 07 D1 FD FE FE A2 E0 03 FD",
                      "FE FE E0 A2 FB FD FE FE E0 A2 03 00 00 00 35 04 FD"},
        // Frames to other devices, broadcasts and frames with a collision are not answered.
        SCivExchange {"IC-7300", "FE FE A2 E0 03 FD", ""}, SCivExchange {"IC-7300", "FE FE 00 E0 03 FD", ""},
        SCivExchange {"IC-7300", "FE FE 94 E0 FC FC FC FD", ""},
        // Line noise before a frame is skipped.
        SCivExchange {"IC-7300", "00 13 FE FE 94 E0 03 FD", "FE FE E0 94 03 00 00 25 14 00 FD"}));

TEST(CivSimRadio, EchoRepeatsTheControllersBytesBeforeTheReply)
{
    SSimRadioOptions options;
    options.m_bCivEcho = true;
    CInProcessRadio radio("IC-7300", options);
    const QByteArray abyRequest = Hex("FE FE 94 E0 03 FD");
    EXPECT_EQ(radio(abyRequest), Hex("FE FE E0 94 03 00 00 25 14 00 FD"));
    EXPECT_EQ(radio.Echoed(), abyRequest);
    // The menu item of the USB echo tells the truth.
    EXPECT_EQ(radio(Hex("FE FE 94 E0 1A 05 00 75 FD")), Hex("FE FE E0 94 1A 05 00 75 01 FD"));

    CInProcessRadio quiet("IC-7300");
    quiet(abyRequest);
    EXPECT_TRUE(quiet.Echoed().isEmpty());
}

TEST(CivSimRadio, SwitchedOffRadioWakesOnlyForPowerOn)
{
    SSimRadioOptions options;
    options.m_bPoweredOn = false;
    CInProcessRadio radio("IC-7300", options);
    EXPECT_EQ(radio(Hex("FE FE 94 E0 03 FD")), QByteArray());
    // The wake-up preamble (a run of FE) followed by 18 01.
    EXPECT_EQ(radio(QByteArray(25, char(0xFE)) + Hex("FE FE 94 E0 18 01 FD")), Hex("FE FE E0 94 FB FD"));
    EXPECT_EQ(radio(Hex("FE FE 94 E0 03 FD")).size(), 11);
    EXPECT_EQ(radio(Hex("FE FE 94 E0 18 00 FD")), Hex("FE FE E0 94 FB FD"));
    EXPECT_EQ(radio(Hex("FE FE 94 E0 03 FD")), QByteArray());
}

TEST(CivSimRadio, FrontPanelTuneBroadcastsWithTransceive)
{
    CInProcessRadio radio("IC-7300");
    QByteArray abyOut;
    radio.Radio().SetSink([&](const QByteArray& aby, bool) { abyOut += aby; });
    EXPECT_TRUE(radio.Radio().FrontPanelTune(7074000));
    EXPECT_EQ(abyOut, Hex("FE FE 00 94 00 00 40 07 07 00 FD"));

    SSimRadioOptions options;
    options.m_bTransceive = false;
    CInProcessRadio silent("IC-7300", options);
    abyOut.clear();
    silent.Radio().SetSink([&](const QByteArray& aby, bool) { abyOut += aby; });
    EXPECT_TRUE(silent.Radio().FrontPanelTune(7074000));
    EXPECT_TRUE(abyOut.isEmpty());
    EXPECT_TRUE(silent.Radio().Announce()) << "the timer announcement is sent regardless";
    EXPECT_EQ(abyOut.size(), 11);
    EXPECT_FALSE(silent.Radio().FrontPanelTune(200000000));
}

TEST(CivSimRadio, VfoOperationsOnTwoBands)
{
    CInProcessRadio radio("IC-9700");
    // Sub band selected: 25 00 is the sub band, 25 01 the main band.
    radio(Hex("FE FE A2 E0 07 D1 FD"));
    EXPECT_EQ(radio(Hex("FE FE A2 E0 25 01 FD")), Hex("FE FE E0 A2 25 01 00 00 00 45 01 FD"));
    // Exchange main and sub, then main selected: main now holds 435 MHz.
    radio(Hex("FE FE A2 E0 07 B0 FD FE FE A2 E0 07 D0 FD"));
    EXPECT_EQ(radio(Hex("FE FE A2 E0 03 FD")), Hex("FE FE E0 A2 03 00 00 00 35 04 FD"));
    // Setting VFO B as the engine does on this model: select sub, set, select main.
    EXPECT_EQ(radio(Hex("FE FE A2 E0 07 D1 FD FE FE A2 E0 05 00 00 10 45 01 FD FE FE A2 E0 07 D0 FD")),
              Hex("FE FE E0 A2 FB FD FE FE E0 A2 FB FD FE FE E0 A2 FB FD"));
    EXPECT_EQ(radio(Hex("FE FE A2 E0 25 01 FD")), Hex("FE FE E0 A2 25 01 00 00 10 45 01 FD"));
}

}  // namespace
