// The Yaesu binary, Ten-Tec, Alinco, PCR-1000 and NRD-535 simulators driven in-process:
// the bytes each radio answers and what commands do to its state.
#include "tools/radiosim/AlincoSimRadio.h"
#include "tools/radiosim/ReceiverSimRadio.h"
#include "tools/radiosim/SimOptions.h"
#include "tools/radiosim/TenTecSimRadio.h"
#include "tools/radiosim/YaesuSimRadio.h"
#include "tools/radiosim/tests/SimTestSupport.h"

#include <gtest/gtest.h>

using simtest::Hex;

namespace {

using simtest::CInProcessRadio;

struct SBinaryExchange {
    const char* pszModel;
    const char* pszSentHex;
    const char* pszExpectedHex;
};

std::ostream& operator<<(std::ostream& os, const SBinaryExchange& c)
{
    return os << c.pszModel << ": " << c.pszSentHex;
}

class BinaryExchangeTest : public testing::TestWithParam<SBinaryExchange> {};

TEST_P(BinaryExchangeTest, AnswersAsTheRadio)
{
    CInProcessRadio radio(GetParam().pszModel);
    EXPECT_EQ(radio(Hex(GetParam().pszSentHex)).toHex(' '), Hex(GetParam().pszExpectedHex).toHex(' '));
}

INSTANTIATE_TEST_SUITE_P(
    Yaesu, BinaryExchangeTest,
    testing::Values(
        // FT-817: every command answers one byte; 03 reads frequency and mode.
        SBinaryExchange {"FT-817", "00 00 00 00 03", "01 42 50 00 01"},
        SBinaryExchange {"FT-817", "01 42 50 00 01 00 00 00 00 03", "00 01 42 50 00 01"},
        SBinaryExchange {"FT-817", "00 71 00 00 01 00 00 00 00 03", "00 00 71 00 00 01"},  // the mode goes along
        SBinaryExchange {"FT-817", "02 00 00 00 07 00 00 00 00 03", "00 01 42 50 00 02"},
        SBinaryExchange {"FT-817", "00 00 00 00 08 00 00 00 00 08", "00 F0"},  // PTT on twice
        SBinaryExchange {"FT-817", "00 00 00 00 F7", "FF"},                    // receiving
        SBinaryExchange {"FT-817", "00 00 00 00 E7", "09"},
        SBinaryExchange {"FT-817", "00 00 00 00 81 00 00 00 00 03", "00 00 70 74 00 00"},  // VFO B
        SBinaryExchange {"FT-817", "FF FF FF FF FF", ""},  // unknown opcode: no answer
        // Memory: 0055 flags (VFO A), 0059 bands (A on 20 m = 4, B on 40 m = 2).
        SBinaryExchange {"FT-817", "00 55 00 00 BB", "00 00"},
        SBinaryExchange {"FT-817", "00 59 00 00 BB", "24 00"},
        // VFO A record of band 4: 007D + 4 x 1A = 00E5; frequency at + 10.
        SBinaryExchange {"FT-817", "00 EF 00 00 BB 00 F1 00 00 BB", "00 15 BE 68"},
        // Split: the switch lives in memory byte 007A bit 7 (a client reading the memory while
        // receiving sees it); while keyed, transmit status bit 5 is set when split is on.
        SBinaryExchange {"FT-817", "00 7A 00 00 BB", "00 00"},
        SBinaryExchange {"FT-817", "00 00 00 00 02 00 7A 00 00 BB", "00 80 00"},
        SBinaryExchange {"FT-817", "00 00 00 00 02 00 00 00 00 02", "00 F0"},  // split on twice
        SBinaryExchange {"FT-817", "00 00 00 00 02 00 00 00 00 82 00 7A 00 00 BB", "00 00 00 00"},
        SBinaryExchange {"FT-817", "00 7A 80 00 BC 00 00 00 00 02", "00 F0"},  // set through the memory
        SBinaryExchange {"FT-817", "00 00 00 00 02 00 00 00 00 08 00 00 00 00 F7", "00 00 28"},
        SBinaryExchange {"FT-817", "00 00 00 00 08 00 00 00 00 F7", "00 08"},
        SBinaryExchange {"FT-817", "00 00 00 00 02 00 00 00 00 F7", "00 FF"},  // receiving: no status
        // FT-847: nothing before CAT ON, then the reads answer without an extra byte.
        SBinaryExchange {"FT-847", "00 00 00 00 03", ""},
        SBinaryExchange {"FT-847", "00 00 00 00 00 00 00 00 00 03", "01 42 50 00 01"},
        SBinaryExchange {"FT-847", "00 00 00 00 00 00 00 00 00 13", "00 00 00 00 00"},
        SBinaryExchange {"FT-847", "00 00 00 00 00 00 00 00 00 4E 00 00 00 00 13", "43 53 00 00 01"},
        SBinaryExchange {"FT-847", "00 00 00 00 00 14 52 00 00 01 00 00 00 00 03", "14 52 00 00 01"},
        // FT-1000MP: VFO records with the frequency as hertz x 1.6.
        SBinaryExchange {"FT-1000MP", "00 00 00 00 FA", "00 00 00 03 93"},
        SBinaryExchange {"FT-1000MP", "00 00 00 02 10", "00 01 5B E6 80 00 00 01 00 00 00 00 00 00 00 00"},
        SBinaryExchange {"FT-1000MP", "00 50 42 01 8A 00 00 00 03 0C 00 00 00 02 10",
                         "00 01 5B E6 80 00 00 02 80 00 00 00 00 00 00 00"},
        SBinaryExchange {"FT-1000MP", "00 00 00 00 F7", "7E 7E 7E 7E F7"},
        // FT-900: 9-byte records, frequency in 10 Hz units.
        SBinaryExchange {"FT-900", "00 00 00 03 10",
                         "00 15 BE 68 00 00 01 00 00 00 0A CB 48 00 00 01 00 00"},
        SBinaryExchange {"FT-900", "00 00 00 00 FA", "00 00 00 03 93"},
        SBinaryExchange {"FT-900", "00 00 00 01 05 00 00 00 00 FA", "40 00 00 03 93"}));

// A radio takes a command as soon as its fifth byte is in: nothing waits for a sixth.
TEST(YaesuSim, FiveBytesAreOneBlockAtOnce)
{
    CYaesuCommandAssembler assembler;
    const QList<QByteArray> lstBlocks = assembler.Push(Hex("00 00 00 00 03"));
    ASSERT_EQ(lstBlocks.size(), 1);
    EXPECT_EQ(lstBlocks.first(), Hex("00 00 00 00 03"));
    EXPECT_EQ(assembler.PendingBytes(), 0);
    // Byte by byte: the block comes with its fifth byte.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(assembler.Push(Hex("01 42 50 00 01").mid(i, 1)).isEmpty()) << i;
        EXPECT_EQ(assembler.PendingBytes(), i + 1);
    }
    EXPECT_EQ(assembler.Push(Hex("01")), QList<QByteArray>{Hex("01 42 50 00 01")});
    EXPECT_EQ(assembler.PendingBytes(), 0);
    // Twelve bytes: two blocks and two bytes pending.
    EXPECT_EQ(assembler.Push(Hex("00 00 00 00 03 00 00 00 00 E7 00 00")).size(), 2);
    EXPECT_EQ(assembler.PendingBytes(), 2);
    // The simulated radio answers a five-byte command at once.
    CInProcessRadio radio("FT-817");
    EXPECT_EQ(radio(Hex("00 00 00 00 E7")).toHex(' '), Hex("09").toHex(' '));
}

TEST(YaesuSim, Ft817SetFrequencyMovesTheBandAndItsRecord)
{
    CInProcessRadio radio("FT-817");
    // 145.5 MHz lands in band 12 (2 m): 0059 low nibble becomes C.
    EXPECT_EQ(radio(Hex("14 55 00 00 01")), Hex("00"));
    EXPECT_EQ(radio(Hex("00 59 00 00 BB")), Hex("2C 00"));
    // The 2 m record of VFO A: 007D + 12 x 1A = 01B5, frequency at 01BF.
    EXPECT_EQ(radio(Hex("01 BF 00 00 BB 01 C1 00 00 BB")), Hex("00 DE 03 F0"));
    // Tuning back to 20 m uses that band's record again.
    EXPECT_EQ(radio(Hex("01 42 50 00 01 00 00 00 00 03")), Hex("00 01 42 50 00 01"));
}

TEST(YaesuSim, Ft817AntennaBitsAreMemoryWrites)
{
    CInProcessRadio radio("FT-817");
    EXPECT_EQ(radio(Hex("00 7A 00 00 BB")), Hex("00 00"));
    // A controller sets the rear socket for HF and keeps 007B.
    EXPECT_EQ(radio(Hex("00 7A 01 00 BC")), Hex("00"));
    EXPECT_EQ(radio(Hex("00 7A 00 00 BB")), Hex("01 00"));
}

TEST(YaesuSim, Ft817PowerOffTakesOnlyPowerOn)
{
    CInProcessRadio radio("FT-817");
    EXPECT_EQ(radio(Hex("00 00 00 00 8F")), Hex("00"));
    EXPECT_EQ(radio(Hex("00 00 00 00 03")), QByteArray());
    EXPECT_EQ(radio(Hex("FF FF FF FF FF 00 00 00 00 0F")), Hex("00"));
    EXPECT_EQ(radio(Hex("00 00 00 00 03")).size(), 5);
}

TEST(YaesuSim, Ft767EchoesThenAnswersAfterTheAcknowledgement)
{
    CInProcessRadio radio("FT-767GX");
    const QByteArray abySet = Hex("00 50 42 01 08");
    EXPECT_EQ(radio(abySet), abySet) << "the echo comes at once";
    // After the acknowledgement: flags and the frequency (table bytes 1 to 5), last first.
    EXPECT_EQ(radio(Hex("00 00 00 00 0B")), Hex("00 50 42 01 00"));
    radio(Hex("00 00 00 00 01"));
    const QByteArray abyStatus = radio(Hex("00 00 00 00 0B"));
    ASSERT_EQ(abyStatus.size(), 86);
    // Bytes 81 to 84 hold the digits of 14,250,000 Hz / 10 as a little-endian number.
    EXPECT_EQ(abyStatus.mid(81, 4), Hex("00 50 42 01"));
    EXPECT_EQ(static_cast<uint8_t>(abyStatus.at(79)), 0x01) << "USB";
    // A mode change answers 8 bytes; an acknowledgement without a command nothing.
    radio(Hex("00 00 00 12 0A"));
    EXPECT_EQ(radio(Hex("00 00 00 00 0B")).size(), 8);
    EXPECT_EQ(radio(Hex("00 00 00 00 0B")), QByteArray());
}

struct STextExchange {
    const char* pszModel;
    QByteArray abySent;
    QByteArray abyExpected;
};

std::ostream& operator<<(std::ostream& os, const STextExchange& c)
{
    return os << c.pszModel << ": " << c.abySent.toHex(' ').constData();
}

class TextFamiliesTest : public testing::TestWithParam<STextExchange> {};

TEST_P(TextFamiliesTest, AnswersAsTheRadio)
{
    CInProcessRadio radio(GetParam().pszModel);
    EXPECT_EQ(radio(GetParam().abySent).toHex(' '), GetParam().abyExpected.toHex(' '));
}

INSTANTIATE_TEST_SUITE_P(
    Families, TextFamiliesTest,
    testing::Values(
        // Ten-Tec at-sign radios.
        STextExchange {"TT-Orion", "?AF\r", "@AF14250000\r"},
        STextExchange {"TT-Orion", "*AF7100000\r?AF\r", "@AF7100000\r"},
        STextExchange {"TT-Orion", "*RMM1\r?RMM\r", "@RMM1\r"},
        STextExchange {"TT-Orion", "?S\r", "@SRM45S15\r"},
        STextExchange {"TT-Orion", "*TK\r?S\r", "@STF80R20S600\r"},
        STextExchange {"TT-Orion", "?V\r", "Version 2.062\r"},
        // The Orion has no binary frequency command: "*A" and four bytes change nothing.
        STextExchange {"TT-Orion", QByteArray("*A\x00\xD9\x70\x10\r?AF\r", 12), "@AF14250000\r"},
        STextExchange {"TT-Eagle", "*RMF2400\r?RMF\r", "@RMF2400\r"},
        // TT-OMNI VII: binary frequency, with a data byte 0D (14,249,997 Hz = 00 D9 70 0D).
        STextExchange {"TT-OMNI VII", QByteArray("?A\r", 3), QByteArray("A\x00\xD9\x70\x10\r", 6)},
        STextExchange {"TT-OMNI VII", QByteArray("*A\x00\xD9\x70\x0D\r?A\r", 10), QByteArray("A\x00\xD9\x70\x0D\r", 6)},
        STextExchange {"TT-OMNI VII", "*M22\r?M\r", "M22\r"},
        STextExchange {"TT-OMNI VII", QByteArray("*N\x01\r", 4), QByteArray("N\x01\r", 3)},
        STextExchange {"TT-OMNI VII", "?Q\r", "Z?Q\r"},
        STextExchange {"TT-OMNI VII", "*M99\r", "Z*M99\r"},
        // Alinco DX-77: echo, then the answer line.
        STextExchange {"DX-77", "AL3H\r", "AL3H\r\nVA010000000000000014250000\r\n"},
        STextExchange {"DX-77", "AL2G3\r\n", "AL2G3\r\nOK\r\n"},
        STextExchange {"DX-77", "AL0B7100000\r", "AL0B7100000\r\nOK\r\n"},
        STextExchange {"DX-77", "AL~RW_RXF14250000\r\n", "AL~RW_RXF14250000\r\nNG\r\n"},
        // Alinco DX-SR8 / DX-SR9: echo, then the value (reads) or "OK" / "NG" (writes).
        STextExchange {"DXS-R8", "AL~RR_RXF\r\n", "AL~RR_RXF\r\n14250000\r\n"},
        STextExchange {"DXS-R8", "AL~RW_RXF07074000\r\nAL~RR_RXF\r", "AL~RW_RXF07074000\r\nOK\r\nAL~RR_RXF\r\n07074000\r\n"},
        STextExchange {"DXS-R8", "AL~RR_RFM\r\n", "AL~RR_RFM\r\n00\r\n"},
        STextExchange {"DXS-R8", "AL~RW_RFM03\r\nAL~RR_RFM\r\n", "AL~RW_RFM03\r\nOK\r\nAL~RR_RFM\r\n03\r\n"},
        STextExchange {"DXS-R8", "AL~RW_TXF21074000\r\nAL~RR_TXF\r\nAL~RR_RXF\r\n",
                       "AL~RW_TXF21074000\r\nOK\r\nAL~RR_TXF\r\n21074000\r\nAL~RR_RXF\r\n14250000\r\n"},
        STextExchange {"DXS-R8", "AL~RW_RFG03\r\nAL~RR_RFG\r\nAL~RR_RFM\r\n",
                       "AL~RW_RFG03\r\nOK\r\nAL~RR_RFG\r\n03\r\nAL~RR_RFM\r\n00\r\n"},
        STextExchange {"DXS-R8", "AL~RW_NZB1\r\nAL~RR_NZB\r\n", "AL~RW_NZB1\r\nOK\r\nAL~RR_NZB\r\n01\r\n"},
        STextExchange {"DXS-R9", "AL~RW_PWR00\r\nAL~RR_PWR\r\n", "AL~RW_PWR00\r\nOK\r\nAL~RR_PWR\r\n00\r\n"},
        // Refused: a blank instead of a leading zero, a value out of range or of the wrong
        // width, a frequency the radio does not tune, an unknown item, a read with a value,
        // the DX-77's commands; an unterminated command runs into the next one.
        STextExchange {"DXS-R8", "AL~RW_RXF 7074000\r\n", "AL~RW_RXF 7074000\r\nNG\r\n"},
        STextExchange {"DXS-R8", "AL~RW_RFM06\r\n", "AL~RW_RFM06\r\nNG\r\n"},
        STextExchange {"DXS-R8", "AL~RW_RFM3\r\n", "AL~RW_RFM3\r\nNG\r\n"},
        STextExchange {"DXS-R8", "AL~RW_RXF00100000\r\n", "AL~RW_RXF00100000\r\nNG\r\n"},
        STextExchange {"DXS-R8", "AL~RW_RXF30000000\r\n", "AL~RW_RXF30000000\r\nNG\r\n"},
        STextExchange {"DXS-R8", "AL~RR_XYZ\r\n", "AL~RR_XYZ\r\nNG\r\n"},
        STextExchange {"DXS-R8", "AL~RR_RXF1\r\n", "AL~RR_RXF1\r\nNG\r\n"},
        STextExchange {"DXS-R8", "AL3H\r\n", "AL3H\r\nNG\r\n"},
        STextExchange {"DXS-R8", "AL~RW_RFM01AL~RR_RFM\r\n", "AL~RW_RFM01AL~RR_RFM\r\nNG\r\n"},
        // PCR-1000: LF-ended commands; each answer is LF, four characters, CR LF.
        STextExchange {"PCR-1000", "H1?\n", "\nH101\r\n"},
        STextExchange {"PCR-1000", "K00014250000010000\n", "\nG000\r\n"},
        STextExchange {"PCR-1000", "K0001425000001\n", "\nG001\r\n"},
        STextExchange {"PCR-1000", "I1?\n", "\nI180\r\n"},
        STextExchange {"PCR-1000", "J4080\nJ40?\n", "\nG000\r\n\nJ4080\r\n"},
        STextExchange {"PCR-1000", "H100\nI1?\nH1?\n", "\nG000\r\n\nH100\r\n"},
        // NRD-535: nothing without remote control; the status line under it.
        STextExchange {"NRD-535", "I1\r", ""},
        STextExchange {"NRD-535", "H1\rI1\r", "I012142500001\r"},
        STextExchange {"NRD-535", "H1\rF07100000\rD3\rB2\rI1\rH0\r", "I023071000001\r"},
        STextExchange {"NRD-535", "H1\rM\r", "M120\r"}));

TEST(TenTecSim, OmniSevenCountsDataBytesInsteadOfStoppingAtCr)
{
    CInProcessRadio radio("TT-OMNI VII");
    // The command arrives in pieces, its CR-valued data byte among them.
    EXPECT_EQ(radio(QByteArray("*A\x00\xD9", 4)), QByteArray());
    EXPECT_EQ(radio(QByteArray("\x70\x0D", 2)), QByteArray());
    EXPECT_EQ(radio(QByteArray("\r", 1)), QByteArray());
    EXPECT_TRUE(radio.Status().contains("freqA=14249997")) << radio.Status().toStdString();
}

TEST(SimModels, EveryNewModelIsRegistered)
{
    for (const char* psz : {"FT-817", "FT-847", "FT-1000MP", "FT-1000MP MkV", "FT-767GX", "FT-900", "TT-Orion", "TT-Eagle",
                            "TT-OMNI VII", "DX-77", "DXS-R8", "DXS-R9", "PCR-1000", "NRD-535"}) {
        EXPECT_TRUE(SimModelNames().contains(psz)) << psz;
        std::unique_ptr<CSimRadio> p = CreateSimRadio(psz, {});
        ASSERT_TRUE(p) << psz;
        EXPECT_EQ(p->ModelName(), psz);
    }
}

}  // namespace
