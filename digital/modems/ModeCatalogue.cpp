#include "digital/modems/ModeCatalogue.h"

#include <array>

#include "digital/modems/CwModem.h"
#include "digital/modems/PskModem.h"
#include "digital/modems/RttyModem.h"

namespace ModeCatalogue {
namespace {
template <int BaudTimes100, bool Qpsk>
std::unique_ptr<CModem> MakePsk()
{
    return std::make_unique<CPskModem>(BaudTimes100 / 100.0, Qpsk);
}
template <int BaudTimes100>
std::unique_ptr<CModem> MakeRtty()
{
    return std::make_unique<CRttyModem>(BaudTimes100 / 100.0);
}
std::unique_ptr<CModem> MakeCw()
{
    return std::make_unique<CCwModem>();
}

const std::array<ModeEntry, 10> kEntries = {{
    {0, "BPSK31", "PSK", "Binary phase shift keying, 31.25 baud", "B P S K 31", "PSK31", true, true, &MakePsk<3125, false>},
    {1, "QPSK31", "PSK", "Quadrature phase shift keying with error correction, 31.25 baud", "Q P S K 31", "QPSK31", true, true, &MakePsk<3125, true>},
    {3, "BPSK63", "PSK", "Binary phase shift keying, 62.5 baud", "B P S K 63", "PSK63", true, true, &MakePsk<6250, false>},
    {4, "QPSK63", "PSK", "Quadrature phase shift keying with error correction, 62.5 baud", "Q P S K 63", "QPSK63", true, true, &MakePsk<6250, true>},
    {6, "BPSK125", "PSK", "Binary phase shift keying, 125 baud", "B P S K 125", "PSK125", true, true, &MakePsk<12500, false>},
    {7, "QPSK125", "PSK", "Quadrature phase shift keying with error correction, 125 baud", "Q P S K 125", "QPSK125", true, true, &MakePsk<12500, true>},
    {17, "CW", "CW", "Morse code", "C W", "CW", false, false, &MakeCw},
    {27, "RTTY-45", "RTTY", "Radio teletype, 45.45 baud, 170 Hz shift, Baudot", "R T T Y 45", "RTTY", false, false, &MakeRtty<4545>},
    {28, "RTTY-50", "RTTY", "Radio teletype, 50 baud, 170 Hz shift, Baudot", "R T T Y 50", "RTTY", false, false, &MakeRtty<5000>},
    {29, "RTTY-75", "RTTY", "Radio teletype, 75 baud, 170 Hz shift, Baudot", "R T T Y 75", "RTTY", false, false, &MakeRtty<7500>},
}};
}  // namespace

std::span<const ModeEntry> Entries()
{
    return kEntries;
}

const ModeEntry* Find(int nValue)
{
    const int i = IndexOf(nValue);
    return i < 0 ? nullptr : &kEntries[static_cast<size_t>(i)];
}

int IndexOf(int nValue)
{
    for (size_t i = 0; i < kEntries.size(); ++i) {
        if (kEntries[i].nValue == nValue)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace ModeCatalogue
