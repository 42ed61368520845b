#include "digital/modems/testkit/ModemLoopback.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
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

void AddNoise(std::vector<double>& samples, size_t nFirst, size_t nActive, double dSnrDb, uint32_t nSeed)
{
    double dPower = 0.0;
    for (size_t i = nFirst; i < nFirst + nActive && i < samples.size(); ++i)
        dPower += samples[i] * samples[i];
    dPower /= std::max<size_t>(1, nActive);
    // White noise of variance s2 spreads over 0..4000 Hz; 3000 Hz of it holds 3/4.
    const double dNoiseIn3k = dPower / std::pow(10.0, dSnrDb / 10.0);
    const double dSigma = std::sqrt(dNoiseIn3k * 4000.0 / 3000.0);
    std::mt19937 rng(nSeed);
    std::normal_distribution<double> gauss(0.0, dSigma);
    for (double& x : samples)
        x += gauss(rng);
}

QString Receive(int nMode, int nFrequency, const std::vector<double>& samples, bool bAfc)
{
    const unsigned int nMsg = RegisteredMessage::Register("RegisteredMessage::m_nMsgMultiModeRxChar");
    MultiModeSetMessageValue(2, nMsg);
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
    for (size_t i = 0; i < samples.size(); i += 2048) {
        const int n = static_cast<int>(std::min<size_t>(2048, samples.size() - i));
        MultiModeProcessData(h, samples.data() + i, n);
        QCoreApplication::sendPostedEvents(&receiver, CRegisteredMessageEvent::EventType());
    }
    MultiModeFree(h);
    QCoreApplication::sendPostedEvents(&receiver, CRegisteredMessageEvent::EventType());
    return strText;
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
