#include "rig/shell/tests/RequestWorkerSupport.h"
#include "testsupport/SimulatorFixture.h"
#include <gtest/gtest.h>
#include <QDebug>

TEST(RequestWorkerProbe, Dump)
{
    ZLV_REQUIRE_RADIO_SIMULATOR();
    const char* aModels[][3] = {{"IC-7300", "IC-7300", "1"}, {"K3", "K3", "2"}, {"FT-991", "FT-991", "3"},
                                {"FT-817", "FT-817", "4"}, {"TS-2000", "TS-2000", "3"}, {"TT-Orion", "TT-Orion", "5"}};
    for (auto& m : aModels) {
        SimulatedRadio radio;
        ASSERT_TRUE(radio.Open(m[0], m[1], QString(m[2]).toInt(), "9600", QString(m[2]) == "1" ? "94" : "")) << qPrintable(radio.strError);
        CRigWorkerThread worker("CommsThread");
        ASSERT_TRUE(worker.StartWorker());
        CResultWindow window;
        for (int nType : {1000, 1003, 1004, 1007, 1005}) {
            RadioDataResult* p = window.Request(worker, radio.connection, nType);
            ASSERT_NE(p, nullptr);
            qDebug() << m[1] << nType << p->m_nFrequency << p->m_astrDropdownNames << p->m_astrDropdownValues << p->m_nMeterValue
                     << p->m_nMeterAux << p->m_nMeterScale << p->m_strMeterLabel << p->m_astrMeterNames << p->m_anMeterValues
                     << p->m_astrNames << p->m_anValues;
        }
        qDebug() << radio.sim.Control("status");
    }
}
