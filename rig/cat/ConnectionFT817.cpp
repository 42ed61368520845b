// FT-817 family radio memory: two-byte reads, the guarded change of the antenna byte, the
// VFO record addresses, the masked reads named by text and the front/rear antenna choice.
//
// Memory map used here (addresses hexadecimal):
//   0055          VFO flags: bit 0 = VFO B operating, 0x40 = memory mode, 0x60 = memory
//                 mode with a record address
//   0059          bands: low nibble VFO A, high nibble VFO B
//   007A          rear-antenna bits per band group
//   007D + b*1A   VFO A record of band b; 0203 + b*1A VFO B record
//   0425          operating record in memory mode; 0425 / 05AB + b*1A the other record
//   record + 10   frequency, 4 bytes big-endian, tens of hertz
#include "rig/cat/Connection.h"
#include "rig/cat/ConnectionLock.h"

#include "protocol/YaesuFrame.h"

#include <QThread>

namespace {

constexpr uint16_t kVfoFlags = 0x0055;
constexpr uint16_t kBands = 0x0059;
constexpr uint16_t kAntenna = 0x007A;
constexpr uint8_t kReadOpcode = 0xBB;
constexpr uint8_t kWriteOpcode = 0xBC;

uint8_t AntennaBitOfBand(int nBand)
{
    switch (nBand) {
    case 9: return 0x02;   // 50 MHz
    case 10: return 0x04;  // FM broadcast
    case 11: return 0x08;  // air band
    case 12: return 0x10;  // 144 MHz
    case 13: return 0x20;  // 430 MHz
    default: return 0x01;  // all other bands
    }
}

QString EepromDescription(uint16_t nAddress, const char* pszSuffix = "")
{
    return QString::asprintf("Read EEPROM 0x%02X%02X%s", nAddress >> 8, nAddress & 0xFF, pszSuffix);
}

bool ParseHexByte(const QString& str, uint32_t nMax, uint32_t& n)
{
    bool bOk = false;
    n = str.trimmed().toUInt(&bOk, 16);
    return bOk && n <= nMax;
}

}  // namespace

bool CConnection::ReadYaesuEeprom(uint16_t nAddress, uint8_t& nFirst, uint8_t& nSecond)
{
    CExchangeLock lock(*this);
    uint8_t abyReply[2] = {};
    int nRead = 0;
    const bool bOk =
        ExchangeYaesu(yaesu::BuildCommand(static_cast<uint8_t>(nAddress >> 8), static_cast<uint8_t>(nAddress & 0xFF),
                                          0x00, 0x00, kReadOpcode),
                      abyReply, 2, EepromDescription(nAddress), &nRead);
    // Only a whole answer is the memory's contents; a cut-off one is not taken for a value.
    if (!bOk || nRead != 2)
        return false;
    nFirst = abyReply[0];
    nSecond = abyReply[1];
    return true;
}

bool CConnection::SetYaesuEepromBits(uint8_t nMask, uint8_t nBits, const QString& /*strDescription*/)
{
    CExchangeLock lock(*this);
    for (int nRound = 0; nRound < 3; ++nRound) {
        // Three reads that agree, so that a garbled answer is never written back over the
        // neighbouring byte.
        uint8_t anFirst[3] = {};
        uint8_t anSecond[3] = {};
        for (int i = 0; i < 3; ++i) {
            uint8_t abyReply[2] = {};
            int nRead = 0;
            if (!ExchangeYaesu(yaesu::BuildCommand(0x00, static_cast<uint8_t>(kAntenna), 0x00, 0x00, kReadOpcode), abyReply,
                               2, EepromDescription(kAntenna, " (SetBits)"), &nRead) ||
                nRead != 2)
                return false;
            anFirst[i] = abyReply[0];
            anSecond[i] = abyReply[1];
        }
        if (anFirst[0] != anFirst[1] || anFirst[0] != anFirst[2] || anSecond[0] != anSecond[1] ||
            anSecond[0] != anSecond[2])
            return false;

        const uint8_t nNew = static_cast<uint8_t>((nMask & nBits) | (~nMask & anFirst[0]));
        const QByteArray abyWrite = yaesu::BuildCommand(0x00, static_cast<uint8_t>(kAntenna), nNew, anSecond[0], kWriteOpcode);
        int nWritten = 0;
        m_transport.Write(m_hPort, abyWrite.constData(), yaesu::kCommandLength, nWritten);
        char abyDiscard[5];
        int nDiscarded = 0;
        m_transport.Read(m_hPort, abyDiscard, sizeof(abyDiscard), nDiscarded);
        QThread::msleep(20);

        uint8_t nFirst = 0;
        uint8_t nSecond = 0;
        if (ReadYaesuEeprom(kAntenna, nFirst, nSecond) && nFirst == nNew)
            return true;
    }
    // The radio never showed the new contents: the change is not reported as made.
    return false;
}

uint16_t CConnection::GetFT817VfoRecordAddress(int nWhich)
{
    CExchangeLock lock(*this);
    const uint16_t nCached = nWhich != 0 ? m_nFT817VfoAddress : m_nFT817OtherVfoAddress;
    if (nCached != 0)
        return nCached;

    uint8_t nFlags = 0;
    uint8_t nBands = 0;
    uint8_t nIgnored = 0;
    // Without both answers there is no address to compute (nothing is cached).
    if (!ReadYaesuEeprom(kVfoFlags, nFlags, nIgnored) || !ReadYaesuEeprom(kBands, nBands, nIgnored))
        return 0;
    const bool bVfoB = nFlags & 1;
    const int nOperatingBand = bVfoB ? nBands >> 4 : nBands & 0x0F;
    const int nOtherBand = bVfoB ? nBands & 0x0F : nBands >> 4;
    uint16_t nOperating = 0;
    uint16_t nOther = 0;
    if (!(nFlags & 0x40)) {
        nOperating = static_cast<uint16_t>(nOperatingBand * 26 + (bVfoB ? 515 : 125));
        nOther = static_cast<uint16_t>(nOtherBand * 26 + (bVfoB ? 125 : 515));
    } else if ((nFlags & 0x60) == 0x60) {
        nOperating = 1061;
        nOther = static_cast<uint16_t>(nOtherBand * 26 + (bVfoB ? 1061 : 1451));
    }
    m_nFT817VfoAddress = nOperating;
    m_nFT817OtherVfoAddress = nOther;
    return nWhich != 0 ? nOperating : nOther;
}

uint8_t CConnection::ReadYaesuEepromSpec(const QString& strSpec)
{
    CExchangeLock lock(*this);
    if (strSpec.startsWith("I-C-"))
        return ReadFT817VfoSpec(strSpec);
    const QStringList lstFields = strSpec.split('-');
    uint32_t nAddress = 0;
    uint32_t nMask = 0;
    if (lstFields.size() != 3 || !ParseHexByte(lstFields[1], 0xFFFF, nAddress) || !ParseHexByte(lstFields[2], 0xFF, nMask))
        return 0;
    uint8_t nFirst = 0;
    uint8_t nSecond = 0;
    if (!ReadYaesuEeprom(static_cast<uint16_t>(nAddress), nFirst, nSecond))
        return 0;
    return static_cast<uint8_t>(nMask & nFirst);
}

uint8_t CConnection::ReadFT817VfoSpec(const QString& strSpec)
{
    CExchangeLock lock(*this);
    const QStringList lstFields = strSpec.split('-');
    uint32_t nOffset = 0;
    uint32_t nMask = 0;
    if (lstFields.size() != 4 || !ParseHexByte(lstFields[2], 0xFFFF, nOffset) || !ParseHexByte(lstFields[3], 0xFF, nMask))
        return 0;
    const uint16_t nRecord = GetFT817VfoRecordAddress(1);
    if (nRecord == 0)
        return 0;
    uint8_t nFirst = 0;
    uint8_t nSecond = 0;
    if (!ReadYaesuEeprom(static_cast<uint16_t>(nRecord + nOffset), nFirst, nSecond))
        return 0;
    return static_cast<uint8_t>(nMask & nFirst);
}

bool CConnection::ReadFT817AntennaState(uint8_t& nBandBit, uint8_t& nAntenna)
{
    CExchangeLock lock(*this);
    uint8_t nFlags = 0;
    uint8_t nBands = 0;
    uint8_t nIgnored = 0;
    nAntenna = 0;
    if (!ReadYaesuEeprom(kVfoFlags, nFlags, nIgnored) || !ReadYaesuEeprom(kBands, nBands, nIgnored) ||
        !ReadYaesuEeprom(kAntenna, nAntenna, nIgnored))
        return false;
    const int nBand = (nFlags & 1) ? nBands >> 4 : nBands & 0x0F;
    nBandBit = AntennaBitOfBand(nBand);
    return true;
}

bool CConnection::IsFT817AntennaSelected(int nWhich)
{
    CExchangeLock lock(*this);
    uint8_t nBit = 0;
    uint8_t nAntenna = 0;
    if (!ReadFT817AntennaState(nBit, nAntenna))
        return false;  // unknown: neither socket is reported
    const uint8_t nX = nAntenna & 0x3F & nBit;
    return nWhich == 2 ? nX != 0 : nX == 0;
}

bool CConnection::ToggleFT817Antenna()
{
    CExchangeLock lock(*this);
    uint8_t nBit = 0;
    uint8_t nAntenna = 0;
    if (!ReadFT817AntennaState(nBit, nAntenna))
        return false;
    return SetYaesuEepromBits(nBit, (nAntenna & nBit) ? 0 : nBit, "Toggle antenna");
}
