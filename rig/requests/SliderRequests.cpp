// Reading one slider's raw value from the radio. All family-specific scaling between the
// radio's reply and the row's raw units happens here (SliderRequestsSet.cpp does the
// reverse); a value the radio did not give is -1, never a guess.
#include "rig/requests/RequestRoutines.h"

#include "rig/cat/Connection.h"
#include "rig/requests/ButtonRequestsCommon.h"
#include "rig/requests/CatReplyText.h"
#include "rig/requests/RadioTableRows.h"
#include "rig/requests/SliderTables.h"
#include "rig/requests/TableText.h"

#include <QStringList>
#include <cstdlib>
#include <optional>

namespace {

// n(t) of a reply part, or nullopt when the part does not begin with a number (after blanks
// and a sign): garbage is no reading.
std::optional<int> Number(const QString& str)
{
    qsizetype i = 0;
    while (i < str.size() && str[i] == ' ')
        ++i;
    if (i < str.size() && (str[i] == '-' || str[i] == '+'))
        ++i;
    if (i >= str.size() || !str[i].isDigit())
        return std::nullopt;
    return catreply::Decimal(str);
}

// The value "centre - m / divisor" for a reply beginning with "-", else "centre + m / divisor",
// m read from the reply's second character on.
std::optional<int> Centred(const QString& strReply, int nCentre, int nDivisor)
{
    const std::optional<int> m = Number(strReply.mid(1));
    if (!m)
        return std::nullopt;
    return strReply.startsWith('-') ? nCentre - *m / nDivisor : nCentre + *m / nDivisor;
}

std::optional<int> ReadIcom(const QString& strModel, const QString& strCommand, CConnection& connection)
{
    if (strModel == "IC-R8500" || strModel == "IC-R9000")
        return std::nullopt;
    if (strCommand.contains(':')) {
        const QStringList lstParts = strCommand.split(':');
        long long nSum = 0;
        for (const QString& strPart : lstParts) {
            const std::optional<uint32_t> n = catreply::ReadCivLevel(connection, catreply::CivLevelAddress(strPart));
            if (!n)
                return std::nullopt;
            nSum += *n;
        }
        return static_cast<int>(nSum / lstParts.size());
    }
    if (strCommand.split('-').size() == 4) {
        const std::optional<uint32_t> n = catreply::ReadCivLevel(connection, catreply::CivFields(strCommand, 4));
        return n ? std::optional<int>(static_cast<int>(*n)) : std::nullopt;
    }
    const std::optional<uint32_t> n = catreply::ReadCivLevel(connection, catreply::CivLevelAddress(strCommand));
    return n ? std::optional<int>(static_cast<int>(*n)) : std::nullopt;
}

std::optional<int> ReadElecraft(const QString& strModel, const SliderDefinition& row, CConnection& connection)
{
    const QString strCommand = TableText(row.command);
    const QString strName = TableText(row.name);
    const QStringList lstFields = strCommand.split(strCommand.startsWith("RO") ? ' ' : '-');
    const QString strQuery = lstFields.value(0);
    QString strReply = connection.QueryElecraftCommand(strQuery);
    if (strReply.isEmpty())
        return std::nullopt;
    if (IsOneOf(strModel, {"K3", "KX3", "KX2", "SIENNA"})) {
        if (strCommand.startsWith("IS-")) {
            while (strReply.endsWith(' '))
                strReply.chop(1);
        } else if (strCommand.startsWith("RO")) {
            const std::optional<int> n = Number(strReply.mid(1));
            if (!n)
                return std::nullopt;
            return strReply.startsWith('-') ? -*n : *n;
        } else if (strCommand.startsWith("PC-")) {
            // The reply ends with the range digit ("0" low range, in tenths of a watt).
            if (strName.indexOf("Low", 1) >= 1) {
                if (strReply.endsWith('0'))
                    strReply.chop(1);
                else
                    strReply[strReply.size() - 1] = '0';
            } else if (strReply.endsWith('0')) {
                strReply.chop(2);
            } else {
                strReply.chop(1);
            }
        }
    }
    const int nWidth = catreply::Decimal(lstFields.value(1));
    if (nWidth <= 0)
        return 0;  // a row without a width has no value field
    return Number(strReply.left(nWidth));
}

std::optional<int> ReadKenwood(const QString& strModel, const SliderDefinition& row, CConnection& connection)
{
    QString strCommand = TableText(row.command);
    if (strCommand.contains('|'))
        strCommand = strCommand.section('|', 0, 0);
    const QStringList lstFields = strCommand.split('-');
    const QString f1 = lstFields.value(0);
    const QString strReply = connection.QueryTextCommand(f1);
    if (strReply.isEmpty())
        return std::nullopt;
    const bool bKenwoodFive = IsOneOf(strModel, {"TS-480", "TS-590", "TS-890", "TS-990", "TS-2000"});
    if (f1 == "DA")
        return Number(strReply.mid(catreply::Decimal(lstFields.value(2)), catreply::Decimal(lstFields.value(3))));
    if (f1 == "ZZIT")
        return strModel == "PowerSDR" ? Centred(strReply, 100, 10) : std::optional<int>(0);
    if (IsOneOf(strModel, {"FTDX-9000", "FTDX-5000"}) && f1.startsWith("IS"))
        return Centred(strReply, 50, 20);
    if (IsOneOf(strModel, {"FTDX-10", "FTDX-101D-MP"}) && f1.startsWith("IS"))
        return Number(strReply.mid(1));
    if (IsOneOf(strModel, {"FT-450", "FTDX-3000", "FT-991", "FT-991A", "FT-891", "FTDX-1200", "FT-950", "FT-2000"}) &&
        f1.startsWith("IS"))
        return Centred(strReply, 1000, 1);
    if (f1 == "IS") {
        if (strModel == "TS-480" || strModel == "TS-570")
            return Centred(strReply, 110, 10);
        const std::optional<int> m = Number(strReply.mid(1));
        if (!m)
            return std::nullopt;
        if (IsOneOf(strModel, {"TS-2000", "TS-990", "TS-890"}))
            return *m / 50;
        return *m;
    }
    if (f1 == "VD") {
        const std::optional<int> v = Number(strReply);
        return v && bKenwoodFive ? std::optional<int>(*v / 150) : v;
    }
    if (f1 == "SD") {
        const std::optional<int> v = Number(strReply);
        return v && bKenwoodFive ? std::optional<int>(*v / 50) : v;
    }
    if (f1 == "RM")
        return Number(strReply.left(1));
    if (f1 == "SM")
        return Number(strReply.left(IsOneOf(strModel, {"FTDX-10", "FTDX-101D-MP", "FT-991", "FT-991A", "FT-891"}) ? 4 : 2));
    if (row.valueKind == 5)
        return Number(strReply.mid(catreply::Decimal(lstFields.value(1)), catreply::Decimal(lstFields.value(2))));
    return Number(strReply);
}

std::optional<int> ReadTenTec(const QString& strModel, const SliderDefinition& row, CConnection& connection)
{
    const QString strCommand = TableText(row.command);
    const QString strName = TableText(row.name);
    const int o = std::abs(row.offset);
    const bool bOmni7 = strModel == "TT-OMNI VII (Remote)" || strModel == "TT-OMNI VII (Radio)";
    if (bOmni7 && strCommand == "?C1X") {
        const QString strReply = connection.QueryTenTecCommand("?C1Xx3");
        const std::optional<uint32_t> n = strReply.isEmpty() ? std::nullopt : catreply::Hex(strReply.left(2));
        return n ? std::optional<int>(static_cast<int>(*n)) : std::nullopt;
    }
    if (bOmni7 && strCommand == "?K") {
        const QString strReply = connection.QueryTenTecCommand("?Kx3");
        if (strReply.isEmpty())
            return std::nullopt;
        if (strName == "Noise Blanker")
            return Number(strReply.mid(0, 2));
        if (strName == "Noise Reduction")
            return Number(strReply.mid(2, 2));
        if (strName == "Auto Notch")
            return Number(strReply.mid(4, 2));
        return Number(strReply);
    }
    const bool bBinary = IsOneOf(strModel, {"TT-Argonaut", "TT-OMNI VII (Remote)", "TT-Jupiter", "TT-OMNI VII (Radio)", "TT-RX-350"});
    if (bBinary && strCommand == "?P") {
        const QString strReply = connection.QueryTenTecBinary(strCommand, 2);
        const std::optional<uint32_t> n = strReply.isEmpty() ? std::nullopt : catreply::Hex(strReply);
        if (!n)
            return std::nullopt;
        return static_cast<int16_t>(static_cast<uint16_t>((*n + static_cast<uint32_t>(o)) & 0xFFFF));
    }
    if (strModel == "TT-Orion" || strModel == "TT-Eagle") {
        QString strReply = connection.QueryTenTecCommand(strCommand);
        if (strReply.isEmpty())
            return std::nullopt;
        if (IsOneOf(strCommand, {"?RMP", "?RSP", "?RMR", "?RMX", "?RSR"})) {
            const std::optional<int> n = Number(strReply);
            return n ? std::optional<int>(*n + o) : std::nullopt;
        }
        if (strCommand == "?RMAH" || strCommand == "?RSAH") {
            bool bOk = false;
            const double d = strReply.trimmed().toDouble(&bOk);
            return bOk ? std::optional<int>(static_cast<int>(d * 10.0)) : std::nullopt;
        }
        qsizetype i = 0;
        while (i < strReply.size() && strReply[i] == '0')
            ++i;
        strReply = strReply.mid(i);
        if (strReply.isEmpty())
            return 0;  // the reply was all zeros
        const std::optional<int> n = Number(strReply);
        return n ? std::optional<int>(std::abs(*n)) : std::nullopt;
    }
    const QString strReply = connection.QueryTenTecBinary(strCommand, 1);
    const std::optional<uint32_t> n = strReply.isEmpty() ? std::nullopt : catreply::Hex(strReply);
    return n ? std::optional<int>(static_cast<int>(*n)) : std::nullopt;
}

}  // namespace

int ReadSliderValue(const QString& strModel, int nRow, CConnection* pConnection)
{
    if (!pConnection)
        return -1;
    CConnection& connection = *pConnection;
    if (buttonreq::TakeSetPending(connection))
        return -1;
    const SliderDefinition* pRow = GetSliderDefinition(nRow);
    if (!pRow || pRow->displayKind == 1 || !SliderHasCommand(nRow))
        return -1;
    const QString strCommand = TableText(pRow->command);
    std::optional<int> nValue;
    switch (connection.m_nFamily) {
    case FamilyIcom:
        nValue = ReadIcom(strModel, strCommand, connection);
        break;
    case FamilyElecraft:
    case FamilySienna:
        nValue = ReadElecraft(strModel, *pRow, connection);
        break;
    case FamilyKenwood:
        nValue = ReadKenwood(strModel, *pRow, connection);
        break;
    case FamilyYaesu:
        // Yaesu binary sliders are set but never read.
        return strCommand.startsWith("X-") ? -1 : 0;
    case FamilyTenTec:
        nValue = ReadTenTec(strModel, *pRow, connection);
        break;
    case FamilyPcr1000: {
        if (connection.m_nModelFlags != 1)
            return 0;
        const QString strReply = connection.GetPcrValue(strCommand);
        const std::optional<uint32_t> n = strReply.isEmpty() ? std::nullopt : catreply::Hex(strReply);
        if (n)
            nValue = static_cast<int>(*n);
        break;
    }
    case FamilyNrd535: {
        const QString strReply = connection.QueryNrdCommand(strCommand);
        // The reply repeats the command letter before the value.
        const QString strDigits = strReply.startsWith(strCommand) ? strReply.mid(strCommand.size()) : strReply;
        const std::optional<int> n = strReply.isEmpty() ? std::nullopt : Number(strDigits);
        if (n)
            nValue = static_cast<int>(static_cast<unsigned int>(*n) / 10u);
        break;
    }
    default:
        return 0;
    }
    return nValue.value_or(-1);
}
