#include "logbook/views/LogbookBackup.h"

#include "logbook/db/DBException.h"
#include "logbook/db/LogbookServices.h"
#include "logbook/exchange/AdxReader.h"
#include "logbook/exchange/AdxWriter.h"
#include "logbook/exchange/LogbookRows.h"
#include "logbook/views/LogbookViewCore.h"
#include "logbook/views/LogbookXmlFile.h"
#include "station/core/XMLMgr.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace {

QString WithoutTrailingSeparators(QString str)
{
    while (str.endsWith(QLatin1Char('/')) || str.endsWith(QLatin1Char('\\')))
        str.chop(1);
    return str;
}

// The exchange formats know the file database as kind 1.
int ExchangeKind(int nDatabaseKind)
{
    return nDatabaseKind == 4 ? 1 : nDatabaseKind;
}

}  // namespace

BackupFileNames MakeBackupFileNames(const LogbookBackupSettings& settings, const QString& strDatabase,
                                    const QDateTime& dtNow)
{
    const QString strStamp = QLocale::c().toString(dtNow, QStringLiteral("yyyy-MM-dd HHmm"));
    BackupFileNames names;
    QString strFolder = WithoutTrailingSeparators(settings.strFolder);
    if (strFolder.isEmpty() || !QFileInfo(strFolder).isDir())
        strFolder = WithoutTrailingSeparators(LogbookServices::GetLogbookDataFolder());
    names.strXml = QStringLiteral("%1/%2 backup %3.xml").arg(strFolder, strDatabase, strStamp);
    auto zip = [&](const QString& strZipFolder) {
        return QStringLiteral("%1/%2 backup %3.zip").arg(WithoutTrailingSeparators(strZipFolder), strDatabase, strStamp);
    };
    names.strZip1 = zip(settings.strZipFolder1);
    names.strZip2 = zip(settings.strZipFolder2);
    return names;
}

QString BuildBackupJob(const LogbookBackupSettings& settings, const QString& strDatabase, const QString& strConnect,
                       int nDatabaseKind, const QDateTime& dtNow)
{
    const BackupFileNames names = MakeBackupFileNames(settings, strDatabase, dtNow);
    CXMLMgr xml;
    xml.m_bUTF8 = 1;
    if (!XmlStatus::Succeeded(xml.Initialise(true, QStringLiteral("CXMLExport"))))
        return {};
    XmlElement pRoot = CreateLogbookXmlRoot(xml, QStringLiteral("XML export data"), dtNow);
    XmlElement p = xml.CreateElement(pRoot, QStringLiteral("Export"));
    xml.AddAttribute(p, QStringLiteral("Archive1"), settings.strZipArchive1);
    xml.AddAttribute(p, QStringLiteral("Archive2"), settings.strZipArchive2);
    xml.AddAttribute(p, QStringLiteral("Compress1"), names.strZip1);
    xml.AddAttribute(p, QStringLiteral("Compress2"), names.strZip2);
    xml.AddAttribute(p, QStringLiteral("ConnectString"), strConnect);
    xml.AddAttribute(p, QStringLiteral("Database"), strDatabase);
    xml.AddAttribute(p, QStringLiteral("Filename"), names.strXml);
    xml.AddAttributeBoolean(p, QStringLiteral("DoDelete"), settings.nDoDelete != 0);
    xml.AddAttributeBoolean(p, QStringLiteral("DoArchive1"), settings.nDoArchive1 != 0);
    xml.AddAttributeBoolean(p, QStringLiteral("DoArchive2"), settings.nDoArchive2 != 0);
    xml.AddAttributeBoolean(p, QStringLiteral("DoCompress1"), settings.nDoCompress1 != 0);
    xml.AddAttributeBoolean(p, QStringLiteral("DoCompress2"), settings.nDoCompress2 != 0);
    xml.AddAttributeUINT(p, QStringLiteral("DatabaseType"), static_cast<uint32_t>(nDatabaseKind));
    return xml.GetXMLText(false);
}

bool RunBackupJob(const QString& strJob, QString& strError)
{
    CXMLMgr xml;
    xml.Initialize(false);
    if (!xml.LoadFromString(strJob) || !xml.m_pRoot) {
        strError = QStringLiteral("Backup job could not be read");
        return false;
    }
    XmlNode p = xml.GetChildNode(xml.m_pRoot, QStringLiteral("Export"));
    if (!p) {
        strError = QStringLiteral("Backup job could not be read");
        return false;
    }
    const QString strConnect = xml.GetNamedItem(p, QStringLiteral("ConnectString"));
    const QString strFile = xml.GetNamedItem(p, QStringLiteral("Filename"));
    try {
        const std::vector<QsoFieldTexts> aRows = ReadLogbookRows(strConnect);
        const std::vector<unsigned> anSelected(aRows.size(), 1);  // a selection flag per row: all
        CADXExport adx(aRows, anSelected, 1);
        adx.WriteFile(false);
        return WriteAdxFile(strFile, adx.GetOutput(), strError);
    } catch (const CDBException& e) {
        strError = e.GetMessageOneLine();
        return false;
    }
}

int RestoreBackup(const QString& strPath, const QString& strConnect, int nDatabaseKind, QString& strError)
{
    QString strLastError;
    const int nAdded = ImportADXFile(strPath, strConnect, ExchangeKind(nDatabaseKind),
                                     [&](int nLevel, const QString&, const QString& strText) {
                                         if (nLevel >= 6)
                                             strLastError = strText;
                                     });
    if (nAdded <= 0 && !strLastError.isEmpty()) {
        strError = strLastError;
        return -1;
    }
    return nAdded;
}
