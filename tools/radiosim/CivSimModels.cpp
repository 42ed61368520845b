// The Icom CI-V models: address, ranges, modes, VFO operations and plain settings of each
// radio, after Icom's published CI-V command references.
#include "tools/radiosim/CivSimRadio.h"

#include <QStringList>

namespace {

constexpr uint64_t kMHz = 1000000;

QByteArray B(std::initializer_list<uint8_t> bytes)
{
    QByteArray aby;
    for (uint8_t n : bytes)
        aby.append(static_cast<char>(n));
    return aby;
}

SCivSetting Rw(QByteArray abyPrefix, QByteArray abyDefault, int nMax = -1)
{
    const int nBytes = static_cast<int>(abyDefault.size());
    return {std::move(abyPrefix), nBytes, std::move(abyDefault), nMax, ECivAccess::ReadWrite};
}
SCivSetting Ro(QByteArray abyPrefix, QByteArray abyValue)
{
    const int nBytes = static_cast<int>(abyValue.size());
    return {std::move(abyPrefix), nBytes, std::move(abyValue), -1, ECivAccess::ReadOnly};
}

// Settings common to the current Icom transceivers.
std::vector<SCivSetting> IcomCommon()
{
    return {
        Rw(B({0x11}), B({0x00})),                   // attenuator (dB, BCD)
        Rw(B({0x14, 0x01}), B({0x01, 0x28}), 255),  // AF gain
        Rw(B({0x14, 0x02}), B({0x02, 0x55}), 255),  // RF gain
        Rw(B({0x14, 0x03}), B({0x00, 0x00}), 255),  // squelch level
        Rw(B({0x14, 0x06}), B({0x01, 0x28}), 255),  // NR level
        Rw(B({0x14, 0x07}), B({0x01, 0x28}), 255),  // inner PBT
        Rw(B({0x14, 0x08}), B({0x01, 0x28}), 255),  // outer PBT
        Rw(B({0x14, 0x09}), B({0x01, 0x28}), 255),  // CW pitch
        Rw(B({0x14, 0x0A}), B({0x02, 0x55}), 255),  // RF power
        Rw(B({0x14, 0x0B}), B({0x01, 0x28}), 255),  // mic gain
        Rw(B({0x14, 0x0C}), B({0x01, 0x28}), 255),  // key speed
        Rw(B({0x14, 0x0D}), B({0x01, 0x28}), 255),  // notch position
        Rw(B({0x14, 0x0E}), B({0x01, 0x28}), 255),  // compression level
        Rw(B({0x14, 0x0F}), B({0x01, 0x28}), 255),  // break-in delay
        Rw(B({0x14, 0x12}), B({0x01, 0x28}), 255),  // NB level
        Rw(B({0x14, 0x15}), B({0x01, 0x28}), 255),  // monitor gain
        Rw(B({0x14, 0x16}), B({0x01, 0x28}), 255),  // VOX gain
        Rw(B({0x14, 0x17}), B({0x01, 0x28}), 255),  // anti-VOX gain
        Ro(B({0x15, 0x01}), B({0x00})),             // squelch status
        Ro(B({0x15, 0x02}), B({0x01, 0x20})),       // S-meter (S9)
        Ro(B({0x15, 0x11}), B({0x00, 0x00})),       // RF power meter
        Ro(B({0x15, 0x12}), B({0x00, 0x00})),       // SWR meter
        Ro(B({0x15, 0x13}), B({0x00, 0x00})),       // ALC meter
        Ro(B({0x15, 0x14}), B({0x00, 0x00})),       // COMP meter
        Ro(B({0x15, 0x15}), B({0x01, 0x57})),       // Vd meter (13.8 V)
        Ro(B({0x15, 0x16}), B({0x00, 0x00})),       // Id meter
        Rw(B({0x16, 0x02}), B({0x00}), 2),          // preamplifier
        Rw(B({0x16, 0x12}), B({0x02}), 3),          // AGC
        Rw(B({0x16, 0x22}), B({0x00}), 1),          // noise blanker
        Rw(B({0x16, 0x40}), B({0x00}), 1),          // noise reduction
        Rw(B({0x16, 0x41}), B({0x00}), 1),          // auto notch
        Rw(B({0x16, 0x42}), B({0x00}), 1),          // repeater tone
        Rw(B({0x16, 0x43}), B({0x00}), 1),          // tone squelch
        Rw(B({0x16, 0x44}), B({0x00}), 1),          // speech compressor
        Rw(B({0x16, 0x45}), B({0x00}), 1),          // monitor
        Rw(B({0x16, 0x46}), B({0x00}), 1),          // VOX
        Rw(B({0x16, 0x47}), B({0x00}), 2),          // break-in
        Rw(B({0x16, 0x48}), B({0x00}), 1),          // manual notch
        Rw(B({0x16, 0x4F}), B({0x00}), 1),          // twin peak filter
        Rw(B({0x16, 0x50}), B({0x00}), 1),          // dial lock
        Rw(B({0x1A, 0x03}), B({0x31}), 49),         // filter width
        Rw(B({0x1A, 0x04}), B({0x05}), 13),         // AGC time constant
        Rw(B({0x1A, 0x05, 0x00, 0x71}), B({0x01}), 1),  // CI-V transceive
        Rw(B({0x1A, 0x05, 0x00, 0x75}), B({0x00}), 1),  // CI-V USB echo back
        Rw(B({0x1B, 0x00}), B({0x00, 0x08, 0x85})),     // repeater tone frequency
        Rw(B({0x1B, 0x01}), B({0x00, 0x08, 0x85})),     // tone squelch frequency
        Rw(B({0x1C, 0x01}), B({0x00}), 2),              // antenna tuner
        Rw(B({0x21, 0x00}), B({0x00, 0x00, 0x00})),     // RIT offset (BCD, sign last)
        Rw(B({0x21, 0x01}), B({0x00}), 1),              // RIT
        Rw(B({0x21, 0x02}), B({0x00}), 1),              // delta TX
    };
}

SCivSimModel Ic7300()
{
    SCivSimModel m;
    m.m_strName = "IC-7300";
    m.m_nAddress = 0x94;
    m.m_anDefaultHz[0] = 14250000;
    m.m_anDefaultHz[1] = 7074000;
    m.m_ranges = {{30000, 74800000}};
    m.m_abyModes = B({0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x07, 0x08});
    m.m_abyVfoOperations = B({0x00, 0x01, 0xA0, 0xB0});
    m.m_nLastMenuItem = 199;
    m.m_nKeyerMemories = 8;
    m.m_settings = IcomCommon();
    m.m_settings.push_back(Rw(B({0x16, 0x65}), B({0x00}), 1));  // IP+
    return m;
}

SCivSimModel Ic9700()
{
    SCivSimModel m;
    m.m_strName = "IC-9700";
    m.m_nAddress = 0xA2;
    m.m_nReceivers = 2;
    m.m_anDefaultHz[0] = 145000000;
    m.m_anDefaultHz[1] = 435000000;
    m.m_ranges = {{144 * kMHz, 148 * kMHz}, {430 * kMHz, 450 * kMHz}, {1240 * kMHz, 1300 * kMHz}};
    m.m_abyModes = B({0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x07, 0x08, 0x17, 0x22});
    m.m_abyVfoOperations = B({0x00, 0x01, 0xA0, 0xB0, 0xB1, 0xC0, 0xC1, 0xD0, 0xD1});
    m.m_bDuplex = true;
    m.m_nLastMenuItem = 199;
    m.m_nKeyerMemories = 8;
    m.m_settings = IcomCommon();
    m.m_settings.push_back(Ro(B({0x15, 0x07}), B({0x00})));     // overflow indicator
    m.m_settings.push_back(Rw(B({0x16, 0x5A}), B({0x00}), 1));  // satellite mode
    m.m_settings.push_back(Rw(B({0x16, 0x59}), B({0x00}), 1));  // dual watch
    return m;
}

const std::vector<SCivSimModel>& Models()
{
    static const std::vector<SCivSimModel> s_models = {Ic7300(), Ic9700()};
    return s_models;
}

}  // namespace

const SCivSimModel* FindCivSimModel(const QString& strName)
{
    return FindSimModelIn(Models(), strName);
}

QStringList CivSimModelNames()
{
    return SimModelNamesIn(Models());
}
