#include "protocol/YaesuFrame.h"

namespace yaesu {

QByteArray BuildCommand(uint8_t nP1, uint8_t nP2, uint8_t nP3, uint8_t nP4, uint8_t nOpcode)
{
    QByteArray aby(kCommandLength, '\0');
    aby[0] = static_cast<char>(nP1);
    aby[1] = static_cast<char>(nP2);
    aby[2] = static_cast<char>(nP3);
    aby[3] = static_cast<char>(nP4);
    aby[4] = static_cast<char>(nOpcode);
    return aby;
}

QByteArray EncodeBcd(uint32_t nValue, bool bMsbFirst)
{
    QByteArray aby(4, '\0');
    uint32_t n = nValue % 100000000u;
    for (int i = 3; i >= 0; --i) {
        const uint32_t nPair = n % 100;
        n /= 100;
        const char ch = static_cast<char>(((nPair / 10) << 4) | (nPair % 10));
        aby[bMsbFirst ? i : 3 - i] = ch;
    }
    return aby;
}

uint32_t DecodeBcd(const QByteArray& aby, int nOffset, bool bMsbFirst)
{
    uint32_t nValue = 0;
    for (int i = 0; i < 4; ++i) {
        const int nIndex = nOffset + (bMsbFirst ? i : 3 - i);
        if (nIndex < 0 || nIndex >= aby.size())
            return nValue;
        const uint8_t nByte = static_cast<uint8_t>(aby.at(nIndex));
        for (const uint8_t nNibble : {static_cast<uint8_t>(nByte >> 4), static_cast<uint8_t>(nByte & 0x0F)}) {
            if (nNibble > 9)
                return nValue;
            nValue = nValue * 10 + nNibble;
        }
    }
    return nValue;
}

}  // namespace yaesu

QList<QByteArray> CYaesuCommandAssembler::Push(const QByteArray& abyBytes)
{
    QList<QByteArray> lst;
    m_abyBuffer += abyBytes;
    while (m_abyBuffer.size() >= yaesu::kCommandLength) {
        lst.append(m_abyBuffer.left(yaesu::kCommandLength));
        m_abyBuffer.remove(0, yaesu::kCommandLength);
    }
    return lst;
}
