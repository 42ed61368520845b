#include "logbook/db/LogbookQSORecordset.h"

#include "logbook/db/LogbookServices.h"
#include "logbook/db/ODBCColumns.h"
#include "logbook/db/QsoColumns.h"
#include "logbook/db/SqlText.h"
#include "station/core/Locator.h"

#include <QStringList>
#include <sqlext.h>

namespace {

// The select list shared by every record of the process, built once.
const QString& SelectList()
{
    static const QString s_strList = [] {
        QStringList astrNames;
        for (const QsoColumnDefinition& row : g_aQsoColumns)
            astrNames << QString::fromUtf16(row.name);
        return astrNames.join(QLatin1Char(','));
    }();
    return s_strList;
}

// The bracketed column names the field exchange binds, in id order, built once.
const std::array<QString, kQsoColumnCount>& BoundColumnNames()
{
    static const std::array<QString, kQsoColumnCount> s_aNames = [] {
        std::array<QString, kQsoColumnCount> aNames;
        for (const QsoColumnDefinition& row : g_aQsoColumns)
            aNames[static_cast<size_t>(row.id)] = QLatin1Char('[') + QString::fromUtf16(row.name) + QLatin1Char(']');
        return aNames;
    }();
    return s_aNames;
}

// The characters a text member binds: 65536 for the unlimited columns, else 255.
int TextBindLength(int nId)
{
    return g_aQsoColumns[static_cast<size_t>(nId)].width == -1 ? 65536 : 255;
}

}  // namespace

CLogbookQSORecordset::CLogbookQSORecordset(COdbcDatabase* pDatabase)
    : CRecordset(pDatabase),
      m_aDescriptors{{
    {0, u"COL_PRIMARY_KEY", nullptr, &m_COL_PRIMARY_KEY, nullptr, nullptr, nullptr, nullptr, 0},
    {1, u"COL_ADDRESS", &m_COL_ADDRESS, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {2, u"COL_AGE", nullptr, &m_COL_AGE, nullptr, nullptr, nullptr, nullptr, 0},
    {3, u"COL_A_INDEX", nullptr, nullptr, nullptr, &m_COL_A_INDEX, nullptr, nullptr, 1},
    {4, u"COL_ANT_AZ", nullptr, nullptr, nullptr, &m_COL_ANT_AZ, nullptr, nullptr, 1},
    {5, u"COL_ANT_EL", nullptr, nullptr, nullptr, &m_COL_ANT_EL, nullptr, nullptr, 1},
    {6, u"COL_ANT_PATH", &m_COL_ANT_PATH, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {7, u"COL_ARRL_SECT", &m_COL_ARRL_SECT, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {8, u"COL_BAND", &m_COL_BAND, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {9, u"COL_BAND_RX", &m_COL_BAND_RX, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {10, u"COL_BIOGRAPHY", &m_COL_BIOGRAPHY, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {11, u"COL_CALL", &m_COL_CALL, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {12, u"COL_CHECK", &m_COL_CHECK, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {13, u"COL_CLASS", &m_COL_CLASS, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {14, u"COL_CNTY", &m_COL_CNTY, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {15, u"COL_COMMENT", &m_COL_COMMENT, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {16, u"COL_CONT", &m_COL_CONT, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {17, u"COL_CONTACTED_OP", &m_COL_CONTACTED_OP, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {18, u"COL_CONTEST_ID", &m_COL_CONTEST_ID, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {19, u"COL_COUNTRY", &m_COL_COUNTRY, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {20, u"COL_CQZ", nullptr, &m_COL_CQZ, nullptr, nullptr, nullptr, nullptr, 0},
    {21, u"COL_DISTANCE", nullptr, nullptr, nullptr, &m_COL_DISTANCE, nullptr, nullptr, 3},
    {22, u"COL_DXCC", nullptr, &m_COL_DXCC, nullptr, nullptr, nullptr, nullptr, 0},
    {23, u"COL_EMAIL", &m_COL_EMAIL, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {24, u"COL_EQ_CALL", &m_COL_EQ_CALL, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {25, u"COL_EQSL_QSLRDATE", nullptr, nullptr, nullptr, nullptr, &m_COL_EQSL_QSLRDATE, nullptr, 0},
    {26, u"COL_EQSL_QSLSDATE", nullptr, nullptr, nullptr, nullptr, &m_COL_EQSL_QSLSDATE, nullptr, 0},
    {27, u"COL_EQSL_QSL_RCVD", &m_COL_EQSL_QSL_RCVD, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {28, u"COL_EQSL_QSL_SENT", &m_COL_EQSL_QSL_SENT, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {29, u"COL_EQSL_STATUS", &m_COL_EQSL_STATUS, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {30, u"COL_FORCE_INIT", nullptr, &m_COL_FORCE_INIT, nullptr, nullptr, nullptr, nullptr, 0},
    {31, u"COL_FREQ", nullptr, nullptr, &m_COL_FREQ, nullptr, nullptr, nullptr, 0},
    {32, u"COL_FREQ_RX", nullptr, nullptr, &m_COL_FREQ_RX, nullptr, nullptr, nullptr, 0},
    {33, u"COL_GRIDSQUARE", &m_COL_GRIDSQUARE, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {34, u"COL_HEADING", nullptr, nullptr, nullptr, &m_COL_HEADING, nullptr, nullptr, 3},
    {35, u"COL_IOTA", &m_COL_IOTA, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {36, u"COL_ITUZ", nullptr, &m_COL_ITUZ, nullptr, nullptr, nullptr, nullptr, 0},
    {37, u"COL_K_INDEX", nullptr, nullptr, nullptr, &m_COL_K_INDEX, nullptr, nullptr, 1},
    {38, u"COL_LAT", nullptr, nullptr, nullptr, &m_COL_LAT, nullptr, nullptr, 10},
    {39, u"COL_LON", nullptr, nullptr, nullptr, &m_COL_LON, nullptr, nullptr, 10},
    {40, u"COL_LOTW_QSLRDATE", nullptr, nullptr, nullptr, nullptr, &m_COL_LOTW_QSLRDATE, nullptr, 0},
    {41, u"COL_LOTW_QSLSDATE", nullptr, nullptr, nullptr, nullptr, &m_COL_LOTW_QSLSDATE, nullptr, 0},
    {42, u"COL_LOTW_QSL_RCVD", &m_COL_LOTW_QSL_RCVD, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {43, u"COL_LOTW_QSL_SENT", &m_COL_LOTW_QSL_SENT, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {44, u"COL_LOTW_STATUS", &m_COL_LOTW_STATUS, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {45, u"COL_MAX_BURSTS", nullptr, &m_COL_MAX_BURSTS, nullptr, nullptr, nullptr, nullptr, 0},
    {46, u"COL_MODE", &m_COL_MODE, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {47, u"COL_MS_SHOWER", &m_COL_MS_SHOWER, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {48, u"COL_MY_CITY", &m_COL_MY_CITY, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {49, u"COL_MY_CNTY", &m_COL_MY_CNTY, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {50, u"COL_MY_COUNTRY", &m_COL_MY_COUNTRY, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {51, u"COL_MY_CQ_ZONE", nullptr, &m_COL_MY_CQ_ZONE, nullptr, nullptr, nullptr, nullptr, 0},
    {52, u"COL_MY_GRIDSQUARE", &m_COL_MY_GRIDSQUARE, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {53, u"COL_MY_IOTA", &m_COL_MY_IOTA, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {54, u"COL_MY_ITU_ZONE", nullptr, &m_COL_MY_ITU_ZONE, nullptr, nullptr, nullptr, nullptr, 0},
    {55, u"COL_MY_LAT", nullptr, nullptr, nullptr, &m_COL_MY_LAT, nullptr, nullptr, 10},
    {56, u"COL_MY_LON", nullptr, nullptr, nullptr, &m_COL_MY_LON, nullptr, nullptr, 10},
    {57, u"COL_MY_NAME", &m_COL_MY_NAME, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {58, u"COL_MY_POSTAL_CODE", &m_COL_MY_POSTAL_CODE, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {59, u"COL_MY_RIG", &m_COL_MY_RIG, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {60, u"COL_MY_SIG", &m_COL_MY_SIG, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {61, u"COL_MY_SIG_INFO", &m_COL_MY_SIG_INFO, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {62, u"COL_MY_STATE", &m_COL_MY_STATE, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {63, u"COL_MY_STREET", &m_COL_MY_STREET, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {64, u"COL_NAME", &m_COL_NAME, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {65, u"COL_NOTES", &m_COL_NOTES, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {66, u"COL_NR_BURSTS", nullptr, &m_COL_NR_BURSTS, nullptr, nullptr, nullptr, nullptr, 0},
    {67, u"COL_NR_PINGS", nullptr, &m_COL_NR_PINGS, nullptr, nullptr, nullptr, nullptr, 0},
    {68, u"COL_OPERATOR", &m_COL_OPERATOR, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {69, u"COL_OWNER_CALLSIGN", &m_COL_OWNER_CALLSIGN, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {70, u"COL_PFX", &m_COL_PFX, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {71, u"COL_PRECEDENCE", &m_COL_PRECEDENCE, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {72, u"COL_PROP_MODE", &m_COL_PROP_MODE, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {73, u"COL_PUBLIC_KEY", &m_COL_PUBLIC_KEY, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {74, u"COL_QSLMSG", &m_COL_QSLMSG, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {75, u"COL_QSLRDATE", nullptr, nullptr, nullptr, nullptr, &m_COL_QSLRDATE, nullptr, 0},
    {76, u"COL_QSLSDATE", nullptr, nullptr, nullptr, nullptr, &m_COL_QSLSDATE, nullptr, 0},
    {77, u"COL_QSL_RCVD", &m_COL_QSL_RCVD, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {78, u"COL_QSL_RCVD_VIA", &m_COL_QSL_RCVD_VIA, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {79, u"COL_QSL_SENT", &m_COL_QSL_SENT, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {80, u"COL_QSL_SENT_VIA", &m_COL_QSL_SENT_VIA, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {81, u"COL_QSL_VIA", &m_COL_QSL_VIA, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {82, u"COL_QSO_COMPLETE", &m_COL_QSO_COMPLETE, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {83, u"COL_QSO_RANDOM", nullptr, &m_COL_QSO_RANDOM, nullptr, nullptr, nullptr, nullptr, 0},
    {84, u"COL_QTH", &m_COL_QTH, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {85, u"COL_RIG", &m_COL_RIG, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {86, u"COL_RST_RCVD", &m_COL_RST_RCVD, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {87, u"COL_RST_SENT", &m_COL_RST_SENT, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {88, u"COL_RX_PWR", nullptr, nullptr, nullptr, &m_COL_RX_PWR, nullptr, nullptr, 3},
    {89, u"COL_SAT_MODE", &m_COL_SAT_MODE, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {90, u"COL_SAT_NAME", &m_COL_SAT_NAME, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {91, u"COL_SFI", nullptr, nullptr, nullptr, &m_COL_SFI, nullptr, nullptr, 1},
    {92, u"COL_SIG", &m_COL_SIG, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {93, u"COL_SIG_INFO", &m_COL_SIG_INFO, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {94, u"COL_SRX", nullptr, &m_COL_SRX, nullptr, nullptr, nullptr, nullptr, 0},
    {95, u"COL_SRX_STRING", &m_COL_SRX_STRING, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {96, u"COL_STATE", &m_COL_STATE, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {97, u"COL_STATION_CALLSIGN", &m_COL_STATION_CALLSIGN, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {98, u"COL_STX", nullptr, &m_COL_STX, nullptr, nullptr, nullptr, nullptr, 0},
    {99, u"COL_STX_STRING", &m_COL_STX_STRING, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {100, u"COL_SWL", nullptr, &m_COL_SWL, nullptr, nullptr, nullptr, nullptr, 0},
    {101, u"COL_TEN_TEN", nullptr, &m_COL_TEN_TEN, nullptr, nullptr, nullptr, nullptr, 0},
    {102, u"COL_TIME_OFF", nullptr, nullptr, nullptr, nullptr, nullptr, &m_COL_TIME_OFF, 0},
    {103, u"COL_TIME_ON", nullptr, nullptr, nullptr, nullptr, nullptr, &m_COL_TIME_ON, 0},
    {104, u"COL_TX_PWR", nullptr, nullptr, nullptr, &m_COL_TX_PWR, nullptr, nullptr, 3},
    {105, u"COL_WEB", &m_COL_WEB, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {106, u"COL_USER_DEFINED_0", &m_COL_USER_DEFINED_0, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {107, u"COL_USER_DEFINED_1", &m_COL_USER_DEFINED_1, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {108, u"COL_USER_DEFINED_2", &m_COL_USER_DEFINED_2, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {109, u"COL_USER_DEFINED_3", &m_COL_USER_DEFINED_3, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {110, u"COL_USER_DEFINED_4", &m_COL_USER_DEFINED_4, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {111, u"COL_USER_DEFINED_5", &m_COL_USER_DEFINED_5, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {112, u"COL_USER_DEFINED_6", &m_COL_USER_DEFINED_6, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {113, u"COL_USER_DEFINED_7", &m_COL_USER_DEFINED_7, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {114, u"COL_USER_DEFINED_8", &m_COL_USER_DEFINED_8, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {115, u"COL_USER_DEFINED_9", &m_COL_USER_DEFINED_9, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {116, u"COL_CREDIT_GRANTED", &m_COL_CREDIT_GRANTED, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {117, u"COL_CREDIT_SUBMITTED", &m_COL_CREDIT_SUBMITTED, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {118, u"COL_ISMULTIPLIER", &m_COL_ISMULTIPLIER, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {119, u"COL_ROVERLOCATION", &m_COL_ROVERLOCATION, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {120, u"COL_ZLVCOUNTRYNO", &m_COL_ZLVCOUNTRYNO, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {121, u"COL_SUBMODE", &m_COL_SUBMODE, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
      }}
{
    m_nDefaultType = snapshot;
    m_nFields = kQsoColumnCount;
    ClearFields(true);
}

void CLogbookQSORecordset::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    const std::array<QString, kQsoColumnCount>& aNames = BoundColumnNames();
    for (const QsoFieldDescriptor& d : m_aDescriptors) {
        const QString& strName = aNames[static_cast<size_t>(d.nId)];
        if (d.pInt)
            RFX_Int(pFX, strName, *d.pInt);
        else if (d.pBigInt)
            RFX_BigInt(pFX, strName, *d.pBigInt);
        else if (d.pReal)
            RFX_Double(pFX, strName, *d.pReal);
        else if (d.pDate)
            RFX_Date(pFX, strName, *d.pDate);
        else if (d.pTime)
            RFX_Date(pFX, strName, *d.pTime);
        else
            RFX_Text(pFX, strName, *d.pText, TextBindLength(d.nId), SQL_VARCHAR, 0);
    }
    // A NULL heading reads as 0; no other column gets this treatment.
    if (m_COL_HEADING == kDoublePseudoNull)
        m_COL_HEADING = 0.0;
}

void CLogbookQSORecordset::ClearFields(bool bClearKey)
{
    for (const QsoFieldDescriptor& descriptor : m_aDescriptors) {
        if (descriptor.pInt && (descriptor.nId != 0 || bClearKey))
            *descriptor.pInt = 0;
        if (descriptor.pBigInt)
            *descriptor.pBigInt = 0;
        if (descriptor.pReal)
            *descriptor.pReal = 0.0;
        if (descriptor.pText)
            descriptor.pText->clear();
    }
    m_COL_COUNTRY_PREFIX.clear();
    m_COL_STATE_FULL.clear();
    m_nFields = kQsoColumnCount;
}

QString CLogbookQSORecordset::GetSelectColumns()
{
    return SelectList();
}

void CLogbookQSORecordset::LoadColumnWidths()
{
    if (!m_pDatabase)
        return;
    CODBCColumns columns(m_pDatabase);
    QString strTable = GetDefaultSQL();
    strTable.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    if (!columns.ReadColumns(strTable))
        return;
    for (qsizetype i = 0; i < columns.ColumnNames.size(); ++i) {
        const int nType = static_cast<int16_t>(static_cast<int32_t>(columns.DataTypes[static_cast<size_t>(i)]));
        if (nType == SQL_VARCHAR || nType == SQL_WVARCHAR)
            m_mapColumnWidths.insert(columns.ColumnNames.at(i), static_cast<int>(columns.Precisions[static_cast<size_t>(i)]));
        else if (nType == SQL_LONGVARCHAR || nType == SQL_WLONGVARCHAR)
            m_mapColumnWidths.insert(columns.ColumnNames.at(i), 2147483647);
    }
}

QString CLogbookQSORecordset::TruncateToColumnWidth(const QString& strColumn, const QString& strText) const
{
    const auto it = m_mapColumnWidths.constFind(strColumn);
    if (it == m_mapColumnWidths.constEnd() || it.value() < 0)
        return strText;
    return strText.left(it.value());
}

bool CLogbookQSORecordset::Update()
{
    if (m_COL_PFX.isEmpty()) {
        const QString strPrefix = LogbookServices::GetLookupCall(m_COL_CALL);
        if (!strPrefix.isEmpty())
            m_COL_PFX = strPrefix;
    }
    const bool bResult = CRecordset::Update();
    LogbookServices::StartWorkedStatusRefresh();
    return bResult;
}

void CLogbookQSORecordset::ComputeDistanceAndHeading(const QString& strLogSource, bool bForce)
{
    if (m_COL_DISTANCE != 0.0 && m_COL_HEADING != 0.0 && !bForce)
        return;
    QString strMine = m_COL_MY_GRIDSQUARE.toUpper();
    strMine.remove(QLatin1Char(' '));
    if (!IsValidLocator(strMine)) {
        if (!strLogSource.isEmpty() && bForce)
            LogbookServices::Log(strLogSource, QStringLiteral("My locator %1 is invalid").arg(strMine));
        return;
    }
    double dLatitude = 0.0, dLongitude = 0.0;
    bool bFound = false;
    if (m_COL_LAT != 0.0 && m_COL_LON != 0.0) {
        dLatitude = m_COL_LAT;
        dLongitude = m_COL_LON;
        bFound = true;
    } else if (!m_COL_GRIDSQUARE.isEmpty() && IsValidLocator(m_COL_GRIDSQUARE.toUpper())) {
        bFound = LocatorToLatLon(m_COL_GRIDSQUARE.toUpper(), dLongitude, dLatitude);
    }
    if (!bFound && m_COL_DXCC != 0) {
        const QString strCountry = LogbookServices::CountryNameFromDXCC(m_COL_DXCC);
        if (!strCountry.isEmpty()) {
            dLatitude = LogbookServices::CountryLatitude(strCountry);
            dLongitude = LogbookServices::CountryLongitude(strCountry);
        }
    }
    if (dLatitude == 0.0 && dLongitude == 0.0)
        return;
    double dMyLongitude = 0.0, dMyLatitude = 0.0;
    LocatorToLatLon(strMine, dMyLongitude, dMyLatitude);
    double dBearing = 0.0, dKilometres = 0.0, dMiles = 0.0;
    GreatCircleDistanceBearing(dMyLongitude, dMyLatitude, dLongitude, dLatitude, dBearing, dKilometres, dMiles);
    m_COL_DISTANCE = dKilometres;
    m_COL_HEADING = dBearing;
}

QString CLogbookQSORecordset::GetCombinedCredit(bool bGranted) const
{
    const QString& strColumn = bGranted ? m_COL_CREDIT_GRANTED : m_COL_CREDIT_SUBMITTED;
    const QString strOverflow = bGranted ? m_COL_USER_DEFINED_6.mid(32, 31) : m_COL_USER_DEFINED_6.left(31);
    return PadRight(strColumn, 63) + PadRight(strOverflow, 31);
}

void CLogbookQSORecordset::SetCombinedCredit(bool bGranted, const QString& strValue)
{
    const QString strOld = m_COL_USER_DEFINED_6;
    if (bGranted) {
        m_COL_CREDIT_GRANTED = PadRight(strValue.left(63), 63);
        m_COL_USER_DEFINED_6 = PadRight(strOld.left(31), 31) + QLatin1Char(' ') + PadRight(strValue.mid(63, 31), 31);
    } else {
        m_COL_CREDIT_SUBMITTED = PadRight(strValue.left(63), 63);
        m_COL_USER_DEFINED_6 = PadRight(strValue.mid(63, 31), 31) + QLatin1Char(' ') + PadRight(strOld.mid(32, 31), 31);
    }
}

QString ResolveSpecialText(const QsoFieldText& slot)
{
    switch (slot.m_nMarker) {
    case QsoFieldText::IntegerZero: return QStringLiteral("0");
    case QsoFieldText::RealZero: return QStringLiteral("0.0");
    case QsoFieldText::DateZero: return QStringLiteral("");
    default: break;
    }
    return slot.m_bHasText ? slot.m_strText : QString();
}

void DeletePointerArrayItems(QsoFieldTexts& aTexts)
{
    aTexts.clear();
}
