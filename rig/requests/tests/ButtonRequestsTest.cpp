// Buttons and sliders against the radio simulator program over pseudo-terminals: for each
// family the routines press a button and read its state back, set a slider and read it back,
// and what comes out is what the simulated radio holds.
#include "rig/cat/Connection.h"
#include "rig/cat/tests/RadioSimProcess.h"
#include "rig/requests/RequestRoutines.h"
#include "rig/requests/SliderTables.h"
#include "testsupport/SimulatorFixture.h"

#include <QStringList>
#include <functional>
#include <future>
#include <gtest/gtest.h>

namespace {

struct ButtonCheck {
    const char* pszButton;
    bool bReadable;  // false: the state cannot be read back (pressed only)
};

struct SliderCheck {
    const char* pszSlider;
    int nValue;
};

struct ModelRun {
    const char* pszSimModel;
    const char* pszModel;
    int nFamily;
    const char* pszCivAddress;
    std::vector<ButtonCheck> vecButtons;
    std::vector<SliderCheck> vecSliders;
    std::vector<ButtonCheck> vecVfoButtons;  // VFO buttons pressed and read back (lit after the press)
};

QString ReadOne(const ModelRun& run, CConnection& connection, const QString& strButton, int& nState)
{
    QStringList lstNames;
    QList<int> lstStates;
    if (run.nFamily == FamilyYaesu)
        connection.ClearYaesuReplyCache();  // as the dispatcher does before a named read
    ReadButtonStates(run.pszModel, strButton, &connection, lstNames, lstStates);
    if (lstNames != QStringList{strButton} || lstStates.size() != 1)
        return QStringLiteral("%1: read gave %2 names").arg(strButton).arg(lstNames.size());
    nState = lstStates[0];
    return {};
}

// Runs one model; returns the failures found, one per line.
QStringList RunModel(const ModelRun& run)
{
    QStringList lstFailures;
    CRadioSimProcess sim;
    QString strError;
    if (!sim.Start(run.pszSimModel, {}, strError))
        return {QStringLiteral("%1: simulator did not start: %2").arg(run.pszModel, strError)};
    CConnection connection;
    uint8_t nId = 0;
    QString strServer, strMessage;
    if (!connection.Connect(nullptr, run.nFamily, run.pszModel, sim.PortPath(), "9600", run.pszCivAddress, false, false, false, false,
                            nId, strServer, strMessage))
        return {QStringLiteral("%1: no connect: %2").arg(run.pszModel, strMessage)};
    if (run.nFamily == FamilyPcr1000)
        connection.m_nModelFlags = 1;

    for (const ButtonCheck& check : run.vecButtons) {
        for (int nValue : {1, 0, 1}) {
            PressButton(run.pszModel, check.pszButton, nValue, &connection);
            if (!check.bReadable)
                continue;
            int nState = -2;
            const QString strProblem = ReadOne(run, connection, check.pszButton, nState);
            if (!strProblem.isEmpty())
                lstFailures << QStringLiteral("%1 %2").arg(run.pszModel, strProblem);
            else if (nState != nValue)
                lstFailures << QStringLiteral("%1 %2: pressed %3, read %4").arg(run.pszModel, check.pszButton).arg(nValue).arg(nState);
        }
    }
    for (const ButtonCheck& check : run.vecVfoButtons) {
        if (!PressVfoButton(run.pszModel, check.pszButton, &connection)) {
            lstFailures << QStringLiteral("%1 VFO %2: not handled").arg(run.pszModel, check.pszButton);
            continue;
        }
        QStringList lstNames;
        QList<int> lstStates;
        ReadVfoButtonStates(run.pszModel, check.pszButton, &connection, lstNames, lstStates);
        if (lstNames != QStringList{check.pszButton})
            lstFailures << QStringLiteral("%1 VFO %2: %3 names").arg(run.pszModel, check.pszButton).arg(lstNames.size());
        else if (check.bReadable && lstStates.value(0) != 1)
            lstFailures << QStringLiteral("%1 VFO %2: read %3").arg(run.pszModel, check.pszButton).arg(lstStates.value(0));
    }
    for (const SliderCheck& check : run.vecSliders) {
        const int nRow = FindSliderDefinition(run.pszModel, check.pszSlider);
        if (nRow < 0) {
            lstFailures << QStringLiteral("%1 slider %2: no row").arg(run.pszModel, check.pszSlider);
            continue;
        }
        const int nBefore = ReadSliderValue(run.pszModel, nRow, &connection);
        SetSliderValue(check.nValue, run.pszModel, nRow, &connection);
        const int nAfter = ReadSliderValue(run.pszModel, nRow, &connection);
        if (nBefore < 0 || nAfter != check.nValue)
            lstFailures << QStringLiteral("%1 slider %2: before %3, set %4, read %5")
                               .arg(run.pszModel, check.pszSlider)
                               .arg(nBefore)
                               .arg(check.nValue)
                               .arg(nAfter);
    }
    return lstFailures;
}

}  // namespace

TEST(ButtonAndSliderRequests, EachFamilyPressesReadsAndSetsOnItsSimulator)
{
    ZLV_REQUIRE_RADIO_SIMULATOR();
    const std::vector<ModelRun> vecRuns = {
        {"TS-2000", "TS-2000", FamilyKenwood, "", {{"NB", true}, {"BC", true}}, {{"AF gain (main)", 77}, {"RF power", 55}, {"Mic gain", 40}}, {{"VFO B", true}, {"VFO A", true}}},
        {"TS-590", "TS-590", FamilyKenwood, "", {{"NB 1", true}, {"Proc", true}}, {{"AF gain", 120}, {"RF gain", 200}, {"Squelch", 30}}, {{"VFO B", true}}},
        {"TS-890", "TS-890", FamilyKenwood, "", {{"VOX", true}}, {{"IF shift", 3}}, {}},
        {"K3", "K3", FamilyElecraft, "", {{"NB", true}, {"VOX", true}, {"ATT", true}}, {{"AF Gain", 150}, {"RF power (High)", 57}, {"RF power (Low)", 57}, {"RIT/XIT Offset", -120}}, {{"TX-B", true}, {"TX-A", true}}},
        {"FT-991", "FT-991", FamilyKenwood, "", {{"Att", true}, {"Bk-in", true}}, {{"AF gain", 99}, {"IF shift", 700}, {"Mic gain", 33}}, {{"TX B", true}, {"TX A", true}}},
        {"IC-7300", "IC-7300", FamilyIcom, "94", {{"NB", true}, {"VOX", true}, {"Split", true}, {"TX", true}}, {{"AF gain", 77}, {"IF shift", 128}, {"RF power", 200}, {"Keyer ./- ratio", 33}}, {{"A = B", false}}},
        {"IC-9700", "IC-9700", FamilyIcom, "A2", {{"NB", true}, {"Comp", true}}, {{"AF gain", 12}, {"Mic gain", 150}}, {}},
        {"FT-817", "FT-817", FamilyYaesu, "", {{"TX", true}}, {}, {}},
        {"FT-847", "FT-847", FamilyYaesu, "", {{"SAT", true}}, {}, {}},
        {"TT-Orion", "TT-Orion", FamilyTenTec, "", {}, {{"Main PBT", 1500}, {"Main AF Gain", 100}, {"Main AGC Hang", 15}}, {}},
        {"TT-OMNI VII", "TT-OMNI VII (Remote)", FamilyTenTec, "", {}, {{"Noise Blanker", 5}}, {}},
        {"DXS-R8", "DXS-R8 or R9", FamilyAlinco, "", {{"NB", true}}, {}, {}},
        {"NRD-535", "NRD-535", FamilyNrd535, "", {{"ATT", true}, {"Fast", true}}, {}, {}},
        {"PCR-1000", "PCR-1000", FamilyPcr1000, "", {{"AGC", true}, {"NB", true}}, {{"AF Gain", 128}, {"Squelch", 40}}, {}},
    };
    std::vector<std::future<QStringList>> vecResults;
    for (const ModelRun& run : vecRuns)
        vecResults.push_back(std::async(std::launch::async, [&run] { return RunModel(run); }));
    for (auto& result : vecResults) {
        const QStringList lst = result.get();
        EXPECT_TRUE(lst.isEmpty()) << qPrintable(lst.join('\n'));
    }
}

TEST(ButtonAndSliderRequests, VfoSwapsAndCopiesMoveTheSimulatorsFrequencies)
{
    ZLV_REQUIRE_RADIO_SIMULATOR();
    struct Case {
        const char* pszSimModel;
        const char* pszModel;
        int nFamily;
        const char* pszButton;
        const char* pszFreqA;  // the simulator's VFOs afterwards (started at 7074000 and 14074000)
        const char* pszFreqB;
    };
    const Case aCases[] = {
        {"TT-Orion", "TT-Orion", FamilyTenTec, "A <> B", "14074000", "7074000"},
        {"TT-Orion", "TT-Orion", FamilyTenTec, "B = A", "7074000", "7074000"},
        {"TT-Orion", "TT-Orion", FamilyTenTec, "A = B", "14074000", "14074000"},
        {"TS-2000", "TS-2000", FamilyKenwood, "A > B", "7074000", "7074000"},
        {"TS-2000", "TS-2000", FamilyKenwood, "B > A", "14074000", "14074000"},
        {"FT-817", "FT-817", FamilyYaesu, "A <> B", "14074000", "7074000"},
        {"FT-817", "FT-817", FamilyYaesu, "A = B", "7074000", "7074000"},
    };
    std::vector<std::future<QString>> vecResults;
    for (const Case& c : aCases) {
        vecResults.push_back(std::async(std::launch::async, [&c]() -> QString {
            CRadioSimProcess sim;
            QString strError;
            if (!sim.Start(c.pszSimModel, {"--frequency", "7074000"}, strError))
                return strError;
            CConnection connection;
            uint8_t nId = 0;
            QString strServer, strMessage;
            if (!connection.Connect(nullptr, c.nFamily, c.pszModel, sim.PortPath(), "9600", "", false, false, false, false,
                                    nId, strServer, strMessage))
                return "no connect: " + strMessage;
            // VFO B to 14.074 MHz the radio's own way.
            if (c.nFamily == FamilyTenTec) {
                connection.SendTenTecCommand("*BF14074000");
            } else if (c.nFamily == FamilyYaesu) {
                connection.SendYaesuCommandAndRefresh(0x81, 0, 0, 0, 0);
                connection.SetYaesuFrequency(0, 14074000);
                connection.SendYaesuCommandAndRefresh(0x81, 0, 0, 0, 0);
            } else {
                connection.SetFrequency(1, 14074000);
            }
            if (sim.Status("freqB") != "14074000")
                return "VFO B not set: " + sim.Status("freqB");
            if (!PressVfoButton(c.pszModel, c.pszButton, &connection))
                return "not handled";
            const QString strA = sim.Status("freqA"), strB = sim.Status("freqB");
            if (strA != c.pszFreqA || strB != c.pszFreqB)
                return QStringLiteral("A %1, B %2").arg(strA, strB);
            return {};
        }));
    }
    for (size_t i = 0; i < vecResults.size(); ++i) {
        const QString strProblem = vecResults[i].get();
        EXPECT_TRUE(strProblem.isEmpty()) << aCases[i].pszModel << " " << aCases[i].pszButton << ": " << qPrintable(strProblem);
    }
}

TEST(ButtonAndSliderRequests, ReadsGiveWhatTheSimulatedRadioHolds)
{
    ZLV_REQUIRE_RADIO_SIMULATOR();
    // The radio's own setting is changed on the simulator (as the operator's hand would) and
    // then read through the routines; writes through the routines show in the radio's store.
    struct Case {
        const char* pszSimModel;
        const char* pszModel;
        int nFamily;
        const char* pszCivAddress;
        const char* pszSimKey;
        const char* pszStored;
        const char* pszSlider;  // or null: pszButton is read
        const char* pszButton;
        int nExpected;
    };
    const Case aCases[] = {
        {"TS-590", "TS-590", FamilyKenwood, "", "AG0", "123", "AF gain", nullptr, 123},
        {"TS-890", "TS-890", FamilyKenwood, "", "IS", "+0150", "IF shift", nullptr, 3},
        {"FT-991", "FT-991", FamilyKenwood, "", "IS0", "-0300", "IF shift", nullptr, 700},
        {"K3", "K3", FamilyElecraft, "", "PC", "0570", "RF power (Low)", nullptr, 57},
        {"K3", "K3", FamilyElecraft, "", "RO", "-0120", "RIT/XIT Offset", nullptr, -120},
        {"IC-7300", "IC-7300", FamilyIcom, "94", "14-01", "0200", "AF gain", nullptr, 200},
        {"IC-7300", "IC-7300", FamilyIcom, "94", "14-07", "0100", "IF shift", nullptr, 150},  // with 14-08 at 0200
        {"TT-Orion", "TT-Orion", FamilyTenTec, "", "RMP", "-500", "Main PBT", nullptr, 500},
        {"TT-Orion", "TT-Orion", FamilyTenTec, "", "RMAH", "1.5", "Main AGC Hang", nullptr, 15},
        {"TS-2000", "TS-2000", FamilyKenwood, "", "NB", "1", nullptr, "NB", 1},
        {"K3", "K3", FamilyElecraft, "", "RA", "01", nullptr, "ATT", 1},
        {"IC-7300", "IC-7300", FamilyIcom, "94", "16-22", "01", nullptr, "NB", 1},
        {"IC-7300", "IC-7300", FamilyIcom, "94", "16-46", "00", nullptr, "VOX", 0},
    };
    std::vector<std::future<QString>> vecResults;
    for (const Case& c : aCases) {
        vecResults.push_back(std::async(std::launch::async, [&c]() -> QString {
            CRadioSimProcess sim;
            QString strError;
            if (!sim.Start(c.pszSimModel, {}, strError))
                return strError;
            CConnection connection;
            uint8_t nId = 0;
            QString strServer, strMessage;
            if (!connection.Connect(nullptr, c.nFamily, c.pszModel, sim.PortPath(), "9600", c.pszCivAddress, false, false,
                                    false, false, nId, strServer, strMessage))
                return "no connect: " + strMessage;
            const QString strAnswer = sim.Control(QStringLiteral("setting %1 %2").arg(c.pszSimKey, c.pszStored));
            if (!strAnswer.startsWith("OK"))
                return "simulator: " + strAnswer;
            if (QString(c.pszSimKey) == "14-07" && !sim.Control("setting 14-08 0200").startsWith("OK"))
                return "simulator: 14-08";
            int nRead = -2;
            if (c.pszSlider) {
                nRead = ReadSliderValue(c.pszModel, FindSliderDefinition(c.pszModel, c.pszSlider), &connection);
            } else {
                QStringList lstNames;
                QList<int> lstStates;
                ReadButtonStates(c.pszModel, c.pszButton, &connection, lstNames, lstStates);
                nRead = lstStates.value(0, -2);
            }
            if (nRead != c.nExpected)
                return QStringLiteral("read %1").arg(nRead);
            return {};
        }));
    }
    for (size_t i = 0; i < vecResults.size(); ++i) {
        const QString strProblem = vecResults[i].get();
        EXPECT_TRUE(strProblem.isEmpty()) << aCases[i].pszModel << " " << aCases[i].pszSimKey << ": " << qPrintable(strProblem);
    }
}
