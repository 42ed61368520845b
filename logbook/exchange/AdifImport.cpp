#include "logbook/exchange/AdifImport.h"

#include "logbook/db/DBException.h"
#include "logbook/db/LogbookRecordDefns.h"
#include "logbook/db/LogbookServices.h"
#include "logbook/db/QsoColumns.h"
#include "logbook/exchange/AdifText.h"
#include "logbook/exchange/CreditTable.h"
#include "logbook/exchange/ExchangeServices.h"
#include "logbook/exchange/QsoImportWriter.h"
#include "station/core/TextUtils.h"

#include <QFile>

namespace {

const QString kDatabase = QStringLiteral("Database");

// Field names of the QSO table's columns (without "COL_"), and QSO_DATE.
const QSet<QString>& ColumnFieldNames()
{
    static const QSet<QString> s_set = [] {
        QSet<QString> set;
        for (const QsoColumnDefinition& row : g_aQsoColumns)
            set.insert(QString::fromUtf16(row.name).mid(4));
        set.insert(QStringLiteral("QSO_DATE"));
        return set;
    }();
    return s_set;
}

bool IsCreditAppName(const QString& strName)
{
    return strName == QLatin1String("APP_LoTW_CREDIT_GRANTED") || strName == QLatin1String("APP_LOTW_CREDIT_GRANTED") ||
           strName == QLatin1String("APP_ZELVANE_CREDIT_GRANTED") || strName == QLatin1String("APP_ZELVANE_CREDIT_SUBMITTED");
}

QString AsciiUpper(const QString& strText)
{
    QString strResult = strText;
    for (QChar& ch : strResult)
        if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))
            ch = QChar(ch.unicode() - 'a' + 'A');
    return strResult;
}

QString ZeroForSlashedO(QString strCall)
{
    strCall.replace(QChar(0x00D8), QLatin1Char('0'));
    return strCall;
}

int IndexOfName(const QStringList& astrNames, const QString& strName)
{
    return static_cast<int>(astrNames.indexOf(strName));
}

// Sets the first field of the name, or appends it.
void SetOrAppend(QStringList& astrNames, QStringList& astrValues, const QString& strName, const QString& strValue)
{
    const int n = IndexOfName(astrNames, strName);
    if (n >= 0) {
        astrValues[n] = strValue;
    } else {
        astrNames << strName;
        astrValues << strValue;
    }
}

QString Grouped(int nValue)
{
    QString strText;
    FormatGroupedNumber(strText, static_cast<uint32_t>(nValue));
    return strText;
}

bool IsDateField(const QString& strName)
{
    static const QSet<QString> s_set = {QStringLiteral("EQSL_QSLRDATE"), QStringLiteral("EQSL_QSLSDATE"),
                                        QStringLiteral("LOTW_QSLRDATE"), QStringLiteral("LOTW_QSLSDATE"),
                                        QStringLiteral("QSLRDATE"),      QStringLiteral("QSLSDATE"),
                                        QStringLiteral("QSO_DATE")};
    return s_set.contains(strName);
}

bool IsTimeField(const QString& strName)
{
    return strName == QLatin1String("TIME_ON") || strName == QLatin1String("TIME_OFF");
}

int IntOf(const QString& strText)
{
    return static_cast<int>(LeadingLong(strText));
}

// Checks and normalises a date value; an error text when it is wrong.
QString CheckDate(const QString& strName, QString& strValue)
{
    if (strValue.size() == 10 && strValue.at(4) == QLatin1Char('-') && strValue.at(7) == QLatin1Char('-'))
        strValue.remove(QLatin1Char('-'));
    else if (strValue.size() == 12 && strValue.at(4) == QLatin1Char('/') && strValue.at(7) == QLatin1Char('/'))
        strValue = strValue.mid(8, 4) + strValue.mid(5, 2) + strValue.mid(2, 2);
    if (strValue.isEmpty())
        return {};
    if (strValue.size() < 8)
        return QStringLiteral("%1 value %2 - incorrect length, expecting 8 digits").arg(strName, strValue);
    const int nYear = IntOf(strValue.mid(0, 4)), nMonth = IntOf(strValue.mid(4, 2)), nDay = IntOf(strValue.mid(6, 2));
    if (nYear < 1900 || nYear > 2100 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > 31)
        return QStringLiteral("Field <%1>, invalid value %2, year = %3, month = %4, day = %5")
            .arg(strName, strValue)
            .arg(nYear)
            .arg(nMonth)
            .arg(nDay);
    return {};
}

QString CheckTime(const QString& strName, QString& strValue, bool bUseFullTime)
{
    int nHour = 0, nMinute = 0, nSecond = 0;
    if (strValue.size() == 6) {
        if (!bUseFullTime) {
            strValue = strValue.left(4);
        } else {
            nSecond = IntOf(strValue.mid(4, 2));
        }
        nHour = IntOf(strValue.mid(0, 2));
        nMinute = IntOf(strValue.mid(2, 2));
    } else if (strValue.size() == 4) {
        nHour = IntOf(strValue.mid(0, 2));
        nMinute = IntOf(strValue.mid(2, 2));
    } else {
        return QStringLiteral("%1 incorrect length (%2), expecting 6 or 4 digits").arg(strName).arg(strValue.size());
    }
    if (nHour < 0 || nHour > 23 || nMinute < 0 || nMinute > 59 || nSecond < 0 || nSecond > 59)
        return QStringLiteral("Field <%1>, invalid value %2, hour = %3, minute = %4, Second = %5")
            .arg(strName, strValue)
            .arg(nHour)
            .arg(nMinute)
            .arg(nSecond);
    return {};
}

// Own-station fields and the station-profile fields they come from.
constexpr const char* kOwnStation[][2] = {
    {"OPERATOR", "Callsign"},     {"MY_CITY", "City"},     {"MY_CNTY", "County"},   {"MY_COUNTRY", "Country"},
    {"MY_CQ_ZONE", "cqzone"},     {"MY_GRIDSQUARE", "Locator"}, {"MY_ITU_ZONE", "ituzone"}, {"MY_LAT", "Latitude"},
    {"MY_LON", "Longitude"},      {"MY_NAME", "Name"},     {"MY_POSTAL_CODE", "Zip"}, {"MY_RIG", "Equipment"},
    {"MY_SIG", "Sig"},            {"MY_SIG_INFO", "SigInfo"}, {"MY_STATE", "State"}, {"MY_STREET", "Street"}};

}  // namespace

CADIFImport::CADIFImport(const QString& strConnect, int nDatabaseKind)
    : m_strVersion(QStringLiteral("Unknown")),
      m_strEncoding(QStringLiteral("ISO-8859-1")),
      m_strProgramId(QStringLiteral("Unknown")),
      m_strProgramVersion(QStringLiteral("Unknown")),
      m_strConnect(strConnect),
      m_nDatabaseKind(nDatabaseKind)
{
}

void CADIFImport::ReadOptions(const IntReader& fnRead)
{
    m_nDuplicate = fnRead(QStringLiteral("CADIFImport::m_nDuplicate"), Ignore);
    if (m_nDuplicate < Overwrite || m_nDuplicate > Add)
        m_nDuplicate = Ignore;
    m_bCountryFromDXCC = fnRead(QStringLiteral("CADIFImport::m_bCountryFromDXCC"), 0) == 1;
    m_bDXCCFromCallsign = fnRead(QStringLiteral("CADIFImport::m_bDXCCFromCallsign"), 1) == 1;
    m_bAddMyStation = fnRead(QStringLiteral("CADIFImport::m_bAddMyStation"), 1) == 1;
    m_bUseFullTime = fnRead(QStringLiteral("CADIFImport::m_bUseFullTime"), 1) == 1;
}

void CADIFImport::WriteOptions(const IntWriter& fnWrite) const
{
    fnWrite(QStringLiteral("CADIFImport::m_nDuplicate"), m_nDuplicate);
    fnWrite(QStringLiteral("CADIFImport::m_bCountryFromDXCC"), m_bCountryFromDXCC ? 1 : 0);
    fnWrite(QStringLiteral("CADIFImport::m_bDXCCFromCallsign"), m_bDXCCFromCallsign ? 1 : 0);
    fnWrite(QStringLiteral("CADIFImport::m_bAddMyStation"), m_bAddMyStation ? 1 : 0);
    fnWrite(QStringLiteral("CADIFImport::m_bUseFullTime"), m_bUseFullTime ? 1 : 0);
}

void CADIFImport::AddLogLine(int nKind, const QString& strClass, const QString& strText)
{
    if (nKind == 4)
        ++m_nWarnings;
    else if (nKind == 6)
        ++m_nErrors;
    m_aMessages.push_back({nKind, strClass, strText});
    if (m_fnMessage)
        m_fnMessage(m_aMessages.back());
}

void CADIFImport::Status(const QString& strText)
{
    if (m_fnStatus)
        m_fnStatus(strText);
}

void CADIFImport::RunImport(bool bSave)
{
    LogbookServices::PumpPendingMessages();
    m_aMessages.clear();
    m_mapWarnings.clear();
    m_nDuplicates = m_nErrors = m_nWarnings = m_nSaved = 0;
    m_nLines = m_nRecords = 0;
    m_bOwnStationRead = false;

    QByteArray abyFile;
    QFile file(m_strPath);
    if (file.open(QIODevice::ReadOnly))
        abyFile = file.readAll();

    Status(QStringLiteral("Loading ADIF file..."));
    AddLogLine(2, QStringLiteral("File"), m_strPath);
    AddLogLine(2, QStringLiteral("File"), QStringLiteral("Extracting ADIF data..."));
    CADIFReader reader;
    reader.Read(abyFile);
    m_nLines = reader.m_nLines;
    m_nRecords = static_cast<int>(reader.m_aRecords.size());
    m_strVersion = reader.m_strVersion;
    m_strEncoding = reader.m_strEncoding;
    m_strProgramId = reader.m_strProgramId;
    m_strProgramVersion = reader.m_strProgramVersion;
    m_bUtf8 = reader.m_bUtf8;

    AddLogLine(2, QStringLiteral("File"), QStringLiteral("File size %1 lines").arg(Grouped(m_nLines)));
    AddLogLine(2, QStringLiteral("File"), QStringLiteral("Contains %1 records").arg(Grouped(m_nRecords)));
    AddLogLine(2, QStringLiteral("File"), QStringLiteral("ADIF version: %1").arg(m_strVersion));
    AddLogLine(2, QStringLiteral("File"), QStringLiteral("Encoding:     %1").arg(m_strEncoding));
    AddLogLine(2, QStringLiteral("File"),
               QStringLiteral("Program ID:   %1, version %2").arg(m_strProgramId, m_strProgramVersion));
    for (const AdifReadError& error : reader.m_aErrors)
        AddLogLine(6, QStringLiteral("Rcd #%1").arg(error.nRecord), error.strText);
    LogbookServices::PumpPendingMessages();

    if (m_nDuplicate == Overwrite || m_nDuplicate == Ignore) {
        Status(QStringLiteral("Building cache..."));
        m_cache = CDuplicateQSOCache();
        const int nKeys = m_cache.Build(m_strConnect, nullptr);
        AddLogLine(2, QStringLiteral("Cache"), QStringLiteral("Database currently holds %1 unique QSO's").arg(nKeys));
        LogbookServices::PumpPendingMessages();
    }

    Status(bSave ? QStringLiteral("Saving...") : QStringLiteral("Analysing..."));
    ImportRecords(reader, bSave);
    if (bSave)
        m_bSavedOnce = true;
    Status(QStringLiteral("Ready"));
}

void CADIFImport::ImportRecords(const CADIFReader& reader, bool bSave)
{
    const int nRecords = static_cast<int>(reader.m_aRecords.size());
    if (m_fnProgress)
        m_fnProgress(0, nRecords);
    const QString strDisplay = CDuplicateQSOCache::CleanConnectString(m_strConnect);
    AddLogLine(2, kDatabase, QStringLiteral("Opening database %1 ").arg(strDisplay));

    CQsoImportWriter writer;
    try {
        bool bOpen = false;
        try {
            bOpen = writer.OpenConnections(m_strConnect, m_nDatabaseKind);
        } catch (const CDBException& e) {
            AddLogLine(6, kDatabase, QStringLiteral("Error %1").arg(e.GetMessageOneLine()));
        }
        AddLogLine(2, kDatabase, QStringLiteral("Open status %1").arg(bOpen ? 1 : 0));
        AddLogLine(2, kDatabase, QStringLiteral("Opening table %1").arg(writer.TableName()));
        if (!bOpen || !writer.OpenRecordset()) {
            writer.Close();
            return;
        }

        for (int i = 0; i < nRecords; ++i) {
            const AdifRecord& record = reader.m_aRecords[static_cast<size_t>(i)];
            const QString strClass = QStringLiteral("Rcd #%1").arg(record.nNumber);
            if (i % 1000 == 0) {
                if (m_fnProgress)
                    m_fnProgress(i + 1, nRecords);
                LogbookServices::PumpPendingMessages();
            }
            const PreparedRecord prepared = PrepareRecord(record, bSave);
            const auto reportText = [&] {
                QString strText = reader.RecordText(record).trimmed();
                strText.remove(QLatin1Char('\n')).remove(QLatin1Char('\r')).replace(QLatin1Char('\t'), QLatin1Char(' '));
                AddLogLine(0, strClass, strText);
            };
            if (!prepared.bValid) {
                reportText();
                continue;
            }
            int32_t nKey = 0;
            const bool bDuplicate = m_cache.MakeKey(prepared.strDate, prepared.strTime, prepared.strCall, prepared.strBand, nKey);
            if (bDuplicate) {
                ++m_nDuplicates;
                static const char* const kTexts[] = {"Duplicate record, overwriting", "Duplicate record, ignored",
                                                     "Duplicate record, adding"};
                AddLogLine(4, strClass, QLatin1String(kTexts[m_nDuplicate]));
                if (m_nDuplicate == Ignore) {
                    reportText();
                    continue;
                }
            }
            if (!bSave || !writer.ConnectionsOpen() || !writer.RecordsetOpen())
                continue;
            try {
                if (bDuplicate && m_nDuplicate == Overwrite) {
                    // Only what the file itself says changes the stored QSO: empty values and
                    // the own-station fields the import filled in are left out.
                    QStringList astrNames, astrValues;
                    for (qsizetype k = 0; k < prepared.astrNames.size(); ++k) {
                        if (prepared.astrValues.at(k).isEmpty() || prepared.setFilledIn.contains(prepared.astrNames.at(k)))
                            continue;
                        astrNames << prepared.astrNames.at(k);
                        astrValues << prepared.astrValues.at(k);
                    }
                    if (writer.Overwrite(nKey, astrNames, astrValues))
                        ++m_nSaved;
                } else {
                    writer.Add(prepared.astrNames, prepared.astrValues, kDatabase);
                    ++m_nSaved;
                }
            } catch (const CDBException& e) {
                AddLogLine(6, kDatabase, QStringLiteral("Error adding Rcd #%1 -").arg(record.nNumber));
                AddLogLine(6, kDatabase, e.GetMessageOneLine());
            }
        }

        for (auto it = m_mapWarnings.constBegin(); it != m_mapWarnings.constEnd(); ++it)
            AddLogLine(4, QStringLiteral("Invalid"), QStringLiteral("%1 (%2 instances)").arg(it.key()).arg(it.value()));
        if (m_fnProgress)
            m_fnProgress(nRecords, nRecords);
        if (bSave) {
            AddLogLine(2, kDatabase, QStringLiteral("Saved %1 records to %2").arg(m_nSaved).arg(strDisplay));
            if (writer.RecordsetOpen())
                AddLogLine(2, kDatabase, QStringLiteral("Closing recordset"));
            AddLogLine(2, kDatabase, QStringLiteral("Closing Database %1").arg(strDisplay));
        }
        writer.Close();
    } catch (const CDBException& e) {
        AddLogLine(6, kDatabase, QStringLiteral("Error %1").arg(e.GetMessageOneLine()));
        try {
            writer.Close();
        } catch (const CDBException&) {
        }
    }
}

PreparedRecord CADIFImport::PrepareRecord(const AdifRecord& record, bool bSave)
{
    const ExchangeServices& services = GetExchangeServices();
    const QString strClass = QStringLiteral("Rcd #%1").arg(record.nNumber);
    PreparedRecord out;
    QStringList& astrNames = out.astrNames;
    QStringList& astrValues = out.astrValues;
    QStringList astrAppendNames, astrAppendValues;
    QList<QPair<QString, QString>> aIntl;  // column field name, exact text
    QString strCallCapture, strDxccCapture, strTimeOnCapture, strTimeOffCapture;

    const auto removeControls = [&](const QString& strName, QString& strValue) {
        for (qsizetype k = 0; k < strValue.size();) {
            const char16_t ch = strValue.at(k).unicode();
            if (ch < 32 && ch != '\t' && ch != '\n' && ch != '\r') {
                ++m_mapWarnings[QString::asprintf("%s field <%s> contains invalid character %02Xh (ignored)",
                                                  qPrintable(strClass), qPrintable(strName), static_cast<unsigned>(ch))];
                strValue.remove(k, 1);
            } else {
                ++k;
            }
        }
    };
    // The column a name stands for: itself, or its alias (append aliases give null).
    const auto columnOf = [](const QString& strName, bool& bAppend) -> QString {
        bAppend = false;
        if (const adif::FieldAlias* pAlias = adif::LookupAdifFieldAlias(strName)) {
            bAppend = pAlias->bAppend;
            return QLatin1String(pAlias->pszColumn);
        }
        if (ColumnFieldNames().contains(strName) || IsCreditAppName(strName))
            return strName;
        return {};
    };

    // 1. Field scan.
    for (const AdifField& field : record) {
        const QString& strName = field.Name();
        QString strValue = field.value.trimmed().toString();

        QString strIntlBase = adif::FieldOfIntlName(strName);
        if (strIntlBase.isEmpty() && strName.startsWith(QLatin1String("APP_")) && strName.endsWith(QLatin1String("_INTL")))
            strIntlBase = strName.left(strName.size() - 5);
        if (!strIntlBase.isEmpty()) {
            bool bAppend = false;
            const QString strColumn = columnOf(strIntlBase, bAppend);
            if (!strColumn.isEmpty() && !bAppend) {
                removeControls(strName, strValue);
                aIntl.append({strColumn, strValue});
                continue;
            }
        }

        if (strName == QLatin1String("CALL"))
            strCallCapture = ZeroForSlashedO(strValue);
        else if (strName == QLatin1String("DXCC"))
            strDxccCapture = strValue = QString::number(IntOf(strValue));
        else if (strName == QLatin1String("TIME_ON"))
            strTimeOnCapture = strValue;
        else if (strName == QLatin1String("TIME_OFF"))
            strTimeOffCapture = strValue;

        bool bAppend = false;
        const QString strColumn = columnOf(strName, bAppend);
        if (strColumn.isEmpty()) {
            if (!bSave) {
                if (strName.startsWith(QLatin1String("APP_")))
                    ++m_mapWarnings[QStringLiteral("Field <%1> is not supported by ADIF (Error)").arg(strName)];
                else
                    ++m_mapWarnings[QStringLiteral("Field <%1> is not supported by ADIF").arg(strName)];
            }
            continue;
        }
        if (bAppend) {
            astrAppendNames << strColumn;
            astrAppendValues << strValue;
            continue;
        }
        removeControls(strColumn, strValue);
        astrNames << strColumn;
        astrValues << strValue;
    }
    // The exact texts of the "_INTL" twins replace the 8-bit forms.
    for (const auto& intl : aIntl) {
        if (!intl.second.isEmpty())
            SetOrAppend(astrNames, astrValues, intl.first, intl.second);
    }

    // 2. DXCC from the callsign.
    if (strDxccCapture.isEmpty() && m_bDXCCFromCallsign && !strCallCapture.isEmpty()) {
        const QString strDxcc = services.fnDxccFromCallsign(strCallCapture);
        if (!strDxcc.isEmpty()) {
            astrNames << QStringLiteral("DXCC");
            astrValues << QString::number(IntOf(strDxcc));
            out.setFilledIn.insert(QStringLiteral("DXCC"));
        }
    }

    // 3. TIME_OFF from TIME_ON.
    if (strTimeOffCapture.isEmpty() && !strTimeOnCapture.isEmpty()) {
        SetOrAppend(astrNames, astrValues, QStringLiteral("TIME_OFF"), strTimeOnCapture);
        out.setFilledIn.insert(QStringLiteral("TIME_OFF"));
    }

    // 4. Collected appends.
    for (qsizetype k = 0; k < astrAppendNames.size(); ++k) {
        qsizetype nFound = -1;
        for (qsizetype j = 0; j < astrNames.size(); ++j)
            if (astrNames.at(j).compare(astrAppendNames.at(k), Qt::CaseInsensitive) == 0) {
                nFound = j;
                break;
            }
        if (nFound < 0) {
            astrNames << astrAppendNames.at(k);
            astrValues << astrAppendValues.at(k);
        } else {
            if (!astrValues.at(nFound).isEmpty())
                astrValues[nFound] += QStringLiteral(", ");
            astrValues[nFound] += astrAppendValues.at(k);
        }
    }

    // 5. Callsign and upper case.
    strCallCapture.clear();
    strDxccCapture.clear();
    QString strPrefix;
    for (qsizetype k = 0; k < astrNames.size(); ++k) {
        const QString& strName = astrNames.at(k);
        if (strName == QLatin1String("CALL") || strName == QLatin1String("CONT") || strName == QLatin1String("IOTA") ||
            strName == QLatin1String("MY_IOTA") || strName == QLatin1String("PFX"))
            astrValues[k] = AsciiUpper(astrValues.at(k));
        if (strName == QLatin1String("CALL") && strCallCapture.isEmpty() && !astrValues.at(k).isEmpty()) {
            astrValues[k] = ZeroForSlashedO(astrValues.at(k));
            strCallCapture = astrValues.at(k);
            strPrefix = LogbookServices::GetLookupCall(strCallCapture);
        }
    }

    // 6. Conversions.
    QString strBand, strBandRx, strCountry, strContinent;
    QString strAppGranted, strAppSubmitted, strGranted, strSubmitted;
    for (qsizetype k = 0; k < astrNames.size(); ++k) {
        const QString& strName = astrNames.at(k);
        if (strName == QLatin1String("FREQ") || strName == QLatin1String("FREQ_RX")) {
            uint64_t nHertz = 0;
            adif::ParseFrequencyMHz(astrValues.at(k), nHertz);
            astrValues[k] = QString::number(nHertz);
            const QString strBandOf = nHertz > 0 ? CLogbookRecordDefns::BandFromFrequencyHz(static_cast<int64_t>(nHertz)) : QString();
            (strName == QLatin1String("FREQ") ? strBand : strBandRx) = strBandOf;
        } else if (strName == QLatin1String("CREDIT_GRANTED")) {
            strGranted = astrValues.at(k).trimmed();
        } else if (strName == QLatin1String("CREDIT_SUBMITTED")) {
            strSubmitted = astrValues.at(k).trimmed();
        } else if (strName == QLatin1String("APP_ZELVANE_CREDIT_GRANTED")) {
            strAppGranted = astrValues.at(k).trimmed();
        } else if (strName == QLatin1String("APP_ZELVANE_CREDIT_SUBMITTED")) {
            strAppSubmitted = astrValues.at(k).trimmed();
        } else if (strName == QLatin1String("DXCC")) {
            QString strDxcc = astrValues.at(k);
            while (strDxcc.startsWith(QLatin1Char('0')))
                strDxcc.remove(0, 1);
            if (strDxcc.isEmpty() && !strCallCapture.isEmpty()) {
                const QString strFromCall = services.fnDxccFromCallsign(strCallCapture);
                strDxcc = strFromCall.isEmpty() ? QString() : QString::number(IntOf(strFromCall));
            }
            astrValues[k] = strDxcc;
            strDxccCapture = strDxcc;
            if (!strDxcc.isEmpty()) {
                strCountry = services.fnCountryNameFromDxcc(IntOf(strDxcc));
                strContinent = strCountry.isEmpty() ? QString() : services.fnContinentFromCountry(strCountry);
            }
        }
    }

    // 7. Credits.
    const auto mergeCredit = [&](const QString& strApp, const QString& strOwn, const QString& strField) {
        if (!strApp.isEmpty())
            SetOrAppend(astrNames, astrValues, strField, CreditListToBitmap(strApp));
        else if (!strOwn.isEmpty())
            SetOrAppend(astrNames, astrValues, strField, CreditListToBitmap(strOwn));
    };
    mergeCredit(strAppGranted, strGranted, QStringLiteral("CREDIT_GRANTED"));
    mergeCredit(strAppSubmitted, strSubmitted, QStringLiteral("CREDIT_SUBMITTED"));
    {
        const int nGranted = IndexOfName(astrNames, QStringLiteral("CREDIT_GRANTED"));
        const int nSubmitted = IndexOfName(astrNames, QStringLiteral("CREDIT_SUBMITTED"));
        if (nGranted >= 0 && nSubmitted >= 0)
            ClearSubmittedWhereGranted(astrValues[nGranted], astrValues[nSubmitted]);
    }

    // 8. Derived fields.
    if (!strBand.isEmpty())
        SetOrAppend(astrNames, astrValues, QStringLiteral("BAND"), strBand);
    if (!strBandRx.isEmpty())
        SetOrAppend(astrNames, astrValues, QStringLiteral("BAND_RX"), strBandRx);
    const auto markIfNew = [&](const char* pszName) {
        if (IndexOfName(astrNames, QLatin1String(pszName)) < 0)
            out.setFilledIn.insert(QLatin1String(pszName));
    };
    if (!strCountry.isEmpty()) {
        markIfNew("COUNTRY");
        const int n = IndexOfName(astrNames, QStringLiteral("COUNTRY"));
        if (n < 0 || astrValues.at(n).isEmpty() || m_bCountryFromDXCC)
            SetOrAppend(astrNames, astrValues, QStringLiteral("COUNTRY"), strCountry);
    }
    if (!strContinent.isEmpty()) {
        markIfNew("CONT");
        const int n = IndexOfName(astrNames, QStringLiteral("CONT"));
        if (n >= 0 && !CLogbookRecordDefns::IsContinentCode(astrValues.at(n)))
            astrValues[n].clear();
        if (n < 0 || astrValues.at(n).isEmpty() || m_bCountryFromDXCC)
            SetOrAppend(astrNames, astrValues, QStringLiteral("CONT"), strContinent);
    }
    if (!strPrefix.isEmpty()) {
        markIfNew("PFX");
        const int n = IndexOfName(astrNames, QStringLiteral("PFX"));
        if (n < 0 || astrValues.at(n).isEmpty())
            SetOrAppend(astrNames, astrValues, QStringLiteral("PFX"), strPrefix);
    }

    // 9. State and county.
    {
        QString strState, strCounty;
        for (qsizetype k = 0; k < astrNames.size(); ++k) {
            if (astrNames.at(k) == QLatin1String("STATE") && !astrValues.at(k).isEmpty()) {
                strState = astrValues.at(k);
            } else if (astrNames.at(k) == QLatin1String("CNTY")) {
                strCounty = astrValues.at(k);
                if (strCounty.contains(QLatin1Char(','))) {
                    const QString strStatePart = strCounty.left(strCounty.indexOf(QLatin1Char(','))).trimmed();
                    strCounty = strCounty.mid(strCounty.lastIndexOf(QLatin1Char(',')) + 1).trimmed();
                    if (!strStatePart.isEmpty())
                        strState = strStatePart;
                }
            }
        }
        bool bState = false, bCounty = false;
        for (qsizetype k = 0; k < astrNames.size(); ++k) {
            if (astrNames.at(k) == QLatin1String("STATE")) {
                astrValues[k] = strState;
                bState = true;
            } else if (astrNames.at(k) == QLatin1String("CNTY")) {
                astrValues[k] = strCounty;
                bCounty = true;
            }
        }
        if (!bState) {
            astrNames << QStringLiteral("STATE");
            astrValues << strState;
        }
        if (!bCounty) {
            astrNames << QStringLiteral("CNTY");
            astrValues << strCounty;
        }
    }

    // 10. Dates and times: every date and time field is checked and normalised.
    for (qsizetype k = 0; k < astrNames.size() && out.bValid; ++k) {
        const QString& strName = astrNames.at(k);
        QString strError;
        if (IsDateField(strName))
            strError = CheckDate(strName, astrValues[k]);
        else if (IsTimeField(strName))
            strError = CheckTime(strName, astrValues[k], m_bUseFullTime);
        if (!strError.isEmpty()) {
            out.bValid = false;
            AddLogLine(6, strClass, strError);
        }
    }

    // A record without a callsign is no contact (an empty record, text between end tags,
    // garbage): it is reported and not written, never stored as an empty QSO.
    if (out.bValid) {
        const int nCall = IndexOfName(astrNames, QStringLiteral("CALL"));
        if (nCall < 0 || astrValues.at(nCall).trimmed().isEmpty()) {
            out.bValid = false;
            AddLogLine(6, strClass, QStringLiteral("Field <CALL> missing or empty"));
        }
    }

    // 11. Own station.
    if (m_bAddMyStation) {
        if (!m_bOwnStationRead) {
            m_mapOwnStation.clear();
            for (const auto& row : kOwnStation)
                m_mapOwnStation.insert(QLatin1String(row[1]), services.fnStationProfileField(QLatin1String(row[1])).left(256));
            m_bOwnStationRead = true;
        }
        for (const auto& row : kOwnStation) {
            const QString strName = QLatin1String(row[0]);
            if (astrNames.contains(strName))
                continue;
            astrNames << strName;
            astrValues << m_mapOwnStation.value(QLatin1String(row[1]));
            out.setFilledIn.insert(strName);
        }
    }

    // 12. Duplicate key parts.
    for (qsizetype k = 0; k < astrNames.size(); ++k) {
        const QString& strName = astrNames.at(k);
        if (strName == QLatin1String("CALL")) {
            out.strCall = ZeroForSlashedO(astrValues.at(k));
        } else if (strName == QLatin1String("BAND")) {
            out.strBand = astrValues.at(k);
        } else if (strName == QLatin1String("QSO_DATE")) {
            out.strDate = astrValues.at(k);
        } else if (strName == QLatin1String("TIME_ON")) {
            if (!m_bUseFullTime && astrValues.at(k).size() >= 5)
                astrValues[k] = astrValues.at(k).left(4);
            out.strTime = astrValues.at(k);
        }
    }
    return out;
}
