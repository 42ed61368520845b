#pragma once

// The identification audio library: the audio sent at the start of a transmission,
// before the modem's own. The identification is the text keyed in Morse at the set
// audio frequency. The engine hands the text over split in two (the characters at even
// and at odd positions); the library weaves them together again.

#include <QString>

void ZLVIdentReset();
void ZLVIdentSetFrequency(int nHz);
void ZLVIdentString(const QString& strFirst, const QString& strSecond);
// Writes nCount samples (64-bit floats, 8000 per second) of identification audio and
// returns non-zero, or returns 0 when no identification audio is left.
int ZLVIdentGetBuffer(int nCount, double* pSamples);
