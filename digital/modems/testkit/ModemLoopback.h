#pragma once

// Test and benchmark kit for the modem library: sends a text through the library's
// transmit calls, adds white Gaussian noise at a signal-to-noise ratio measured in 3 kHz,
// decodes audio through a receive channel, and scores the result.

#include <QString>
#include <cstdint>
#include <vector>

namespace ModemLoopback {

struct Transmission {
    std::vector<double> samples;
    size_t nActive = 0;  // samples that carry the transmission (the rest is silence)
};

// Transmits the text on mode nMode at nFrequency Hz through channel 0, with nLeadSilence
// and nTailSilence samples of silence around it. Optional RTTY and CW records may be
// applied first by the caller through the library.
Transmission Transmit(int nMode, int nFrequency, const QString& strText, size_t nLeadSilence = 4000,
                      size_t nTailSilence = 8000);

// The deviation of white noise that, against the signal power over the active part
// (nActive samples from nFirst), gives dSnrDb with the noise measured in 3 kHz.
double NoiseSigma(const std::vector<double>& samples, size_t nFirst, size_t nActive, double dSnrDb);

// Adds noise so that the signal power over the active part, against the noise power in a
// 3 kHz bandwidth, is dSnrDb.
void AddNoise(std::vector<double>& samples, size_t nFirst, size_t nActive, double dSnrDb, uint32_t nSeed);

// Decodes audio on a new channel (mode, frequency), fed in blocks of 2048; the channel is
// freed afterwards. AFC as given.
QString Receive(int nMode, int nFrequency, const std::vector<double>& samples, bool bAfc = true);

// Decodes as Receive, adding white Gaussian noise of deviation dSigma (seeded nSeed) to
// each block as it is fed, so that no noisy copy of long audio is held. Message kind 2
// must already be set (it is shared by every channel, so threads decoding at once must
// not each set it).
QString ReceiveNoisy(int nMode, int nFrequency, const std::vector<double>& clean, double dSigma, uint32_t nSeed,
                     bool bAfc = true);

// Character errors of the decoded text against the sent one: the edit distance to the
// best-matching stretch of the decoded text, divided by the sent length.
double CharacterErrorRate(const QString& strSent, const QString& strDecoded);

}  // namespace ModemLoopback
