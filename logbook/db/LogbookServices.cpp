#include "logbook/db/LogbookServices.h"

#include "platform/DebugOutput.h"
#include "station/core/AppServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QStandardPaths>
#include <QThread>

namespace LogbookServices {
namespace {

struct State {
    QMutex mutex;
    Dialogs dialogs;
    IntSettingReader fnIntSetting;
    QString strDataFolder;
    QStringList astrUserBands;
    QStringList astrUserModes;
    std::function<void()> fnRefresh;
    std::function<QString(const QString&)> fnLookupCall;
    CountryLookup countryLookup;
};

State& GetState()
{
    static State s_state;
    return s_state;
}

void Trace(const QString& strText)
{
    platform::OutputDebugText(strText);
}

}  // namespace

void Log(const QString& strSource, const QString& strText)
{
    if (AppServices::GetLogfile())
        AppServices::Log(0, strSource, strText);
    else
        Trace(strSource + QStringLiteral(": ") + strText);
}

void LogDetail(const QString& strSource, const QString& strText)
{
    if (AppServices::GetLogfile())
        AppServices::Log(1, strSource, strText);
}

void SetDialogs(const Dialogs& dialogs)
{
    QMutexLocker lock(&GetState().mutex);
    GetState().dialogs = dialogs;
}

static Dialogs CurrentDialogs()
{
    QMutexLocker lock(&GetState().mutex);
    return GetState().dialogs;
}

void ShowErrorList(const QString& strTitle, const QString& strInstruction, const QStringList& astrEntries)
{
    const Dialogs dialogs = CurrentDialogs();
    if (dialogs.fnErrorList)
        dialogs.fnErrorList(strTitle, strInstruction, astrEntries);
    else
        Trace(QStringLiteral("%1: %2 Check: %3").arg(strTitle, strInstruction, astrEntries.join(QStringLiteral("; "))));
}

void ShowErrorDetails(const QString& strTitle, const QString& strInstruction, const QString& strDetails)
{
    const Dialogs dialogs = CurrentDialogs();
    if (dialogs.fnErrorDetails)
        dialogs.fnErrorDetails(strTitle, strInstruction, strDetails);
    else
        Trace(QStringLiteral("%1: %2 %3").arg(strTitle, strInstruction, strDetails));
}

void ShowError(const QString& strTitle, const QString& strContent)
{
    const Dialogs dialogs = CurrentDialogs();
    if (dialogs.fnError)
        dialogs.fnError(strTitle, strContent);
    else
        Trace(QStringLiteral("%1: %2").arg(strTitle, strContent));
}

void ShowInformation(const QString& strTitle, const QString& strContent)
{
    const Dialogs dialogs = CurrentDialogs();
    if (dialogs.fnInformation)
        dialogs.fnInformation(strTitle, strContent);
    else
        Trace(QStringLiteral("%1: %2").arg(strTitle, strContent));
}

void SetIntSettingReader(IntSettingReader fnReader)
{
    QMutexLocker lock(&GetState().mutex);
    GetState().fnIntSetting = std::move(fnReader);
}

int GetSettingInt(const QString& strKey, int nDefault)
{
    IntSettingReader fnReader;
    {
        QMutexLocker lock(&GetState().mutex);
        fnReader = GetState().fnIntSetting;
    }
    return fnReader ? fnReader(strKey, nDefault) : nDefault;
}

void SetLogbookDataFolder(const QString& strFolder)
{
    QMutexLocker lock(&GetState().mutex);
    QString strPath = strFolder;
    if (!strPath.isEmpty() && !strPath.endsWith(QLatin1Char('/')))
        strPath += QLatin1Char('/');
    GetState().strDataFolder = strPath;
}

QString GetLogbookDataFolder()
{
    QString strFolder;
    {
        QMutexLocker lock(&GetState().mutex);
        strFolder = GetState().strDataFolder;
    }
    if (strFolder.isEmpty()) {
        strFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                    QStringLiteral("/ZLVLLC/Logbook/");
    }
    QDir().mkpath(strFolder);
    return strFolder;
}

void SetUserBandList(const QStringList& astrBands)
{
    QMutexLocker lock(&GetState().mutex);
    GetState().astrUserBands = astrBands;
}

QStringList GetUserBandList()
{
    QMutexLocker lock(&GetState().mutex);
    return GetState().astrUserBands;
}

void SetUserModeList(const QStringList& astrModes)
{
    QMutexLocker lock(&GetState().mutex);
    GetState().astrUserModes = astrModes;
}

QStringList GetUserModeList()
{
    QMutexLocker lock(&GetState().mutex);
    return GetState().astrUserModes;
}

void SetWorkedStatusRefresh(std::function<void()> fnRefresh)
{
    QMutexLocker lock(&GetState().mutex);
    GetState().fnRefresh = std::move(fnRefresh);
}

void StartWorkedStatusRefresh()
{
    std::function<void()> fnRefresh;
    {
        QMutexLocker lock(&GetState().mutex);
        fnRefresh = GetState().fnRefresh;
    }
    if (fnRefresh)
        fnRefresh();
}

void PumpPendingMessages()
{
    QCoreApplication* pApp = QCoreApplication::instance();
    if (pApp && QThread::currentThread() == pApp->thread())
        QCoreApplication::processEvents();
}

void SetLookupCall(std::function<QString(const QString&)> fnLookupCall)
{
    QMutexLocker lock(&GetState().mutex);
    GetState().fnLookupCall = std::move(fnLookupCall);
}

QString GetLookupCall(const QString& strCall)
{
    std::function<QString(const QString&)> fnLookupCall;
    {
        QMutexLocker lock(&GetState().mutex);
        fnLookupCall = GetState().fnLookupCall;
    }
    return fnLookupCall ? fnLookupCall(strCall) : WpxPrefix(strCall);
}

void SetCountryLookup(const CountryLookup& lookup)
{
    QMutexLocker lock(&GetState().mutex);
    GetState().countryLookup = lookup;
}

static CountryLookup CurrentCountryLookup()
{
    QMutexLocker lock(&GetState().mutex);
    return GetState().countryLookup;
}

QString CountryNameFromDXCC(int nDxcc)
{
    const CountryLookup lookup = CurrentCountryLookup();
    return lookup.fnNameFromDxcc ? lookup.fnNameFromDxcc(nDxcc) : QString();
}

double CountryLatitude(const QString& strCountry)
{
    const CountryLookup lookup = CurrentCountryLookup();
    return lookup.fnLatitude ? lookup.fnLatitude(strCountry) : 0.0;
}

double CountryLongitude(const QString& strCountry)
{
    const CountryLookup lookup = CurrentCountryLookup();
    return lookup.fnLongitude ? lookup.fnLongitude(strCountry) : 0.0;
}

}  // namespace LogbookServices

namespace {

// The prefix of one call or prefix designator: up to and including its last digit;
// without a digit, its first two characters and "0".
QString PrefixOf(const QString& strPart)
{
    qsizetype nLastDigit = -1;
    for (qsizetype i = 0; i < strPart.size(); ++i)
        if (strPart.at(i).isDigit())
            nLastDigit = i;
    if (nLastDigit < 0)
        return strPart.left(2) + QLatin1Char('0');
    return strPart.left(nLastDigit + 1);
}

bool IsOperatingSuffix(const QString& strPart)
{
    static const QStringList astrSuffixes = {QStringLiteral("P"),   QStringLiteral("M"),  QStringLiteral("MM"),
                                             QStringLiteral("AM"),  QStringLiteral("QRP"), QStringLiteral("A"),
                                             QStringLiteral("B"),   QStringLiteral("R"),  QStringLiteral("LH"),
                                             QStringLiteral("LGT"), QStringLiteral("J"),  QStringLiteral("E")};
    return astrSuffixes.contains(strPart);
}

}  // namespace

QString WpxPrefix(const QString& strCall)
{
    const QString strUpper = strCall.trimmed().toUpper();
    if (strUpper.isEmpty())
        return {};
    const QStringList astrParts = strUpper.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (astrParts.isEmpty())
        return {};
    QString strBase;
    QString strDesignator;
    QString strDigit;
    for (const QString& strPart : astrParts) {
        if (strPart.size() == 1 && strPart.at(0).isDigit()) {
            strDigit = strPart;
        } else if (IsOperatingSuffix(strPart)) {
            continue;
        } else if (strBase.isEmpty()) {
            strBase = strPart;
        } else if (strPart.size() < strBase.size()) {
            strDesignator = strPart;
        } else {
            strDesignator = strBase;
            strBase = strPart;
        }
    }
    if (strBase.isEmpty())
        return {};
    QString strPrefix = PrefixOf(strDesignator.isEmpty() ? strBase : strDesignator);
    if (!strDigit.isEmpty()) {
        while (!strPrefix.isEmpty() && strPrefix.back().isDigit())
            strPrefix.chop(1);
        strPrefix += strDigit;
    }
    return strPrefix;
}
