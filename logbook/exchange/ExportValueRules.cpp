#include "logbook/exchange/ExportValueRules.h"

#include "logbook/db/LogbookRecordDefns.h"
#include "logbook/db/QsoColumns.h"
#include "logbook/exchange/AdifText.h"
#include "logbook/exchange/CreditTable.h"
#include "logbook/exchange/ExchangeServices.h"
#include "station/core/TextUtils.h"

#include <QHash>

namespace exchange {
namespace {

const QHash<QString, int>& IdsByName()
{
    static const QHash<QString, int> s_map = [] {
        QHash<QString, int> map;
        for (const QsoColumnDefinition& row : g_aQsoColumns)
            map.insert(QString::fromUtf16(row.name).mid(4), row.id);
        return map;
    }();
    return s_map;
}

// The leading decimal number of a text (0 when none), as the C runtime reads it.
double LeadingNumber(const QString& strText)
{
    bool bOk = false;
    qsizetype nEnd = 0;
    const QString strTrim = strText.trimmed();
    while (nEnd < strTrim.size() &&
           (strTrim.at(nEnd).isDigit() || strTrim.at(nEnd) == QLatin1Char('.') ||
            (nEnd == 0 && (strTrim.at(0) == QLatin1Char('-') || strTrim.at(0) == QLatin1Char('+')))))
        ++nEnd;
    const double dValue = strTrim.left(nEnd).toDouble(&bOk);
    return bOk ? dValue : 0.0;
}

QString LeadingDigits(const QString& strText)
{
    qsizetype n = 0;
    while (n < strText.size() && strText.at(n) >= QLatin1Char('0') && strText.at(n) <= QLatin1Char('9'))
        ++n;
    return strText.left(n);
}

QString DateFromSortable(const QString& strSortable)
{
    return strSortable.mid(0, 4) + strSortable.mid(5, 2) + strSortable.mid(8, 2);
}

struct Ids {
    int nAge = ColumnId("AGE"), nFreq = ColumnId("FREQ"), nFreqRx = ColumnId("FREQ_RX");
    int nLat = ColumnId("LAT"), nLon = ColumnId("LON"), nMyLat = ColumnId("MY_LAT"), nMyLon = ColumnId("MY_LON");
    int nTimeOff = ColumnId("TIME_OFF"), nTimeOn = ColumnId("TIME_ON"), nTxPwr = ColumnId("TX_PWR");
    int nMode = ColumnId("MODE"), nSubmode = ColumnId("SUBMODE"), nPropMode = ColumnId("PROP_MODE");
    int nCnty = ColumnId("CNTY"), nState = ColumnId("STATE"), nDxcc = ColumnId("DXCC");
    int nQslMsg = ColumnId("QSLMSG"), nSrx = ColumnId("SRX"), nStx = ColumnId("STX");
    int nSrxString = ColumnId("SRX_STRING"), nStxString = ColumnId("STX_STRING");
    int nGranted = QsoCol::CREDIT_GRANTED, nSubmitted = QsoCol::CREDIT_SUBMITTED;
    int nIsland = QsoCol::USER_DEFINED_7, nQsoDate = QsoCol::USER_DEFINED_9;
};

const Ids& GetIds()
{
    static const Ids s_ids;
    return s_ids;
}

bool IsZeroEmptyColumn(int nId)
{
    static const QList<int> s_anIds = [] {
        QList<int> anIds;
        for (const char* psz : {"AGE", "A_INDEX", "ANT_AZ", "ANT_EL", "CQZ", "DISTANCE", "ITUZ", "K_INDEX", "MAX_BURSTS",
                                "MY_CQ_ZONE", "MY_ITU_ZONE", "NR_BURSTS", "NR_PINGS", "RX_PWR", "SFI", "TEN_TEN"})
            anIds << ColumnId(psz);
        return anIds;
    }();
    return s_anIds.contains(nId);
}

// The QSL date columns and their status columns.
int QslStatusOf(int nId)
{
    static const QHash<int, int> s_map = {
        {ColumnId("EQSL_QSLRDATE"), ColumnId("EQSL_QSL_RCVD")}, {ColumnId("EQSL_QSLSDATE"), ColumnId("EQSL_QSL_SENT")},
        {ColumnId("LOTW_QSLRDATE"), ColumnId("LOTW_QSL_RCVD")}, {ColumnId("LOTW_QSLSDATE"), ColumnId("LOTW_QSL_SENT")},
        {ColumnId("QSLRDATE"), ColumnId("QSL_RCVD")},           {ColumnId("QSLSDATE"), ColumnId("QSL_SENT")}};
    return s_map.value(nId, -1);
}

bool IsFlagColumn(int nId)
{
    static const int s_anIds[] = {ColumnId("FORCE_INIT"), ColumnId("QSO_RANDOM"), ColumnId("SWL")};
    return nId == s_anIds[0] || nId == s_anIds[1] || nId == s_anIds[2];
}

// A zero of an integer or real column: its zero marker, or the text "0".
bool IsZeroSlot(const QsoFieldTexts& row, int nId)
{
    if (nId < 0 || static_cast<size_t>(nId) >= row.size())
        return true;
    const QsoFieldText& slot = row[static_cast<size_t>(nId)];
    return slot.m_nMarker == QsoFieldText::IntegerZero || slot.m_nMarker == QsoFieldText::RealZero ||
           ResolveSpecialText(slot).trimmed() == QLatin1String("0");
}

// SRX and STX: their display text (zero empty), else the leading digits of their string.
QString SerialValue(const QsoFieldTexts& row, int nSerial, int nString)
{
    QString strSerial = IsZeroSlot(row, nSerial) ? QString() : DisplayText(row, nSerial).trimmed();
    const QString strString = DisplayText(row, nString).trimmed();
    if (strSerial.isEmpty() && !strString.isEmpty())
        strSerial = LeadingDigits(strString);
    return strSerial;
}

QString FrequencyValue(const QString& strDisplay)
{
    QString strDigits = strDisplay;
    strDigits.remove(QLatin1Char('.'));
    strDigits = strDigits.trimmed();
    if (strDigits.isEmpty() || strDigits == QLatin1String("0"))
        return {};
    bool bOk = false;
    const qulonglong nHertz = strDigits.toULongLong(&bOk);
    if (!bOk)
        return strDisplay;
    return adif::FormatFrequencyMHz(nHertz);
}

QString StateValue(const QString& strState)
{
    if (strState.isEmpty())
        return strState;
    const QString strUpper = strState.toUpper();
    const QString strName = GetExchangeServices().fnStateNameFromAbbrev(strUpper).toUpper();
    const int nDistance = LevenshteinDistance(strUpper, strName);
    if (nDistance <= 1 && nDistance < strState.size())
        return strUpper;
    return strState;
}

}  // namespace

int ColumnId(const char* pszFieldName)
{
    return IdsByName().value(QLatin1String(pszFieldName), -1);
}

bool IsAdifField(int nId)
{
    if (nId < 0 || nId >= kQsoColumnCount)
        return false;
    static const QList<int> s_anNonAdif = {0, ColumnId("BIOGRAPHY"), ColumnId("EQSL_STATUS"), ColumnId("HEADING"),
                                           ColumnId("LOTW_STATUS"), 106, 107, 108, 109, 110, 111, 112, 113, 114};
    return !s_anNonAdif.contains(nId);
}

QString FieldName(int nId)
{
    if (nId < 0 || nId >= kQsoColumnCount)
        return {};
    return CLogbookRecordDefns::GetAdifFieldName(nId);
}

QString DisplayText(const QsoFieldTexts& row, int nId)
{
    if (nId < 0 || static_cast<size_t>(nId) >= row.size())
        return {};
    return ResolveSpecialText(row[static_cast<size_t>(nId)]);
}

QString SortableText(const QsoFieldTexts& row, int nId)
{
    const size_t nSlot = static_cast<size_t>(122 + nId);
    if (nId < 0 || nSlot >= row.size())
        return {};
    return ResolveSpecialText(row[nSlot]);
}

QString QsoDateText(const QsoFieldTexts& row)
{
    QString strSortable = SortableText(row, QsoCol::USER_DEFINED_9);
    if (strSortable.size() < 10)
        strSortable = SortableText(row, GetIds().nTimeOn);
    if (strSortable.size() < 10)
        return QStringLiteral("18991230");
    return DateFromSortable(strSortable);
}

QString TimeOnText(const QsoFieldTexts& row, bool bShortTime)
{
    const QString strSortable = SortableText(row, GetIds().nTimeOn);
    QString strTime = strSortable.size() >= 17 ? strSortable.mid(11, 6) : QStringLiteral("000000");
    return bShortTime ? strTime.left(4) : strTime;
}

QString DeriveValue(const QsoFieldTexts& row, int nId, const ValueOptions& options)
{
    const Ids& ids = GetIds();
    QString strValue;
    const QString strDisplay = DisplayText(row, nId);

    if (nId == ids.nQslMsg && !options.strQslMessage.isEmpty()) {
        strValue = options.strQslMessage;
    } else if (nId == ids.nSrx) {
        strValue = SerialValue(row, ids.nSrx, ids.nSrxString);
    } else if (nId == ids.nStx) {
        strValue = SerialValue(row, ids.nStx, ids.nStxString);
    } else if (nId == ids.nTimeOn || (options.bAdx && nId == ids.nTimeOff)) {
        const QString strSortable = SortableText(row, nId);
        if (nId == ids.nTimeOn && !options.bAdx)
            strValue = TimeOnText(row, options.bShortTime);
        else if (strSortable.size() >= 17)
            strValue = strSortable.mid(11, 6);
    } else if (nId == ids.nTimeOff) {
        const QString strSortable = SortableText(row, nId);
        if (strSortable.isEmpty())
            strValue = strDisplay;
        else
            strValue = strSortable.mid(11, options.bShortTime ? 4 : 6);
    } else if (IsZeroEmptyColumn(nId)) {
        strValue = IsZeroSlot(row, nId) ? QString() : strDisplay;
    } else if (QslStatusOf(nId) >= 0) {
        const QString strSortable = SortableText(row, nId);
        strValue = strSortable.isEmpty() ? strDisplay : DateFromSortable(strSortable);
        const QString strStatus = DisplayText(row, QslStatusOf(nId));
        if (strStatus.isEmpty() || strStatus.at(0) == QLatin1Char('N') || strStatus.at(0) == QLatin1Char('n'))
            strValue.clear();
    } else if (IsFlagColumn(nId)) {
        const QChar ch = strDisplay.isEmpty() ? QChar() : strDisplay.at(0);
        strValue = (!ch.isNull() && QStringLiteral("1TYty").contains(ch)) ? QStringLiteral("Y") : QStringLiteral("N");
    } else if (nId == ids.nFreq || nId == ids.nFreqRx) {
        strValue = FrequencyValue(strDisplay);
    } else if (nId == ids.nLat || nId == ids.nLon) {
        if (!strDisplay.isEmpty())
            strValue = adif::LocationForm(LeadingNumber(strDisplay), nId == ids.nLat);
    } else if (nId == ids.nMyLat || nId == ids.nMyLon) {
        if (!strDisplay.isEmpty() && strDisplay != QLatin1String("0.0"))
            strValue = adif::LocationForm(LeadingNumber(strDisplay), nId == ids.nMyLat);
    } else if (nId == ids.nTxPwr) {
        strValue = LeadingNumber(strDisplay) == 0.0 ? QString() : strDisplay;
    } else if (nId == ids.nIsland) {
        strValue = (!options.bAdx && strDisplay == QLatin1String("none")) ? QString() : strDisplay;
    } else if (nId == ids.nMode) {
        // The modes list maps a mode name to its ADIF mode (USB -> SSB). A submode is
        // written as stored: USB is the submode of SSB, and mapping it would lose it.
        const QString strMode = options.bAdx ? CLogbookRecordDefns::LogModeFromRadioMode(strDisplay)
                                             : GetExchangeServices().fnAdifModeFromModeName(strDisplay);
        strValue = strMode.isEmpty() ? strDisplay : strMode;
    } else if (nId == ids.nPropMode) {
        strValue = adif::PropagationCode(strDisplay);
    } else if (nId == ids.nCnty) {
        strValue = strDisplay;
        if (!strValue.isEmpty()) {
            const long nDxcc = LeadingLong(DisplayText(row, ids.nDxcc));
            if (nDxcc == 0 || nDxcc == 6 || nDxcc == 110 || nDxcc == 291) {
                const QString strState = DisplayText(row, ids.nState);
                strValue = strState.isEmpty() ? QString() : strState + QLatin1Char(',') + strValue;
            }
        }
    } else if (nId == ids.nState) {
        strValue = StateValue(strDisplay);
    } else if (nId == ids.nGranted || nId == ids.nSubmitted) {
        strValue = CreditBitmapToList(strDisplay);
    } else {
        strValue = strDisplay;
    }
    return strValue.trimmed();
}

}  // namespace exchange
