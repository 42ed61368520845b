// The radio operations the rest of the program uses without knowing the protocol. Each one
// takes the connection's two locks and dispatches on the stored family to the family's
// protocol functions (ConnectionCiv.cpp, ConnectionText*.cpp, ConnectionYaesu*.cpp,
// ConnectionTenTec.cpp, ConnectionPcr.cpp, ConnectionNrd.cpp, ConnectionAlinco.cpp).
// An operation a family does not have answers false, 0 or an empty text and sends nothing.
#include "rig/cat/Connection.h"

#include "rig/cat/ConnectionHelpers.h"
#include "rig/cat/ConnectionLock.h"
#include "rig/cat/RigOptions.h"
#include "protocol/YaesuFrame.h"
#include "protocol/CivFrame.h"

#include <QHash>
#include <QThread>

namespace {


// Models whose text mode command carries the receiver digit ("MD0").
bool UsesMainModeCommand(const QString& strModel)
{
    return HasModelTrait(strModel, TraitTextMainModeCommand);
}

// Hexadecimal bytes separated by "-" ("1A-06-01", "0x14-0x01"); empty when a part is not
// a byte or there are more than four.
std::optional<QList<uint8_t>> ParseCivCommandText(const QString& strText)
{
    QList<uint8_t> lstBytes;
    const QStringList lstParts = strText.split('-');
    if (strText.trimmed().isEmpty() || lstParts.size() > 4)
        return std::nullopt;
    for (QString strPart : lstParts) {
        strPart = strPart.trimmed();
        if (strPart.startsWith("0x", Qt::CaseInsensitive))
            strPart = strPart.mid(2);
        bool bOk = false;
        const uint n = strPart.toUInt(&bOk, 16);
        if (!bOk || n > 0xFF || strPart.isEmpty())
            return std::nullopt;
        lstBytes.append(static_cast<uint8_t>(n));
    }
    return lstBytes;
}

QString AlincoReadFrequencyCommand(const QString& strModel)
{
    return HasModelTrait(strModel, TraitAlincoOneLineAnswer) ? "AL3H\r\n" : "AL~RR_RXF\r\n";
}

QString AlincoReadModeCommand(const QString& strModel)
{
    return HasModelTrait(strModel, TraitAlincoOneLineAnswer) ? "AL3H\r\n" : "AL~RR_RFM\r\n";
}

bool IsTenTecAtSignModel(const QString& strModel)
{
    return HasModelTrait(strModel, TraitTenTecAtSign);
}

}  // namespace

bool CConnection::ReadFrequency(int nVfo, uint32_t& nHz)
{
    CExchangeLock lock(*this);
    nHz = 0;
    switch (m_nFamily) {
    case FamilyIcom:
        if (HasModelTrait(m_strModel, TraitCivVfoFrequencyRead)) {
            if (nVfo != 0 && nVfo != 1)
                return false;
            QByteArray abyRequest;
            abyRequest.append(static_cast<char>(civ::kCmdVfoFrequency));
            abyRequest.append(static_cast<char>(nVfo));
            for (int i = 0; i < 4; ++i) {
                if (ReadCivFrequencyOnce(abyRequest, civ::kCmdVfoFrequency, static_cast<uint8_t>(nVfo), 12, 6, 5, nHz, nullptr))
                    return true;
                if (m_transport.IsPortLost() || IsAbortRequested())
                    break;
            }
            nHz = 0;
            return false;
        }
        return ReadCivFrequency(nVfo, nHz);
    case FamilyElecraft:
    case FamilySienna: {
        const QString strReply = QueryElecraftCommand(nVfo == 1 ? "FB" : "FA");
        if (!rigcat::IsAllDigits(strReply))
            return false;  // not a frequency
        nHz = TextReplyNumber(strReply);
        return nHz != 0;
    }
    case FamilyKenwood:
        return ReadTextVfoFrequency(nVfo, nHz);
    case FamilyYaesu:
        return ReadYaesuFrequency(nVfo, nHz);
    case FamilyTenTec:
        if (m_bDemo || !IsTenTecAtSignModel(m_strModel))
            nHz = QueryTenTecHex(nVfo == 1 ? "?B" : "?A", 4);
        else
            nHz = DigitsReplyNumber(QueryTenTecCommand(nVfo == 1 ? "?BF" : "?AF"));
        return nHz != 0;
    case FamilyPcr1000:
        if (m_nModelFlags != 1)
            return false;
        nHz = DigitsReplyNumber(LookupPcrValue("freq"));
        return nHz != 0;
    case FamilyNrd535: {
        // Success only when the status line was read (or, between sent commands without
        // tracking, the cached value stands by design) and holds a frequency.
        bool bReadFailed = false;
        nHz = DigitsReplyNumber(GetNrdValue("freq", bReadFailed));
        if (bReadFailed)
            nHz = 0;
        return nHz != 0;
    }
    case FamilyAlinco: {
        if (m_nAlincoQuery.load() != 0)
            return false;
        m_nAlincoQuery = 2;
        QThread::msleep(100);
        nHz = QueryAlincoNumber(AlincoReadFrequencyCommand(m_strModel));
        m_nAlincoQuery = 0;
        return nHz != 0;
    }
    default:
        return false;
    }
}

bool CConnection::ReadFrequencyText(int nVfo, uint32_t& nHz, QString& strText)
{
    CExchangeLock lock(*this);
    strText.clear();
    if (!ReadFrequency(nVfo, nHz))
        return false;
    const QString strDigits = YaesuDialectOf(m_strModel) == YaesuFt767 ? QString::asprintf("%x0", nHz) : QString::number(nHz);
    strText = FormatFrequencyText(strDigits);
    return true;
}

bool CConnection::SetFrequency(int nVfo, uint32_t nHz)
{
    CExchangeLock lock(*this);
    struct FastWrite {
        CPortTransport& transport;
        explicit FastWrite(CPortTransport& t) : transport(t) { transport.m_bFastWrite = true; }
        ~FastWrite() { transport.m_bFastWrite = false; }
    } fastWrite(m_transport);

    switch (m_nFamily) {
    case FamilyIcom:
        if (nVfo == 1 && HasModelTrait(m_strModel, TraitCivSubVfoSet))
            return SetCivSubFrequency(nHz);
        return SetCivFrequency(nHz);
    case FamilyElecraft:
    case FamilySienna: {
        const bool bSent = SendElecraftNumber(nVfo == 1 ? "FB" : "FA", 11, nHz);
        SendElecraftCommand("IF");
        return bSent;
    }
    case FamilyKenwood:
        return SetTextVfoFrequency(nVfo, nHz);
    case FamilyYaesu:
        return SetYaesuFrequency(nVfo, nHz);
    case FamilyTenTec:
        return SetTenTecFrequency(nVfo, nHz);
    case FamilyPcr1000:
        return m_nModelFlags == 1 && SetPcrValue(QString::asprintf("freq%010u", nHz));
    case FamilyNrd535:
        return SendNrdCommand(QString::asprintf("F%08u", nHz));
    case FamilyAlinco:
        return SendAlincoCommand(QString::asprintf("AL~RW_RXF%08u\r\n", nHz));
    default:
        return false;
    }
}

uint8_t CConnection::ReadMode()
{
    CExchangeLock lock(*this);
    switch (m_nFamily) {
    case FamilyIcom:
        return ReadCivMode();
    case FamilyElecraft:
    case FamilySienna:
        return static_cast<uint8_t>(TextReplyNumber(QueryElecraftCommand("MD")));
    case FamilyKenwood:
        return static_cast<uint8_t>(QueryTextNumber(UsesMainModeCommand(m_strModel) ? "MD0" : "MD"));
    case FamilyYaesu:
        return ReadYaesuMode(0);
    case FamilyTenTec:
        return static_cast<uint8_t>(DigitsReplyNumber(QueryTenTecCommand("MD")));
    case FamilyPcr1000:
        return m_nModelFlags == 1 ? static_cast<uint8_t>(DigitsReplyNumber(LookupPcrValue("mode"))) : 0;
    case FamilyAlinco: {
        if (m_nAlincoQuery.load() != 0)
            return 0;
        m_nAlincoQuery = 1;
        const uint32_t nMode = QueryAlincoNumber(AlincoReadModeCommand(m_strModel));
        m_nAlincoQuery = 0;
        return static_cast<uint8_t>(nMode & 0xFF);
    }
    default:
        return 0;
    }
}

bool CConnection::SetMode(uint8_t nMode)
{
    CExchangeLock lock(*this);
    switch (m_nFamily) {
    case FamilyIcom:
        return SetCivMode(nMode);
    case FamilyElecraft:
    case FamilySienna:
        return SendElecraftNumber("MD", 1, nMode);
    case FamilyKenwood:
        return SendTextNumber(UsesMainModeCommand(m_strModel) ? "MD0" : "MD", 1, nMode);
    case FamilyYaesu:
        return SetYaesuMode(nMode);
    case FamilyTenTec:
        return SetTenTecMode(nMode);
    case FamilyAlinco:
        // The mode item is "RFM" (the one the mode read asks), ended by CR LF like every
        // other command; the result is whether the command went out.
        return SendAlincoText(QString::asprintf("AL~RW_RFM%02u\r\n", static_cast<unsigned int>(nMode)));
    default:
        return false;
    }
}

bool CConnection::SelectVfo(uint8_t nCmd, uint8_t nSubCmd)
{
    CExchangeLock lock(*this);
    switch (m_nFamily) {
    case FamilyIcom:
        return SendCivVfoCommand(nCmd, nSubCmd);
    case FamilyElecraft:
    case FamilyKenwood:
    case FamilyNrd535:
    case FamilySienna:
        return SendTextNumber("FR", 1, nCmd);
    default:
        return false;
    }
}

bool CConnection::SelectMemory(uint8_t nCmd, uint8_t nData)
{
    CExchangeLock lock(*this);
    if (m_nFamily != FamilyIcom)
        return false;
    QByteArray aby = CivBytes({nCmd});
    if (nData != 0xFF)
        aby.append(static_cast<char>(nData));
    return SendCivCommand(aby, "Set Memory");
}

uint32_t CConnection::ReadSMeter(uint8_t nSelector)
{
    CExchangeLock lock(*this);
    switch (m_nFamily) {
    case FamilyIcom:
        return ReadCivSMeter() & 0xFF;
    case FamilyElecraft:
    case FamilySienna:
        return ReadElecraftSMeter() & 0xFF;
    case FamilyKenwood:
        if (HasModelTrait(m_strModel, TraitTextDualSMeterRead))
            return ReadTextDualSMeter();
        return ReadTextSMeter() & 0xFF;
    case FamilyYaesu:
        return ReadYaesuSMeter(nSelector);
    case FamilyTenTec:
        return ReadTenTecSMeter();
    case FamilyPcr1000: {
        QString strValue = GetPcrValue("I1?");
        if (strValue.startsWith("0x", Qt::CaseInsensitive))
            strValue = strValue.mid(2);
        bool bOk = false;
        const uint nValue = strValue.toUInt(&bOk, 16);
        return bOk ? (nValue & 0xFF) : 0;
    }
    case FamilyNrd535:
        return DigitsReplyNumber(GetNrdValue("m")) & 0xFF;
    default:
        return 0;
    }
}

uint32_t CConnection::ReadValue(const QString& strCommand)
{
    CExchangeLock lock(*this);
    const QString strLabel = "Read value: " + strCommand;
    switch (m_nFamily) {
    case FamilyIcom: {
        const auto bytes = ParseCivCommandText(strCommand);
        if (!bytes)
            return 0;
        if (bytes->size() == 4) {
            const uint8_t anCmd[4] = {(*bytes)[0], (*bytes)[1], (*bytes)[2], (*bytes)[3]};
            return ReadCivReplyValue4(anCmd, strLabel);
        }
        return ReadCivReplyValue(bytes->value(0), bytes->value(1, 0), bytes->value(2, 0), strLabel);
    }
    case FamilyElecraft:
    case FamilySienna:
        return TextReplyNumber(QueryElecraftCommand(strCommand));
    case FamilyKenwood:
        return QueryTextNumber(strCommand);
    case FamilyYaesu:
        if (strCommand.compare("mode", Qt::CaseInsensitive) == 0)
            return ReadMode();
        if (strCommand.compare("filter", Qt::CaseInsensitive) == 0)
            // The FT-100 keeps its filter in the upper four bits of the mode byte of the
            // last status update.
            return YaesuDialectOf(m_strModel) == YaesuFt100 ? static_cast<uint32_t>(m_ft100Update[5] >> 4) : 0;
        if (strCommand.compare("Sat Rx", Qt::CaseInsensitive) == 0)
            return ReadYaesuMode(1);
        if (strCommand.compare("Sat Tx", Qt::CaseInsensitive) == 0)
            return ReadYaesuMode(2);
        return 0;
    case FamilyTenTec:
        return DigitsReplyNumber(QueryTenTecCommand(strCommand));
    case FamilyNrd535:
        return DigitsReplyNumber(GetNrdValue(strCommand));
    case FamilyAlinco:
        return QueryAlincoNumber(strCommand + "\r\n");
    default:
        return 0;
    }
}

bool CConnection::SetValue(const QString& strCommand)
{
    CExchangeLock lock(*this);
    switch (m_nFamily) {
    case FamilyIcom: {
        const auto bytes = ParseCivCommandText(strCommand);
        if (!bytes)
            return false;
        QByteArray aby = CivBytes({});
        if (bytes->size() == 4) {
            for (uint8_t n : *bytes)
                aby.append(static_cast<char>(n));
        } else {
            aby.append(static_cast<char>((*bytes)[0]));
            for (qsizetype i = 1; i < bytes->size(); ++i) {
                if ((*bytes)[i] != 0xFF)
                    aby.append(static_cast<char>((*bytes)[i]));
            }
        }
        bool bAcknowledged = false;
        SendCivCommand(aby, "Set value: " + strCommand, &bAcknowledged);
        return bAcknowledged;
    }
    case FamilyElecraft:
    case FamilySienna:
        return SendElecraftCommand(strCommand);
    case FamilyKenwood:
        return SendTextCommand(strCommand);
    case FamilyYaesu: {
        if (strCommand.startsWith("I-"))
            return true;  // a memory read specification, not a command
        // Five hexadecimal bytes "P1-P2-P3-P4-opcode"; anything else is not sent.
        const QStringList lstParts = strCommand.split('-');
        if (lstParts.size() != 5)
            return false;
        uint8_t an[5] = {};
        for (int i = 0; i < 5; ++i) {
            QString strPart = lstParts[i].trimmed();
            if (strPart.startsWith("0x", Qt::CaseInsensitive))
                strPart = strPart.mid(2);
            bool bOk = false;
            const uint n = strPart.toUInt(&bOk, 16);
            if (!bOk || n > 0xFF)
                return false;
            an[i] = static_cast<uint8_t>(n);
        }
        CExchangeLock lock(*this);
        if (!SendYaesuCommand(an[0], an[1], an[2], an[3], an[4]))
            return false;
        ReadYaesuCommandAck();
        return true;
    }
    case FamilyTenTec:
        return SendTenTecText(strCommand);
    case FamilyPcr1000:
        return m_nModelFlags == 1 && SetPcrValue(strCommand);
    case FamilyNrd535: {
        CExchangeLock lock(*this);
        return SendNrdCommand(strCommand);
    }
    default:
        return false;
    }
}

QString CConnection::QueryText(const QString& strCommand)
{
    CExchangeLock lock(*this);
    switch (m_nFamily) {
    case FamilyElecraft:
    case FamilySienna:
        return QueryElecraftCommand(strCommand);
    case FamilyKenwood:
        return QueryTextCommand(strCommand);
    case FamilyTenTec:
        return QueryTenTecCommand(strCommand);
    case FamilyPcr1000:
        return GetPcrValue(strCommand);
    case FamilyNrd535:
        return GetNrdValue(strCommand);
    default:
        return {};
    }
}

bool CConnection::SwitchPower(QObject* pParent, const QString& strModel, bool bOn)
{
    CExchangeLock lock(*this);
    if (m_bDemo)
        return false;
    const int nPowerMethod = GetPowerMethod(strModel);
    if (nPowerMethod == PowerNone)
        return false;

    CCommsSettings& settings = CommsSettings();
    if (!bOn && pParent && settings.m_bPowerOffPrompt) {
        if (const PowerOffPrompt fnPrompt = GetPowerOffPrompt()) {
            const QString strContent =
                nPowerMethod == PowerFt817
                    ? QString("Switch off your FT-817?\n\nNote:\nDo not use this command when using Alkaline "
                              "batteries\nor the optional FNB-72 Ni-Cd battery Pack.")
                    : QString("Switch off your %1?").arg(strModel);
            bool bDoNotAsk = false;
            const bool bYes = fnPrompt(pParent, strContent, bDoNotAsk);
            if (bDoNotAsk) {
                settings.m_bPowerOffPrompt = false;
                settings.m_bPowerOff = bYes;
                SaveCommsSettings();
            }
            if (!bYes)
                return false;
        }
    }

    switch (nPowerMethod) {
    case PowerText:
        return SetTextPower(strModel, bOn);
    case PowerIcom:
        return SetCivPower(false, bOn);
    case PowerIcomPreamble:
        return SetCivPower(true, bOn);
    case PowerPcr1000:
        if (!bOn)
            SetPcrValue("H100");
        return true;
    case PowerFt817: {
        if (bOn) {
            // Wakes the radio's processor before the switch command.
            SendYaesuCommand(0xFF, 0xFF, 0xFF, 0xFF, 0xFF);
            QThread::msleep(100);
        }
        SendYaesuCommand(0x00, 0x00, 0x00, 0x00, bOn ? 0x0F : 0x8F);
        char chReply = 0;
        int nRead = 0;
        m_transport.Read(m_hPort, &chReply, 1, nRead);
        return true;
    }
    default:
        return false;
    }
}
