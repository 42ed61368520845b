// The value lists of the list columns and the band table.

#include "logbook/db/LogbookRecordDefns.h"
#include "logbook/db/LogbookServices.h"
#include "logbook/db/ValueListData.h"
#include "station/core/StaticTables.h"

#include <cmath>

namespace {

template <size_t N>
void FillCodeText(QStringList& astrList, const CodeText (&rows)[N], bool bNames)
{
    astrList.clear();
    for (const CodeText& row : rows)
        astrList << QString::fromUtf8(bNames ? row.pszText : row.pszCode);
}

template <size_t N>
QString TextForFirstCharacter(const QString& strCode, const CodeText (&rows)[N])
{
    if (strCode.isEmpty())
        return strCode;
    QChar ch = strCode.at(0);
    if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))
        ch = ch.toUpper();
    for (const CodeText& row : rows)
        if (row.pszCode[0] == ch.unicode())
            return QString::fromUtf8(row.pszText);
    return strCode;
}

bool MatchCodeText(const QString& strText, const CodeText* pRows, size_t nRows, QString& strCode)
{
    for (size_t i = 0; i < nRows; ++i) {
        const QString strRowCode = QString::fromUtf8(pRows[i].pszCode);
        if (strText == strRowCode || strText == QString::fromUtf8(pRows[i].pszText)) {
            strCode = strRowCode;
            return true;
        }
    }
    return false;
}

}  // namespace

void CLogbookRecordDefns::FillBandList(QStringList& astrList, bool)
{
    astrList = LogbookServices::GetUserBandList();
    for (const BandRow& band : g_aBands)
        astrList << QString::fromLatin1(band.pszName);
}

void CLogbookRecordDefns::FillArrlSectionList(QStringList& astrList, bool bNames)
{
    FillCodeText(astrList, g_aArrlSections, bNames);
}

void CLogbookRecordDefns::FillAntennaPathList(QStringList& astrList, bool bNames)
{
    FillCodeText(astrList, g_aAntennaPaths, bNames);
}

void CLogbookRecordDefns::FillContinentList(QStringList& astrList, bool bNames)
{
    FillCodeText(astrList, g_aContinents, bNames);
}

void CLogbookRecordDefns::FillUsStateList(QStringList& astrList, bool bNames)
{
    FillCodeText(astrList, g_aUsStates, bNames);
}

void CLogbookRecordDefns::FillContestTypeList(QStringList& astrList, bool bNames)
{
    astrList.clear();
    for (const ContestTypeRow& row : g_aContestTypes)
        astrList << QString::fromUtf8(bNames ? row.pszLong : row.pszShort);
}

void CLogbookRecordDefns::FillContestIdList(QStringList& astrList, bool bNames)
{
    astrList.clear();
    for (const ContestRow& row : g_aContests)
        astrList << QString::fromUtf8(bNames ? row.pszName : row.pszId);
}

void CLogbookRecordDefns::FillPropagationModeList(QStringList& astrList)
{
    FillCodeText(astrList, g_aPropagationModes, true);
}

void CLogbookRecordDefns::FillQsoCompleteList(QStringList& astrList)
{
    FillCodeText(astrList, g_aQsoComplete, true);
}

void CLogbookRecordDefns::FillQslReceivedList(QStringList& astrList)
{
    FillCodeText(astrList, g_aQslReceived, true);
}

void CLogbookRecordDefns::FillQslSentList(QStringList& astrList)
{
    FillCodeText(astrList, g_aQslSent, true);
}

void CLogbookRecordDefns::FillQslViaList(QStringList& astrList)
{
    FillCodeText(astrList, g_aQslVia, true);
}

void CLogbookRecordDefns::FillUsCountyList(QStringList& astrList, const QString& strState, bool bWithState)
{
    astrList.clear();
    for (size_t i = 0; i < g_nUsCounties; ++i) {
        const QString strCode = QString::fromLatin1(g_aUsCounties[i].pszCode);
        if (!strState.isEmpty() && strCode != strState)
            continue;
        const QString strCounty = QString::fromUtf8(g_aUsCounties[i].pszText);
        astrList << (bWithState ? strCode + QLatin1Char(',') + strCounty : strCounty);
    }
}

void CLogbookRecordDefns::FillModeList(QStringList& astrList)
{
    astrList = LogbookServices::GetUserModeList();
    if (astrList.isEmpty())
        for (const char* pszMode : g_apszModes)
            astrList << QString::fromLatin1(pszMode);
}

bool CLogbookRecordDefns::IsKnownMode(const QString& strMode)
{
    for (const char* pszMode : g_apszModes)
        if (strMode == QLatin1String(pszMode))
            return true;
    return LogbookServices::GetUserModeList().contains(strMode);
}

int CLogbookRecordDefns::GetContestType(int nIndex)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(CountOf(g_aContests)))
        return 0;
    return g_aContests[nIndex].nType;
}

QString CLogbookRecordDefns::GetContinentName(const QString& strCode)
{
    for (const CodeText& row : g_aContinents)
        if (strCode == QLatin1String(row.pszCode))
            return QString::fromUtf8(row.pszText);
    return {};
}

bool CLogbookRecordDefns::IsContinentCode(const QString& strCode)
{
    for (const CodeText& row : g_aContinents)
        if (strCode == QLatin1String(row.pszCode))
            return true;
    return false;
}

QString CLogbookRecordDefns::QslReceivedText(const QString& strCode)
{
    return TextForFirstCharacter(strCode, g_aQslReceived);
}

QString CLogbookRecordDefns::QslSentText(const QString& strCode)
{
    return TextForFirstCharacter(strCode, g_aQslSent);
}

QString CLogbookRecordDefns::QslViaText(const QString& strCode)
{
    return TextForFirstCharacter(strCode, g_aQslVia);
}

QString CLogbookRecordDefns::CodeFromListText(const QString& strText)
{
    QString strCode;
    if (MatchCodeText(strText, g_aAntennaPathsGray, CountOf(g_aAntennaPathsGray), strCode) ||
        MatchCodeText(strText, g_aAntennaPaths, CountOf(g_aAntennaPaths), strCode) ||
        MatchCodeText(strText, g_aContinents, CountOf(g_aContinents), strCode) ||
        MatchCodeText(strText, g_aDxccEntities, g_nDxccEntities, strCode) ||
        MatchCodeText(strText, g_aPropagationModes, CountOf(g_aPropagationModes), strCode) ||
        MatchCodeText(strText, g_aQslReceived, CountOf(g_aQslReceived), strCode) ||
        MatchCodeText(strText, g_aQslSent, CountOf(g_aQslSent), strCode) ||
        MatchCodeText(strText, g_aQslVia, CountOf(g_aQslVia), strCode) ||
        MatchCodeText(strText, g_aQsoComplete, CountOf(g_aQsoComplete), strCode))
        return strCode;
    for (const ContestTypeRow& row : g_aContestTypes)
        if (strText == QString::fromUtf8(row.pszShort) || strText == QString::fromUtf8(row.pszLong))
            return QString::fromUtf8(row.pszShort);
    for (const ContestRow& row : g_aContests)
        if (strText == QString::fromUtf8(row.pszId) || strText == QString::fromUtf8(row.pszName))
            return QString::fromUtf8(row.pszId);
    return strText;
}

bool CLogbookRecordDefns::IsYesText(const QString& strText)
{
    return !strText.isEmpty() && strText.at(0) != QLatin1Char('N') && strText.at(0) != QLatin1Char('n');
}

double CLogbookRecordDefns::GetBandUpperLimit(const QString& strBand)
{
    for (const BandRow& band : g_aBands)
        if (strBand == QLatin1String(band.pszName))
            return band.dUpper;
    return 0.0;
}

double CLogbookRecordDefns::GetBandLowerLimit(const QString& strBand)
{
    for (const BandRow& band : g_aBands)
        if (strBand == QLatin1String(band.pszName))
            return band.dLower;
    return 0.0;
}

QString CLogbookRecordDefns::BandFromFrequency(double dMHz)
{
    for (const BandRow& band : g_aBands)
        if (band.dLower <= dMHz && dMHz <= band.dUpper)
            return QString::fromLatin1(band.pszName);
    const double dWave = 280.0 / dMHz;  // metres
    if (dWave < 0.001)
        return QString::asprintf("%.0fnm", dWave * 1e9);
    if (dWave < 0.01)
        return QString::asprintf("%.0fmm", dWave * 1000.0);
    if (dWave < 1.0)
        return QString::asprintf("%.0fcm", dWave * 100.0);
    return QString::asprintf("%.0fm", dWave);
}

QString CLogbookRecordDefns::BandFromFrequencyHz(int64_t nHertz)
{
    return BandFromFrequency(static_cast<double>(nHertz) / 1000000.0);
}

QString CLogbookRecordDefns::FormatFrequencyShort(int64_t nHertz)
{
    const int64_t nKilohertz = std::llround(static_cast<double>(nHertz) / 1000.0);
    if (nKilohertz < 100000)
        return QString::asprintf("%5.1u", static_cast<unsigned>(nKilohertz));
    if (nKilohertz < 1000000)
        return QString::asprintf("%5.1u", static_cast<unsigned>(nKilohertz / 1000));
    if (nKilohertz < 1000000000)
        return QString::asprintf("%4.1fG", static_cast<double>(nKilohertz) / 1000000.0);
    return QStringLiteral("LIGHT");
}

QString CLogbookRecordDefns::LogModeFromRadioMode(const QString& strRadioMode)
{
    const QString strKey = (QLatin1Char(',') + strRadioMode + QLatin1Char(',')).toUpper();
    for (const RadioModeGroup& group : g_aRadioModeGroups)
        if (QString::fromLatin1(group.pszRadioModes).contains(strKey))
            return QString::fromLatin1(group.pszMode);
    if (strKey.startsWith(QLatin1String(",AM")))
        return QStringLiteral("AM");
    if (strKey.startsWith(QLatin1String(",CW")))
        return QStringLiteral("CW");
    if (strKey.startsWith(QLatin1String(",FM")))
        return QStringLiteral("FM");
    return {};
}
