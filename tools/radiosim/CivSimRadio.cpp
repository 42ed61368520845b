#include "tools/radiosim/CivSimRadio.h"

#include <QStringList>

namespace {
uint8_t At(const QByteArray& aby, int n)
{
    return static_cast<uint8_t>(aby.at(n));
}

QByteArray Bytes(std::initializer_list<uint8_t> bytes)
{
    QByteArray aby;
    for (uint8_t n : bytes)
        aby.append(static_cast<char>(n));
    return aby;
}
}  // namespace

CCivSimRadio::CCivSimRadio(const SCivSimModel& model, const SSimRadioOptions& options)
    : CModelSimRadio(model),
      m_nAddress(options.m_nCivAddress >= 0 ? static_cast<uint8_t>(options.m_nCivAddress) : model.m_nAddress),
      m_bEcho(options.m_bCivEcho),
      m_bTransceive(options.m_bTransceive),
      m_bPower(options.m_bPoweredOn)
{
    if (model.m_nReceivers == 2) {
        // Main and sub band, VFO A and B of each on the band's default frequency.
        for (int nRx = 0; nRx < 2; ++nRx) {
            for (SVfo& vfo : m_aReceiver[nRx].aVfo)
                vfo.nHz = model.m_anDefaultHz[nRx];
        }
    } else {
        m_aReceiver[0].aVfo[0].nHz = model.m_anDefaultHz[0];
        m_aReceiver[0].aVfo[1].nHz = model.m_anDefaultHz[1];
    }
    m_aReceiver[0].aVfo[0].nHz = options.StartFrequency(m_aReceiver[0].aVfo[0].nHz);
    for (const SCivSetting& setting : model.m_settings)
        m_mapSettings.insert(setting.m_abyPrefix, setting.m_abyDefault);
    // The echo setting of the menu tells what the radio does.
    const QByteArray abyEchoItem = Bytes({0x1A, 0x05, 0x00, 0x75});
    if (m_mapSettings.contains(abyEchoItem))
        m_mapSettings[abyEchoItem] = Bytes({static_cast<uint8_t>(m_bEcho ? 1 : 0)});
    const QByteArray abyTransceiveItem = Bytes({0x1A, 0x05, 0x00, 0x71});
    if (m_mapSettings.contains(abyTransceiveItem))
        m_mapSettings[abyTransceiveItem] = Bytes({static_cast<uint8_t>(m_bTransceive ? 1 : 0)});
}

void CCivSimRadio::Receive(const QByteArray& abyBytes)
{
    if (m_bEcho)
        Echo(abyBytes);
    for (const QByteArray& abyFrame : m_assembler.Push(abyBytes))
        HandleFrame(abyFrame);
}

void CCivSimRadio::HandleFrame(const QByteArray& abyFrame)
{
    const std::optional<CCivFrame> frame = CCivFrame::Parse(abyFrame);
    // Frames to other devices (and broadcasts) are heard on the bus and ignored; a frame
    // with a collision in it is worthless.
    if (!frame || frame->m_nTo != m_nAddress || civ::ContainsJam(abyFrame))
        return;
    CountCommand();
    m_nReplyTo = frame->m_nFrom;
    const QByteArray abyBody = QByteArray(1, static_cast<char>(frame->m_nCmd)) + frame->m_abyData;
    if (!m_bPower) {
        // A switched-off radio wakes for the power-on command only.
        if (abyBody == Bytes({0x18, 0x01})) {
            m_bPower = true;
            Acknowledge();
        }
        return;
    }
    if (!HandleCommand(abyBody))
        Answer(QByteArray(1, static_cast<char>(civ::kNak)));
}

void CCivSimRadio::Answer(const QByteArray& abyBody)
{
    Reply(civ::BuildFrame(m_nReplyTo, m_nAddress, abyBody));
}

bool CCivSimRadio::DecodeFrequencyData(const QByteArray& abyData, uint64_t& nHz) const
{
    if (abyData.size() != civ::kFrequencyBytes)
        return false;
    const std::optional<uint64_t> nValue = civ::DecodeFrequency(abyData, 0);
    if (!nValue || !InRange(*nValue))
        return false;
    nHz = *nValue;
    return true;
}

CCivSimRadio::SVfo& CCivSimRadio::Operating()
{
    return m_aReceiver[m_nReceiver].Current();
}

const CCivSimRadio::SVfo& CCivSimRadio::Operating() const
{
    return m_aReceiver[m_nReceiver].Current();
}

CCivSimRadio::SVfo& CCivSimRadio::Unselected()
{
    if (m_model.m_nReceivers == 2)
        return m_aReceiver[1 - m_nReceiver].Current();
    SReceiver& rx = m_aReceiver[0];
    return rx.aVfo[1 - rx.nVfo];
}

const CCivSimRadio::SVfo& CCivSimRadio::Unselected() const
{
    return const_cast<CCivSimRadio*>(this)->Unselected();
}

bool CCivSimRadio::HandleCommand(const QByteArray& abyBody)
{
    const uint8_t nCmd = At(abyBody, 0);
    const QByteArray abyData = abyBody.mid(1);
    const int nSub = abyData.isEmpty() ? -1 : At(abyData, 0);
    uint64_t nHz = 0;

    switch (nCmd) {
    case civ::kCmdTransceiveFrequency:
        // A controller's transceive frame sets the frequency; transceive frames are not
        // acknowledged.
        if (DecodeFrequencyData(abyData, nHz))
            Operating().nHz = nHz;
        return true;
    case civ::kCmdTransceiveMode:
        if (!abyData.isEmpty() && m_model.m_abyModes.contains(abyData.at(0)))
            Operating().nMode = At(abyData, 0);
        return true;
    case civ::kCmdReadFrequency:
        if (!abyData.isEmpty())
            return false;
        Answer(QByteArray(1, static_cast<char>(nCmd)) + civ::EncodeFrequency(Operating().nHz));
        return true;
    case civ::kCmdReadMode:
        if (!abyData.isEmpty())
            return false;
        Answer(Bytes({nCmd, Operating().nMode, Operating().nFilter}));
        return true;
    case civ::kCmdSetFrequency:
        if (!DecodeFrequencyData(abyData, nHz))
            return false;
        Operating().nHz = nHz;
        Acknowledge();
        return true;
    case civ::kCmdSetMode:
        if (abyData.isEmpty() || abyData.size() > 2 || !m_model.m_abyModes.contains(abyData.at(0)))
            return false;
        if (abyData.size() == 2 && (At(abyData, 1) < 1 || At(abyData, 1) > 3))
            return false;
        Operating().nMode = At(abyData, 0);
        if (abyData.size() == 2)
            Operating().nFilter = At(abyData, 1);
        Acknowledge();
        return true;
    case 0x08:
        if (!HandleMemorySelect(abyData))
            return false;
        Acknowledge();
        return true;
    case civ::kCmdVfo:
        if (!HandleVfoOperation(abyData))
            return false;
        Acknowledge();
        return true;
    case 0x0F:  // split and duplex
        if (abyData.isEmpty()) {
            Answer(Bytes({nCmd, static_cast<uint8_t>(m_bSplit ? 0x01 : 0x00)}));
            return true;
        }
        if (abyData.size() != 1)
            return false;
        if (nSub == 0x00 || nSub == 0x01)
            m_bSplit = nSub == 0x01;
        else if (m_model.m_bDuplex && nSub >= 0x10 && nSub <= 0x12)
            m_nDuplex = static_cast<uint8_t>(nSub);
        else
            return false;
        Acknowledge();
        return true;
    case civ::kCmdPower:
        if (abyData.size() != 1 || nSub > 0x01)
            return false;
        Acknowledge();
        m_bPower = nSub == 0x01;
        return true;
    case civ::kCmdTransceiverId:
        if (abyData != Bytes({0x00}))
            return false;
        Answer(Bytes({nCmd, 0x00, m_nAddress}));
        return true;
    case 0x1C:  // transmit state
        if (nSub == 0x00) {
            if (abyData.size() == 1) {
                Answer(Bytes({nCmd, 0x00, static_cast<uint8_t>(m_bTransmit ? 1 : 0)}));
                return true;
            }
            if (abyData.size() != 2 || At(abyData, 1) > 1)
                return false;
            m_bTransmit = At(abyData, 1) == 1;
            Acknowledge();
            return true;
        }
        break;
    case civ::kCmdVfoFrequency:
    case 0x26: {
        // 25 / 26: frequency / mode of the selected (00) or unselected (01) VFO.
        if (nSub != 0x00 && nSub != 0x01)
            return false;
        SVfo& vfo = nSub == 0x00 ? Operating() : Unselected();
        const QByteArray abyValue = abyData.mid(1);
        if (nCmd == civ::kCmdVfoFrequency) {
            if (abyValue.isEmpty()) {
                Answer(abyBody.left(2) + civ::EncodeFrequency(vfo.nHz));
                return true;
            }
            if (!DecodeFrequencyData(abyValue, nHz))
                return false;
            vfo.nHz = nHz;
            Acknowledge();
            return true;
        }
        if (abyValue.isEmpty()) {
            Answer(abyBody.left(2) + Bytes({vfo.nMode, vfo.nData, vfo.nFilter}));
            return true;
        }
        if (abyValue.size() > 3 || !m_model.m_abyModes.contains(abyValue.at(0)))
            return false;
        if ((abyValue.size() >= 2 && At(abyValue, 1) > 3) || (abyValue.size() == 3 && (At(abyValue, 2) < 1 || At(abyValue, 2) > 3)))
            return false;
        vfo.nMode = At(abyValue, 0);
        if (abyValue.size() >= 2)
            vfo.nData = At(abyValue, 1);
        if (abyValue.size() == 3)
            vfo.nFilter = At(abyValue, 2);
        Acknowledge();
        return true;
    }
    case 0x1A:
        if (nSub == 0x02 && abyData.size() >= 2) {
            // Memory keyer: 1A 02 channel [text]; the answer repeats the channel and gives the text.
            const int nChannel = civ::FromBcdByte(At(abyData, 1));
            if (nChannel < 1 || nChannel > m_model.m_nKeyerMemories)
                return false;
            const QByteArray abyText = abyData.mid(2);
            if (abyText.isEmpty()) {
                Answer(abyBody.left(3) + m_mapKeyerMemories.value(nChannel, QByteArray("CQ CQ DE TEST ") + char('0' + nChannel)));
                return true;
            }
            if (abyText.size() > 70)
                return false;
            m_mapKeyerMemories.insert(nChannel, abyText);
            Acknowledge();
            return true;
        }
        if (nSub == 0x06) {
            // Data mode of the operating VFO: data (00 off, 01-03 D1-D3) and filter (00 with data off).
            if (abyData.size() == 1) {
                const SVfo& vfo = Operating();
                Answer(Bytes({nCmd, 0x06, vfo.nData, static_cast<uint8_t>(vfo.nData ? vfo.nFilter : 0)}));
                return true;
            }
            if (abyData.size() != 3 || At(abyData, 1) > 3 || At(abyData, 2) > 3)
                return false;
            Operating().nData = At(abyData, 1);
            if (At(abyData, 2) != 0)
                Operating().nFilter = At(abyData, 2);
            Acknowledge();
            return true;
        }
        break;
    default:
        break;
    }
    return HandleSetting(abyBody);
}

bool CCivSimRadio::HandleVfoOperation(const QByteArray& abyData)
{
    if (abyData.isEmpty())
        return true;  // VFO mode (leave memory mode)
    if (abyData.size() != 1 || !m_model.m_abyVfoOperations.contains(abyData.at(0)))
        return false;
    SReceiver& rx = m_aReceiver[m_nReceiver];
    switch (At(abyData, 0)) {
    case 0x00:
    case 0x01:
        rx.nVfo = At(abyData, 0);
        return true;
    case 0xA0:  // A = B: the shown VFO copied to the other
        rx.aVfo[1 - rx.nVfo] = rx.Current();
        return true;
    case 0xB0:  // exchange A and B, or main and sub
        if (m_model.m_nReceivers == 2)
            std::swap(m_aReceiver[0], m_aReceiver[1]);
        else
            std::swap(rx.aVfo[0], rx.aVfo[1]);
        return true;
    case 0xB1:  // main = sub
        if (m_model.m_nReceivers == 2)
            m_aReceiver[1 - m_nReceiver].Current() = rx.Current();
        else
            rx.aVfo[1 - rx.nVfo] = rx.Current();
        return true;
    case 0xC0:
    case 0xC1:
        m_mapSettings.insert(Bytes({0x07, 0xC0}), Bytes({static_cast<uint8_t>(At(abyData, 0) - 0xC0)}));
        return true;
    case 0xD0:
    case 0xD1:
        m_nReceiver = m_model.m_nReceivers == 2 ? At(abyData, 0) - 0xD0 : 0;
        return true;
    default:
        return false;
    }
}

bool CCivSimRadio::HandleSetting(const QByteArray& abyBody)
{
    const SCivSetting* pBest = nullptr;
    for (const SCivSetting& setting : m_model.m_settings) {
        if (abyBody.startsWith(setting.m_abyPrefix) && (!pBest || setting.m_abyPrefix.size() > pBest->m_abyPrefix.size()))
            pBest = &setting;
    }
    SCivSetting menuItem;
    if (!pBest && m_model.m_nLastMenuItem > 0 && abyBody.size() >= 4 && abyBody.startsWith(Bytes({0x1A, 0x05}))) {
        // The numbered menu settings: 1A 05 and a two-byte BCD index.
        const std::optional<unsigned int> nIndex = civ::DecodeBcdValue(abyBody.mid(2, 2));
        if (!nIndex || *nIndex == 0 || static_cast<int>(*nIndex) > m_model.m_nLastMenuItem)
            return false;
        menuItem.m_abyPrefix = abyBody.left(4);
        menuItem.m_abyDefault = Bytes({0x00});
        if (!m_mapSettings.contains(menuItem.m_abyPrefix))
            m_mapSettings.insert(menuItem.m_abyPrefix, menuItem.m_abyDefault);
        pBest = &menuItem;
    }
    if (!pBest)
        return false;

    const QByteArray abyValue = abyBody.mid(pBest->m_abyPrefix.size());
    if (abyValue.isEmpty()) {
        if (pBest->m_eAccess == ECivAccess::WriteOnly)
            return false;
        Answer(pBest->m_abyPrefix + m_mapSettings.value(pBest->m_abyPrefix));
        return true;
    }
    if (pBest->m_eAccess == ECivAccess::ReadOnly || abyValue.size() != pBest->m_nDataBytes)
        return false;
    const std::optional<unsigned int> nValue = civ::DecodeBcdValue(abyValue);
    if (!nValue || (pBest->m_nMax >= 0 && static_cast<int>(*nValue) > pBest->m_nMax))
        return false;
    m_mapSettings.insert(pBest->m_abyPrefix, abyValue);
    Acknowledge();
    return true;
}

bool CCivSimRadio::FrontPanelTune(uint64_t nHz)
{
    if (!InRange(nHz))
        return false;
    Operating().nHz = nHz;
    if (m_bTransceive)
        Announce();
    return true;
}

bool CCivSimRadio::Announce()
{
    if (!m_bPower)
        return false;
    Reply(civ::BuildFrequencyReply(civ::kBroadcastAddress, m_nAddress, Operating().nHz, civ::kCmdTransceiveFrequency));
    return true;
}

QString CCivSimRadio::StatusText() const
{
    const SReceiver& rx = m_aReceiver[m_nReceiver];
    return QStringLiteral("model=%1 power=%2 freqA=%3 freqB=%4 mode=%5 filter=%6 vfo=%7 receiver=%8 split=%9 tx=%10 sub=%11")
        .arg(m_model.m_strName)
        .arg(m_bPower ? 1 : 0)
        .arg(rx.aVfo[0].nHz)
        .arg(rx.aVfo[1].nHz)
        .arg(Operating().nMode, 2, 16, QChar('0'))
        .arg(Operating().nFilter)
        .arg(rx.nVfo == 0 ? "A" : "B")
        .arg(m_nReceiver == 0 ? "main" : "sub")
        .arg(m_bSplit ? 1 : 0)
        .arg(m_bTransmit ? 1 : 0)
        .arg(Unselected().nHz);
}
