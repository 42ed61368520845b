// Hamlib's rigctl drives the simulators of the Yaesu binary, Ten-Tec, PCR-1000, NRD-535 and
// Alinco (DX-SR8, DX-SR9) radios: every command must succeed and read back what was set.
#include "tools/radiosim/tests/SimTestSupport.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace simtest;

namespace {

struct SFamilyCase {
    const char* pszModel;
    const char* pszHamlibModel;  // rigctl -m
    const char* pszSpeed;        // a speed the Hamlib model accepts
    const char* pszCommands;
    const char* pszExpected;     // rigctl's output lines joined with "|"
};

std::ostream& operator<<(std::ostream& os, const SFamilyCase& c)
{
    return os << c.pszModel;
}

class HamlibFamiliesTest : public testing::TestWithParam<SFamilyCase> {};

TEST_P(HamlibFamiliesTest, RigctlDrivesTheSimulator)
{
    ZLV_REQUIRE_PROGRAM("rigctl");
    const SFamilyCase& c = GetParam();
    const QString strLink = TempPath("hamlib");
    CSimProcess sim({"--model", c.pszModel, "--pty", strLink});
    ASSERT_TRUE(sim.IsReady()) << sim.Errors().toStdString();

    const SRigctlRun run = RunRigctl(strLink, c.pszHamlibModel, c.pszSpeed, c.pszCommands);
    EXPECT_EQ(run.nExit, 0) << run.strErr.toStdString();
    EXPECT_EQ(run.strOut.toStdString(), c.pszExpected) << run.strErr.toStdString();
    EXPECT_FALSE(run.strErr.contains("error", Qt::CaseInsensitive)) << run.strErr.toStdString();
    EXPECT_FALSE(run.strErr.contains("timed out", Qt::CaseInsensitive)) << run.strErr.toStdString();
    EXPECT_EQ(sim.Terminate(), 0);
}

// f/F frequency, m/M mode, V VFO, s/S split, t/T PTT.
INSTANTIATE_TEST_SUITE_P(
    Models, HamlibFamiliesTest,
    testing::Values(
        SFamilyCase {"FT-817", "1020", "9600",
                     "f F 7100000 f M USB 0 m M CW 0 m V VFOB f F 21100000 f V VFOA f T 1 t T 0 t S 1 VFOB s",
                     "14250000|7100000|USB|2200|CW|2200|7074000|21100000|7100000|1|0|1|VFOB"},
        SFamilyCase {"FT-847", "1001", "57600", "f F 7100000 f M LSB 0 m M CW 0 m T 1 t T 0 t",
                     "14250000|7100000|LSB|2200|CW|2200|1|0"},
        SFamilyCase {"FT-1000MP", "1024", "4800",
                     "f F 7100000 f M LSB 0 m M CWR 0 m M RTTY 0 m V VFOB F 21100000 f V VFOA f T 1 t T 0 t S 1 VFOB s",
                     "14250000|7100000|LSB|2400|CWR|2400|RTTY|2400|21100000|7100000|1|0|1|VFOB"},
        SFamilyCase {"FT-1000MP MkV", "1004", "4800", "f F 7100000 f M LSB 0 m M AM 0 m",
                     "14250000|7100000|LSB|2400|AM|2400"},
        // Hamlib paces the FT-767GX at about a second per command: a short list.
        SFamilyCase {"FT-767GX", "1009", "4800", "f F 7100000 f M CW 0 m S 1 VFOB s",
                     "14250000|7100000|CW|0|1|VFOB"},
        SFamilyCase {"FT-900", "1013", "4800", "f F 7100000 f M CW 0 m M AM 0 m V VFOB F 21100000 f V VFOA f T 1 t T 0 t",
                     "14250000|7100000|CW|2200|AM|2200|21100000|7100000|1|0"},
        SFamilyCase {"TT-Orion", "16008", "57600",
                     "f F 7100000 f M LSB 0 m M CW 2400 m V VFOB F 21100000 f V VFOA f T 1 t T 0 t S 1 VFOB s",
                     "14250000|7100000|LSB|2400|CW|2400|21100000|7100000|1|0|1|VFOB"},
        SFamilyCase {"TT-Eagle", "16013", "57600",
                     "f F 7100000 f M LSB 0 m M CW 2400 m V VFOB F 21100000 f V VFOA f T 1 t T 0 t",
                     "14250000|7100000|LSB|2400|CW|2400|21100000|7100000|1|0"},
        SFamilyCase {"TT-OMNI VII", "16011", "57600",
                     "f F 7100000 f M LSB 0 m M CW 2400 m V VFOB F 21100000 f V VFOA f T 1 t T 0 t S 1 VFOB s",
                     "14250000|7100000|LSB|4000|CW|2400|21100000|7100000|1|0|1|VFOB"},
        SFamilyCase {"PCR-1000", "4001", "9600", "f F 7100000 f M LSB 0 m M CW 0 m",
                     "145000000|7100000|LSB|15000|CW|15000"},
        SFamilyCase {"NRD-535", "6006", "4800", "f F 7100000 f M LSB 0 m M CW 0 m M AM 0 m",
                     "14250000|7100000|LSB|0|CW|0|AM|0"},
        // u/U functions: NB noise blanker, FAGC fast AGC.
        SFamilyCase {"DXS-R8", "17002", "9600",
                     "f F 7100000 f M LSB 0 m M CWR 0 m M FM 0 m U NB 1 u NB U FAGC 1 u FAGC T 1 t T 0 t",
                     "14250000|7100000|LSB|2400|CWR|2400|FM|2400|1|1|1|0"},
        SFamilyCase {"DXS-R9", "17002", "9600", "f F 21100000 f M AM 0 m", "14250000|21100000|AM|2400"}));

// Each rigctl run is a new client that knows nothing of the last one: it reads split from
// the radio's memory while receiving and from the transmit status while keyed.
TEST(HamlibFt817, SplitReadsBackInANewClient)
{
    ZLV_REQUIRE_PROGRAM("rigctl");
    const QString strLink = TempPath("hamlib");
    CSimProcess sim({"--model", "FT-817", "--pty", strLink});
    ASSERT_TRUE(sim.IsReady()) << sim.Errors().toStdString();
    const auto SplitRead = [&] { return RunRigctl(strLink, "1020", "9600", "s").strOut.section('|', 0, 0); };
    EXPECT_EQ(SplitRead(), "0");
    EXPECT_EQ(RunRigctl(strLink, "1020", "9600", "S 1 VFOB").nExit, 0);
    EXPECT_EQ(SplitRead(), "1") << "receiving";
    EXPECT_EQ(RunRigctl(strLink, "1020", "9600", "T 1").nExit, 0);
    EXPECT_EQ(SplitRead(), "1") << "keyed";
    EXPECT_EQ(RunRigctl(strLink, "1020", "9600", "S 0 VFOA").nExit, 0);
    EXPECT_EQ(SplitRead(), "0") << "keyed";
    EXPECT_EQ(RunRigctl(strLink, "1020", "9600", "T 0").nExit, 0);
    EXPECT_EQ(SplitRead(), "0") << "receiving";
    EXPECT_EQ(sim.Terminate(), 0);
}

// Hamlib's DX-77 backend sends the right commands but reports its own "Internal Hamlib
// error" after every set, and cannot read the frequency after selecting the VFO; the
// simulator's state shows that the sets arrived, and the mode reads back.
TEST(HamlibDx77, SetsArriveAndTheModeReadsBack)
{
    ZLV_REQUIRE_PROGRAM("rigctl");
    const QString strLink = TempPath("hamlib");
    CSimProcess sim({"--model", "DX-77", "--pty", strLink});
    ASSERT_TRUE(sim.IsReady()) << sim.Errors().toStdString();
    EXPECT_EQ(RunRigctl(strLink, "17001", "9600", "m").strOut.toStdString(), "USB|2700");
    RunRigctl(strLink, "17001", "9600", "F 7100000 M CW 0");
    const QString strStatus = sim.Control("status");
    EXPECT_TRUE(strStatus.contains("freqA=7100000")) << strStatus.toStdString();
    EXPECT_TRUE(strStatus.contains("modeA=3")) << strStatus.toStdString();
    EXPECT_EQ(RunRigctl(strLink, "17001", "9600", "m").strOut.toStdString(), "CW|2700");
    EXPECT_EQ(sim.Terminate(), 0);
}

}  // namespace
