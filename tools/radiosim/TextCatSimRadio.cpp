#include "tools/radiosim/TextCatSimRadio.h"

#include <QStringList>

CTextCatSimRadio::CTextCatSimRadio(const STextSimModel& model, const SSimRadioOptions& options)
    : CModelSimRadio(model), m_bPower(options.m_bPoweredOn)
{
    m_anFrequency[kVfoA] = options.StartFrequency(model.m_nDefaultHz);
    m_anFrequency[kVfoB] = model.m_nDefaultHzB;
    m_anFrequency[kMemory] = model.m_nDefaultHz;
    m_anFrequency[kCall] = model.m_nDefaultHz;
    const char chMode = model.m_abyModes.contains('2') ? '2' : model.m_abyModes.at(0);
    for (char& ch : m_achMode)
        ch = chMode;
    for (const STextSetting& setting : model.m_settings)
        m_mapSettings.insert(setting.m_abyCode, setting.m_abyDefault);
}

void CTextCatSimRadio::Receive(const QByteArray& abyBytes)
{
    for (const QByteArray& abyMessage : m_splitter.Push(abyBytes)) {
        const QByteArray abyBody = abyMessage.chopped(1);
        // Bare terminators (the wake-up ";;;;;" before a power-on) carry no command.
        if (abyBody.isEmpty())
            continue;
        CountCommand();
        HandleMessage(abyBody);
    }
}

void CTextCatSimRadio::HandleMessage(const QByteArray& abyBody)
{
    if (!m_bPower) {
        // A switched-off radio listens for the power switch only.
        if (abyBody.startsWith("PS"))
            HandleSpecial(abyBody);
        return;
    }
    if (HandleElecraftMenu(abyBody) || HandleSpecial(abyBody) || HandleSetting(abyBody))
        return;
    Refuse();
}

QByteArray CTextCatSimRadio::FormatFrequency(uint64_t nHz, int nDigits) const
{
    return textcat::FormatNumber(nDigits, nHz).right(nDigits);
}

bool CTextCatSimRadio::ParseFrequency(const QByteArray& abyDigits, uint64_t& nHz) const
{
    if (abyDigits.size() != m_model.m_nFrequencyDigits)
        return false;
    const std::optional<uint64_t> nValue = textcat::ParseNumber(abyDigits);
    if (!nValue || !InRange(*nValue))
        return false;
    nHz = *nValue;
    return true;
}

char CTextCatSimRadio::SettingChar(const char* pszCode, char chDefault) const
{
    const QByteArray aby = m_mapSettings.value(pszCode);
    return aby.isEmpty() ? chDefault : aby.at(0);
}

QByteArray CTextCatSimRadio::InformationAnswer() const
{
    const int nVfo = OperatingVfo();
    const char chRit = SettingChar("RT", '0');
    const char chXit = SettingChar("XT", '0');
    const char chTx = m_bTransmit ? '1' : '0';
    QByteArray aby;
    switch (m_model.m_eDialect) {
    case ETextDialect::Yaesu:
        // P1 memory channel (3), P2 VFO-A frequency, P3 clarifier (+0000), P4 RX clarifier,
        // P5 TX clarifier, P6 mode, P7 VFO/memory, P8 CTCSS, P9 00, P10 shift.
        aby = "001" + FormatFrequency(m_anFrequency[kVfoA], m_model.m_nFrequencyDigits) + "+0000";
        aby += chRit;
        aby += chXit;
        aby += m_achMode[kVfoA];
        aby += m_nReceiveVfo == kMemory ? '1' : '0';
        aby += "0000";
        break;
    case ETextDialect::Elecraft:
        // f(11) 5 spaces, +yyyy, r, x, space, 00, t, m, v, s, p, b, d, 1, space.
        aby = FormatFrequency(m_anFrequency[nVfo], 11) + "     +0000";
        aby += chRit;
        aby += chXit;
        aby += " 00";
        aby += chTx;
        aby += m_achMode[nVfo];
        aby += static_cast<char>('0' + m_nReceiveVfo);
        aby += '0';
        aby += IsSplit() ? '1' : '0';
        aby += '0';
        aby += SettingChar("DT", '0');
        aby += "1 ";
        break;
    case ETextDialect::Kenwood:
        // P1 frequency (11), P2 5 spaces, P3 RIT/XIT offset (+0000), P4 RIT, P5 XIT,
        // P6 memory bank, P7 memory channel (2), P8 TX/RX, P9 mode, P10 receive VFO,
        // P11 scan, P12 split, P13 tone, P14 tone number (2), P15 shift.
        aby = FormatFrequency(m_anFrequency[nVfo], 11) + "     +0000";
        aby += chRit;
        aby += chXit;
        aby += "000";
        aby += chTx;
        aby += m_achMode[nVfo];
        aby += static_cast<char>('0' + m_nReceiveVfo);
        aby += SettingChar("SC", '0');
        aby += IsSplit() ? '1' : '0';
        aby += SettingChar("TO", '0');
        aby += m_mapSettings.value("TN", "08").left(2);
        aby += '0';
        break;
    }
    return aby;
}

bool CTextCatSimRadio::HandleSpecial(const QByteArray& abyBody)
{
    const bool bYaesu = m_model.m_eDialect == ETextDialect::Yaesu;
    const QByteArray abyCode = abyBody.left(2);
    const QByteArray abyParams = abyBody.mid(2);

    if (abyCode == "FA" || abyCode == "FB") {
        const int nVfo = abyCode == "FA" ? kVfoA : kVfoB;
        if (abyParams.isEmpty()) {
            Answer(abyCode + FormatFrequency(m_anFrequency[nVfo], m_model.m_nFrequencyDigits));
            return true;
        }
        uint64_t nHz = 0;
        if (!ParseFrequency(abyParams, nHz))
            Refuse();
        else
            m_anFrequency[nVfo] = nHz;
        return true;
    }
    if (abyBody == "IF") {
        Answer("IF" + InformationAnswer());
        return true;
    }
    if (bYaesu && abyBody == "OI") {
        // The opposite band: the same layout with VFO-B.
        QByteArray aby = InformationAnswer();
        aby.replace(3, m_model.m_nFrequencyDigits, FormatFrequency(m_anFrequency[kVfoB], m_model.m_nFrequencyDigits));
        aby[3 + m_model.m_nFrequencyDigits + 7] = m_achMode[kVfoB];
        Answer("OI" + aby);
        return true;
    }
    if (abyBody == "ID") {
        Answer("ID" + m_model.m_abyId);
        return true;
    }
    if (abyCode == "PS") {
        if (abyParams.isEmpty())
            Answer(QByteArray("PS") + (m_bPower ? '1' : '0'));
        else if (abyParams == "0")
            m_bPower = false;
        else if (abyParams == "1")
            m_bPower = true;
        else
            Refuse();
        return true;
    }

    // Mode: Kenwood and Elecraft "MD" + one character; Yaesu "MD0" + one character (the
    // main band); Elecraft "MD$" for the sub receiver (VFO B); Kenwood "OM0" on the newer radios.
    if (abyCode == "MD" || (m_model.m_bOperatingModeCommand && abyCode == "OM")) {
        QByteArray abyPrefix = abyCode;
        QByteArray aby = abyParams;
        int nVfo = m_nReceiveVfo;
        if (bYaesu || abyCode == "OM") {
            if (!aby.startsWith('0')) {
                Refuse();
                return true;
            }
            abyPrefix += '0';
            aby = aby.mid(1);
            nVfo = kVfoA;
        } else if (m_model.m_bSubReceiverMode && aby.startsWith('$')) {
            abyPrefix += '$';
            aby = aby.mid(1);
            nVfo = kVfoB;
        }
        if (aby.isEmpty())
            Answer(abyPrefix + m_achMode[nVfo]);
        else if (aby.size() == 1 && m_model.m_abyModes.contains(aby.at(0)))
            m_achMode[nVfo] = aby.at(0);
        else
            Refuse();
        return true;
    }

    if (abyCode == "FR" && !m_model.m_abyReceiveVfos.isEmpty()) {
        if (abyParams.isEmpty()) {
            Answer("FR" + QByteArray::number(m_nReceiveVfo));
        } else if (abyParams.size() == 1 && m_model.m_abyReceiveVfos.contains(abyParams.at(0))) {
            // Choosing the receive VFO makes it the transmit VFO as well (split off).
            m_nReceiveVfo = abyParams.at(0) - '0';
            m_nTransmitVfo = m_nReceiveVfo;
        } else {
            Refuse();
        }
        return true;
    }
    if (abyCode == "FT" && !m_model.m_abyTransmitVfos.isEmpty()) {
        if (abyParams.isEmpty()) {
            Answer("FT" + QByteArray::number(bYaesu ? m_nTransmitVfo % 2 : m_nTransmitVfo));
        } else if (abyParams.size() == 1 && m_model.m_abyTransmitVfos.contains(abyParams.at(0))) {
            // Yaesu: 2 selects VFO-A and 3 VFO-B for transmit; the answer is 0 or 1.
            m_nTransmitVfo = (abyParams.at(0) - '0') % (bYaesu ? 2 : 4);
        } else {
            Refuse();
        }
        return true;
    }

    // Transmit and receive.
    if (abyCode == "TX") {
        if (bYaesu) {
            if (abyParams.isEmpty())
                Answer(QByteArray("TX") + (m_bTransmit ? '1' : '0'));
            else if (abyParams == "0" || abyParams == "1")
                m_bTransmit = abyParams == "1";
            else
                Refuse();
        } else if (abyParams.isEmpty() || (abyParams.size() == 1 && abyParams >= "0" && abyParams <= "2")) {
            m_bTransmit = true;
        } else {
            Refuse();
        }
        return true;
    }
    if (abyBody == "RX" && !bYaesu) {
        m_bTransmit = false;
        return true;
    }
    if (abyBody == "TQ" && m_model.m_bTransmitQuery) {
        Answer(QByteArray("TQ") + (m_bTransmit ? '1' : '0'));
        return true;
    }

    if (abyCode == "EX" && m_model.m_nMenuItems > 0)
        return HandleMenu(abyParams);
    if (abyCode == "FW" && !m_model.m_anSsbFilterHz.empty())
        return HandleCrystalFilter(abyParams);

    // Yaesu VFO operations.
    if (bYaesu && abyBody == "SV") {
        std::swap(m_anFrequency[kVfoA], m_anFrequency[kVfoB]);
        std::swap(m_achMode[kVfoA], m_achMode[kVfoB]);
        return true;
    }
    if (bYaesu && (abyBody == "AB" || abyBody == "BA")) {
        const int nFrom = abyBody == "AB" ? kVfoA : kVfoB;
        m_anFrequency[1 - nFrom] = m_anFrequency[nFrom];
        m_achMode[1 - nFrom] = m_achMode[nFrom];
        return true;
    }
    return false;
}

bool CTextCatSimRadio::HandleCrystalFilter(const QByteArray& abyParams)
{
    const char chMode = m_achMode[m_nReceiveVfo];
    const std::vector<int>& anHz = (chMode == '3' || chMode == '7')   ? m_model.m_anCwFilterHz
                                   : (chMode == '6' || chMode == '9') ? m_model.m_anRttyFilterHz
                                                                      : m_model.m_anSsbFilterHz;
    if (abyParams.isEmpty()) {
        // Bandwidth in Hz, filter number, audio filter off.
        Answer("FW" + textcat::FormatNumber(4, static_cast<uint64_t>(anHz.at(m_nCrystalFilter - 1))) +
               QByteArray::number(m_nCrystalFilter) + '0');
        return true;
    }
    // "FWxxxx" (a bandwidth: the filters are fixed, so it changes nothing) or "FWxxxxn"
    // (select filter n).
    bool bValid = abyParams.size() == 4 || abyParams.size() == 5;
    for (char ch : abyParams)
        bValid = bValid && ch >= '0' && ch <= '9';
    if (bValid && abyParams.size() == 5) {
        const int nFilter = abyParams.at(4) - '0';
        bValid = nFilter >= 1 && nFilter <= static_cast<int>(anHz.size());
        if (bValid)
            m_nCrystalFilter = nFilter;
    }
    if (!bValid)
        Refuse();
    return true;
}

bool CTextCatSimRadio::HandleMenu(const QByteArray& abyParams)
{
    bool bOk = abyParams.size() >= 3;
    const int nItem = bOk ? abyParams.left(3).toInt(&bOk) : 0;
    if (!bOk || nItem < 1 || nItem > m_model.m_nMenuItems) {
        Refuse();
        return true;
    }
    const QByteArray abyValue = abyParams.mid(3);
    if (abyValue.isEmpty()) {
        Answer("EX" + abyParams.left(3) + m_mapMenu.value(nItem, m_model.m_mapMenuDefaults.value(nItem, "0")));
        return true;
    }
    bool bValid = abyValue.size() <= 8;
    for (int i = 0; i < abyValue.size(); ++i) {
        const char ch = abyValue.at(i);
        bValid = bValid && ((ch >= '0' && ch <= '9') || (i == 0 && (ch == '+' || ch == '-')));
    }
    if (bValid)
        m_mapMenu.insert(nItem, abyValue);
    else
        Refuse();
    return true;
}

bool CTextCatSimRadio::HandleSetting(const QByteArray& abyBody)
{
    const STextSetting* pBest = nullptr;
    for (const STextSetting& setting : m_model.m_settings) {
        // The longest code wins; of two equal codes the later one (a model's own entry after
        // the family's common list).
        if (abyBody.startsWith(setting.m_abyCode) && (!pBest || setting.m_abyCode.size() >= pBest->m_abyCode.size()))
            pBest = &setting;
    }
    if (!pBest)
        return false;

    const QByteArray abyParams = abyBody.mid(pBest->m_abyCode.size());
    switch (pBest->m_eAccess) {
    case ETextAccess::Action:
        if (!abyParams.isEmpty())
            Refuse();
        return true;
    case ETextAccess::ReadOnly:
        if (!abyParams.isEmpty())
            Refuse();
        else
            Answer(pBest->m_abyCode + m_mapSettings.value(pBest->m_abyCode) + ReadSuffix(*pBest));
        return true;
    case ETextAccess::WriteOnly:
    case ETextAccess::ReadWrite:
        break;
    }
    if (abyParams.isEmpty()) {
        if (pBest->m_eAccess == ETextAccess::WriteOnly)
            Refuse();
        else
            Answer(pBest->m_abyCode + m_mapSettings.value(pBest->m_abyCode) + ReadSuffix(*pBest));
        return true;
    }

    const int nMinWidth = pBest->m_nMinWidth > 0 ? pBest->m_nMinWidth : pBest->m_nWidth;
    bool bValid = abyParams.size() >= nMinWidth && abyParams.size() <= pBest->m_nWidth;
    if (bValid && pBest->m_abyValues.isEmpty()) {
        for (char ch : abyParams)
            bValid = bValid && ch >= '0' && ch <= '9';
    } else if (bValid && pBest->m_abyValues != "*") {
        bValid = pBest->m_abyValues.split('|').contains(abyParams);
    }
    if (!bValid) {
        Refuse();
        return true;
    }
    QByteArray& abyStored = m_mapSettings[pBest->m_abyCode];
    abyStored = abyParams + abyStored.mid(abyParams.size());
    return true;
}

bool CTextCatSimRadio::FrontPanelTune(uint64_t nHz)
{
    if (!InRange(nHz))
        return false;
    const int nVfo = m_nReceiveVfo;
    m_anFrequency[nVfo] = nHz;
    if (m_bPower)
        Announce();
    return true;
}

bool CTextCatSimRadio::Announce()
{
    const char chAi = SettingChar("AI", '0');
    if (!m_bPower || chAi == '0')
        return false;
    // Auto information 1 reports the whole status ("IF" on Kenwood and Elecraft); the
    // higher levels and the Yaesu radios report the changed VFO.
    if (m_model.m_eDialect != ETextDialect::Yaesu && chAi == '1') {
        Answer("IF" + InformationAnswer());
    } else {
        const int nVfo = m_nReceiveVfo == kVfoB ? kVfoB : kVfoA;
        Answer((nVfo == kVfoB ? "FB" : "FA") + FormatFrequency(m_anFrequency[nVfo], m_model.m_nFrequencyDigits));
    }
    return true;
}

QString CTextCatSimRadio::StatusText() const
{
    return QStringLiteral("model=%1 power=%2 freqA=%3 freqB=%4 modeA=%5 modeB=%6 rxvfo=%7 txvfo=%8 split=%9 tx=%10")
        .arg(m_model.m_strName)
        .arg(m_bPower ? 1 : 0)
        .arg(m_anFrequency[kVfoA])
        .arg(m_anFrequency[kVfoB])
        .arg(QChar(m_achMode[kVfoA]))
        .arg(QChar(m_achMode[kVfoB]))
        .arg(m_nReceiveVfo)
        .arg(m_nTransmitVfo)
        .arg(IsSplit() ? 1 : 0)
        .arg(m_bTransmit ? 1 : 0);
}
