// The CI-V radios' memory selection: 08 alone switches to memory mode, 08 with a channel
// number (two BCD bytes) selects that channel. The channel is kept in the settings store under
// the command byte, where the control channel's "setting 08" reads it.

#include "tools/radiosim/CivSimRadio.h"

bool CCivSimRadio::HandleMemorySelect(const QByteArray& abyData)
{
    const QByteArray abyKey(1, '\x08');
    if (abyData.isEmpty()) {
        if (!m_mapSettings.contains(abyKey))
            m_mapSettings.insert(abyKey, QByteArray::fromHex("0001"));
        return true;
    }
    if (abyData.size() != 2)
        return false;
    const std::optional<unsigned int> nChannel = civ::DecodeBcdValue(abyData);
    if (!nChannel || *nChannel < 1 || *nChannel > 99)
        return false;
    m_mapSettings.insert(abyKey, abyData);
    return true;
}
