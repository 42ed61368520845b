#include "digital/modems/testkit/ModemLoopback.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include "digital/modems/ZLVMultiMode001.h"
#include "station/core/RegisteredMessage.h"

namespace ModemLoopback {
namespace {
struct TextSource {
    QString strText;
    int nPos = 0;
};
TextSource* g_pSource = nullptr;

int TxCallback(intptr_t, int* pnChar)
{
    if (!g_pSource || g_pSource->nPos >= g_pSource->strText.size())
        return 1;
    *pnChar = g_pSource->strText.at(g_pSource->nPos++).unicode();
    return 0;
}
}  // namespace

Transmission Transmit(int nMode, int nFrequency, const QString& strText, size_t nLeadSilence, size_t nTailSilence)
{
    Transmission t;
    t.samples.assign(nLeadSilence, 0.0);
    TextSource source{strText, 0};
    g_pSource = &source;
    MultiModeSetTxCallback(&TxCallback, 0);
    MultiModeSetMode(0, nMode);
    MultiModeSetFreq(0, nFrequency);
    MultiModeTxInit(0, nullptr);
    // Blocks while the transmission goes on, then what is unsent after the end.
    std::vector<double> block(2048);
    for (int nGuard = 0; nGuard < 100000; ++nGuard) {
        if (MultiModeTxProcess(0, block.data(), 2048) == 0) {
            t.samples.insert(t.samples.end(), block.begin(), block.end());
            t.nActive += 2048;
            continue;
        }
        // The last block: keep it up to its last sound.
        size_t nLast = block.size();
        while (nLast > 0 && block[nLast - 1] == 0.0)
            --nLast;
        t.samples.insert(t.samples.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(nLast));
        t.nActive += nLast;
        int n;
        while ((n = MultiModeTxGetUnsent(0, block.data(), 2048)) > 0) {
            t.samples.insert(t.samples.end(), block.begin(), block.begin() + n);
            t.nActive += static_cast<size_t>(n);
        }
        break;
    }
    MultiModeSetTxCallback(nullptr, 0);
    g_pSource = nullptr;
    t.samples.insert(t.samples.end(), nTailSilence, 0.0);
    return t;
}

double NoiseSigma(const std::vector<double>& samples, size_t nFirst, size_t nActive, double dSnrDb)
{
    double dPower = 0.0;
    for (size_t i = nFirst; i < nFirst + nActive && i < samples.size(); ++i)
        dPower += samples[i] * samples[i];
    dPower /= std::max<size_t>(1, nActive);
    // White noise of variance s2 spreads over 0..4000 Hz; 3000 Hz of it holds 3/4.
    const double dNoiseIn3k = dPower / std::pow(10.0, dSnrDb / 10.0);
    return std::sqrt(dNoiseIn3k * 4000.0 / 3000.0);
}

void AddNoise(std::vector<double>& samples, size_t nFirst, size_t nActive, double dSnrDb, uint32_t nSeed)
{
    std::mt19937 rng(nSeed);
    std::normal_distribution<double> gauss(0.0, NoiseSigma(samples, nFirst, nActive, dSnrDb));
    for (double& x : samples)
        x += gauss(rng);
}

namespace {

// Decodes nTotal samples on a new channel (mode, frequency, AFC), fed in blocks of 2048
// that fnBlock(first, count) hands over, and returns the characters the channel posts
// (message kind 2); the channel is freed afterwards.
QString DecodeBlocks(int nMode, int nFrequency, size_t nTotal, bool bAfc,
                     const std::function<const double*(size_t, size_t)>& fnBlock)
{
    const unsigned int nMsg = RegisteredMessage::Register("RegisteredMessage::m_nMsgMultiModeRxChar");
    QString strText;
    CRegisteredMessageReceiver receiver;
    receiver.SetHandler(nMsg, [&](const CRegisteredMessageEvent& e) {
        strText += QChar(static_cast<char16_t>(e.m_wParam & 0xFFFF));
        return intptr_t(0);
    });
    const MultiModeChannel h = MultiModeAlloc(0);
    MultiModeModemInit(h, 8000, 2048, &receiver, h);
    MultiModeSetMode(h, nMode);
    MultiModeSetFreq(h, nFrequency);
    MultiModeSetAfcOnOff(h, bAfc ? 1 : 0);
    for (size_t i = 0; i < nTotal; i += 2048) {
        const size_t n = std::min<size_t>(2048, nTotal - i);
        MultiModeProcessData(h, fnBlock(i, n), static_cast<int>(n));
        QCoreApplication::sendPostedEvents(&receiver, CRegisteredMessageEvent::EventType());
    }
    MultiModeFree(h);
    QCoreApplication::sendPostedEvents(&receiver, CRegisteredMessageEvent::EventType());
    return strText;
}

}  // namespace

QString Receive(int nMode, int nFrequency, const std::vector<double>& samples, bool bAfc)
{
    MultiModeSetMessageValue(2, RegisteredMessage::Register("RegisteredMessage::m_nMsgMultiModeRxChar"));
    return DecodeBlocks(nMode, nFrequency, samples.size(), bAfc,
                        [&](size_t nFirst, size_t) { return samples.data() + nFirst; });
}

QString ReceiveNoisy(int nMode, int nFrequency, const std::vector<double>& clean, double dSigma, uint32_t nSeed,
                     bool bAfc)
{
    std::mt19937 rng(nSeed);
    std::normal_distribution<double> gauss(0.0, dSigma);
    std::vector<double> block(2048);
    return DecodeBlocks(nMode, nFrequency, clean.size(), bAfc, [&](size_t nFirst, size_t nCount) {
        for (size_t k = 0; k < nCount; ++k)
            block[k] = clean[nFirst + k] + gauss(rng);
        return static_cast<const double*>(block.data());
    });
}

double CharacterErrorRate(const QString& strSent, const QString& strDecoded)
{
    const int n = static_cast<int>(strSent.size());
    const int m = static_cast<int>(strDecoded.size());
    if (n == 0)
        return 0.0;
    std::vector<int> prev(static_cast<size_t>(m + 1), 0), cur(static_cast<size_t>(m + 1), 0);
    for (int i = 1; i <= n; ++i) {
        cur[0] = i;
        for (int j = 1; j <= m; ++j) {
            const int sub = prev[static_cast<size_t>(j - 1)] + (strSent.at(i - 1) == strDecoded.at(j - 1) ? 0 : 1);
            cur[static_cast<size_t>(j)] =
                std::min({sub, prev[static_cast<size_t>(j)] + 1, cur[static_cast<size_t>(j - 1)] + 1});
        }
        std::swap(prev, cur);
    }
    const int best = *std::min_element(prev.begin(), prev.end());
    return static_cast<double>(best) / n;
}

}  // namespace ModemLoopback
