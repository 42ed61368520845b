#pragma once

// Peers that the radio tests run as separate programs: the suite's radio simulator
// (zlv-radiosim, built with the tools/radiosim area) and the installed programs the tests
// talk to (Hamlib's rigctl, socat; scripts/install-deps installs them). A test that needs
// one and does not find it FAILS: a missing peer never lets a test pass unseen.
//
//   TEST(Area, Case) { ZLV_REQUIRE_RADIO_SIMULATOR(); ... }
//   class MyTest : public zlvtest::CRadioSimulatorTest { ... };   // the same, for a fixture
//   ZLV_REQUIRE_PROGRAM("rigctl");

#include "testsupport/TestEnvironment.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QString>
#include <gtest/gtest.h>

namespace zlvtest {

// The radio simulator program of this build tree; empty when it is not there.
inline QString RadioSimulatorProgram()
{
    const QString strPath = BinaryDir() + "/tools/radiosim/zlv-radiosim";
    return QFileInfo(strPath).isExecutable() ? strPath : QString();
}

inline bool HasProgram(const QString& strName)
{
    return !QStandardPaths::findExecutable(strName).isEmpty();
}

}  // namespace zlvtest

#define ZLV_REQUIRE_RADIO_SIMULATOR()                                                                       \
    ASSERT_FALSE(zlvtest::RadioSimulatorProgram().isEmpty())                                                \
        << "the radio simulator (zlv-radiosim) is not in " << qPrintable(zlvtest::BinaryDir())             \
        << "/tools/radiosim: configure the tools/radiosim area with this one"

#define ZLV_REQUIRE_PROGRAM(name) \
    ASSERT_TRUE(zlvtest::HasProgram(name)) << (name) << " is not installed (scripts/install-deps installs it)"

namespace zlvtest {

// A test fixture for tests that all run the simulator.
class CRadioSimulatorTest : public testing::Test {
protected:
    void SetUp() override { ZLV_REQUIRE_RADIO_SIMULATOR(); }
};

}  // namespace zlvtest
