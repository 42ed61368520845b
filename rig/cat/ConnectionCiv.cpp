// Icom CI-V: building, writing and reading frames, picking the reply out of the bus traffic
// (own echoes, broadcasts, acknowledgements), and the family-1 forms of the operations.
#include "rig/cat/Connection.h"

#include "platform/DebugOutput.h"
#include "rig/cat/ConnectionHelpers.h"
#include "rig/cat/ConnectionLock.h"
#include "rig/cat/RigMessages.h"
#include "protocol/CivFrame.h"
#include "station/core/RegisteredMessage.h"

#include <QElapsedTimer>

namespace {

using rigcat::At;

// A reply is awaited for this long; the window starts again whenever an own echo or a
// broadcast is consumed.
constexpr int kCivReplyWindowMs = 500;
// However busy the bus, one wait ends after this long (a radio that broadcasts without
// pause must not keep a caller waiting for ever).
constexpr int kCivReplyLimitMs = 3000;

bool IsFourByteFrequencyModel(const QString& strModel)
{
    return HasModelTrait(strModel, TraitCivFourByteFrequency);
}

// Outcome of one frame for the reply reader.
enum { KeepReading = 0, ReplyAccepted = 1, ReplyRefused = 2, NoFrequencyReply = 3 };

}  // namespace

QByteArray CConnection::CivBytes(std::initializer_list<uint8_t> lstBytes) const
{
    QByteArray aby;
    aby.append(static_cast<char>(m_nCivAddress));
    aby.append(static_cast<char>(m_nCivController));
    for (uint8_t n : lstBytes)
        aby.append(static_cast<char>(n));
    return aby;
}

bool CConnection::IsNewerCivModel() const
{
    return HasModelTrait(m_strModel, TraitCivNewerCommands);
}

bool CConnection::WriteCivFrame(const QByteArray& abyBytes)
{
    CExchangeLock lock(*this);
    QByteArray aby;
    aby.reserve(abyBytes.size() + 3);
    aby.append(static_cast<char>(civ::kPreamble));
    aby.append(static_cast<char>(civ::kPreamble));
    aby.append(abyBytes);
    aby.append(static_cast<char>(civ::kEnd));
    return WritePort(aby);
}

bool CConnection::SendCivFrame(const QByteArray& abyBytes)
{
    CExchangeLock lock(*this);
    return WritePort(civ::BuildFrame(m_nCivAddress, m_nCivController, abyBytes.left(98)));
}

bool CConnection::SendCivCommand(const QByteArray& abyBytes, const QString& strLabel, bool* pbAcknowledged)
{
    CExchangeLock lock(*this);
    if (pbAcknowledged)
        *pbAcknowledged = false;
    const bool bWritten = WriteCivFrame(abyBytes);
    if (!bWritten)
        return false;
    QByteArray abyReply;
    const bool bAnswered = abyBytes.size() > 2 && ReadCivReply(At(abyBytes, 2), 0xFF, abyReply);
    if (pbAcknowledged)
        *pbAcknowledged = bAnswered;
    if (!bAnswered)
        platform::OutputDebugText(strLabel + (civ::IsNak(abyReply) ? ": Refused" : ": No reply"));
    return bWritten;
}

void CConnection::AnnounceFrequency(uint32_t nHz)
{
    m_bUnsolicitedChange = true;
    if (QObject* pWindow = m_hNotifyWnd.data())
        PostRegisteredMessage(pWindow, RigMessages::RadioData(), RigMessages::kAnnouncedFrequency,
                              static_cast<intptr_t>(nHz));
}

bool CConnection::ProcessCivFrame(const QByteArray& abyFrame, uint8_t nCmd, uint8_t nSubCmd, QByteArray& abyReply,
                                  int& nOutcome, bool& bRestartWindow)
{
    nOutcome = KeepReading;
    bRestartWindow = false;
    if (civ::ContainsJam(abyFrame))
        return false;  // a collision: the frame is worthless
    const int nLength = static_cast<int>(abyFrame.size());
    const uint8_t nTo = At(abyFrame, civ::kPosTo);
    const uint8_t nFrom = At(abyFrame, civ::kPosFrom);
    const uint8_t nFrameCmd = At(abyFrame, civ::kPosCmd);
    const bool bBroadcast = nTo == civ::kBroadcastAddress;
    const bool bToController = nTo == m_nCivController && nFrom != m_nCivController;
    if (bBroadcast)
        m_bCivBroadcastSeen = true;

    if (nCmd == civ::kCmdReadFrequency && nLength == civ::kFrequencyReplyLength) {
        if (nTo == m_nCivController && nFrameCmd == civ::kCmdReadFrequency) {
            abyReply = abyFrame;
            nOutcome = ReplyAccepted;
            return true;
        }
        if (bBroadcast && nFrameCmd == civ::kCmdTransceiveFrequency) {
            if (const auto nHz = civ::DecodeFrequency(abyFrame, 5))
                AnnounceFrequency(static_cast<uint32_t>(*nHz));
            nOutcome = NoFrequencyReply;
            return true;
        }
        if (bBroadcast)
            return false;
    }
    if (nCmd == civ::kCmdVfoFrequency && (nSubCmd == 0x00 || nSubCmd == 0x01) &&
        nLength == civ::kVfoFrequencyReplyLength && bToController && nFrameCmd == civ::kCmdVfoFrequency &&
        At(abyFrame, civ::kPosSub) == nSubCmd) {
        abyReply = abyFrame;
        nOutcome = ReplyAccepted;
        return true;
    }
    if (nCmd == civ::kCmdReadMode && nLength == civ::kModeReplyLength &&
        ((nTo == m_nCivController && nFrameCmd == civ::kCmdReadMode) ||
         (bBroadcast && nFrameCmd == civ::kCmdTransceiveMode))) {
        if (bBroadcast)
            m_bUnsolicitedChange = true;  // the radio announced its own mode change
        abyReply = abyFrame;
        nOutcome = ReplyAccepted;
        return true;
    }
    if (bBroadcast || nFrom == m_nCivController) {
        // A radio's transceive message or our own echo: pass a new frequency on, keep waiting.
        if (nLength <= 13 && nFrameCmd == civ::kCmdTransceiveFrequency && nLength >= 11) {
            if (const auto nHz = civ::DecodeFrequency(abyFrame, 5))
                AnnounceFrequency(static_cast<uint32_t>(*nHz));
        }
        bRestartWindow = true;
        return false;
    }
    if (nFrameCmd == nCmd && (nSubCmd == 0xFF || civ::SubCommand(abyFrame) == nSubCmd)) {
        abyReply = abyFrame;
        nOutcome = ReplyAccepted;
        return true;
    }
    if (nLength > 3 && civ::IsAck(abyFrame)) {
        abyReply = abyFrame;
        nOutcome = ReplyAccepted;
        return true;
    }
    if (nLength > 3 && civ::IsNak(abyFrame)) {
        abyReply = abyFrame;
        nOutcome = ReplyRefused;
        return true;
    }
    if (nLength > 8 && nFrameCmd == civ::kCmdScope && At(abyFrame, civ::kPosSub) == 0x00) {
        std::set<CScopeDataListener*> setListeners;
        {
            std::lock_guard<std::mutex> guard(m_lockMaps);
            setListeners = m_scopeListeners;
        }
        for (CScopeDataListener* pListener : setListeners)
            pListener->OnCivScopeFrame(abyFrame);
    }
    return false;
}

bool CConnection::ReadCivReply(uint8_t nCmd, uint8_t nSubCmd, QByteArray& abyReply)
{
    CExchangeLock lock(*this);
    abyReply.clear();
    if (!IsPortOpen())
        return false;
    CCivFrameAssembler assembler;
    QElapsedTimer timerWindow;
    QElapsedTimer timerLimit;
    timerWindow.start();
    timerLimit.start();
    while (timerWindow.elapsed() < kCivReplyWindowMs && timerLimit.elapsed() < kCivReplyLimitMs) {
        if (m_transport.m_bClosing || m_transport.IsPortLost())
            break;
        char abyBuffer[256];
        int nCount = 0;
        // The radio has until the window closes to answer.
        const qint64 nLeftMs = std::min<qint64>(kCivReplyWindowMs - timerWindow.elapsed(),
                                                kCivReplyLimitMs - timerLimit.elapsed());
        m_transport.ReadUntil(m_hPort, abyBuffer, sizeof(abyBuffer), nCount, static_cast<char>(civ::kEnd),
                              static_cast<int>(std::max<qint64>(0, nLeftMs)));
        for (int i = 0; i < nCount; ++i) {
            QByteArray abyFrame;
            if (!assembler.Push(static_cast<uint8_t>(abyBuffer[i]), abyFrame))
                continue;
            int nOutcome = KeepReading;
            bool bRestart = false;
            if (ProcessCivFrame(abyFrame, nCmd, nSubCmd, abyReply, nOutcome, bRestart)) {
                if (abyReply.size() > civ::kMaxFrameLength)
                    abyReply.truncate(civ::kMaxFrameLength);
                if (nOutcome == ReplyAccepted)
                    return true;
                if (nOutcome == NoFrequencyReply)
                    abyReply.clear();
                return false;
            }
            if (bRestart)
                timerWindow.restart();
        }
    }
    abyReply.clear();
    return false;
}

bool CConnection::ReadCivFrequencyOnce(const QByteArray& abyRequest, uint8_t nCmd, uint8_t nSubCmd, int nLength,
                                       int nOffset, int nBytes, uint32_t& nHz, bool* pbRefused)
{
    SendCivFrame(abyRequest);
    QByteArray abyReply;
    const bool bReply = ReadCivReply(nCmd, nSubCmd, abyReply);
    if (pbRefused)
        *pbRefused = civ::IsNak(abyReply);
    if (!bReply || abyReply.size() != nLength || At(abyReply, nLength - 1) != civ::kEnd ||
        At(abyReply, civ::kPosCmd) != nCmd)
        return false;
    const auto nValue = civ::DecodeFrequency(abyReply, nOffset, nBytes);
    if (!nValue || *nValue > 0xFFFFFFFFu)
        return false;
    nHz = static_cast<uint32_t>(*nValue);
    return true;
}

bool CConnection::ReadCivFrequency(int nVfo, uint32_t& nHz)
{
    CExchangeLock lock(*this);
    nHz = 0;
    if (nVfo != 0 && nVfo != 1)
        return false;
    if (nVfo == 0) {
        const bool bFourBytes = IsFourByteFrequencyModel(m_strModel);
        for (int i = 0; i < 4; ++i) {
            if (ReadCivFrequencyOnce(QByteArray(1, static_cast<char>(civ::kCmdReadFrequency)), civ::kCmdReadFrequency,
                                     0xFF, bFourBytes ? 10 : civ::kFrequencyReplyLength, 5, bFourBytes ? 4 : 5, nHz,
                                     nullptr))
                return true;
            if (m_transport.IsPortLost() || IsAbortRequested())
                return false;
        }
    }
    // The VFO frequency command (25) of the newer radios, for the asked VFO.
    const uint8_t nSub = static_cast<uint8_t>(nVfo);
    for (int i = 0; i < 4; ++i) {
        bool bRefused = false;
        QByteArray abyRequest;
        abyRequest.append(static_cast<char>(civ::kCmdVfoFrequency));
        abyRequest.append(static_cast<char>(nSub));
        if (ReadCivFrequencyOnce(abyRequest, civ::kCmdVfoFrequency, nSub, civ::kVfoFrequencyReplyLength, 6, 5, nHz,
                                 &bRefused))
            return true;
        if (bRefused || m_transport.IsPortLost() || IsAbortRequested()) {
            nHz = 0;
            return false;
        }
    }
    nHz = 0;
    return false;
}

bool CConnection::SetCivFrequency(uint32_t nHz)
{
    CExchangeLock lock(*this);
    QByteArray aby = CivBytes({});
    if (IsFourByteFrequencyModel(m_strModel)) {
        aby.append(static_cast<char>(civ::kCmdSetFrequency));
        aby.append(civ::EncodeFrequency(nHz, 4));
    } else if (IsNewerCivModel()) {
        aby.append(static_cast<char>(civ::kCmdVfoFrequency));
        aby.append('\x00');
        aby.append(civ::EncodeFrequency(nHz, 5));
    } else {
        aby.append(static_cast<char>(civ::kCmdSetFrequency));
        aby.append(civ::EncodeFrequency(nHz, 5));
    }
    bool bAcknowledged = false;
    SendCivCommand(aby, "Set frequency", &bAcknowledged);
    return bAcknowledged;
}

bool CConnection::SetCivSubFrequency(uint32_t nHz)
{
    CExchangeLock lock(*this);
    if (IsNewerCivModel()) {
        QByteArray aby = CivBytes({civ::kCmdVfoFrequency, 0x01});
        aby.append(civ::EncodeFrequency(nHz, 5));
        bool bAcknowledged = false;
        SendCivCommand(aby, "Set frequency", &bAcknowledged);
        return bAcknowledged;
    }
    // Older radios: select the sub receiver, set its frequency, back to the main one.
    SendCivVfoCommand(civ::kCmdVfo, 0xD1);
    const bool bSet = SetCivFrequency(nHz);
    SendCivVfoCommand(civ::kCmdVfo, 0xD0);
    return bSet;
}

uint8_t CConnection::ReadCivMode()
{
    CExchangeLock lock(*this);
    SendCivFrame(QByteArray(1, static_cast<char>(civ::kCmdReadMode)));
    QByteArray abyReply;
    if (ReadCivReply(civ::kCmdReadMode, 0xFF, abyReply)) {
        if (const auto mode = civ::ParseModeReply(abyReply))
            m_nCivMode = mode->nMode;
    }
    return m_nCivMode;
}

bool CConnection::SetCivMode(uint8_t nMode)
{
    CExchangeLock lock(*this);
    m_nCivFilter = 0xFF;
    SendCivFrame(QByteArray(1, static_cast<char>(civ::kCmdReadMode)));
    QByteArray abyReply;
    if (ReadCivReply(civ::kCmdReadMode, 0xFF, abyReply)) {
        if (const auto mode = civ::ParseModeReply(abyReply))
            m_nCivFilter = mode->nFilter;
    }
    QByteArray aby = CivBytes({civ::kCmdSetMode, nMode});
    if (m_nCivFilter != 0xFF)
        aby.append(static_cast<char>(m_nCivFilter));
    return SendCivCommand(aby, "Set mode");
}

bool CConnection::SetCivFilter(uint8_t nFilter)
{
    CExchangeLock lock(*this);
    const uint8_t nMode = ReadCivMode();
    return SendCivCommand(CivBytes({civ::kCmdSetMode, nMode, nFilter}), "Set filter");
}

bool CConnection::SendCivVfoCommand(uint8_t nCmd, uint8_t nSubCmd)
{
    CExchangeLock lock(*this);
    QByteArray aby = CivBytes({nCmd});
    if (nSubCmd != 0xFF)
        aby.append(static_cast<char>(nSubCmd));
    return SendCivCommand(aby, "Set VFO");
}

bool CConnection::SetCivPower(bool bPreamble, bool bOn)
{
    CExchangeLock lock(*this);
    if (!bOn)
        return SendCivCommand(CivBytes({civ::kCmdPower, 0x00}), "Power off");
    if (bPreamble) {
        // A sleeping radio wakes on a run of FE bytes whose length follows the line speed.
        int nCount = 150;
        if (m_strSpeed == "4800")
            nCount = 7;
        else if (m_strSpeed == "9600")
            nCount = 13;
        else if (m_strSpeed == "19200")
            nCount = 25;
        else if (m_strSpeed == "38400")
            nCount = 50;
        else if (m_strSpeed == "57600")
            nCount = 75;
        WritePort(QByteArray(nCount, static_cast<char>(civ::kPreamble)));
    }
    return SendCivCommand(CivBytes({civ::kCmdPower, 0x01}), "Power on");
}

uint32_t CConnection::ReadCivSMeter()
{
    CExchangeLock lock(*this);
    SendCivFrame(QByteArray::fromHex("1502"));
    QByteArray abyReply;
    if (!ReadCivReply(civ::kCmdMeter, 0x02, abyReply) || At(abyReply, civ::kPosCmd) != civ::kCmdMeter)
        return 0;
    if (abyReply.size() == 9) {
        const int nLow = civ::FromBcdByte(At(abyReply, 7));
        if (nLow < 0)
            return 0;
        return static_cast<uint32_t>((At(abyReply, 6) & 0x0F) * 100 + nLow);
    }
    if (abyReply.size() == 8) {
        const int n = civ::FromBcdByte(At(abyReply, 6));
        return n < 0 ? 0 : static_cast<uint32_t>(n);
    }
    return 0;
}

bool CConnection::ReadCivText(uint8_t nIndex, QString& strText)
{
    CExchangeLock lock(*this);
    strText.clear();
    SendCivFrame(QByteArray::fromHex("1A02") + QByteArray(1, static_cast<char>(nIndex)));
    QByteArray abyReply;
    if (ReadCivReply(0x1A, 0x02, abyReply) && abyReply.size() > 8 && At(abyReply, 2) == m_nCivController &&
        At(abyReply, 4) == 0x1A && At(abyReply, 5) == 0x02 && At(abyReply, 6) == nIndex) {
        for (int i = 7; i < abyReply.size() && At(abyReply, i) != civ::kEnd; ++i)
            strText.append(QChar::fromLatin1(abyReply.at(i)));
    }
    return !strText.isEmpty();
}

int CConnection::ReadCivData(const uint8_t anCmd[4], QByteArray& abyData)
{
    CExchangeLock lock(*this);
    abyData.clear();
    const QByteArray abyRequest(reinterpret_cast<const char*>(anCmd), 4);
    SendCivFrame(abyRequest);
    QByteArray abyReply;
    if (!ReadCivReply(anCmd[0], 0xFF, abyReply) || abyReply.size() > 32 || At(abyReply, 2) != m_nCivController ||
        abyReply.mid(4, 4) != abyRequest)
        return 0;
    for (int i = 8; i < abyReply.size() && At(abyReply, i) != civ::kEnd && abyData.size() < 24; ++i)
        abyData.append(abyReply.at(i));
    return static_cast<int>(abyData.size());
}

int CConnection::ReadCivBlock(uint8_t nA, uint8_t nB, QByteArray& abyBlock)
{
    CExchangeLock lock(*this);
    QByteArray abyRequest = QByteArray::fromHex("1A00");
    abyRequest.append(static_cast<char>(nA));
    abyRequest.append(static_cast<char>(nB));
    SendCivFrame(abyRequest);
    QByteArray abyReply;
    ReadCivReply(0x1A, 0x00, abyReply);
    abyBlock = abyReply.left(1024);
    abyBlock.append(QByteArray(1024 - abyBlock.size(), '\0'));
    return 1024;
}

uint32_t CConnection::CachedCivValue(QHash<QString, uint32_t>& map, const QString& strKey, std::optional<uint32_t> nValue)
{
    if (nValue) {
        map.insert(strKey, *nValue);
        return *nValue;
    }
    return map.value(strKey, 0);
}

uint32_t CConnection::ReadCivCommandValue(uint8_t nCmd)
{
    CExchangeLock lock(*this);
    SendCivFrame(QByteArray(1, static_cast<char>(nCmd)));
    QByteArray abyReply;
    std::optional<uint32_t> nValue;
    if (ReadCivReply(nCmd, 0xFF, abyReply) && At(abyReply, 2) == m_nCivController && At(abyReply, 4) == nCmd) {
        if (abyReply.size() == 7 && At(abyReply, 6) == civ::kEnd)
            nValue = civ::DecodeBcdValue(abyReply.mid(5, 1));
        else if (abyReply.size() == 8 && At(abyReply, 7) == civ::kEnd)
            nValue = civ::DecodeBcdValue(abyReply.mid(5, 2));
    }
    return CachedCivValue(m_mapCivValues, QString::asprintf("%02X", nCmd), nValue);
}

uint32_t CConnection::ReadCivValue(uint8_t nCmd, uint8_t nSubCmd)
{
    CExchangeLock lock(*this);
    QByteArray abyRequest;
    abyRequest.append(static_cast<char>(nCmd));
    abyRequest.append(static_cast<char>(nSubCmd));
    SendCivFrame(abyRequest);
    QByteArray abyReply;
    std::optional<uint32_t> nValue;
    if (ReadCivReply(nCmd, 0xFF, abyReply) && At(abyReply, 2) == m_nCivController && At(abyReply, 4) == nCmd &&
        At(abyReply, 5) == nSubCmd) {
        if (abyReply.size() == 8 && At(abyReply, 7) == civ::kEnd)
            nValue = civ::DecodeBcdValue(abyReply.mid(6, 1));
        else if (abyReply.size() == 9 && At(abyReply, 8) == civ::kEnd)
            nValue = civ::DecodeBcdValue(abyReply.mid(6, 2));
    }
    return CachedCivValue(m_mapCivValues, QString::asprintf("%02X-%02X", nCmd, nSubCmd), nValue);
}

uint32_t CConnection::ReadCivSubValue(uint8_t nCmd, uint8_t nSubCmd, uint8_t nSubCmd2)
{
    CExchangeLock lock(*this);
    QByteArray abyRequest;
    abyRequest.append(static_cast<char>(nCmd));
    abyRequest.append(static_cast<char>(nSubCmd));
    abyRequest.append(static_cast<char>(nSubCmd2));
    SendCivFrame(abyRequest);
    QByteArray abyReply;
    std::optional<uint32_t> nValue;
    if (ReadCivReply(nCmd, nSubCmd, abyReply) && At(abyReply, 2) == m_nCivController && abyReply.size() == 10 &&
        At(abyReply, 5) == nSubCmd && At(abyReply, 6) == nSubCmd2 && At(abyReply, 9) == civ::kEnd) {
        // The lower pair comes first here.
        const int nLow = civ::FromBcdByte(At(abyReply, 7));
        const int nHigh = civ::FromBcdByte(At(abyReply, 8));
        if (nLow >= 0 && nHigh >= 0)
            nValue = static_cast<uint32_t>(nHigh * 100 + nLow);
    }
    return CachedCivValue(m_mapCivValues, QString::asprintf("%02X-%02X-%02X", nCmd, nSubCmd, nSubCmd2), nValue);
}

uint32_t CConnection::ReadCivReplyValue(uint8_t nCmd, uint8_t nSubCmd, uint8_t nSubCmd2, const QString& /*strLabel*/)
{
    CExchangeLock lock(*this);
    QByteArray abyRequest(1, static_cast<char>(nCmd));
    if (nSubCmd != 0) {
        abyRequest.append(static_cast<char>(nSubCmd));
        if (nSubCmd2 != 0)
            abyRequest.append(static_cast<char>(nSubCmd2));
    }
    SendCivFrame(abyRequest);
    QByteArray abyReply;
    std::optional<uint32_t> nValue;
    if (ReadCivReply(nCmd, nSubCmd != 0 ? nSubCmd : 0xFF, abyReply) && At(abyReply, 2) == m_nCivController &&
        abyReply.mid(4, abyRequest.size()) == abyRequest) {
        const int nData = static_cast<int>(abyReply.size()) - 5 - static_cast<int>(abyRequest.size());
        if ((nData == 1 || nData == 2) && At(abyReply, static_cast<int>(abyReply.size()) - 1) == civ::kEnd)
            nValue = civ::DecodeBcdValue(abyReply.mid(4 + abyRequest.size(), nData));
    }
    return CachedCivValue(m_mapCivValues, QString::asprintf("%02X-%02X-%02X", nCmd, nSubCmd, nSubCmd2), nValue);
}

uint32_t CConnection::ReadCivReplyValue4(const uint8_t anCmd[4], const QString& /*strLabel*/)
{
    CExchangeLock lock(*this);
    const QByteArray abyRequest(reinterpret_cast<const char*>(anCmd), 4);
    SendCivFrame(abyRequest);
    QByteArray abyReply;
    std::optional<uint32_t> nValue;
    if (ReadCivReply(anCmd[0], 0xFF, abyReply) && At(abyReply, 2) == m_nCivController &&
        abyReply.mid(4, 4) == abyRequest) {
        if (abyReply.size() == 10 && At(abyReply, 9) == civ::kEnd)
            nValue = civ::DecodeBcdValue(abyReply.mid(8, 1));
        else if (abyReply.size() == 11 && At(abyReply, 10) == civ::kEnd)
            nValue = civ::DecodeBcdValue(abyReply.mid(8, 2));
    }
    return CachedCivValue(m_mapCivValues4,
                          QString::asprintf("%02X-%02X-%02X-%02X", anCmd[0], anCmd[1], anCmd[2], anCmd[3]), nValue);
}

bool CConnection::SetCivToggleState(uint8_t nCmd, uint8_t nSubCmd, uint8_t nData, bool bRaw)
{
    CExchangeLock lock(*this);
    QByteArray aby = CivBytes({nCmd});
    if (bRaw) {
        aby.append(static_cast<char>(nSubCmd));
    } else {
        if (nData < 160)
            nData = static_cast<uint8_t>(((nData / 10) << 4) | (nData % 10));
        if (nSubCmd != 0xFF)
            aby.append(static_cast<char>(nSubCmd));
    }
    aby.append(static_cast<char>(nData));
    return SendCivCommand(aby, "Toggle State");
}

bool CConnection::SetCivValue(uint8_t nCmd, uint8_t nSubCmd, uint8_t nSubCmd2, int nValue, const QString& strLabel)
{
    CExchangeLock lock(*this);
    QByteArray aby = CivBytes({nCmd});
    if (nSubCmd != 0)
        aby.append(static_cast<char>(nSubCmd));
    if (nSubCmd2 != 0)
        aby.append(static_cast<char>(nSubCmd2));
    if (nValue != -1)
        aby.append(civ::EncodeBcdValue(static_cast<unsigned int>(nValue)));
    bool bAcknowledged = false;
    SendCivCommand(aby, "Set value: " + strLabel, &bAcknowledged);
    return bAcknowledged;
}

bool CConnection::SetCivValue4(const uint8_t anCmd[4], int nValue, const QString& strLabel)
{
    CExchangeLock lock(*this);
    QByteArray aby = CivBytes({anCmd[0], anCmd[1], anCmd[2], anCmd[3]});
    if (nValue != -1)
        aby.append(civ::EncodeBcdValue(static_cast<unsigned int>(nValue)));
    bool bAcknowledged = false;
    SendCivCommand(aby, "Set value: " + strLabel, &bAcknowledged);
    return bAcknowledged;
}
