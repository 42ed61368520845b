#include "rig/shell/EmulDataHandler.h"

#include "rig/cat/Connection.h"
#include "rig/cat/ConnectionLock.h"
#include "rig/shell/ModeCodeNames.h"

namespace {

void SetReply(EmulatedCatRecord& record, const QByteArray& abyReply)
{
    record.abyText = abyReply.left(EmulatedCatRecord::kTextSize);
    record.nLength = static_cast<uint32_t>(record.abyText.size());
}

QByteArray Digits11(uint32_t nHz)
{
    return QByteArray::number(nHz).rightJustified(11, '0').right(11);
}

bool IsLetter(char ch)
{
    return (ch >= 'A' && ch <= 'Z');
}

}  // namespace

void CEmulDataHandler::OnEmulData(EmulatedCatRecord& record)
{
    IRadioLink* pRadio = m_fnActiveRadio ? m_fnActiveRadio() : nullptr;
    switch (record.nMode) {
    case 0:
        KenwoodEmulation(record, pRadio);
        break;
    case 3:
        KenwoodPassThrough(record, pRadio);
        break;
    default:
        break;  // comes back unchanged
    }
}

void CEmulDataHandler::KenwoodPassThrough(EmulatedCatRecord& record, IRadioLink* pRadio)
{
    if (!pRadio)
        return;  // echo
    const QByteArray abyText = record.abyText.left(static_cast<qsizetype>(record.nLength)).toUpper();
    const qsizetype nEnd = abyText.indexOf(';');
    if (nEnd < 2) {
        SetReply(record, {});
        return;
    }
    QByteArray abyReply;
    pRadio->BlockPolling(true);
    const bool bRan = pRadio->WithConnection([&](CConnection& connection) {
        // Both locks, outer first: the exchange never interleaves with the radio's polling.
        CConnection::CExchangeLock lock(connection);
        if (nEnd == 2 && IsLetter(abyText.at(0)) && IsLetter(abyText.at(1))) {
            const QString strCode = QString::fromLatin1(abyText.left(2));
            const QString strAnswer = connection.QueryTextCommand(strCode);
            if (!strAnswer.isEmpty())
                abyReply = abyText.left(2) + strAnswer.toLatin1() + ';';
        } else if (connection.m_bDemo) {
            for (const QByteArray& abyCommand : abyText.split(';')) {
                if (!abyCommand.isEmpty())
                    connection.SendTextCommand(QString::fromLatin1(abyCommand));
            }
        } else {
            connection.WritePort(abyText);
        }
    });
    pRadio->BlockPolling(false);
    if (!bRan)
        return;  // no open connection: echo, as without a radio
    SetReply(record, abyReply);
}

void CEmulDataHandler::KenwoodEmulation(EmulatedCatRecord& record, IRadioLink* pRadio)
{
    QByteArray abyText = record.abyText.left(static_cast<qsizetype>(record.nLength)).toUpper();
    abyText.replace(";", "");
    QByteArray abyReply = "?;";
    if (pRadio) {
        uint32_t nHzA = 0, nHzB = 0, nHz = 0;
        int nModeCode = 0;
        if (abyText == "FA" || abyText == "FB") {
            if (pRadio->GetFrequencies(nHzA, nHzB))
                abyReply = abyText + Digits11(abyText == "FA" ? nHzA : nHzB) + ';';
        } else if ((abyText.startsWith("FA") || abyText.startsWith("FB")) && abyText.size() == 13) {
            bool bOk = false;
            const uint32_t nSet = abyText.mid(2).toUInt(&bOk);
            if (bOk) {
                pRadio->SetFrequency(abyText.startsWith("FA") ? 16 : 32, nSet);
                abyReply.clear();
            }
        } else if (abyText == "IF") {
            if (pRadio->GetFrequencyAndMode(nHz, nModeCode)) {
                const int nDigit = KenwoodDigitOfModeCode(nModeCode);
                abyReply = "IF" + Digits11(nHz) + "00000" + "+0000" + "0" + "0" + "0" + "00" +
                           (pRadio->IsTransmitting() ? "1" : "0") + QByteArray::number(nDigit < 0 ? 0 : nDigit) + "0" +
                           "0" + "0" + "0" + "00" + "0" + ";";
            }
        } else if (abyText == "SM") {
            const int nReading = pRadio->GetSMeter();
            if (nReading >= 0)
                abyReply = "SM" + QByteArray::number(2 * nReading).rightJustified(4, '0') + ';';
        } else if (abyText == "MD") {
            if (pRadio->GetFrequencyAndMode(nHz, nModeCode)) {
                const int nDigit = KenwoodDigitOfModeCode(nModeCode);
                if (nDigit >= 0)
                    abyReply = "MD" + QByteArray::number(nDigit) + ';';
            }
        } else if (abyText.size() == 3 && abyText.startsWith("MD")) {
            const char ch = abyText.at(2);
            const int nCode = ch >= '0' && ch <= '9' ? ModeCodeOfKenwoodDigit(ch - '0') : -1;
            if (nCode >= 0) {
                pRadio->SetModeCode(nCode);
                abyReply.clear();
            }
        } else if (abyText.startsWith("TX1")) {
            pRadio->ProgCommand(16);
            pRadio->ProgCommand(3);
        } else if (abyText.startsWith("TX2")) {
            pRadio->ProgCommand(17);
            pRadio->ProgCommand(3);
        } else if (abyText.startsWith("TX")) {
            pRadio->ProgCommand(3);
        } else if (abyText.startsWith("RX")) {
            pRadio->ProgCommand(4);
        }
    }
    // A set is answered with nothing, as a Kenwood radio does: a reply byte of its own
    // would be read by the client as the start of its next answer.
    SetReply(record, abyReply);
}
