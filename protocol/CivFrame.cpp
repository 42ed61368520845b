#include "protocol/CivFrame.h"

namespace civ {

namespace {
uint8_t At(const QByteArray& aby, int n)
{
    return static_cast<uint8_t>(aby.at(n));
}

bool IsComplete(const QByteArray& abyFrame)
{
    return abyFrame.size() >= kMinFrameLength && At(abyFrame, 0) == kPreamble && At(abyFrame, 1) == kPreamble &&
           At(abyFrame, abyFrame.size() - 1) == kEnd;
}
}  // namespace

QByteArray BuildFrame(uint8_t nTo, uint8_t nFrom, const QByteArray& abyBody)
{
    QByteArray aby;
    aby.reserve(abyBody.size() + 5);
    aby.append(static_cast<char>(kPreamble));
    aby.append(static_cast<char>(kPreamble));
    aby.append(static_cast<char>(nTo));
    aby.append(static_cast<char>(nFrom));
    aby.append(abyBody);
    aby.append(static_cast<char>(kEnd));
    return aby;
}

bool IsAck(const QByteArray& abyFrame)
{
    return abyFrame.size() > 3 && At(abyFrame, abyFrame.size() - 1) == kEnd && At(abyFrame, abyFrame.size() - 2) == kAck;
}

bool IsNak(const QByteArray& abyFrame)
{
    return abyFrame.size() > 3 && At(abyFrame, abyFrame.size() - 1) == kEnd && At(abyFrame, abyFrame.size() - 2) == kNak;
}

bool IsBroadcast(const QByteArray& abyFrame)
{
    return IsTo(abyFrame, kBroadcastAddress);
}

bool IsFrom(const QByteArray& abyFrame, uint8_t nAddress)
{
    return abyFrame.size() > kPosFrom && At(abyFrame, kPosFrom) == nAddress;
}

bool IsTo(const QByteArray& abyFrame, uint8_t nAddress)
{
    return abyFrame.size() > kPosTo && At(abyFrame, kPosTo) == nAddress;
}

bool ContainsJam(const QByteArray& abyFrame)
{
    return abyFrame.contains(static_cast<char>(kJam));
}

int Command(const QByteArray& abyFrame)
{
    return abyFrame.size() > kPosCmd + 1 ? At(abyFrame, kPosCmd) : -1;
}

int SubCommand(const QByteArray& abyFrame)
{
    // The sub-command position must hold something other than the closing FD.
    return abyFrame.size() > kPosSub + 1 ? At(abyFrame, kPosSub) : -1;
}

uint8_t ToBcdByte(unsigned int nValue)
{
    nValue %= 100;
    return static_cast<uint8_t>(((nValue / 10) << 4) | (nValue % 10));
}

int FromBcdByte(uint8_t nByte)
{
    const int nHigh = nByte >> 4;
    const int nLow = nByte & 0x0F;
    if (nHigh > 9 || nLow > 9)
        return -1;
    return nHigh * 10 + nLow;
}

QByteArray EncodeFrequency(uint64_t nHz, int nBytes)
{
    QByteArray aby;
    aby.reserve(nBytes);
    for (int i = 0; i < nBytes; ++i) {
        aby.append(static_cast<char>(ToBcdByte(static_cast<unsigned int>(nHz % 100))));
        nHz /= 100;
    }
    return aby;
}

std::optional<uint64_t> DecodeFrequency(const char* pData, int nBytes)
{
    if (!pData || nBytes <= 0)
        return std::nullopt;
    uint64_t nHz = 0;
    for (int i = nBytes - 1; i >= 0; --i) {
        const int nPair = FromBcdByte(static_cast<uint8_t>(pData[i]));
        if (nPair < 0)
            return std::nullopt;
        nHz = nHz * 100 + static_cast<uint64_t>(nPair);
    }
    return nHz;
}

std::optional<uint64_t> DecodeFrequency(const QByteArray& abyData, int nOffset, int nBytes)
{
    if (nOffset < 0 || nOffset + nBytes > abyData.size())
        return std::nullopt;
    return DecodeFrequency(abyData.constData() + nOffset, nBytes);
}

QByteArray EncodeBcdValue(unsigned int nValue)
{
    QByteArray aby;
    if (nValue < 100) {
        aby.append(static_cast<char>(ToBcdByte(nValue)));
    } else {
        aby.append(static_cast<char>(ToBcdByte((nValue / 100) % 100)));
        aby.append(static_cast<char>(ToBcdByte(nValue % 100)));
    }
    return aby;
}

std::optional<unsigned int> DecodeBcdValue(const QByteArray& abyData)
{
    if (abyData.isEmpty())
        return std::nullopt;
    unsigned int nValue = 0;
    for (char ch : abyData) {
        const int nPair = FromBcdByte(static_cast<uint8_t>(ch));
        if (nPair < 0)
            return std::nullopt;
        nValue = nValue * 100 + static_cast<unsigned int>(nPair);
    }
    return nValue;
}

QByteArray BuildFrequencyReply(uint8_t nTo, uint8_t nFrom, uint64_t nHz, uint8_t nCmd, int nBytes)
{
    QByteArray abyBody(1, static_cast<char>(nCmd));
    abyBody.append(EncodeFrequency(nHz, nBytes));
    return BuildFrame(nTo, nFrom, abyBody);
}

std::optional<uint64_t> ParseFrequencyReply(const QByteArray& abyFrame, int nBytes)
{
    if (abyFrame.size() != 6 + nBytes || !IsComplete(abyFrame))
        return std::nullopt;
    const int nCmd = At(abyFrame, kPosCmd);
    if (nCmd != kCmdReadFrequency && nCmd != kCmdTransceiveFrequency)
        return std::nullopt;
    return DecodeFrequency(abyFrame, kPosCmd + 1, nBytes);
}

QByteArray BuildVfoFrequencyReply(uint8_t nTo, uint8_t nFrom, uint8_t nVfo, uint64_t nHz)
{
    QByteArray abyBody;
    abyBody.append(static_cast<char>(kCmdVfoFrequency));
    abyBody.append(static_cast<char>(nVfo));
    abyBody.append(EncodeFrequency(nHz, kFrequencyBytes));
    return BuildFrame(nTo, nFrom, abyBody);
}

std::optional<uint64_t> ParseVfoFrequencyReply(const QByteArray& abyFrame, int nVfo)
{
    if (abyFrame.size() != kVfoFrequencyReplyLength || !IsComplete(abyFrame) ||
        At(abyFrame, kPosCmd) != kCmdVfoFrequency)
        return std::nullopt;
    if (nVfo >= 0 && At(abyFrame, kPosSub) != nVfo)
        return std::nullopt;
    return DecodeFrequency(abyFrame, kPosSub + 1, kFrequencyBytes);
}

QByteArray BuildModeReply(uint8_t nTo, uint8_t nFrom, uint8_t nMode, uint8_t nFilter, uint8_t nCmd)
{
    QByteArray abyBody;
    abyBody.append(static_cast<char>(nCmd));
    abyBody.append(static_cast<char>(nMode));
    abyBody.append(static_cast<char>(nFilter));
    return BuildFrame(nTo, nFrom, abyBody);
}

std::optional<ModeAndFilter> ParseModeReply(const QByteArray& abyFrame)
{
    if (abyFrame.size() != kModeReplyLength || !IsComplete(abyFrame))
        return std::nullopt;
    const int nCmd = At(abyFrame, kPosCmd);
    if (nCmd != kCmdReadMode && nCmd != kCmdTransceiveMode)
        return std::nullopt;
    return ModeAndFilter{At(abyFrame, 5), At(abyFrame, 6)};
}

}  // namespace civ

std::optional<CCivFrame> CCivFrame::Parse(const QByteArray& abyRaw)
{
    if (abyRaw.size() < civ::kMinFrameLength || static_cast<uint8_t>(abyRaw.at(0)) != civ::kPreamble ||
        static_cast<uint8_t>(abyRaw.at(1)) != civ::kPreamble ||
        static_cast<uint8_t>(abyRaw.at(abyRaw.size() - 1)) != civ::kEnd)
        return std::nullopt;
    CCivFrame frame;
    frame.m_nTo = static_cast<uint8_t>(abyRaw.at(civ::kPosTo));
    frame.m_nFrom = static_cast<uint8_t>(abyRaw.at(civ::kPosFrom));
    frame.m_nCmd = static_cast<uint8_t>(abyRaw.at(civ::kPosCmd));
    frame.m_abyData = abyRaw.mid(civ::kPosSub, abyRaw.size() - 1 - civ::kPosSub);
    return frame;
}

QByteArray CCivFrame::ToBytes() const
{
    QByteArray abyBody(1, static_cast<char>(m_nCmd));
    abyBody.append(m_abyData);
    return civ::BuildFrame(m_nTo, m_nFrom, abyBody);
}

bool CCivFrameAssembler::Push(uint8_t nByte, QByteArray& abyFrame)
{
    const auto nSize = m_abyBuffer.size();
    if (nByte == civ::kPreamble) {
        if (nSize == 2)
            return false;  // FE FE FE: one more preamble byte
        if (nSize > 2)
            m_abyBuffer.clear();  // the frame being collected was cut off
        m_abyBuffer.append(static_cast<char>(nByte));
        return false;
    }
    if (nSize < 2)
        return false;  // not inside a frame
    m_abyBuffer.append(static_cast<char>(nByte));
    if (nByte == civ::kEnd) {
        abyFrame = m_abyBuffer;
        m_abyBuffer.clear();
        return true;
    }
    if (m_abyBuffer.size() >= civ::kMaxFrameLength)
        m_abyBuffer.clear();
    return false;
}

QList<QByteArray> CCivFrameAssembler::Push(const QByteArray& abyBytes)
{
    QList<QByteArray> lstFrames;
    QByteArray abyFrame;
    for (char ch : abyBytes) {
        if (Push(static_cast<uint8_t>(ch), abyFrame))
            lstFrames.append(abyFrame);
    }
    return lstFrames;
}
