#include "logbook/exchange/AdxReader.h"

#include "logbook/db/DBException.h"
#include "logbook/db/DuplicateQSOCache.h"
#include "logbook/db/LogbookQSORecordset.h"
#include "logbook/exchange/AdifText.h"
#include "logbook/exchange/CreditTable.h"
#include "logbook/exchange/QsoImportWriter.h"
#include "station/core/TextUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <libxml/xmlreader.h>

namespace {

QString XmlString(const xmlChar* psz)
{
    return psz ? QString::fromUtf8(reinterpret_cast<const char*>(psz)) : QString();
}

int Int(const QString& strText)
{
    return static_cast<int>(LeadingLong(strText));
}

// Year, month, day and time of a date or time text as an OLE day number "%3.8f".
QString OleText(QString strText)
{
    strText.remove(QLatin1Char('='));
    const int nYear = Int(strText.mid(0, 4)), nMonth = Int(strText.mid(4, 2)), nDay = Int(strText.mid(6, 2));
    int nHour = 0, nMinute = 0, nSecond = 0;
    if (strText.size() > 8) {
        nHour = Int(strText.mid(9, 2));
        nMinute = Int(strText.mid(11, 2));
        nSecond = Int(strText.mid(13, 2));
    }
    const CDateTimeValue dt = CDateTimeValue::FromParts(nYear, nMonth, nDay, nHour, nMinute, nSecond);
    return QString::asprintf("%3.8f", dt.m_status == CDateTimeValue::valid ? dt.m_dt : 0.0);
}

QString PositionDegrees(const QString& strValue)
{
    const QString strUpper = strValue.trimmed().toUpper();
    if (strUpper.size() < 5 || !QStringLiteral("NSEW").contains(strUpper.at(0)))
        return strValue;
    const double dDegrees = strUpper.mid(1, 3).toDouble();
    const double dMinutes = strUpper.mid(5).trimmed().toDouble();
    double dResult = dDegrees + dMinutes / 60.0;
    if (strUpper.at(0) == QLatin1Char('S') || strUpper.at(0) == QLatin1Char('W'))
        dResult = -dResult;
    return QString::asprintf("%.10f", dResult);
}

struct XmlReaderDeleter {
    void operator()(xmlTextReaderPtr p) const { xmlFreeTextReader(p); }
};

}  // namespace

void CADXReader::SetText(const QString& strText)
{
    m_strText = strText;
    if (!m_strText.isEmpty() && (m_strText.at(0) == QChar(0xFEFF) || m_strText.at(0) == QChar(0xFFFE)))
        m_strText.remove(0, 1);
}

void CADXReader::PrepareLists(QStringList& astrNames, QStringList& astrValues)
{
    // The writer names USER_DEFINED_7 and USER_DEFINED_8 by their field names.
    for (QString& strName : astrNames) {
        if (strName == QLatin1String("ISLAND"))
            strName = QStringLiteral("USER_DEFINED_7");
        else if (strName == QLatin1String("MY_ANTENNAS"))
            strName = QStringLiteral("USER_DEFINED_8");
    }
    int nYear = 0, nMonth = 0, nDay = 0;
    for (qsizetype i = 0; i < astrNames.size(); ++i) {
        if (astrNames.at(i) == QLatin1String("USER_DEFINED_9") || astrNames.at(i) == QLatin1String("QSO_DATE")) {
            const QString& strText = astrValues.at(i);
            nYear = Int(strText.left(4));
            nMonth = Int(strText.mid(4, 2));
            nDay = Int(strText.mid(6, 2));
        }
    }
    // First pass.
    QString strState, strCounty;
    bool bSplit = false;
    for (qsizetype i = 0; i < astrNames.size(); ++i) {
        const QString& strName = astrNames.at(i);
        QString& strValue = astrValues[i];
        if ((strName == QLatin1String("TIME_ON") || strName == QLatin1String("TIME_OFF")) && strValue.size() <= 6)
            strValue = QString::asprintf("%04d%02d%02d ", nYear, nMonth, nDay) + strValue;
        else if (nYear != 0 && (strName == QLatin1String("QSO_DATE") || strName == QLatin1String("USER_DEFINED_9")))
            strValue = QString::asprintf("%04d%02d%02d", nYear, nMonth, nDay);
        else if (strName == QLatin1String("CNTY") && strValue.contains(QLatin1Char(','))) {
            strState = strValue.left(strValue.indexOf(QLatin1Char(',')));
            strCounty = strValue.mid(strValue.indexOf(QLatin1Char(',')) + 1).trimmed();
            bSplit = true;
        }
    }
    // Second pass.
    bool bStatePresent = false;
    QString strAppGranted, strAppSubmitted, strGranted, strSubmitted;
    qsizetype nGranted = -1, nSubmitted = -1;
    for (qsizetype i = 0; i < astrNames.size(); ++i) {
        const QString& strName = astrNames.at(i);
        QString& strValue = astrValues[i];
        if (strName == QLatin1String("TIME_ON") || strName == QLatin1String("TIME_OFF") ||
            strName == QLatin1String("QSO_DATE") || strName == QLatin1String("USER_DEFINED_9")) {
            strValue = OleText(strValue);
        } else if (strName == QLatin1String("FREQ") || strName == QLatin1String("FREQ_RX")) {
            uint64_t nHertz = 0;
            adif::ParseFrequencyMHz(strValue, nHertz);
            strValue = QString::number(nHertz);
        } else if (strName == QLatin1String("LAT") || strName == QLatin1String("LON") ||
                   strName == QLatin1String("MY_LAT") || strName == QLatin1String("MY_LON")) {
            // The location form "N051 30.000" as degrees, which the record reads.
            strValue = PositionDegrees(strValue);
        } else if (strName == QLatin1String("CNTY")) {
            if (bSplit)
                strValue = strCounty;
        } else if (strName == QLatin1String("STATE")) {
            bStatePresent = true;
            if (strValue.isEmpty() && bSplit)
                strValue = strState;
        } else if (strName == QLatin1String("APP_ZELVANE_CREDIT_GRANTED")) {
            strAppGranted = strValue.trimmed();
        } else if (strName == QLatin1String("APP_ZELVANE_CREDIT_SUBMITTED")) {
            strAppSubmitted = strValue.trimmed();
        } else if (strName == QLatin1String("CREDIT_GRANTED")) {
            strGranted = strValue.trimmed();
            nGranted = i;
        } else if (strName == QLatin1String("CREDIT_SUBMITTED")) {
            strSubmitted = strValue.trimmed();
            nSubmitted = i;
        }
    }
    if (!bStatePresent && bSplit) {
        astrNames << QStringLiteral("STATE");
        astrValues << strState;
    }
    const auto credit = [&](const QString& strApp, const QString& strOwn, qsizetype& nIndex, const char* pszName) {
        const QString strSource = !strApp.isEmpty() ? strApp : strOwn;
        if (strSource.isEmpty())
            return;
        const QString strBitmap = CreditListToBitmap(strSource);
        if (nIndex >= 0) {
            astrValues[nIndex] = strBitmap;
        } else {
            astrNames << QLatin1String(pszName);
            astrValues << strBitmap;
            nIndex = astrNames.size() - 1;
        }
    };
    credit(strAppGranted, strGranted, nGranted, "CREDIT_GRANTED");
    credit(strAppSubmitted, strSubmitted, nSubmitted, "CREDIT_SUBMITTED");
    if (nGranted >= 0 && nSubmitted >= 0)
        ClearSubmittedWhereGranted(astrValues[nGranted], astrValues[nSubmitted]);
}

void CADXReader::Parse(const Progress& fnProgress)
{
    const auto progress = [&](double d) {
        if (fnProgress)
            fnProgress(d);
    };
    m_aRows.clear();
    m_aNames.clear();
    m_aValues.clear();
    progress(0.0);
    const QByteArray abyXml = m_strText.toUtf8();
    std::unique_ptr<xmlTextReader, XmlReaderDeleter> pReader(
        xmlReaderForMemory(abyXml.constData(), static_cast<int>(abyXml.size()), nullptr, "UTF-8",
                           XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!pReader)
        return;
    xmlTextReaderPtr r = pReader.get();

    // Records are collected first: a document that is not well-formed gives no rows.
    std::vector<std::pair<QStringList, QStringList>> aRecords;
    int nDepthRecords = -1, nDepthRecord = -1, nRecordsChildren = 0;
    bool bRoot = false, bRootChecked = false;
    QStringList astrNames, astrValues;
    QString strFieldName;
    QString strFieldText;
    bool bInField = false;
    int nRet;
    while ((nRet = xmlTextReaderRead(r)) == 1) {
        const int nType = xmlTextReaderNodeType(r);
        const int nDepth = xmlTextReaderDepth(r);
        const QString strName = XmlString(xmlTextReaderConstName(r));
        if (nType == XML_READER_TYPE_ELEMENT) {
            if (!bRootChecked) {
                bRootChecked = true;
                bRoot = strName == QLatin1String("ADX");
                if (!bRoot)
                    return;
                continue;
            }
            if (nDepth == 1 && strName.compare(QLatin1String("RECORDS"), Qt::CaseInsensitive) == 0 && nDepthRecords < 0) {
                nDepthRecords = 1;
                continue;
            }
            if (nDepthRecords >= 0 && nDepth == nDepthRecords + 1) {
                ++nRecordsChildren;
                if (strName == QLatin1String("RECORD")) {
                    nDepthRecord = nDepth;
                    astrNames.clear();
                    astrValues.clear();
                    if (xmlTextReaderIsEmptyElement(r)) {
                        aRecords.emplace_back(astrNames, astrValues);
                        nDepthRecord = -1;
                    }
                }
                continue;
            }
            if (nDepthRecord >= 0 && nDepth == nDepthRecord + 1) {
                strFieldName = strName;
                if (strName == QLatin1String("USERDEF")) {
                    xmlChar* pszField = xmlTextReaderGetAttribute(r, reinterpret_cast<const xmlChar*>("FIELDNAME"));
                    strFieldName = XmlString(pszField);
                    xmlFree(pszField);
                }
                strFieldText.clear();
                bInField = true;
                if (xmlTextReaderIsEmptyElement(r)) {
                    astrNames << strFieldName;
                    astrValues << QString();
                    bInField = false;
                }
            }
        } else if ((nType == XML_READER_TYPE_TEXT || nType == XML_READER_TYPE_CDATA ||
                    nType == XML_READER_TYPE_SIGNIFICANT_WHITESPACE) &&
                   bInField) {
            strFieldText += XmlString(xmlTextReaderConstValue(r));
        } else if (nType == XML_READER_TYPE_END_ELEMENT) {
            if (bInField && nDepth == nDepthRecord + 1) {
                astrNames << strFieldName;
                astrValues << strFieldText;
                bInField = false;
            } else if (nDepthRecord >= 0 && nDepth == nDepthRecord) {
                aRecords.emplace_back(astrNames, astrValues);
                nDepthRecord = -1;
            } else if (nDepthRecords >= 0 && nDepth == nDepthRecords) {
                nDepthRecords = -2;  // only the first RECORDS counts
            }
        }
    }
    if (nRet != 0 || !bRoot)
        return;

    CLogbookQSORecordset work;
    const double dTotal = std::max(1, nRecordsChildren);
    m_aRows.reserve(aRecords.size());
    for (size_t k = 0; k < aRecords.size(); ++k) {
        progress(100.0 * static_cast<double>(k + 1) / dTotal);
        QStringList astrN = aRecords[k].first, astrV = aRecords[k].second;
        PrepareLists(astrN, astrV);
        work.SetFieldByName(astrN, astrV);
        QsoFieldTexts row;
        work.ToRecordFields(row);
        m_aRows.push_back(std::move(row));
        m_aNames.push_back(astrN);
        m_aValues.push_back(astrV);
    }
    progress(100.0);
}

bool DecodeAdxFile(const QByteArray& abyFile, QString& strText)
{
    const auto utf16 = [&](bool bLittle, qsizetype nSkip) {
        QString strResult;
        strResult.reserve((abyFile.size() - nSkip) / 2);
        for (qsizetype i = nSkip; i + 1 < abyFile.size(); i += 2) {
            const auto lo = static_cast<unsigned char>(abyFile[bLittle ? i : i + 1]);
            const auto hi = static_cast<unsigned char>(abyFile[bLittle ? i + 1 : i]);
            strResult += QChar(static_cast<char16_t>(lo | (hi << 8)));
        }
        return strResult;
    };
    if (abyFile.startsWith("\xFF\xFE")) {
        strText = utf16(true, 2);
        return true;
    }
    if (abyFile.startsWith("\xFE\xFF")) {
        strText = utf16(false, 2);
        return true;
    }
    if (abyFile.startsWith(QByteArray("<\0?\0x\0m\0", 8))) {
        strText = utf16(true, 0);
        return true;
    }
    qsizetype nSkip = abyFile.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    if (!adif::IsValidUtf8(abyFile.constData() + nSkip, abyFile.size() - nSkip))
        return false;
    strText = QString::fromUtf8(abyFile.constData() + nSkip, abyFile.size() - nSkip);
    return true;
}

int ImportADXFile(const QString& strPath, const QString& strConnect, int nDatabaseKind, const AdxLog& fnLog,
                  const CADXReader::Progress& fnProgress)
{
    const auto log = [&](int nLevel, const QString& strText) {
        if (fnLog)
            fnLog(nLevel, QStringLiteral("Database"), strText);
    };
    QString strFile = strPath;
    if (QFileInfo(strFile).isRelative())
        strFile = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(strFile);
    QFile file(strFile);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    QString strText;
    if (!DecodeAdxFile(file.readAll(), strText))
        return 0;

    const QString strDisplay = CDuplicateQSOCache::CleanConnectString(strConnect);
    log(2, QStringLiteral("Opening database %1").arg(strDisplay));
    CQsoImportWriter writer;
    int nAdded = 0;
    try {
        const bool bOpen = writer.OpenConnections(strConnect, nDatabaseKind);
        log(2, QStringLiteral("Open Status: %1").arg(bOpen ? 1 : 0));
        log(2, QStringLiteral("Opening table %1").arg(writer.TableName()));
        if (!bOpen || !writer.OpenRecordset()) {
            writer.Close();
            return 0;
        }
    } catch (const CDBException& e) {
        log(6, QStringLiteral("Error %1").arg(e.GetMessageOneLine()));
        return 0;
    }

    CADXReader reader;
    reader.SetText(strText);
    reader.Parse(fnProgress);
    CLogbookQSORecordset work;
    for (int k = 0; k < reader.GetCount(); ++k) {
        // The record is set from the prepared lists rather than from the row's display
        // texts, which hold TIME_OFF without its date and times in local time.
        work.SetFieldByName(reader.GetNames(k), reader.GetValues(k));
        QStringList astrNames, astrValues;
        work.GetFieldStrings(astrNames, astrValues, false);
        for (QString& strName : astrNames)
            if (!strName.startsWith(QLatin1String("COL_")))
                strName.prepend(QStringLiteral("COL_"));
        const qsizetype nKey = astrNames.indexOf(QStringLiteral("COL_PRIMARY_KEY"));
        if (nKey >= 0) {
            astrNames.removeAt(nKey);
            astrValues.removeAt(nKey);
        }
        try {
            writer.Add(astrNames, astrValues, QStringLiteral("Database"));
            ++nAdded;
        } catch (const CDBException& e) {
            log(6, QStringLiteral("Error adding Rcd #%1 -").arg(k + 1));
            log(6, e.GetMessageOneLine());
        }
    }
    try {
        log(2, QStringLiteral("Closing recordset"));
        log(2, QStringLiteral("Closing Database %1").arg(strDisplay));
        writer.Close();
    } catch (const CDBException& e) {
        log(6, QStringLiteral("Error %1").arg(e.GetMessageOneLine()));
    }
    return nAdded;
}
