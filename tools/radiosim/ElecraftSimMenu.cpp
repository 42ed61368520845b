// The Elecraft configuration menu of the text CAT simulator. The radio has no command that
// reads a menu value as data: a controller opens an entry with "MNnnn;" (255 leaves the
// menu), steps it with "UP;" and "DN;", and reads the front panel:
//
//   "DS;"  ->  "DS" d1..d8 a f ";"   the main display: eight LCD bytes, then the icon byte
//                                    and the flash byte (both 0x80 here). An LCD byte is
//                                    the character's display code in its low 7 bits; bit 7
//                                    lights the decimal point before the character.
//   "DB;"  ->  "DB" text ";"         the VFO B display as plain text (the open entry's
//                                    label, else the frequency of VFO B in kHz)
//   "MN;"  ->  "MNnnn;"              the open entry, 255 when none
//
// Display codes that differ from the character's own code:
//   "L" 0x3C, "-" 0x3E, blank 0x40, "H" 0x4B, "N" 0x4D, "O" 0x51, "U" 0x56, "I" 0x57,
//   "C" 0x58, "X" 0x5A, "R" 0x5B.
// The control channel's "setting MNnnn [text]" reads or chooses an entry's value.

#include "tools/radiosim/TextCatSimRadio.h"

namespace {

constexpr int kNoMenu = 255;
constexpr int kLastMenu = 105;

char DisplayCode(char ch)
{
    switch (ch) {
    case 'L': return 0x3C;
    case '-': return 0x3E;
    case ' ': return 0x40;
    case 'H': return 0x4B;
    case 'N': return 0x4D;
    case 'O': return 0x51;
    case 'U': return 0x56;
    case 'I': return 0x57;
    case 'C': return 0x58;
    case 'X': return 0x5A;
    case 'R': return 0x5B;
    default: return ch;
    }
}

// The eight LCD bytes of a text; a "." lights the point of the character after it.
QByteArray LcdBytes(const QByteArray& abyText)
{
    QByteArray aby;
    bool bPoint = false;
    for (char ch : abyText) {
        if (ch == '.' && !bPoint) {
            bPoint = true;
            continue;
        }
        aby.append(static_cast<char>(DisplayCode(ch) | (bPoint ? 0x80 : 0)));
        bPoint = false;
    }
    if (bPoint)
        aby.append(static_cast<char>(0x40 | 0x80));
    while (aby.size() < 8)
        aby.append(static_cast<char>(0x40));
    return aby.left(8);
}

QByteArray KiloHertzText(uint64_t nHz)
{
    return QByteArray::number(static_cast<qulonglong>(nHz / 1000)) + '.' +
           QByteArray::number(static_cast<qulonglong>(nHz % 1000 / 10)).rightJustified(2, '0');
}

}  // namespace

const SElecraftSimMenuItem& CTextCatSimRadio::ElecraftMenuItem(int nMenu) const
{
    for (const SElecraftSimMenuItem& item : m_model.m_elecraftMenu)
        if (item.m_nMenu == nMenu)
            return item;
    static const SElecraftSimMenuItem s_plain{-1, "MENU", {"0"}, 0};
    return s_plain;
}

QByteArray CTextCatSimRadio::ElecraftMenuValue(int nMenu) const
{
    const SElecraftSimMenuItem& item = ElecraftMenuItem(nMenu);
    const int nIndex = m_mapElecraftMenuValue.value(nMenu, item.m_nDefault);
    return item.m_lstValues.value(nIndex);
}

bool CTextCatSimRadio::HandleElecraftMenu(const QByteArray& abyBody)
{
    if (m_model.m_elecraftMenu.empty())
        return false;
    const QByteArray abyCode = abyBody.left(2);
    const QByteArray abyParams = abyBody.mid(2);
    const bool bInMenu = m_nElecraftMenu != kNoMenu;

    if (abyCode == "MN") {
        if (abyParams.isEmpty()) {
            Answer("MN" + QByteArray::number(m_nElecraftMenu).rightJustified(3, '0'));
            return true;
        }
        const std::optional<uint64_t> nMenu = abyParams.size() == 3 ? textcat::ParseNumber(abyParams) : std::nullopt;
        if (!nMenu || (*nMenu > kLastMenu && *nMenu != kNoMenu))
            Refuse();
        else
            m_nElecraftMenu = static_cast<int>(*nMenu);
        return true;
    }
    if (abyBody == "DS") {
        const QByteArray abyText = bInMenu ? ElecraftMenuValue(m_nElecraftMenu) : KiloHertzText(m_anFrequency[kVfoA]);
        Answer("DS" + LcdBytes(abyText) + QByteArray(2, static_cast<char>(0x80)));
        return true;
    }
    if (abyCode == "DB") {
        if (!abyParams.isEmpty()) {
            m_abyVfoBDisplay = abyParams;
            return true;
        }
        QByteArray abyText;
        if (bInMenu) {
            const SElecraftSimMenuItem& item = ElecraftMenuItem(m_nElecraftMenu);
            abyText = item.m_nMenu < 0 ? "MENU " + QByteArray::number(m_nElecraftMenu) : item.m_abyLabel;
        } else {
            abyText = KiloHertzText(m_anFrequency[kVfoB]);
        }
        Answer("DB" + abyText);
        return true;
    }
    if (bInMenu && (abyBody == "UP" || abyBody == "DN")) {
        const SElecraftSimMenuItem& item = ElecraftMenuItem(m_nElecraftMenu);
        const int nCount = static_cast<int>(item.m_lstValues.size());
        if (item.m_nMenu >= 0 && nCount > 0) {
            const int nIndex = m_mapElecraftMenuValue.value(m_nElecraftMenu, item.m_nDefault);
            m_mapElecraftMenuValue[m_nElecraftMenu] = (nIndex + (abyBody == "UP" ? 1 : nCount - 1)) % nCount;
        }
        return true;
    }
    return false;
}

std::optional<QByteArray> CTextCatSimRadio::ElecraftMenuSetting(const QByteArray& abyKey, const QByteArray* pabyNewValue)
{
    if (m_model.m_elecraftMenu.empty() || !abyKey.startsWith("MN") || abyKey.size() != 5)
        return std::nullopt;
    const std::optional<uint64_t> nMenu = textcat::ParseNumber(abyKey.mid(2));
    if (!nMenu || *nMenu > kLastMenu)
        return std::nullopt;
    const int n = static_cast<int>(*nMenu);
    if (pabyNewValue) {
        const int nIndex = static_cast<int>(ElecraftMenuItem(n).m_lstValues.indexOf(*pabyNewValue));
        if (nIndex < 0)
            return std::nullopt;
        m_mapElecraftMenuValue[n] = nIndex;
    }
    return ElecraftMenuValue(n);
}
