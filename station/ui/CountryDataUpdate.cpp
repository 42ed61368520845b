#include "station/ui/CountryDataUpdate.h"

#include "platform/DebugOutput.h"
#include "platform/RegistryKey.h"
#include "station/country/CountryData.h"
#include "station/profile/Download.h"
#include "station/profile/SharedStationBlock.h"
#include "station/profile/ZLVDirectory.h"
#include "station/ui/UserOptions.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <mutex>

namespace CountryUpdate {
namespace {

using platform::CRegistryKey;
using platform::RegistryRoot;

const QString kOptionsKey = SharedStation::kProfileKey + QStringLiteral("\\Options");
const QString kDefaultPrimary = QStringLiteral("https://download.zelvane.org/LogbookCountryDataEx.xml");
const QString kDefaultFallback = QStringLiteral("https://www.zelvane.org/zlvxmlcountries/LogbookCountryDataEx.xml");

QString Setting(const QString& strName, const QString& strDefault)
{
    CRegistryKey key;
    QString strValue;
    if (key.Open(RegistryRoot::CurrentUser, kOptionsKey) == 0 && key.QueryString(strName, strValue) == 0 &&
        !strValue.isEmpty())
        return strValue;
    return strDefault;
}

// Deletes a file; when that fails, moves it out of the way as <name>.BAD.
void DeleteOrSetAside(const QString& strPath)
{
    if (!QFile::exists(strPath) || QFile::remove(strPath))
        return;
    QFile::remove(strPath + ".BAD");
    QFile::rename(strPath, strPath + ".BAD");
}

void RenameIfPresent(const QString& strFrom, const QString& strTo)
{
    if (QFile::exists(strFrom))
        QFile::rename(strFrom, strTo);
}

double ListsDateOf(const QString& strPath, double* pdUnique = nullptr)
{
    double dLists = 0.0, dUnique = 0.0;
    if (!QFile::exists(strPath) || !ReadCountryDataDates(strPath, 0, dLists, dUnique))
        return 0.0;
    if (pdUnique)
        *pdUnique = dUnique;
    return dLists;
}

void ReloadMainCountryData()
{
    std::unique_lock guard(CountryDataLock());
    CLogbookCountriesData& data = GetMainCountryData();
    data.Clear();
    data.ClearUniqueCalls();
    data.Load(DataFile(kInUse), 0, QString(), true, true);
    data.RebuildIndexes();
}

// A file that loads as a whole country-data document (see CheckCountryDataText).
bool IsWholeCountryFile(const QString& strPath)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return CheckCountryDataText(QString::fromUtf8(file.readAll())).isEmpty();
}

QString TwoDates(double dLists, double dUnique)
{
    return QStringLiteral("Countries:     %1\nUnique Calls: %2").arg(FormatOleDate(dLists), FormatOleDate(dUnique));
}

}  // namespace

QString DataFile(const QString& strName)
{
    return CZLVDirectory::AddTrailingBackslash(GetStationDataFolder()) + strName;
}

QString PrimaryAddress()
{
    return Setting(QStringLiteral("Country Data URL"), kDefaultPrimary);
}

QString FallbackAddress()
{
    return Setting(QStringLiteral("Country Data Fallback URL"), kDefaultFallback);
}

void SetAddresses(const QString& strPrimary, const QString& strFallback)
{
    CRegistryKey key;
    if (key.Create(RegistryRoot::CurrentUser, kOptionsKey) != 0)
        return;
    key.SetString(QStringLiteral("Country Data URL"), strPrimary);
    key.SetString(QStringLiteral("Country Data Fallback URL"), strFallback);
}

QString DownloadCountryDataText(const QString& strAddress)
{
    QByteArray abyBody;
    QString strHeaders;
    if (!DownloadURLWithHeaders(strAddress, abyBody, strHeaders))
        return QString();
    // The status line of the final response: "HTTP/x.y 200 ..." at the start of a line
    // (a "Server: BaseHTTP/..." header must not be taken for it).
    static const QRegularExpression reStatus(QStringLiteral("^HTTP/\\S*\\s+(\\d+)"),
                                             QRegularExpression::MultilineOption);
    int nStatus = 0;
    for (QRegularExpressionMatchIterator it = reStatus.globalMatch(strHeaders); it.hasNext();)
        nStatus = it.next().captured(1).toInt();
    if (nStatus != 200)
        return QString();
    const int nZero = abyBody.indexOf('\0');
    if (nZero >= 0)
        abyBody.truncate(nZero);
    return QString::fromUtf8(abyBody);
}

QString CheckCountryDataText(const QString& strText)
{
    if (strText.contains(QStringLiteral("<!DOCTYPE"), Qt::CaseInsensitive) ||
        strText.contains(QStringLiteral("<!ENTITY"), Qt::CaseInsensitive))
        return QStringLiteral("The country data holds a document type or entity declaration.");
    CLogbookCountriesData data;
    if (!data.Load(QString(), 0, strText, true, true))
        return QStringLiteral("The country data is not a country-data document.");
    if (data.m_dtListsDate <= 0.0)
        return QStringLiteral("The country data has no effective date.");
    if (data.m_MainList.GetCount() == 0)
        return QStringLiteral("The country data holds no country.");
    return QString();
}

CheckResult CheckForCountryDataUpdate(QString* pstrReason)
{
    QString strText = DownloadCountryDataText(PrimaryAddress());
    if (strText.isEmpty())
        strText = DownloadCountryDataText(FallbackAddress());
    if (strText.isEmpty())
        return CheckResult::NoDownload;
    const int nXml = strText.indexOf(QStringLiteral("<?xml"));
    if (nXml > 0)
        strText = strText.mid(nXml);
    const QString strReason = CheckCountryDataText(strText);
    if (!strReason.isEmpty()) {
        platform::OutputDebugText(QStringLiteral("Country data update refused: %1\n").arg(strReason));
        if (pstrReason)
            *pstrReason = strReason;
        return CheckResult::Refused;
    }
    CLogbookCountriesData data;
    data.Load(QString(), 0, strText, true, true);
    if (!data.WriteCountryFile(DataFile(kTemp), &data, &data)) {
        if (pstrReason)
            *pstrReason = QStringLiteral("The downloaded country data could not be written.");
        return CheckResult::Refused;
    }
    return CheckResult::Downloaded;
}

bool UseUpdatedCountryData()
{
    if (!IsWholeCountryFile(DataFile(kTemp)))
        return false;
    DeleteOrSetAside(DataFile(kBackup2));
    RenameIfPresent(DataFile(kBackup), DataFile(kBackup2));
    RenameIfPresent(DataFile(kInUse), DataFile(kBackup));
    RenameIfPresent(DataFile(kTemp), DataFile(kInUse));
    ReloadMainCountryData();
    return true;
}

void RevertCountryData()
{
    if (!QFile::exists(DataFile(kBackup)))
        return;
    DeleteOrSetAside(DataFile(kInUse));
    RenameIfPresent(DataFile(kBackup), DataFile(kInUse));
    RenameIfPresent(DataFile(kBackup2), DataFile(kBackup));
    ReloadMainCountryData();
}

void AutoUpdateCountryData()
{
    AutoUpdateCountryData(QDateTime::currentSecsSinceEpoch());
}

void AutoUpdateCountryData(int64_t nNow)
{
    const int32_t nInterval = UserOptions().nCountryFileUpdateTimer;
    if (nInterval == 0)
        return;
    CRegistryKey key;
    const bool bKey = key.Create(RegistryRoot::CurrentUser, kOptionsKey) == 0;
    if (bKey) {
        uint32_t nHi = 0, nLo = 0;
        if (key.QueryDWord(QStringLiteral("LastCountryListUpdateTimeHi"), nHi) != 0 ||
            key.QueryDWord(QStringLiteral("LastCountryListUpdateTimeLo"), nLo) != 0)
            nHi = nLo = 0;
        const int64_t nLast = static_cast<int64_t>((static_cast<uint64_t>(nHi) << 32) | nLo);
        if (nLast != 0 && !(nNow > nLast + nInterval))
            return;
    }
    if (CheckForCountryDataUpdate() != CheckResult::Downloaded)
        return;
    if (bKey) {
        key.SetDWord(QStringLiteral("LastCountryListUpdateTimeHi"), static_cast<uint32_t>(static_cast<uint64_t>(nNow) >> 32));
        key.SetDWord(QStringLiteral("LastCountryListUpdateTimeLo"), static_cast<uint32_t>(static_cast<uint64_t>(nNow)));
    }
    double dLists = 0.0, dUnique = 0.0;
    {
        std::shared_lock guard(CountryDataLock());
        dLists = GetMainCountryData().m_dtListsDate;
        dUnique = GetMainCountryData().m_dtUniqueCallsDate;
    }
    double dTempUnique = 0.0;
    const double dTempLists = ListsDateOf(DataFile(kTemp), &dTempUnique);
    if (dTempLists > dLists || dTempUnique > dUnique)
        UseUpdatedCountryData();
}

QString FormatOleDate(double dDate)
{
    // OLE dates count days from 30 December 1899.
    if (!(dDate > -657435.0 && dDate < 2958466.0))
        return QStringLiteral("Invalid date-time");
    const QDateTime base(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    const QDateTime t = base.addMSecs(static_cast<qint64>(dDate * 86400000.0 + (dDate >= 0 ? 0.5 : -0.5)));
    if (!t.isValid())
        return QStringLiteral("Invalid date-time");
    const QLocale locale;
    return QStringLiteral("%1 %2").arg(locale.toString(t.date(), QLocale::ShortFormat),
                                       locale.toString(t.time(), QLocale::ShortFormat));
}

int32_t IntervalOfRadio(int nRadio)
{
    static const int32_t an[] = {0, 86400, 604800, 2419200};
    return nRadio >= 0 && nRadio < 4 ? an[nRadio] : 0;
}

PageState RefreshUpdatePage()
{
    PageState s;
    const int32_t t = UserOptions().nCountryFileUpdateTimer;
    if (t == 0)
        s.nRadio = 0;
    else if (t >= 1 && t <= 86400)
        s.nRadio = 1;
    else if (t >= 86401 && t <= 604800)
        s.nRadio = 2;
    else if (t > 604800)
        s.nRadio = 3;
    {
        std::shared_lock guard(CountryDataLock());
        s.strCurrent = TwoDates(GetMainCountryData().m_dtListsDate, GetMainCountryData().m_dtUniqueCallsDate);
    }
    double dUnique = 0.0;
    double dLists = ListsDateOf(DataFile(kBackup), &dUnique);
    s.bRevertEnabled = dLists > 0.0;
    s.strRevert = s.bRevertEnabled ? TwoDates(dLists, dUnique) : QStringLiteral("No Backup to Revert");
    dUnique = 0.0;
    dLists = ListsDateOf(DataFile(kTemp), &dUnique);
    s.bUpdateEnabled = dLists > 0.0;
    s.strUpdate = s.bUpdateEnabled ? TwoDates(dLists, dUnique) : QStringLiteral("No Update Downloaded");
    return s;
}

}  // namespace CountryUpdate
