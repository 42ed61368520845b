#include "logbook/exchange/ExchangeServices.h"

#include "station/country/CallsignParts.h"
#include "station/country/CountryLookup.h"
#include "station/profile/SharedStationBlock.h"
#include "station/profile/StateTable.h"
#include "station/profile/StationProfile.h"
#include "station/profile/ZLVVersionInfo.h"

#include <QMutex>
#include <vector>

namespace {

QString FromBuffer(const char16_t* pszBuffer)
{
    return QString::fromUtf16(pszBuffer);
}

ExchangeServices Defaults()
{
    ExchangeServices s;
    s.fnDxccFromCallsign = [](const QString& strCall) -> QString {
        char16_t szName[256] = {};
        CountryNameFromCallsign(strCall, QString(), szName, 256);
        const QString strCountry = FromBuffer(szName);
        if (strCountry.isEmpty())
            return {};
        char16_t szDxcc[256] = {};
        CountryDXCCFromText(strCountry, szDxcc, 256);
        return FromBuffer(szDxcc);
    };
    s.fnCountryNameFromDxcc = [](int nDxcc) -> QString {
        char16_t szName[256] = {};
        CountryNameFromDXCC(static_cast<unsigned>(nDxcc), szName, 256);
        return FromBuffer(szName);
    };
    s.fnContinentFromCountry = [](const QString& strCountry) -> QString {
        char16_t szContinent[256] = {};
        CountryContinentFromName(strCountry, szContinent, 256);
        return FromBuffer(szContinent);
    };
    s.fnStateNameFromAbbrev = [](const QString& strAbbrev) { return StateNameFromAbbrev(strAbbrev); };
    s.fnAdifModeFromModeName = [](const QString& strMode) -> QString {
        // The built-in modes list: sideband modes are SSB in ADIF.
        if (strMode.compare(QLatin1String("USB"), Qt::CaseInsensitive) == 0 ||
            strMode.compare(QLatin1String("LSB"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("SSB");
        return {};
    };
    s.fnStationProfileField = [](const QString& strField) -> QString {
        StationProfile record;
        if (!CopyStationRecord(GetSelectedStationIndex(), GetSelectedSubStationIndex(), record))
            return {};
        return GetStationProfileField(record, strField).left(256);
    };
    s.fnNowUtc = [] { return QDateTime::currentDateTimeUtc(); };
    s.fnProductName = [] { return CZLVVersionInfo().GetProductName(); };
    s.fnProductVersion = [] { return CZLVVersionInfo().GetProductVersion(); };
    s.fnCopyright = [] { return CZLVVersionInfo().GetStringValue(QStringLiteral("LegalCopyright")); };
    return s;
}

ExchangeServices& Current()
{
    static ExchangeServices s_services = Defaults();
    return s_services;
}

}  // namespace

const ExchangeServices& GetExchangeServices()
{
    return Current();
}

void SetExchangeServices(const ExchangeServices& services)
{
    ExchangeServices merged = Defaults();
    const auto take = [](auto& target, const auto& source) {
        if (source)
            target = source;
    };
    take(merged.fnDxccFromCallsign, services.fnDxccFromCallsign);
    take(merged.fnCountryNameFromDxcc, services.fnCountryNameFromDxcc);
    take(merged.fnContinentFromCountry, services.fnContinentFromCountry);
    take(merged.fnStateNameFromAbbrev, services.fnStateNameFromAbbrev);
    take(merged.fnAdifModeFromModeName, services.fnAdifModeFromModeName);
    take(merged.fnStationProfileField, services.fnStationProfileField);
    take(merged.fnNowUtc, services.fnNowUtc);
    take(merged.fnProductName, services.fnProductName);
    take(merged.fnProductVersion, services.fnProductVersion);
    take(merged.fnCopyright, services.fnCopyright);
    Current() = merged;
}

void ResetExchangeServices()
{
    Current() = Defaults();
}

int LevenshteinDistance(const QString& strA, const QString& strB)
{
    const qsizetype n = strB.size();
    std::vector<int> anPrevious(static_cast<size_t>(n + 1)), anRow(static_cast<size_t>(n + 1));
    for (qsizetype j = 0; j <= n; ++j)
        anPrevious[static_cast<size_t>(j)] = static_cast<int>(j);
    for (qsizetype i = 1; i <= strA.size(); ++i) {
        anRow[0] = static_cast<int>(i);
        for (qsizetype j = 1; j <= n; ++j) {
            const int nCost = strA.at(i - 1) == strB.at(j - 1) ? 0 : 1;
            anRow[static_cast<size_t>(j)] = std::min({anPrevious[static_cast<size_t>(j)] + 1, anRow[static_cast<size_t>(j - 1)] + 1,
                                                      anPrevious[static_cast<size_t>(j - 1)] + nCost});
        }
        anPrevious.swap(anRow);
    }
    return anPrevious[static_cast<size_t>(n)];
}
