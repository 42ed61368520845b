// Real peers through WAV files: minimodem decodes our RTTY and we decode its RTTY;
// Morse from a reference generator written here (PARIS timing) decodes at 12 to 40 WPM.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>

#include "digital/engine/WaveFile.h"
#include "digital/modems/ZLVMultiMode001.h"
#include "digital/modems/testkit/ModemLoopback.h"

namespace {

QString Minimodem()
{
    return QStandardPaths::findExecutable(QStringLiteral("minimodem"));
}

void WriteWave(const QString& strPath, const std::vector<double>& samples)
{
    CWaveWriter w;
    ASSERT_EQ(w.Create(strPath), CWaveWriter::Result::Ok);
    std::vector<int16_t> s(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        s[i] = static_cast<int16_t>(std::clamp(samples[i], -32768.0, 32767.0));
    ASSERT_TRUE(w.Write(s.data(), static_cast<int>(s.size())));
    ASSERT_TRUE(w.Close());
}

std::vector<double> ReadWave(const QString& strPath)
{
    CWaveReader r;
    EXPECT_EQ(r.Open(strPath), CWaveReader::Result::Ok);
    std::vector<double> out;
    char buf[4096];
    qint64 n;
    while ((n = r.Read(buf, sizeof buf)) > 0) {
        for (qint64 i = 0; i + 1 < n; i += 2)
            out.push_back(static_cast<int16_t>(static_cast<uint8_t>(buf[i]) | (static_cast<uint8_t>(buf[i + 1]) << 8)));
    }
    return out;
}

struct RttyCase {
    int nMode;
    const char* pszMinimodemMode;  // minimodem's baud mode
    QStringList extra;             // framing options for minimodem
    int nCentre;
};

class RttyPeer : public testing::TestWithParam<RttyCase> {};

TEST_P(RttyPeer, MinimodemDecodesOurTransmission)
{
    const QString strExe = Minimodem();
    ASSERT_FALSE(strExe.isEmpty()) << "minimodem is not installed (scripts/install-deps)";
    const RttyCase& c = GetParam();
    const QString strText = QStringLiteral("CQ CQ DE K1ABC K1ABC 599 TU 73 -?/.");
    const auto tx = ModemLoopback::Transmit(c.nMode, c.nCentre, strText);
    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("ours.wav"));
    WriteWave(strPath, tx.samples);
    QProcess mm;
    mm.start(strExe, QStringList{QStringLiteral("--rx"), QString::fromLatin1(c.pszMinimodemMode), QStringLiteral("-q"), QStringLiteral("-M"),
                                 QString::number(c.nCentre + 85), QStringLiteral("-S"), QString::number(c.nCentre - 85), QStringLiteral("-f"), strPath}
                         + c.extra);
    ASSERT_TRUE(mm.waitForFinished(30000));
    const QString strOut = QString::fromLatin1(mm.readAllStandardOutput());
    EXPECT_TRUE(strOut.contains(strText)) << strOut.toStdString() << "\n" << mm.readAllStandardError().toStdString();
}

TEST_P(RttyPeer, WeDecodeMinimodemsTransmission)
{
    const QString strExe = Minimodem();
    ASSERT_FALSE(strExe.isEmpty()) << "minimodem is not installed (scripts/install-deps)";
    const RttyCase& c = GetParam();
    const QByteArray text = "RYRYRY DE K1ABC TEST 1234567890 -?/. SK\n";
    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("peer.wav"));
    QProcess mm;
    mm.start(strExe, QStringList{QStringLiteral("--tx"), QString::fromLatin1(c.pszMinimodemMode), QStringLiteral("-R"), QStringLiteral("8000"),
                      QStringLiteral("-M"), QString::number(c.nCentre + 85), QStringLiteral("-S"), QString::number(c.nCentre - 85),
                      QStringLiteral("-f"), strPath} + c.extra);
    ASSERT_TRUE(mm.waitForStarted(10000));
    mm.write(text);
    mm.closeWriteChannel();
    ASSERT_TRUE(mm.waitForFinished(30000));
    ASSERT_EQ(mm.exitCode(), 0) << mm.readAllStandardError().toStdString();
    auto samples = ReadWave(strPath);
    samples.resize(samples.size() + 8000, 0.0);
    const QString strRx = ModemLoopback::Receive(c.nMode, c.nCentre, samples);
    EXPECT_TRUE(strRx.contains(QStringLiteral("RYRYRY DE K1ABC TEST 1234567890 -?/. SK"))) << strRx.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Modes, RttyPeer,
                         testing::Values(RttyCase{27, "rtty", {}, 1500},
                                         RttyCase{28, "50", {"--baudot", "--stopbits", "1.5"}, 2125}),
                         [](const auto& info) { return info.param.nMode == 27 ? std::string("Rtty45") : std::string("Rtty50"); });

// Reference Morse: standard PARIS timing, dot = 1.2 / WPM seconds, 5 ms raised-cosine
// edges, made here from the published code and timing, not by the library.
std::vector<double> ReferenceMorse(const std::string& text, double dWpm, double dHz)
{
    static const std::map<char, const char*> code = {
        {'A', ".-"},    {'B', "-..."},  {'C', "-.-."},  {'D', "-.."},   {'E', "."},     {'F', "..-."},  {'G', "--."},
        {'H', "...."},  {'I', ".."},    {'J', ".---"},  {'K', "-.-"},   {'L', ".-.."},  {'M', "--"},    {'N', "-."},
        {'O', "---"},   {'P', ".--."},  {'Q', "--.-"},  {'R', ".-."},   {'S', "..."},   {'T', "-"},     {'U', "..-"},
        {'V', "...-"},  {'W', ".--"},   {'X', "-..-"},  {'Y', "-.--"},  {'Z', "--.."},  {'0', "-----"}, {'1', ".----"},
        {'2', "..---"}, {'3', "...--"}, {'4', "....-"}, {'5', "....."}, {'6', "-...."}, {'7', "--..."}, {'8', "---.."},
        {'9', "----."}, {'/', "-..-."}, {'?', "..--.."}};
    const double dDot = 8000.0 * 1.2 / dWpm;
    std::vector<int> keying;  // 1 key down per sample
    auto add = [&](int nLevel, double dUnits) { keying.insert(keying.end(), static_cast<size_t>(std::lround(dUnits * dDot)), nLevel); };
    add(0, 10);
    for (char ch : text) {
        if (ch == ' ') {
            add(0, 4);  // 3 after the character + 4 = 7
            continue;
        }
        for (const char* p = code.at(ch); *p; ++p) {
            add(1, *p == '-' ? 3 : 1);
            add(0, 1);
        }
        add(0, 2);
    }
    add(0, 20);
    std::vector<double> out(keying.size());
    double env = 0.0;
    const double step = 1.0 / 40.0;  // 5 ms
    for (size_t i = 0; i < keying.size(); ++i) {
        env = keying[i] ? std::min(1.0, env + step) : std::max(0.0, env - step);
        out[i] = 12000.0 * (0.5 - 0.5 * std::cos(M_PI * env)) * std::sin(2.0 * M_PI * dHz * static_cast<double>(i) / 8000.0);
    }
    return out;
}

TEST(CwPeer, ReferenceMorseDecodesAt12To40Wpm)
{
    const std::string text = "CQ CQ DE K1ABC K1ABC PARIS 599 5NN TU 73 /?";
    QTemporaryDir dir;
    for (double dWpm : {12.0, 18.0, 25.0, 32.0, 40.0}) {
        const QString strPath = dir.filePath(QStringLiteral("cw%1.wav").arg(dWpm));
        WriteWave(strPath, ReferenceMorse(text, dWpm, 650.0));
        const QString strRx = ModemLoopback::Receive(17, 650, ReadWave(strPath), false);
        EXPECT_EQ(strRx.trimmed().toStdString(), text) << dWpm << " WPM";
    }
}

}  // namespace
