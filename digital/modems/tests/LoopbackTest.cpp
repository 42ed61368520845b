// Each mode's transmitter against its own receiver through the library's calls:
// exact text with no noise, and a bounded character error rate with noise.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <random>

#include "digital/modems/ZLVMultiMode001.h"
#include "station/core/RegisteredMessage.h"
#include "digital/modems/testkit/ModemLoopback.h"

namespace {

struct ModeCase {
    int nMode;
    const char* pszName;
    int nFrequency;
};

const ModeCase kModes[] = {
    {0, "BPSK31", 1000}, {3, "BPSK63", 1500},  {6, "BPSK125", 2200}, {1, "QPSK31", 800},
    {4, "QPSK63", 1200}, {7, "QPSK125", 1900}, {27, "RTTY45", 1500}, {28, "RTTY50", 2125}, {29, "RTTY75", 1800},
    {17, "CW", 700},
};

class ModeLoopback : public testing::TestWithParam<ModeCase> {};

QString Upper(const QString& s)
{
    return s.toUpper();
}

TEST_P(ModeLoopback, SentTextIsDecodedExactlyWithoutNoise)
{
    const ModeCase& c = GetParam();
    const bool bCaseLess = c.nMode == 17 || c.nMode >= 27;  // Morse and Baudot have one case
    const QString strText = bCaseLess ? QStringLiteral("CQ CQ DE K1ABC/P 599 73? (QTH)")
                                      : QStringLiteral("CQ de k1abc: Hello, World! 599 <73> {~}");
    const auto tx = ModemLoopback::Transmit(c.nMode, c.nFrequency, strText);
    ASSERT_GT(tx.nActive, 0u);
    const QString strRx = ModemLoopback::Receive(c.nMode, c.nFrequency, tx.samples);
    EXPECT_EQ(strRx.trimmed().toStdString(), (bCaseLess ? Upper(strText) : strText).toStdString()) << c.pszName;
}

TEST_P(ModeLoopback, ReceiverOnAnotherFrequencyDecodesNothingOfIt)
{
    const ModeCase& c = GetParam();
    const auto tx = ModemLoopback::Transmit(c.nMode, c.nFrequency, QStringLiteral("TEST TEST TEST"));
    const int nOther = c.nFrequency > 2000 ? c.nFrequency - 900 : c.nFrequency + 900;
    const QString strRx = ModemLoopback::Receive(c.nMode, nOther, tx.samples, false);
    EXPECT_FALSE(strRx.contains(QStringLiteral("TEST"))) << c.pszName << ": " << strRx.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeLoopback, testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.pszName); });

// Character error rate with white Gaussian noise, SNR in 3 kHz. The bounds are generous;
// the benchmark measures the curves.
struct NoiseCase {
    int nMode;
    const char* pszName;
    double dSnrDb;
    double dMaxCer;
};

const NoiseCase kNoise[] = {
    {0, "BPSK31_m8dB", -8.0, 0.05},  {3, "BPSK63_m5dB", -5.0, 0.05},  {6, "BPSK125_m2dB", -2.0, 0.05},
    {1, "QPSK31_m8dB", -8.0, 0.05},  {4, "QPSK63_m5dB", -5.0, 0.05},  {7, "QPSK125_m2dB", -2.0, 0.05},
    {27, "RTTY45_m3dB", -3.0, 0.05}, {28, "RTTY50_m3dB", -3.0, 0.05}, {17, "CW_m4dB", -4.0, 0.05},
    {0, "BPSK31_m25dB", -25.0, 1.1},  // far below any mode: must not crash or hang
};

class ModeNoise : public testing::TestWithParam<NoiseCase> {};

TEST_P(ModeNoise, CharacterErrorRateStaysWithinBound)
{
    const NoiseCase& c = GetParam();
    const QString strText = QStringLiteral("THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 1234567890");
    auto tx = ModemLoopback::Transmit(c.nMode, 1000, strText);
    ModemLoopback::AddNoise(tx.samples, 4000, tx.nActive, c.dSnrDb, 12345);
    const QString strRx = ModemLoopback::Receive(c.nMode, 1000, tx.samples);
    const double dCer = ModemLoopback::CharacterErrorRate(strText, strRx);
    RecordProperty("cer", std::to_string(dCer));
    std::printf("%-14s SNR %6.1f dB  CER %.4f\n", c.pszName, c.dSnrDb, dCer);
    EXPECT_LE(dCer, c.dMaxCer) << strRx.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeNoise, testing::ValuesIn(kNoise),
                         [](const auto& info) { return std::string(info.param.pszName); });

// Squelch: a clean signal passes a squelch of 50, noise alone does not print through it.
TEST_P(ModeLoopback, SquelchPassesTheSignalAndHoldsBackNoise)
{
    const ModeCase& c = GetParam();
    const QString strText = QStringLiteral("SQUELCH OPEN");
    auto tx = ModemLoopback::Transmit(c.nMode, c.nFrequency, strText);
    ModemLoopback::AddNoise(tx.samples, 4000, tx.nActive, 10.0, 5);
    const auto noise = [] {
        std::vector<double> v(8000 * 20);
        std::mt19937 rng(6);
        std::normal_distribution<double> gauss(0.0, 1000.0);
        for (double& x : v)
            x = gauss(rng);
        return v;
    }();
    for (int nSquelch : {0, 50}) {
        const unsigned int nMsg = RegisteredMessage::Register("RegisteredMessage::m_nMsgMultiModeRxChar");
        MultiModeSetMessageValue(2, nMsg);
        for (const std::vector<double>* pAudio : {static_cast<const std::vector<double>*>(&tx.samples), &noise}) {
            QString strRx;
            CRegisteredMessageReceiver window;
            window.SetHandler(nMsg, [&](const CRegisteredMessageEvent& e) {
                strRx += QChar(static_cast<char16_t>(e.m_wParam));
                return intptr_t(0);
            });
            const MultiModeChannel h = MultiModeAlloc(0);
            MultiModeModemInit(h, 8000, 2048, &window, h);
            MultiModeSetMode(h, c.nMode);
            MultiModeSetFreq(h, c.nFrequency);
            MultiModeSetSquelch(h, nSquelch);
            for (size_t i = 0; i + 2048 <= pAudio->size(); i += 2048)
                MultiModeProcessData(h, pAudio->data() + i, 2048);
            MultiModeFree(h);
            QCoreApplication::sendPostedEvents(&window);
            if (pAudio == &tx.samples) {
                EXPECT_TRUE(strRx.contains(strText)) << c.pszName << " squelch " << nSquelch << ": " << strRx.toStdString();
            } else if (nSquelch > 0) {
                EXPECT_LE(strRx.trimmed().size(), 2) << c.pszName << " noise through squelch: " << strRx.toStdString();
            } else if (c.nMode < 17) {
                EXPECT_GT(strRx.trimmed().size(), 2) << c.pszName << " an open PSK receiver prints noise";
            }
        }
    }
}

TEST(ModemLoopbackScore, CharacterErrorRateIgnoresNoiseAroundTheMessage)
{
    EXPECT_DOUBLE_EQ(ModemLoopback::CharacterErrorRate("HELLO", "xx HELLO yy"), 0.0);
    EXPECT_DOUBLE_EQ(ModemLoopback::CharacterErrorRate("HELLO", "HELO"), 0.2);
    EXPECT_DOUBLE_EQ(ModemLoopback::CharacterErrorRate("HELLO", ""), 1.0);
}

}  // namespace
