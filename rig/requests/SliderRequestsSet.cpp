// Sending one slider's new raw value to the radio: every conversion from the row's raw
// units to the radio's and every command text is built here.
#include "rig/requests/RequestRoutines.h"

#include "rig/cat/Connection.h"
#include "rig/cat/ConnectionLock.h"
#include "protocol/CivFrame.h"
#include "rig/requests/CatReplyText.h"
#include "rig/requests/RadioTableRows.h"
#include "rig/requests/SliderTables.h"
#include "rig/requests/TableText.h"

#include <QStringList>
#include <cstdlib>

namespace {

// printf's "%0*u": the value padded with zeros to the width (never cut).
QString Padded(int nWidth, unsigned int nValue)
{
    return QString::number(nValue).rightJustified(std::max(nWidth, 0), '0');
}

// printf's "%.*u" / "%.*d": at least nDigits digits (a negative value keeps its sign).
QString Digits(int nDigits, int nValue)
{
    const QString strDigits = QString::number(std::abs(static_cast<long long>(nValue))).rightJustified(std::max(nDigits, 0), '0');
    return nValue < 0 ? "-" + strDigits : strDigits;
}

// printf's "%+.*d": always signed.
QString Signed(int nDigits, int nValue)
{
    return (nValue < 0 ? "-" : "+") + Digits(nDigits, std::abs(nValue));
}

// Sends one CI-V level: the address bytes, then the value as BCD. A row whose range reaches
// 100 has a two-byte field on the radio (the 14 levels run 0000 to 0255), so its values
// always go out as two bytes; the radio refuses a level of one byte there. True when the
// radio acknowledged.
bool SendIcomLevel(CConnection& connection, const QByteArray& abyAddress, int v, bool bTwoBytes, const QString& strName)
{
    QByteArray aby;
    aby.append(static_cast<char>(connection.m_nCivAddress));
    aby.append(static_cast<char>(connection.m_nCivController));
    aby.append(abyAddress);
    const unsigned int n = static_cast<unsigned int>(std::max(v, 0));
    if (bTwoBytes || n >= 100) {
        aby.append(static_cast<char>(civ::ToBcdByte(static_cast<uint8_t>((n / 100) % 100))));
        aby.append(static_cast<char>(civ::ToBcdByte(static_cast<uint8_t>(n % 100))));
    } else {
        aby.append(static_cast<char>(civ::ToBcdByte(static_cast<uint8_t>(n))));
    }
    bool bAcknowledged = false;
    connection.SendCivCommand(aby, "Set value: " + strName, &bAcknowledged);
    return bAcknowledged;
}

int SetIcom(const SliderDefinition& row, int v, CConnection& connection)
{
    const QString strCommand = TableText(row.command);
    const QString strName = TableText(row.name);
    const bool bTwoBytes = row.maximum >= 100;
    CConnection::CExchangeLock lock(connection);
    if (strCommand.contains(':')) {
        int nResult = 0;
        for (const QString& strPart : strCommand.split(':'))
            nResult = SendIcomLevel(connection, catreply::CivLevelAddress(strPart), v, bTwoBytes, strName) ? 1 : 0;
        return nResult;
    }
    if (strCommand.split('-').size() == 4)
        return SendIcomLevel(connection, catreply::CivFields(strCommand, 4), v, bTwoBytes, strName) ? 1 : 0;
    return SendIcomLevel(connection, catreply::CivLevelAddress(strCommand), v, bTwoBytes, strName) ? 1 : 0;
}

// K3, KX3, KX2 and SIENNA: "IS" takes a blank after its letters; "PC" carries the range digit.
QString ElecraftSpecial(const QString& strCommand, const QString& strName, int v, const QString& strText)
{
    if (strCommand.startsWith("IS"))
        return strText.left(2) + " " + strText.mid(2);
    if (strCommand.startsWith("PC"))
        return QString::asprintf("PC%03d", v) + (strName.indexOf("Low", 1) >= 1 ? "0" : "1");
    return strText;
}

int SetElecraft(const QString& strModel, const SliderDefinition& row, int v, CConnection& connection)
{
    const QString strCommand = TableText(row.command);
    const QString strName = TableText(row.name);
    const QStringList f = strCommand.split('-');
    const int nWidth = catreply::Decimal(f.value(1));
    QString strText = f.value(0) + Padded(nWidth, static_cast<unsigned int>(v));
    if (connection.m_nFamily == FamilySienna) {
        if (strModel == "SIENNA")
            strText = ElecraftSpecial(strCommand, strName, v, strText);
    } else if (IsOneOf(strModel, {"K3", "KX3", "KX2"})) {
        if (strCommand.startsWith("RO"))
            // The offset always goes out as a sign and four digits ("RO-0120"), the only
            // form the radio takes; the row carries no width for it.
            strText = (v < 0 ? "RO-" : "RO+") + Padded(4, static_cast<unsigned int>(std::abs(v)));
        else
            strText = ElecraftSpecial(strCommand, strName, v, strText);
    }
    return connection.SendElecraftCommand(strText) ? 1 : 0;
}

// Writes the value over one field of the radio's current reply; empty when the reply is too
// short to hold the field (nothing is sent then).
QString ReplaceField(CConnection& connection, const QString& strQuery, int nPosition, int nWidth, int v)
{
    QString strReply = connection.QueryTextCommand(strQuery);
    const QString strDigits = Digits(nWidth, v);
    if (strReply.isEmpty() || strDigits.size() != nWidth || strReply.size() < nPosition + nWidth)
        return {};
    strReply.replace(nPosition, nWidth, strDigits);
    return strQuery + strReply;
}

QString KenwoodText(const QString& strModel, const SliderDefinition& row, int v, CConnection& connection)
{
    QString strCommand = TableText(row.command);
    QString strSet;
    if (strCommand.contains('|')) {
        strSet = strCommand.section('|', 1);
        strCommand = strCommand.section('|', 0, 0);
    }
    const QStringList f = strCommand.split('-');
    const QString f1 = f.value(0);
    const int w = catreply::Decimal(f.value(1));
    const bool bKenwoodFive = IsOneOf(strModel, {"TS-480", "TS-590", "TS-2000", "TS-990", "TS-890"});
    if (f1 == "DA" && IsOneOf(strModel, {"FT-450", "FTDX-3000", "FT-991", "FT-991A", "FT-891", "FTDX-1200", "FT-950",
                                         "FT-2000", "FTDX-101D-MP", "FTDX-10"})) {
        QString strReply = connection.QueryTextCommand("DA");
        if (strReply.isEmpty())
            return {};  // the radio's other dimmer settings are not known: nothing is sent
        const int p = catreply::Decimal(f.value(2));
        const int nFieldWidth = catreply::Decimal(f.value(3));
        while (strReply.size() < p + nFieldWidth)
            strReply.append(' ');
        strReply.replace(p, nFieldWidth, Padded(nFieldWidth, static_cast<unsigned int>(v)).right(nFieldWidth));
        return "DA" + strReply;
    }
    if (f1 == "IS0" || f1 == "IS1") {
        if (IsOneOf(strModel, {"FTDX-9000", "FTDX-5000"}))
            return v < 50 ? f1 + "-" + Padded(w, static_cast<unsigned int>((50 - v) * 20))
                          : f1 + "+" + Padded(w, static_cast<unsigned int>((v - 50) * 20));
        if (IsOneOf(strModel, {"FTDX-101D-MP", "FTDX-10"}))
            return f1 + "0" + Signed(w, v);
        return v < 1000 ? f1 + "-" + Padded(w, static_cast<unsigned int>(1000 - v))
                        : f1 + "+" + Padded(w, static_cast<unsigned int>(v - 1000));
    }
    const auto IsRule = [&](const QString& strLetters) {
        if (strModel == "TS-480" || strModel == "TS-570")
            return v > 109 ? strLetters + "+" + Padded(w, static_cast<unsigned int>((v - 110) * 10))
                           : strLetters + "-" + Padded(w, static_cast<unsigned int>((110 - v) * 10));
        if (IsOneOf(strModel, {"TS-2000", "TS-990", "TS-890"}))
            return strLetters + " " + Padded(w, static_cast<unsigned int>(v * 50));
        return strLetters + " " + Padded(w, static_cast<unsigned int>(v));
    };
    if (f1 == "IS")
        return IsRule(f1);
    if (f1 == "ZZIT") {
        if (strModel == "PowerSDR")
            return v < 100 ? f1 + "-" + Padded(w, static_cast<unsigned int>((100 - v) * 10))
                           : f1 + "+" + Padded(w, static_cast<unsigned int>((v - 100) * 10));
        return IsRule(f1);
    }
    if (f1 == "VD")
        return f1 + Padded(w, static_cast<unsigned int>(bKenwoodFive ? v * 150 : v));
    if (f1 == "SD")
        return f1 + Padded(w, static_cast<unsigned int>(bKenwoodFive ? v * 50 : v));
    if (row.valueKind == 3)
        return f1 + Signed(w, v);
    if (row.valueKind == 4) {
        int n = v;
        if (row.scale != 0) {
            n += row.scale / 2;
            n -= n % row.scale;
        }
        return f1 + Digits(w, n);
    }
    if (row.valueKind == 5) {
        if (!strSet.isEmpty()) {
            const QStringList s = strSet.split('-');
            return s.value(0) + Digits(catreply::Decimal(s.value(1)), v);
        }
        return ReplaceField(connection, f1, catreply::Decimal(f.value(1)), catreply::Decimal(f.value(2)), v);
    }
    return f1 + Digits(w, v);
}

int SetYaesuBinary(const QString& strCommand, int v, CConnection& connection)
{
    if (!strCommand.startsWith("X-"))
        return 0;
    QStringList f = strCommand.split('-');
    if (f.size() < 7)
        return 0;
    const int p = catreply::Decimal(f.value(1));
    if (p >= 1 && p <= 4)
        f[2 + p] = QString::asprintf("%02X", static_cast<unsigned int>(v) & 0xFF);
    const auto Byte = [&](int i) { return static_cast<uint8_t>(catreply::Hex(f.value(i)).value_or(0)); };
    connection.SendYaesuCommandAndRefresh(Byte(2), Byte(3), Byte(4), Byte(5), Byte(6));
    return 0;
}

int SetTenTec(const QString& strModel, const SliderDefinition& row, int v, CConnection& connection)
{
    const QString strCommand = TableText(row.command);
    const QString strName = TableText(row.name);
    const QString strLetter = strCommand.mid(1, 1);
    const bool bOmni7 = strModel == "TT-OMNI VII (Remote)" || strModel == "TT-OMNI VII (Radio)";
    QString strText;
    CConnection::CExchangeLock lock(connection);
    if (bOmni7 && strCommand == "?K") {
        QString r = connection.QueryTenTecCommand("?Kx3");
        if (r.size() != 6)
            r = "000000";
        const int nField = strName.contains("Blanker") ? 0 : strName.contains("Reduction") ? 1 : strName.contains("Notch") ? 2 : -1;
        if (nField >= 0)
            r.replace(nField * 2, 2, QString::asprintf("%02X", static_cast<unsigned int>(v) & 0xFF));
        strText = "*" + strLetter + "x" + r;
    } else if ((strModel == "TT-Jupiter" || strModel == "TT-RX-350") && strCommand == "?K") {
        const QString r = connection.QueryTenTecCommand("?Kx3");
        strText = "*" + strLetter + "x" + QString::asprintf("%02X", static_cast<unsigned int>(v) & 0xFF) + r.mid(2);
    } else if ((strModel == "TT-Jupiter" || strModel == "TT-OMNI VII (Radio)") && strCommand == "?H") {
        strText = "*Sx" + QString::asprintf("%02X", static_cast<unsigned int>(v) & 0xFF);
    } else if (IsOneOf(strModel, {"TT-Argonaut", "TT-Jupiter", "TT-OMNI VII (Radio)", "TT-OMNI VII (Remote)", "TT-RX-350"}) &&
               strCommand == "?P") {
        const int16_t t = static_cast<int16_t>(v - std::abs(row.offset));
        strText = "*" + strLetter + "x" + QString::asprintf("%08X", static_cast<unsigned int>(static_cast<int>(t))).right(4);
    } else if (strModel == "TT-Orion" || strModel == "TT-Eagle") {
        const int w = v * row.sign;
        const QString strBody = strCommand.mid(1);
        if (IsOneOf(strCommand, {"?RMP", "?RSP", "?RMR", "?RMX", "?RSR"}))
            strText = "*" + strBody + QString::number(w - std::abs(row.offset));
        else if (strCommand == "?RMAH" || strCommand == "?RSAH")
            strText = "*" + strBody + QString::asprintf("%2.2f", w * 0.1);
        else
            strText = "*" + strBody + QString::number(w);
    } else if (bOmni7) {
        strText = "*" + strCommand.mid(1) + "x" + QString::asprintf("%02X", static_cast<unsigned int>(v) & 0xFF);
    } else {
        strText = "*" + strLetter + "x" + QString::asprintf("%02X", static_cast<unsigned int>(v) & 0xFF);
    }
    connection.SendTenTecCommand(strText);
    return 0;
}

}  // namespace

int SetSliderValue(int nValue, const QString& strModel, int nRow, CConnection* pConnection)
{
    if (!pConnection)
        return 0;
    CConnection& connection = *pConnection;
    const SliderDefinition* pRow = GetSliderDefinition(nRow);
    if (!pRow || !SliderHasCommand(nRow))
        return 0;
    const QString strCommand = TableText(pRow->command);
    switch (connection.m_nFamily) {
    case FamilyIcom:
        return SetIcom(*pRow, nValue, connection);
    case FamilyElecraft:
    case FamilySienna:
        return SetElecraft(strModel, *pRow, nValue, connection);
    case FamilyKenwood: {
        const QString strText = KenwoodText(strModel, *pRow, nValue, connection);
        return strText.isEmpty() ? 0 : (connection.SendTextCommand(strText) ? 1 : 0);
    }
    case FamilyYaesu:
        return SetYaesuBinary(strCommand, nValue, connection);
    case FamilyTenTec:
        return SetTenTec(strModel, *pRow, nValue, connection);
    case FamilyPcr1000: {
        const QString strText = strCommand + QString::asprintf("%02X", static_cast<unsigned int>(nValue));
        // The settings path sends the text and keeps the value for the read-back.
        return connection.m_nModelFlags == 1 && connection.SetPcrValue(strText) ? 1 : 0;
    }
    case FamilyNrd535:
        return connection.SendNrdCommand(strCommand + Padded(4, static_cast<unsigned int>(nValue * 10))) ? 1 : 0;
    default:
        return 0;
    }
}
