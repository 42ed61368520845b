// Every protocol family with a simulator: the read requests go through "CommsThread" and the
// dispatcher over a pseudo-terminal, and the records carry what the simulated radio holds.
#include "rig/requests/ModeTables.h"
#include "rig/shell/tests/RequestWorkerSupport.h"
#include "testsupport/SimulatorFixture.h"

#include <QThread>

namespace {

struct FamilyCase {
    const char* pszSim;
    const char* pszModel;
    int nFamily;
    const char* pszCivAddress;
    QStringList lstSetup;        // control lines: the readings the radio shows
    const char* pszSMeter;       // display text of the signal meter
    const char* pszModeName;     // dropdown that holds the mode (null: the model's has no options)
    const char* pszModeField;    // simulator status field of the mode (null: not shown)
    const char* pszCwValue;      // that field once CW is selected
    const char* pszMeterName;    // one transmit meter and its value (null: none checked)
    uint32_t nMeterValue;
    const char* pszStatusLine;   // one status line and its mark (null: none checked)
    int nStatusValue;
};

std::ostream& operator<<(std::ostream& os, const FamilyCase& c)
{
    return os << c.pszModel;
}

const FamilyCase kCases[] = {
    {"TS-590", "TS-590", FamilyKenwood, "", {"setting SM0 0015", "setting RM 20015", "setting BY 10"}, "S9", "Mode",
     "modeA", "3", "Comp", 15, "Busy signal", 1},
    {"TS-2000", "TS-2000", FamilyKenwood, "", {"setting SM0 0020", "setting RM 30010"}, "S9+20", "Mode", "modeA", "3",
     "ALC", 10, "Main busy", 0},
    {"TS-890", "TS-890", FamilyKenwood, "", {"setting SM 0040"}, "S9+20", nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0},
    {"K3", "K3", FamilyElecraft, "", {"setting SM 0012", "setting BG 05"}, "S9+15", "Mode A", "modeA", "3", "TX", 5,
     nullptr, 0},
    {"FT-991", "FT-991", FamilyKenwood, "", {"setting SM0 200"}, "S9+40", "Mode", "modeA", "3", nullptr, 0, "Busy", 0},
    {"IC-7300", "IC-7300", FamilyIcom, "94", {"setting 15-02 0241", "setting 15-11 0128"}, "S9+60", "Mode", "mode", "03",
     "PWR", 128, "Vd: 13.8", 1},
    {"IC-9700", "IC-9700", FamilyIcom, "A2", {"setting 15-02 0120", "setting 15-13 0042"}, "S9", "Mode", "mode", "03",
     "ALC", 42, "Id: 0.0", 1},
    {"FT-817", "FT-817", FamilyYaesu, "", {}, "S9", "Mode", "modeA", "02", "PWR", 0, "TX", 0},
    {"FT-847", "FT-847", FamilyYaesu, "", {}, "S9", "Mode", "modeA", "02", "PWR", 0, nullptr, 0},
    {"TT-Orion", "TT-Orion", FamilyTenTec, "", {}, "S5", "Main Mode", nullptr, nullptr, "FWD", 0, nullptr, 0},
    {"TT-Eagle", "TT-Eagle", FamilyTenTec, "", {}, "S", "Main Mode", nullptr, nullptr, nullptr, 0, nullptr, 0},
    {"TT-OMNI VII", "TT-OMNI VII (Radio)", FamilyTenTec, "", {}, "S2", "Mode A", nullptr, nullptr, "FWD", 0, "VER 1.016", 1},
    {"DXS-R8", "DXS-R8", FamilyAlinco, "", {}, "", nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0},
    {"PCR-1000", "PCR-1000", FamilyPcr1000, "", {}, "S9+10", nullptr, nullptr, nullptr, nullptr, 0, "Squelch: ", 1},
    {"NRD-535", "NRD-535", FamilyNrd535, "", {}, "S4", nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0},
};

QString SimFrequency(CRadioSimProcess& sim)
{
    const QString strA = sim.Status("freqA");
    return strA.isEmpty() ? sim.Status("freq") : strA;
}

bool WaitForStatus(CRadioSimProcess& sim, const QString& strField, const QString& strValue)
{
    QDeadlineTimer deadline(3000);
    while (sim.Status(strField) != strValue) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

class RequestFamilies : public testing::TestWithParam<FamilyCase> {};

}  // namespace

TEST_P(RequestFamilies, ReadRequestsCarryWhatTheRadioHolds)
{
    ZLV_REQUIRE_RADIO_SIMULATOR();
    const FamilyCase& c = GetParam();
    SimulatedRadio radio;
    ASSERT_TRUE(radio.Open(c.pszSim, c.pszModel, c.nFamily, "9600", c.pszCivAddress)) << qPrintable(radio.strError);
    for (const QString& strLine : c.lstSetup)
        ASSERT_TRUE(radio.sim.Control(strLine).startsWith("OK")) << qPrintable(strLine);
    CRigWorkerThread worker("CommsThread");
    ASSERT_TRUE(worker.StartWorker());
    CResultWindow window;
    CConnection& connection = radio.connection;

    // The frequency, as number and display text.
    RadioDataResult* pResult = window.Request(worker, connection, RequestReadFrequency);
    ASSERT_NE(pResult, nullptr);
    EXPECT_EQ(QString::number(pResult->m_nFrequency), SimFrequency(radio.sim));
    EXPECT_EQ(pResult->m_strFrequency, FrequencyDisplayText(pResult->m_nFrequency));
    EXPECT_EQ(pResult->m_nType, RequestReadFrequency);

    // The signal meter.
    pResult = window.Request(worker, connection, RequestReadSignalMeter);
    ASSERT_NE(pResult, nullptr);
    EXPECT_EQ(pResult->m_strMeterLabel, c.pszSMeter);
    EXPECT_LE(pResult->m_nMeterAux, pResult->m_nMeterScale);

    // The transmit meters: names, values and scales in parallel.
    pResult = window.Request(worker, connection, RequestReadMeters);
    ASSERT_NE(pResult, nullptr);
    ASSERT_EQ(pResult->m_anMeterValues.size(), pResult->m_astrMeterNames.size());
    ASSERT_EQ(pResult->m_anMeterScales.size(), pResult->m_astrMeterNames.size());
    if (c.pszMeterName) {
        const qsizetype i = pResult->m_astrMeterNames.indexOf(c.pszMeterName);
        ASSERT_GE(i, 0) << qPrintable(pResult->m_astrMeterNames.join(','));
        EXPECT_EQ(pResult->m_anMeterValues[i], c.nMeterValue);
    }

    // The status lines.
    pResult = window.Request(worker, connection, RequestReadStatusLines);
    ASSERT_NE(pResult, nullptr);
    ASSERT_EQ(pResult->m_anValues.size(), pResult->m_astrNames.size());
    if (c.pszStatusLine) {
        const qsizetype i = pResult->m_astrNames.indexOf(c.pszStatusLine);
        ASSERT_GE(i, 0) << qPrintable(pResult->m_astrNames.join('|'));
        EXPECT_EQ(pResult->m_anValues[i], c.nStatusValue);
    }

    if (!c.pszModeName)
        return;
    // The dropdowns: the mode as the radio has it (USB), then CW selected by its code.
    pResult = window.Request(worker, connection, RequestReadDropdowns);
    ASSERT_NE(pResult, nullptr);
    ASSERT_EQ(pResult->m_astrDropdownValues.size(), pResult->m_astrDropdownNames.size());
    qsizetype i = pResult->m_astrDropdownNames.indexOf(c.pszModeName);
    ASSERT_GE(i, 0) << qPrintable(pResult->m_astrDropdownNames.join(','));
    EXPECT_EQ(pResult->m_astrDropdownValues[i], "USB");
    EXPECT_EQ(connection.GetDropdownValue(c.pszModeName), "USB");

    pResult = window.Request(worker, connection, RequestSetModeByCode, {}, ModeCw);
    ASSERT_NE(pResult, nullptr);
    if (c.pszModeField) {
        EXPECT_TRUE(WaitForStatus(radio.sim, c.pszModeField, c.pszCwValue)) << qPrintable(radio.sim.Control("status"));
    }
    pResult = window.Request(worker, connection, RequestReadDropdowns);
    ASSERT_NE(pResult, nullptr);
    i = pResult->m_astrDropdownNames.indexOf(c.pszModeName);
    ASSERT_GE(i, 0);
    EXPECT_EQ(pResult->m_astrDropdownValues[i], GetModeLabel(c.pszModel, ModeCw));
}

INSTANTIATE_TEST_SUITE_P(EachFamily, RequestFamilies, testing::ValuesIn(kCases));
