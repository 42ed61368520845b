#pragma once

// The peak level of a block of PCM samples as a percentage of full scale (0 to 100), for
// any of Qt Multimedia's sample formats; the channels are taken together. A partial
// sample at the end of the block is ignored.

#include <QAudioFormat>
#include <QByteArray>

int PeakPercent(const QAudioFormat& format, const QByteArray& abyData);
