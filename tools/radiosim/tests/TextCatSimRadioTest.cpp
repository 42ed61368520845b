// The text CAT radios, driven in-process: what each command does to the state and what
// goes back on the wire.
#include "tools/radiosim/SimOptions.h"
#include "tools/radiosim/TextCatSimRadio.h"
#include "tools/radiosim/tests/SimTestSupport.h"

#include <gtest/gtest.h>

namespace {

using simtest::CInProcessRadio;

struct SExchange {
    const char* pszModel;
    const char* pszSent;
    const char* pszExpected;
};

class TextExchangeTest : public testing::TestWithParam<SExchange> {};

TEST_P(TextExchangeTest, AnswersAsTheRadio)
{
    CInProcessRadio radio(GetParam().pszModel);
    EXPECT_EQ(radio(GetParam().pszSent), QByteArray(GetParam().pszExpected)) << GetParam().pszSent;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, TextExchangeTest,
    testing::Values(
        // Identification of each model.
        SExchange {"TS-2000", "ID;", "ID019;"}, SExchange {"TS-590", "ID;", "ID021;"},
        SExchange {"TS-890", "ID;", "ID024;"}, SExchange {"K3", "ID;", "ID017;"}, SExchange {"K2", "ID;", "ID017;"},
        SExchange {"FT-991", "ID;", "ID0570;"},
        // Frequencies: 11 digits on Kenwood and Elecraft, 9 on the FT-991.
        SExchange {"TS-2000", "FA;", "FA00014250000;"}, SExchange {"FT-991", "FA;", "FA014250000;"},
        SExchange {"TS-2000", "FA00007074000;FA;", "FA00007074000;"},
        SExchange {"FT-991", "FB021074000;FB;", "FB021074000;"},
        // A set with the wrong width, out of range or non-digits is refused; the state stays.
        SExchange {"TS-2000", "FA7074000;FA;", "?;FA00014250000;"},
        SExchange {"FT-991", "FA00007074000;", "?;"}, SExchange {"TS-590", "FA00070000000;", "?;"},
        SExchange {"K3", "FA0001425000X;", "?;"},
        // Unknown commands, and commands a model does not have.
        SExchange {"TS-2000", "ZZ;", "?;"}, SExchange {"TS-2000", "XY123;", "?;"}, SExchange {"FT-991", "FR;", "?;"},
        SExchange {"FT-991", "RX;", "?;"}, SExchange {"K2", "TQ;", "?;"}, SExchange {"TS-2000", "SM;", "?;"},
        // Modes: Kenwood "MD", Yaesu "MD0" with hex codes, Elecraft "MD$" for the sub receiver.
        SExchange {"TS-2000", "MD3;MD;", "MD3;"}, SExchange {"TS-2000", "MD8;", "?;"},
        SExchange {"FT-991", "MD0C;MD0;", "MD0C;"}, SExchange {"FT-991", "MD;", "?;"},
        SExchange {"K3", "MD$6;MD$;MD;", "MD$6;MD2;"}, SExchange {"TS-890", "OM03;OM0;MD;", "OM03;MD3;"},
        // Plain settings, including answers that hold more than a set carries.
        SExchange {"TS-2000", "NB1;NB;", "NB1;"}, SExchange {"TS-2000", "NB2;", "?;"},
        SExchange {"TS-590", "NB2;NB;", "NB2;"},
        SExchange {"TS-2000", "RA01;RA;", "RA0100;"}, SExchange {"TS-2000", "PA1;PA;", "PA10;"},
        SExchange {"TS-2000", "AC110;AC;", "AC110;"}, SExchange {"TS-2000", "SA1000000;SA;", "SA1000000;"},
        SExchange {"TS-2000", "SM0;SM1;", "SM00000;SM10000;"}, SExchange {"TS-890", "MO01;MO0;", "MO01;"},
        SExchange {"TS-890", "EQT01;EQT0;", "EQT01;"}, SExchange {"FT-991", "BP00001;BP00;", "BP00001;"},
        SExchange {"FT-991", "SM0;", "SM0000;"}, SExchange {"K3", "SMH;", "SMH000;"},
        // Read-only and action commands used the wrong way round.
        SExchange {"TS-2000", "SM00001;", "?;"}, SExchange {"TS-2000", "CI;", ""}, SExchange {"TS-2000", "CI1;", "?;"},
        // Yaesu menu items.
        SExchange {"FT-991", "EX0321;EX032;", "EX0321;"}, SExchange {"FT-991", "EX154;", "?;"},
        // Elecraft K2 crystal filters: "FW0000n" selects filter n, the answer gives its bandwidth.
        SExchange {"K2", "MD3;FW00002;FW;", "FW070020;"}, SExchange {"K2", "FW00005;", "?;"},
        // Bare terminators (wake-up characters) are not commands.
        SExchange {"TS-2000", ";;;;;", ""}));

TEST(TextCatSimRadio, InformationAnswerHasTheFieldsWhereTheRadioPutsThem)
{
    CInProcessRadio ts2000("TS-2000");
    // Split: receive on VFO A in CW, transmit on VFO B (7.074 MHz, USB).
    EXPECT_EQ(ts2000("FA00007010000;MD3;FT1;"), QByteArray());
    QByteArray abyIf = ts2000("IF;");
    ASSERT_EQ(abyIf.size(), 38) << abyIf.constData();
    QByteArray abyParams = abyIf.mid(2, 35);
    EXPECT_EQ(abyParams.left(11), "00007010000");
    EXPECT_EQ(abyParams.at(26), '0');  // receiving
    EXPECT_EQ(abyParams.at(27), '3');  // mode CW
    EXPECT_EQ(abyParams.at(28), '0');  // receive VFO A
    EXPECT_EQ(abyParams.at(30), '1');  // split
    // While transmitting the answer shows the transmit VFO.
    abyParams = ts2000("TX;IF;").mid(2, 35);
    EXPECT_EQ(abyParams.left(11), "00007074000");
    EXPECT_EQ(abyParams.at(26), '1');
    EXPECT_EQ(abyParams.at(27), '2');
    EXPECT_EQ(ts2000("RX;FR2;IF;").mid(2, 11), "00014250000") << "memory mode shows the memory channel";

    CInProcessRadio ft991("FT-991");
    ft991("FA007074000;MD03;");
    const QByteArray abyYaesu = ft991("IF;");
    ASSERT_EQ(abyYaesu.size(), 28) << abyYaesu.constData();
    EXPECT_EQ(abyYaesu.mid(2, 3), "001");
    EXPECT_EQ(abyYaesu.mid(5, 9), "007074000");
    EXPECT_EQ(abyYaesu.at(2 + 19), '3');  // mode

    CInProcessRadio k3("K3");
    k3("FT1;");
    const QByteArray abyK3 = k3("IF;");
    ASSERT_EQ(abyK3.size(), 38) << abyK3.constData();
    EXPECT_EQ(abyK3.at(2 + 30), '1');  // split
}

TEST(TextCatSimRadio, ReceiveAndTransmitVfosMakeSplit)
{
    CInProcessRadio ts2000("TS-2000");
    EXPECT_EQ(ts2000("FR1;FR;FT;"), "FR1;FT1;") << "choosing the receive VFO moves the transmit VFO too";
    EXPECT_EQ(ts2000("FT0;FT;FR;"), "FT0;FR1;");
    EXPECT_TRUE(ts2000.Radio().StatusText().contains("split=1"));

    // Yaesu: FT2 / FT3 choose VFO-A / VFO-B for transmit and read back as 0 / 1.
    CInProcessRadio ft991("FT-991");
    EXPECT_EQ(ft991("FT3;FT;"), "FT1;");
    EXPECT_EQ(ft991("FT2;FT;"), "FT0;");
    EXPECT_EQ(ft991("FT4;"), "?;");
}

TEST(TextCatSimRadio, SwitchedOffRadioAnswersOnlyThePowerSwitch)
{
    SSimRadioOptions options;
    options.m_bPoweredOn = false;
    CInProcessRadio ts590("TS-590", options);
    EXPECT_EQ(ts590("FA;ID;IF;"), QByteArray());
    EXPECT_EQ(ts590("PS;"), "PS0;");
    EXPECT_EQ(ts590(";;;;;PS1;FA;"), "FA00014250000;");
    EXPECT_EQ(ts590("PS0;FA;PS;"), "PS0;");
}

TEST(TextCatSimRadio, YaesuVfoOperations)
{
    CInProcessRadio ft991("FT-991");
    ft991("FA014074000;FB007074000;MD01;");
    EXPECT_EQ(ft991("SV;FA;FB;MD0;"), "FA007074000;FB014074000;MD02;");
    EXPECT_EQ(ft991("AB;FB;"), "FB007074000;");
    EXPECT_EQ(ft991("TX1;TX;TX0;TX;"), "TX1;TX0;");
}

TEST(TextCatSimRadio, FrontPanelTuneIsAnnouncedOnlyWithAutoInformation)
{
    CInProcessRadio ts2000("TS-2000");
    CSimRadio& radio = ts2000.Radio();
    QByteArray abyOut;
    radio.SetSink([&](const QByteArray& aby, bool) { abyOut += aby; });
    EXPECT_TRUE(radio.FrontPanelTune(7010000));
    EXPECT_EQ(abyOut, QByteArray());
    radio.Receive("AI2;");
    EXPECT_TRUE(radio.FrontPanelTune(7020000));
    EXPECT_EQ(abyOut, "FA00007020000;");
    abyOut.clear();
    radio.Receive("AI1;");
    EXPECT_TRUE(radio.FrontPanelTune(7030000));
    EXPECT_TRUE(abyOut.startsWith("IF00007030000")) << abyOut.constData();
    EXPECT_FALSE(radio.FrontPanelTune(99000000)) << "outside the TS-2000's ranges";
}

TEST(TextCatSimRadio, CommandsArriveInAnyChunking)
{
    CInProcessRadio k3("K3");
    EXPECT_EQ(k3("F"), QByteArray());
    EXPECT_EQ(k3("A0000702"), QByteArray());
    EXPECT_EQ(k3("5000;F"), QByteArray());
    EXPECT_EQ(k3("A;"), "FA00007025000;");
    EXPECT_EQ(k3.Radio().CommandsReceived(), 2);
}

}  // namespace
