// Per-model frequency, S-meter and power operations of the radios that speak text CAT.
#include "rig/cat/Connection.h"

#include "rig/cat/ConnectionHelpers.h"
#include "rig/cat/ConnectionLock.h"

#include <QThread>

namespace {


// A frequency field must be decimal digits only; anything else is no reading.
bool StrictDigits(const QString& str, uint32_t& nValue)
{
    nValue = 0;
    if (!rigcat::IsAllDigits(str))
        return false;
    uint64_t n = 0;
    for (QChar ch : str) {
        n = n * 10 + static_cast<uint64_t>(ch.unicode() - '0');
        if (n > 0xFFFFFFFFu)
            return false;
    }
    nValue = static_cast<uint32_t>(n);
    return true;
}

}  // namespace

bool CConnection::ReadTextIfDigits(int nFirst, int nLast, uint32_t& nHz)
{
    nHz = 0;
    const QString strIf = QueryTextCommand("IF");
    if (strIf.size() <= nLast)
        return false;
    uint32_t nValue = 0;
    if (!StrictDigits(strIf.mid(nFirst, nLast - nFirst + 1), nValue))
        return false;
    nHz = nValue;
    return nHz != 0;
}

bool CConnection::ReadTextVfoFrequency(int nSelector, uint32_t& nHz)
{
    CExchangeLock lock(*this);
    nHz = 0;
    const auto NumberOf = [this, &nHz](const char* pszQuery) {
        uint32_t nValue = 0;
        if (!StrictDigits(QueryTextCommand(pszQuery), nValue))
            return false;
        nHz = nValue;
        return nHz != 0;
    };
    if (nSelector == 1) {
        if (HasModelTrait(m_strModel, TraitTextMainSubReceivers)) {
            if (QueryTextCommand("FR") == "2")
                return ReadTextIfDigits(0, 10, nHz);
        }
        return NumberOf("FB");
    }
    if (nSelector == 2)
        return ReadTextIfDigits(0, 10, nHz);
    switch (GetTextTraits(m_strModel).nVfoARead) {
    case TextVfoAByIf3To10:
        return ReadTextIfDigits(3, 10, nHz);
    case TextVfoAByIf3To11:
        return ReadTextIfDigits(3, 11, nHz);
    case TextVfoAByIf0To10:
        return ReadTextIfDigits(0, 10, nHz);
    default:
        return NumberOf("FA");
    }
}

bool CConnection::SetTextVfoFrequency(int nSelector, uint32_t nHz)
{
    CExchangeLock lock(*this);
    QString strPrefix = "FA";
    if (nSelector == 1)
        strPrefix = "FB";
    else if (nSelector == 2) {
        if (!HasModelTrait(m_strModel, TraitTextThirdVfo))
            return false;
        strPrefix = "FC";
    }
    return SendTextNumber(strPrefix, GetTextTraits(m_strModel).nFrequencyDigits, nHz);
}

uint32_t CConnection::ReadElecraftSMeter()
{
    CExchangeLock lock(*this);
    if (HasModelTrait(m_strModel, TraitElecraftSMeterCommand))
        return TextReplyNumber(QueryElecraftCommand("SM"));
    const uint32_t n = TextReplyNumber(QueryElecraftCommand("BG"));
    return n >= 12 ? n - 12 : n;
}

uint32_t CConnection::ReadTextDualSMeter()
{
    CExchangeLock lock(*this);
    switch (GetTextTraits(m_strModel).nDualSMeter) {
    case TextDualSMeterMainAndSub: {
        const uint32_t nMain = QueryTextNumber("SM0") & 0xFFFF;
        const uint32_t nSub = QueryTextNumber("SM1") & 0xFFFF;
        return nMain | (nSub << 16);
    }
    case TextDualSMeterMainOnly:
        return QueryTextNumber("SM0") & 0xFFFF;
    default:
        return 0;
    }
}

uint32_t CConnection::ReadTextSMeter()
{
    CExchangeLock lock(*this);
    const int nSMeter = GetTextTraits(m_strModel).nSMeter;
    if (nSMeter == TextSMeterZzsm0 || nSMeter == TextSMeterZzsm) {
        const uint32_t nRaw = QueryTextNumber(nSMeter == TextSMeterZzsm0 ? "ZZSM0" : "ZZSM");
        const double x = nRaw * 0.52344;
        if (!(x > 13.0))
            return 0;
        const int n = static_cast<int>(x - 13);
        return n <= 54 ? static_cast<uint32_t>((n + 3) / 6) : static_cast<uint32_t>((n - 49) / 10 + 9);
    }
    if (nSMeter == TextSMeterNone)
        return 0;
    return QueryTextNumber(nSMeter == TextSMeterSm0 ? "SM0" : "SM");
}

bool CConnection::SetTextPower(const QString& strModel, bool bOn)
{
    CExchangeLock lock(*this);
    if (!bOn) {
        const bool bSent = SendTextCommand("PS0");
        QThread::msleep(250);
        return bSent;
    }

    // Output flow control would hold the wake-up characters while the radio is off.
    SerialDcb dcb = m_dcb;
    const bool bCtsSwitched = dcb.fOutxCtsFlow && m_hPort != kInvalidPortHandle;
    if (bCtsSwitched) {
        dcb.fOutxCtsFlow = false;
        m_transport.SetState(m_hPort, dcb);
    }

    bool bOnNow = false;
    if (QueryTextCommand("PS").startsWith('1')) {
        bOnNow = true;
    } else {
        SendTextCommand(";;;;;");
        QThread::msleep(250);
        SendTextCommand("PS1");
        if (const int nRepeatMs = GetTextTraits(strModel).nPowerOnRepeatMs; nRepeatMs > 0) {
            QThread::msleep(static_cast<unsigned long>(nRepeatMs));
            SendTextCommand("PS1");
        }
        const QString strPower = QueryTextCommand("PS");
        QThread::msleep(250);
        if (strPower == "1" || strPower == "0") {
            bOnNow = strPower == "1";
            for (int i = 0; i < 16; ++i) {
                if (QueryTextCommand("FA").size() == 11) {
                    bOnNow = true;
                    break;
                }
                QThread::msleep(250);
            }
        }
    }

    if (bCtsSwitched) {
        dcb.fOutxCtsFlow = true;
        m_transport.SetState(m_hPort, dcb);
    }
    return bOnNow;
}
