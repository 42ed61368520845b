// Reading a radio's transmit meters (power, SWR, ALC, compression, modulation) from the
// meter tables of its model.

#include "rig/cat/Connection.h"
#include "rig/cat/ConnectionLock.h"
#include "rig/requests/ConnectionAdapters.h"
#include "rig/requests/RadioTableRows.h"
#include "rig/requests/RequestRoutines.h"
#include "rig/requests/TableText.h"
#include "protocol/YaesuFrame.h"

#include <algorithm>

namespace {

uint32_t Decimal(const QString& strText)
{
    return static_cast<uint32_t>(std::max(RequestIo::DecimalValue(strText), 0));
}

QString DropFirstAndTrim(QString strReply)
{
    if (strReply.size() > 1)
        strReply.remove(0, 1);
    return strReply.trimmed();
}

// The TS-890 reports one meter at a time: make sure the selected one ("MT") is reported.
QString ReadTs890Meter(CConnection& connection, const QString& strQuery)
{
    const QString strSelected = connection.QueryTextCommand(QStringLiteral("MT"));
    const int nSelected = strSelected.size() >= 2 ? RequestIo::DecimalValue(strSelected.left(1)) : 0;
    QString strReading = connection.QueryTextCommand(strQuery);
    if (!strReading.isEmpty() && RequestIo::DecimalValue(strReading.left(1)) == nSelected)
        return strReading;
    for (int i = 1; i <= 6; ++i)
        connection.SendTextCommand(QStringLiteral("RM%1%2").arg(i).arg(i == nSelected ? 1 : 0));
    return connection.QueryTextCommand(strQuery);
}

// The FT-817 family's transmit status and, while transmitting, its two meter bytes.
void ReadFt817Meters(CConnection& connection, uint8_t& nFirst, uint8_t& nSecond)
{
    nFirst = nSecond = 0;
    CConnection::CExchangeLock lock(connection);
    uint8_t nStatus = 0xFF;
    connection.ExchangeYaesu(yaesu::BuildCommand(0, 0, 0, 0, connection.m_nYaesuTxStatusOp), &nStatus, 1,
                             QStringLiteral("Read TX status"));
    connection.m_nYaesuTxStatus = nStatus;
    connection.m_bYaesuTxStatusFresh = true;
    if (nStatus == 0xFF)
        return;
    uint8_t abyMeters[2] = {};
    connection.ExchangeYaesu(yaesu::BuildCommand(0, 0, 0, 0, 0xBD), abyMeters, 2, QStringLiteral("Read TX meters"));
    nFirst = abyMeters[0];
    nSecond = abyMeters[1];
}

}  // namespace

void ReadMeters(const QString& strModel, QList<uint32_t>& lstValues, QList<uint32_t>& lstScales,
                QStringList& lstNames, CConnection* pConnection)
{
    lstValues.clear();
    lstScales.clear();
    lstNames.clear();
    if (!pConnection)
        return;
    CConnection& connection = *pConnection;
    auto append = [&](uint32_t nValue, uint32_t nScale, const QString& strName) {
        lstValues.append(nValue);
        lstScales.append(nScale);
        lstNames.append(strName);
    };

    if (strModel == QLatin1String("PowerSDR")) {
        const QString strPeak = DropFirstAndTrim(connection.QueryTextCommand(QStringLiteral("ZZRM6")));
        const QString strAlc = DropFirstAndTrim(connection.QueryTextCommand(QStringLiteral("ZZRM4")));
        append(Decimal(strPeak), 100, QStringLiteral("Peak"));
        append(0, 1, QStringLiteral("ALC: ") + strAlc);
        return;
    }
    for (const KenwoodMeterRow& row : KenwoodMeterTable()) {
        if (strModel != QStringView(row.pszModel))
            continue;
        const QString strQuery = TableText(row.pszQuery);
        const QString strReading = strModel == QLatin1String("TS-890") ? ReadTs890Meter(connection, strQuery)
                                                                      : connection.QueryTextCommand(strQuery);
        if (row.bIndexed) {
            const int nMeter = RequestIo::DecimalValue(strReading.left(1));
            const QStringList lstMeterNames = TableText(row.pszNames).split(u',');
            const QString strName =
                nMeter < lstMeterNames.size() ? lstMeterNames[nMeter] : QStringLiteral("? %1").arg(nMeter);
            append(Decimal(strReading.mid(1)), static_cast<uint32_t>(row.nFullScale), strName);
        } else {
            append(Decimal(strReading), 15, QStringLiteral("PWR"));
        }
        return;
    }

    for (const QueryMeterRow& row : IcomMeterTable())
        if (strModel == QStringView(row.pszModel))
            append(connection.ReadValue(TableText(row.pszQuery)), static_cast<uint32_t>(row.nFullScale), TableText(row.pszName));

    for (const QueryMeterRow& row : ElecraftMeterTable()) {
        if (strModel != QStringView(row.pszModel))
            continue;
        const QString strReply = connection.QueryElecraftCommand(TableText(row.pszQuery));
        // The K2's bar graph is one byte; the others answer in decimal.
        const uint32_t nValue = strModel == QLatin1String("K2") ? (Decimal(strReply) & 0xFF) : Decimal(strReply);
        append(nValue, static_cast<uint32_t>(row.nFullScale), TableText(row.pszName));
    }

    bool bFt817Read = false;
    uint8_t nFirst = 0;
    uint8_t nSecond = 0;
    for (const YaesuBinaryMeterRow& row : YaesuBinaryMeterTable()) {
        if (strModel != QStringView(row.pszModel))
            continue;
        const QString strName = TableText(row.pszName);
        uint32_t nValue = 0;
        if (strModel == QLatin1String("FT-817") || strModel == QLatin1String("FT-857") ||
            strModel == QLatin1String("FT-857D") || strModel == QLatin1String("FT-897")) {
            if (!bFt817Read) {
                ReadFt817Meters(connection, nFirst, nSecond);
                bFt817Read = true;
            }
            if (strName == QLatin1String("ALC"))
                nValue = nFirst & 0x0F;
            else if (strName == QLatin1String("PWR"))
                nValue = nFirst >> 4;
            else if (strName == QLatin1String("MOD"))
                nValue = nSecond & 0x0F;
            else if (strName == QLatin1String("SWR"))
                nValue = nSecond >> 4;
        } else if (strModel == QLatin1String("FT-847")) {
            const uint8_t nStatus = connection.ReadYaesuStatusByte(true);
            nValue = nStatus == 0xFF ? 0 : (nStatus & static_cast<uint32_t>(row.nMask));
        } else {
            nValue = connection.ReadYaesuMeter(strName, true);
        }
        append(nValue, static_cast<uint32_t>(row.nFullScale), strName);
    }

    for (const QueryMeterRow& row : YaesuTextMeterTable())
        if (strModel == QStringView(row.pszModel))
            append(Decimal(connection.QueryTextCommand(TableText(row.pszQuery))), static_cast<uint32_t>(row.nFullScale),
                   TableText(row.pszName));

    bool bOrionRead = false;
    QStringList lstOrion;
    uint32_t nReflected = 0;
    for (const TenTecMeterRow& row : TenTecMeterTable()) {
        if (strModel != QStringView(row.pszModel))
            continue;
        const QString strName = TableText(row.pszName);
        const QString strQuery = TableText(row.pszQuery);
        uint32_t nValue = 0;
        if (strModel == QLatin1String("TT-OMNI VII (Remote)") || strModel == QLatin1String("TT-OMNI VII (Radio)")) {
            if (strQuery == QLatin1String("?F")) {
                const QString strReply = connection.QueryTenTecCommand(QStringLiteral("?C1Xx3"));
                nValue = strReply.mid(2, 2).toUInt(nullptr, 16);
                nReflected = strReply.mid(4, 2).toUInt(nullptr, 16);
            } else if (strQuery == QLatin1String("?R")) {
                nValue = nReflected;
            }
        } else if (strModel == QLatin1String("TT-Orion") || strModel == QLatin1String("TT-Eagle")) {
            if (!bOrionRead) {
                bOrionRead = true;
                QString strReply = connection.QueryTenTecCommand(QStringLiteral("?S"));
                if (strReply.startsWith(QLatin1String("TF")))
                    strReply.remove(0, 2);
                strReply.replace(u'R', u',').replace(u'S', u',');
                lstOrion = strReply.split(u',');
                while (lstOrion.size() < 3)
                    lstOrion.append(QString());
            }
            if (strName == QLatin1String("FWD")) {
                nValue = Decimal(lstOrion[0]);
            } else if (strName == QLatin1String("REF")) {
                nValue = Decimal(lstOrion[1]);
            } else if (strName == QLatin1String("SWR")) {
                const uint32_t x = Decimal(lstOrion[2]);
                nValue = x >= 256 ? static_cast<uint32_t>(x * 0.0390625 - 10) : 0;
            }
        } else if (strModel == QLatin1String("TT-Argonaut")) {
            QString strReply = connection.QueryTenTecCommand(strQuery);
            while (strReply.startsWith(u'0'))
                strReply.remove(0, 1);
            nValue = Decimal(strReply);
        }
        append(std::min(nValue, static_cast<uint32_t>(row.nFullScale)), static_cast<uint32_t>(row.nFullScale), strName);
    }
}
