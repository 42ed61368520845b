// Per-model frequency, S-meter and power operations of the radios that speak text CAT.
#include "rig/cat/Connection.h"

#include "rig/cat/ConnectionHelpers.h"
#include "rig/cat/ConnectionLock.h"

#include <QThread>

namespace {

using rigcat::IsOneOf;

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
        if (IsOneOf(m_strModel, {"TS-2000", "TS-990"})) {
            if (QueryTextCommand("FR") == "2")
                return ReadTextIfDigits(0, 10, nHz);
        }
        return NumberOf("FB");
    }
    if (nSelector == 2)
        return ReadTextIfDigits(0, 10, nHz);
    if (IsOneOf(m_strModel, {"FT-2000", "FT-950", "FTDX-3000", "FTDX-1200"}))
        return ReadTextIfDigits(3, 10, nHz);
    if (m_strModel == "FT-891")
        return ReadTextIfDigits(3, 11, nHz);
    if (m_strModel == "TS-590")
        return ReadTextIfDigits(0, 10, nHz);
    return NumberOf("FA");
}

bool CConnection::SetTextVfoFrequency(int nSelector, uint32_t nHz)
{
    CExchangeLock lock(*this);
    QString strPrefix = "FA";
    if (nSelector == 1)
        strPrefix = "FB";
    else if (nSelector == 2) {
        if (m_strModel != "TS-990")
            return false;
        strPrefix = "FC";
    }
    int nDigits = 11;
    if (IsOneOf(m_strModel, {"FT-450", "FT-950", "FT-2000", "FTDX-3000", "FTDX-5000", "FTDX-1200", "FTDX-9000"}))
        nDigits = 8;
    else if (IsOneOf(m_strModel, {"FT-891", "FT-991", "FT-991A", "FTDX-101D-MP", "FTDX-10"}))
        nDigits = 9;
    return SendTextNumber(strPrefix, nDigits, nHz);
}

uint32_t CConnection::ReadElecraftSMeter()
{
    CExchangeLock lock(*this);
    if (m_strModel == "K3" || m_strModel == "KX3")
        return TextReplyNumber(QueryElecraftCommand("SM"));
    const uint32_t n = TextReplyNumber(QueryElecraftCommand("BG"));
    return n >= 12 ? n - 12 : n;
}

uint32_t CConnection::ReadTextDualSMeter()
{
    CExchangeLock lock(*this);
    if (IsOneOf(m_strModel,
                {"FTDX-9000", "FTDX-5000", "FT-2000", "FT-950", "FT-891", "FTDX-1200", "TS-2000", "TS-990"})) {
        const uint32_t nMain = QueryTextNumber("SM0") & 0xFFFF;
        const uint32_t nSub = QueryTextNumber("SM1") & 0xFFFF;
        return nMain | (nSub << 16);
    }
    if (IsOneOf(m_strModel, {"FTDX-3000", "FT-991", "FT-991A", "FT-450", "FTDX-101D-MP", "FTDX-10"}))
        return QueryTextNumber("SM0") & 0xFFFF;
    return 0;
}

uint32_t CConnection::ReadTextSMeter()
{
    CExchangeLock lock(*this);
    if (m_strModel == "PowerSDR" || m_strModel == "SMART SDR") {
        const uint32_t nRaw = QueryTextNumber(m_strModel == "PowerSDR" ? "ZZSM0" : "ZZSM");
        const double x = nRaw * 0.52344;
        if (!(x > 13.0))
            return 0;
        const int n = static_cast<int>(x - 13);
        return n <= 54 ? static_cast<uint32_t>((n + 3) / 6) : static_cast<uint32_t>((n - 49) / 10 + 9);
    }
    if (m_strModel == "TS-440S")
        return 0;
    if (IsOneOf(m_strModel, {"TS-2000", "TS-990", "TS-480", "TS-590", "FT-450", "FT-950", "FTDX-3000", "FT-891",
                             "FT-991", "FT-991A", "FT-2000", "FTDX-5000", "FTDX-9000", "FTDX-1200", "FTDX-101D-MP",
                             "FTDX-10"}))
        return QueryTextNumber("SM0");
    return QueryTextNumber("SM");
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
        if (IsOneOf(strModel, {"FTDX-3000", "FT-991", "FT-991A", "FT-891", "FTDX-101D-MP", "FTDX-10"})) {
            QThread::msleep(1000);
            SendTextCommand("PS1");
        } else if (strModel == "FTDX-5000") {
            QThread::msleep(500);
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
