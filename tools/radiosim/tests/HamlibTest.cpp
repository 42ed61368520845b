// Hamlib's rigctl, an independent CAT client, drives each simulator: every command must
// succeed and read back what was set.
#include "tools/radiosim/tests/SimTestSupport.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace simtest;

namespace {

struct SHamlibCase {
    const char* pszModel;
    const char* pszHamlibModel;  // rigctl -m
    const char* pszSimExtra;     // more simulator options
    const char* pszCommands;     // rigctl commands, blank-separated
    const char* pszExpected;     // rigctl's output lines joined with "|"
};

std::ostream& operator<<(std::ostream& os, const SHamlibCase& c)
{
    return os << c.pszModel << ' ' << c.pszSimExtra;
}

class HamlibTest : public testing::TestWithParam<SHamlibCase> {};

TEST_P(HamlibTest, RigctlDrivesTheSimulator)
{
    ZLV_REQUIRE_PROGRAM("rigctl");
    const SHamlibCase& c = GetParam();

    const QString strLink = TempPath("hamlib");
    QStringList lstArgs = {"--model", c.pszModel, "--pty", strLink};
    if (*c.pszSimExtra)
        lstArgs += QString(c.pszSimExtra).split(' ');
    CSimProcess sim(lstArgs);
    ASSERT_TRUE(sim.IsReady()) << sim.Errors().toStdString();

    const SRigctlRun run = RunRigctl(strLink, c.pszHamlibModel, "19200", c.pszCommands);
    ASSERT_TRUE(run.bFinished) << "rigctl did not finish";
    EXPECT_EQ(run.nExit, 0) << run.strErr.toStdString();
    EXPECT_EQ(run.strOut.toStdString(), c.pszExpected) << run.strErr.toStdString();
    EXPECT_FALSE(run.strErr.contains("error", Qt::CaseInsensitive)) << run.strErr.toStdString();
    EXPECT_FALSE(run.strErr.contains("rejected", Qt::CaseInsensitive)) << run.strErr.toStdString();
    EXPECT_EQ(sim.Terminate(), 0);
}

// f/F frequency, m/M mode and passband, s/S split, t/T PTT, u/U function, l level.
INSTANTIATE_TEST_SUITE_P(
    Models, HamlibTest,
    testing::Values(
        SHamlibCase {"TS-2000", "2014", "",
                     "f F 7100000 f m M LSB 0 m M CW 0 m V VFOB F 21100000 f V VFOA f S 1 VFOB s T 1 t T 0 t U NB 1 u NB "
                     "l STRENGTH",
                     "14250000|7100000|USB|2200|LSB|2200|CW|2200|21100000|7100000|1|VFOB|1|0|1|-54"},
        SHamlibCase {"TS-590", "2031", "",
                     "f F 7100000 f M LSB 0 m V VFOB F 21100000 f V VFOA f S 1 VFOB s T 1 t T 0 t U NB 1 u NB",
                     "14250000|7100000|LSB|2200|21100000|7100000|1|VFOB|1|0|1"},
        SHamlibCase {"TS-890", "2041", "",
                     "f F 7100000 f M LSB 0 m M PKTUSB 0 m S 1 VFOB s T 1 t T 0 t l STRENGTH",
                     "14250000|7100000|LSB|2400|PKTUSB|2400|1|VFOB|1|0|-54"},
        SHamlibCase {"K3", "2029", "",
                     "f F 7100000 f M LSB 0 m M PKTUSB 0 m M CW 500 m S 1 VFOB s T 1 t T 0 t U NB 1 u NB",
                     "14250000|7100000|LSB|2700|PKTUSB|2700|CW|500|1|VFOB|1|0|1"},
        SHamlibCase {"K2", "2021", "", "f F 7100000 f M LSB 0 m S 1 VFOB s T 1 t T 0 t",
                     "14250000|7100000|LSB|2700|1|VFOB|1|0"},
        SHamlibCase {"FT-991", "1035", "",
                     "f F 7100000 f M LSB 0 m M PKTUSB 0 m F 21100000 f S 1 VFOB s T 1 t T 0 t l STRENGTH",
                     "14250000|7100000|LSB|2400|PKTUSB|2400|21100000|1|VFOB|1|0|-54"},
        SHamlibCase {"IC-7300", "3073", "",
                     "f F 7100000 f M LSB 0 m M PKTUSB 0 m S 1 VFOB s T 1 t T 0 t U NB 1 u NB L AF 0.5 l AF l STRENGTH",
                     "14250000|7100000|LSB|2700|PKTUSB|2700|1|VFOB|1|0|1|0.498039|0"},
        SHamlibCase {"IC-7300", "3073", "--echo",
                     "f F 7100000 f M LSB 0 m M PKTUSB 0 m S 1 VFOB s T 1 t T 0 t U NB 1 u NB l STRENGTH",
                     "14250000|7100000|LSB|2700|PKTUSB|2700|1|VFOB|1|0|1|0"},
        SHamlibCase {"IC-9700", "3081", "",
                     "f F 144200000 f M LSB 0 m M PKTUSB 0 m S 1 VFOB s T 1 t T 0 t U NB 1 u NB l STRENGTH",
                     "145000000|144200000|LSB|2700|PKTUSB|2700|1|VFOB|1|0|1|0"}));

}  // namespace
