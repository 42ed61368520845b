// The default files of the logbook view: label templates and logbook modes kept in the
// product folder and fetched again from the download server when they are old.

#include "logbook/views/LogbookViewCore.h"
#include "station/core/AppServices.h"
#include "station/core/BackgroundProcessingThread.h"
#include "station/core/RegisteredMessageList.h"
#include "station/core/TextFile.h"
#include "station/core/TextUtils.h"

#include <QDir>
#include <QFileInfo>

namespace {

struct DefaultFile {
    const char* pszFile;        // in the product folder
    const char* pszProfileKey;  // date of the last download
    const char* pszRemote;      // on the download server
};
const DefaultFile kLabels = {"DefaultLabels.csv", "LastCSVDownload", "DefaultLabels.csv"};
const DefaultFile kModes = {"DefaultLogbookModes.xml", "LastModesDownload", "DefaultModes.xml"};
constexpr const char* kNeverDownloaded = "03/10/21";

// "%D": month/day/two-digit year; years 00-69 are read as 2000-2069.
QDate ReadProfileDate(const QString& strText)
{
    QDate date = QDate::fromString(strText.trimmed(), QStringLiteral("MM/dd/yy"));
    if (date.isValid() && date.year() < 1970)
        date = date.addYears(100);
    return date;
}

QString ProfileDateText(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yy"));
}

}  // namespace

int CLogbookViewCore::QueueDefaultFileDownloads(QObject* pWindow, const QDate& dtToday)
{
    int nQueued = 0;
    for (const auto& [file, nMessage] : {std::pair{kLabels, RegisteredMessage::nMsgNewData},
                                         std::pair{kModes, RegisteredMessage::nMsgNewModes}}) {
        QString strLast = m_fnReadProfile ? m_fnReadProfile(QString::fromLatin1(file.pszProfileKey)) : QString();
        if (strLast.isEmpty())
            strLast = QString::fromLatin1(kNeverDownloaded);
        const QDate dtLast = ReadProfileDate(strLast);
        const bool bOld = !dtLast.isValid() || dtLast.daysTo(dtToday) > 7;
        const bool bMissing = !QFileInfo::exists(QDir(m_strProductFolder).filePath(QString::fromLatin1(file.pszFile)));
        if (!bOld && !bMissing)
            continue;
        if (!m_pInternetWorker || m_strDownloadServer.isEmpty())
            continue;
        QString strUrl = m_strDownloadServer;
        if (!strUrl.endsWith(QLatin1Char('/')))
            strUrl += QLatin1Char('/');
        m_pInternetWorker->QueueLoadURL(pWindow, nMessage, strUrl + QString::fromLatin1(file.pszRemote));
        ++nQueued;
    }
    return nQueued;
}

namespace {

void StoreDefaultFile(const DefaultFile& file, const QString& strFolder, const QString& strText, const QDate& dtToday,
                      const std::function<void(const QString&, const QString&)>& fnWriteProfile)
{
    QStringList astrLines;
    SplitText(strText, QLatin1Char('\n'), astrLines);
    if (astrLines.size() < 10) {
        AppServices::Log(0, QStringLiteral("Download"),
                         QStringLiteral("%1: %2 lines downloaded, too few; not stored")
                             .arg(QString::fromLatin1(file.pszFile))
                             .arg(astrLines.size()));
        return;
    }
    for (QString& strLine : astrLines)
        strLine.remove(QLatin1Char('\r'));
    // A failed write is not reported; the date is written all the same.
    CTextFile(QDir(strFolder).filePath(QString::fromLatin1(file.pszFile))).WriteLines(astrLines);
    if (fnWriteProfile)
        fnWriteProfile(QString::fromLatin1(file.pszProfileKey), ProfileDateText(dtToday));
}

}  // namespace

void CLogbookViewCore::OnNewData(const QString& strText, const QDate& dtToday)
{
    StoreDefaultFile(kLabels, m_strProductFolder, strText, dtToday, m_fnWriteProfile);
}

void CLogbookViewCore::OnNewModes(const QString& strText, const QDate& dtToday)
{
    StoreDefaultFile(kModes, m_strProductFolder, strText, dtToday, m_fnWriteProfile);
    if (m_fnReloadModes)
        m_fnReloadModes();
}
