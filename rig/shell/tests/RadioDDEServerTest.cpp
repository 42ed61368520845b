// The rig program's DDE service across two processes: this test serves "ZLV_RADIO_nnn"
// with a radio on the TS-2000 simulator; the DDE peer program is the client.
#include "rig/shell/RadioDDEServer.h"
#include "rig/shell/tests/ConnectionRadioLink.h"

#include "platform/dde/tests/DdePeerProcess.h"
#include "rig/cat/RadioModelTable.h"
#include "rig/cat/tests/RadioSimProcess.h"
#include "testsupport/SimulatorFixture.h"

#include <gtest/gtest.h>

using ddetest::CDdePeer;
using ddetest::WaitUntil;

namespace {

class RadioDDEServerTest : public zlvtest::CRadioSimulatorTest {
protected:
    void SetUp() override
    {
        zlvtest::CRadioSimulatorTest::SetUp();
        QString strError;
        ASSERT_TRUE(m_sim.Start("TS-2000", {}, strError)) << qPrintable(strError);
        uint8_t nId = 0;
        QString strServer, strMessage;
        ASSERT_TRUE(m_connection.Connect(nullptr, GetConnectionFamily("TS-2000"), "TS-2000", m_sim.PortPath(), "9600", "",
                                         false, false, false, true, nId, strServer, strMessage))
            << qPrintable(strMessage);
        ASSERT_TRUE(m_connection.SetFrequency(0, 14074000));
        ASSERT_TRUE(m_connection.SetFrequency(1, 10136000));
        ASSERT_TRUE(m_connection.SetMode(2));

        m_server.SetProductInfo("Zelvane", "2.7.1", "");
        m_server.SetRadioProvider([this] { return m_pTarget; });
        m_server.SetBringToFront([this] { ++m_nBroughtForward; });
        m_server.SetDdeActivity([this] { ++m_nDdeSignals; });
        ASSERT_EQ(m_server.RegisterInstanceService(), "ZLV_RADIO_000");
        m_server.InitRadioTopic();
        ASSERT_TRUE(m_peer.Start());
        ASSERT_EQ(m_peer.Ask("connect ZLV_RADIO_000 ZLV_CAT"), "OK");
    }

    QString Item(const char* pszItem) { return m_peer.Ask(QString("request ") + pszItem); }

    CRadioSimProcess m_sim;
    CConnection m_connection;
    CConnectionRadioLink m_radio{&m_connection};
    IRadioLink* m_pTarget = &m_radio;
    CRadioDDEServer m_server;
    CDdePeer m_peer{ZLV_DDE_PEER};
    int m_nBroughtForward = 0;
    int m_nDdeSignals = 0;
};

TEST_F(RadioDDEServerTest, EveryItemHasItsTextForm)
{
    m_radio.Publish(m_server);  // the radio window's poll result
    const struct {
        const char* pszItem;
        const char* pszValue;
    } aItems[] = {
        {"ZLV_BAND", ""},           {"ZLV_FREQUENCY", "14.074.000"}, {"ZLV_HERTZ", "14074000"},
        {"ZLV_HERTZ_A", "14074000"}, {"ZLV_HERTZ_B", "10136000"},     {"ZLV_MODE", "USB"},
        {"ZLV_PRODUCT", "Zelvane v2.7.1"}, {"ZLV_RADIO", "TS-2000"}, {"ZLV_EXEC_RESULT", ""},
        {"ZLV_SMETER", ""},         {"ZLV_SMETER_RAW", ""},          {"ZLV_TRANSVERTER", ""},
        {"ZLV_SAT_DOWNLINK", ""},   {"ZLV_SAT_UPLINK", ""},          {"ZLV_SAT_DOWNLINK_MODE", ""},
        {"ZLV_SAT_UPLINK_MODE", ""}, {"ZLV_SAT_DOWNLINK_RADIO", ""}, {"ZLV_SAT_UPLINK_RADIO", ""},
        {"ZLV_DOPPLER_DOWNLINK", ""}, {"ZLV_DOPPLER_UPLINK", ""},    {"ZLV_BUTTON_STATUS", ""},
        {"ZLV_DROPDOWN_LIST", ""},  {"ZLV_TX", "Off"},               {"ZLV_TX_METERS", ""},
    };
    for (const auto& c : aItems)
        EXPECT_EQ(Item(c.pszItem), QString("VALUE %1 [zero]").arg(c.pszValue)) << c.pszItem;
    EXPECT_EQ(Item("TopicItemList"),
              "VALUE TopicItemList\\tFormats\\tZLV_BAND\\tZLV_FREQUENCY\\tZLV_HERTZ\\tZLV_HERTZ_A\\tZLV_HERTZ_B\\tZLV_MODE\\t"
              "ZLV_PRODUCT\\tZLV_RADIO\\tZLV_EXEC_RESULT\\tZLV_SMETER\\tZLV_SMETER_RAW\\tZLV_TRANSVERTER\\t"
              "ZLV_SAT_DOWNLINK\\tZLV_SAT_UPLINK\\tZLV_SAT_DOWNLINK_MODE\\tZLV_SAT_UPLINK_MODE\\t"
              "ZLV_SAT_DOWNLINK_RADIO\\tZLV_SAT_UPLINK_RADIO\\tZLV_DOPPLER_DOWNLINK\\tZLV_DOPPLER_UPLINK\\t"
              "ZLV_BUTTON_STATUS\\tZLV_DROPDOWN_LIST\\tZLV_TX\\tZLV_TX_METERS [zero]");
    EXPECT_EQ(Item("NO_SUCH_ITEM"), "FAIL 16393");

    // A radio window that goes resets every item but the product.
    m_server.ResetItems();
    EXPECT_EQ(Item("ZLV_HERTZ"), "VALUE  [zero]");
    EXPECT_EQ(Item("ZLV_PRODUCT"), "VALUE Zelvane v2.7.1 [zero]");
}

TEST_F(RadioDDEServerTest, AdviseOnTheFrequencyPushesEachChange)
{
    m_radio.Publish(m_server);
    ASSERT_EQ(m_peer.Ask("advise ZLV_FREQUENCY"), "OK");
    // The radio is tuned at its front panel; the window's next poll publishes it.
    ASSERT_TRUE(m_sim.Control("tune 7074000").startsWith("OK"));
    m_radio.Publish(m_server);
    EXPECT_EQ(m_peer.NextAdvise(), "ADVISE ZLV_FREQUENCY 7.074.000 [zero] thread=main");
    // An unchanged value is not pushed again; a frequency set over DDE is.
    m_radio.Publish(m_server);
    EXPECT_EQ(m_peer.Ask("execute freq3573000"), "OK");
    m_radio.Publish(m_server);
    EXPECT_EQ(m_peer.NextAdvise(), "ADVISE ZLV_FREQUENCY 3.573.000 [zero] thread=main");
    EXPECT_TRUE(m_peer.Advised().isEmpty());
}

TEST_F(RadioDDEServerTest, ExecuteVerbsActOnTheRadio)
{
    const struct {
        const char* pszCommand;
        const char* pszAnswer;
        const char* pszResult;  // ZLV_EXEC_RESULT afterwards
        const char* pszField;   // simulator state checked, and its value
        const char* pszSim;
    } aCases[] = {
        {"freq 7074000", "OK", "Frequency set", "freqA", "7074000"},
        {"frqa14074000", "OK", "Frequency A set", "freqA", "14074000"},
        {"frqb3573000", "OK", "Frequency B set", "freqB", "3573000"},
        {"freq99999999999", "OK", "Frequency set", "msg", "SetFreq 0 2147483647"},  // saturates
        {"freq14074000xyz", "OK", "Frequency set", "freqA", "14074000"},
        {"mode  cw ", "OK", "Mode cw set", "modeA", "3"},
        {"mode usb", "OK", "Mode usb set", "modeA", "2"},
        {"mode SSB", "FAIL 16393", "Mode SSB not supported", "modeA", "2"},
        {"butn TX=On", "OK", "Command: butn TX=On", "tx", "1"},
        {"butn tx=off", "OK", "Command: butn tx=off", "tx", "0"},
        {"butn @Mode=FM", "OK", "Command: butn @Mode=FM", "modeA", "4"},
        {"drop mode=lsb", "OK", "Command: drop mode=lsb", "modeA", "1"},
        {"drop mode=wfm", "OK", "Command: drop mode=wfm", "modeA", "1"},  // not an entry
        {"butn TX", "FAIL 16393", "Unknown option: butn TX", "tx", "0"},
        {"FREQ14074000", "FAIL 16393", "Command: FREQ14074000", "freqA", "14074000"},
        {"what", "FAIL 16393", "Command: what", "freqA", "14074000"},
        {"freq-5", "FAIL 16393", "Command: freq-5", "freqA", "14074000"},
    };
    m_sim.Control("tune 14074000");
    for (const auto& c : aCases) {
        EXPECT_EQ(m_peer.Ask(QString("execute ") + c.pszCommand), c.pszAnswer) << c.pszCommand;
        EXPECT_EQ(m_server.ItemValue(CRadioDDEServer::ZLV_EXEC_RESULT), c.pszResult) << c.pszCommand;
        if (QString(c.pszField) == "msg")
            EXPECT_EQ(m_radio.m_lstMessages.value(m_radio.m_lstMessages.size() - 1), c.pszSim) << c.pszCommand;
        else
            EXPECT_EQ(m_sim.Status(c.pszField), c.pszSim) << c.pszCommand;
    }
    EXPECT_GE(m_nDdeSignals, 5);
    EXPECT_EQ(m_peer.Ask("execute topw"), "OK");
    EXPECT_EQ(m_nBroughtForward, 1);
}

TEST_F(RadioDDEServerTest, RefreshCommandsFillTheButtonAndDropdownItems)
{
    const struct {
        const char* pszCommand;
        const char* pszAnswer;
        int nItem;
        const char* pszValue;
    } aCases[] = {
        {"refr button_status", "OK", CRadioDDEServer::ZLV_BUTTON_STATUS, "TX=Off,@Mode=USB"},
        {"REFR DROPDOWN_LIST Mode", "OK", CRadioDDEServer::ZLV_DROPDOWN_LIST, "Mode LSB USB CW FM AM FSK CW-R FSK-R"},
        {"refr dropdown_list AGC", "OK", CRadioDDEServer::ZLV_EXEC_RESULT, "Unknown option: refr dropdown_list AGC"},
        {"refr", "FAIL 16393", CRadioDDEServer::ZLV_EXEC_RESULT, "Invalid arguments: refr"},
        {"refr button_status extra", "FAIL 16393", CRadioDDEServer::ZLV_EXEC_RESULT,
         "Invalid arguments: refr button_status extra"},
    };
    for (const auto& c : aCases) {
        EXPECT_EQ(m_peer.Ask(QString("execute ") + c.pszCommand), c.pszAnswer) << c.pszCommand;
        EXPECT_EQ(m_server.ItemValue(c.nItem), c.pszValue) << c.pszCommand;
    }
    EXPECT_EQ(Item("ZLV_DROPDOWN_LIST"), "VALUE Mode LSB USB CW FM AM FSK CW-R FSK-R [zero]");
}

TEST_F(RadioDDEServerTest, WithoutARadioWindowCommandsOnlyReport)
{
    m_pTarget = nullptr;
    const struct {
        const char* pszCommand;
        const char* pszAnswer;
        const char* pszResult;
    } aCases[] = {
        {"refr button_status", "FAIL 16393", "Radio not started"},
        {"butn TX=On", "FAIL 16393", "Radio not started"},
        {"drop Mode=CW", "FAIL 16393", "Radio not started"},
        {"freq14074000", "FAIL 16393", "Frequency set"},
        {"mode USB", "OK", "Mode USB set"},
    };
    for (const auto& c : aCases) {
        EXPECT_EQ(m_peer.Ask(QString("execute ") + c.pszCommand), c.pszAnswer) << c.pszCommand;
        EXPECT_EQ(m_server.ItemValue(CRadioDDEServer::ZLV_EXEC_RESULT), c.pszResult) << c.pszCommand;
    }
    EXPECT_EQ(m_sim.Status("freqA"), "14074000");
    EXPECT_EQ(m_sim.Status("tx"), "0");
}

TEST_F(RadioDDEServerTest, SecondInstanceTakesTheNextNumberAndAClientLeavingMidAdviseHarmsNothing)
{
    CDdePeer second(ZLV_DDE_PEER);
    ASSERT_TRUE(second.Start());
    EXPECT_EQ(second.Ask("serve ZLV_RADIO ZLV_CAT ZLV_HERTZ"), "SERVICE ZLV_RADIO_001");
    EXPECT_EQ(second.Ask("connect ZLV_RADIO_000 zlv_cat"), "OK");
    EXPECT_EQ(second.Ask("advise ZLV_HERTZ"), "OK");
    second.Kill();
    for (uint32_t nHz : {7000000u, 7001000u, 7002000u})
        m_server.SetItemValue(CRadioDDEServer::ZLV_HERTZ, nHz);
    EXPECT_EQ(m_peer.Ask("execute nonsense"), "FAIL 16393");
    EXPECT_EQ(Item("ZLV_HERTZ"), "VALUE 7002000 [zero]");

    // The killed instance's number is free again; this one keeps 000 until it goes.
    m_server.Close();
    platform::CDDEServer again;
    EXPECT_EQ(again.RegisterInstanceService("ZLV_RADIO"), "ZLV_RADIO_001");
}

}  // namespace
