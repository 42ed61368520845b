#pragma once

// The QSO record: a record set over TABLE_ZLV_CONTACTS_V01 that binds all 122 columns in
// column-id order to typed members, with its text conversions.
//
//   COdbcDatabase db; db.OpenEx(strConnect);
//   CLogbookQSORecordset rs(&db);
//   rs.Open(CRecordset::snapshot, QStringLiteral("SELECT %1 FROM [%2] WHERE 1=0")
//                                     .arg(CLogbookQSORecordset::GetSelectColumns(), kTable));
//   rs.AddNew(); rs.ClearFields(true); rs.m_COL_CALL = "G4ABC"; ...; rs.Update();
//   int nKey = rs.m_COL_PRIMARY_KEY;   // the new row's key
//
// Every Update starts the program's worked-status refresh.

#include "logbook/db/DateTimeValue.h"
#include "logbook/db/QsoColumns.h"
#include "logbook/db/QsoFieldTexts.h"
#include "logbook/db/Recordset.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// One column of the record: its id, name and the one member that holds its value
// (pInt and pBigInt are both integer columns). The
// field exchange binds the columns from these, in id order, by the kind of member.
struct QsoFieldDescriptor {
    int nId;
    const char16_t* pszName;
    QString* pText;
    int32_t* pInt;
    int64_t* pBigInt;  // COL_FREQ, COL_FREQ_RX (hertz)
    double* pReal;
    CDateTimeValue* pDate;  // the six QSL dates
    CDateTimeValue* pTime;  // COL_TIME_OFF, COL_TIME_ON
    int nDecimals;
};

class CLogbookQSORecordset : public CRecordset {
public:
    explicit CLogbookQSORecordset(COdbcDatabase* pDatabase = nullptr);
    ~CLogbookQSORecordset() override = default;

    QString GetDefaultConnect() override { return QStringLiteral("ODBC;DSN=ZLV Logbook Default"); }
    QString GetDefaultSQL() override { return QStringLiteral("[TABLE_ZLV_CONTACTS_V01]"); }
    QString GetKeyColumn() const override { return QStringLiteral("COL_PRIMARY_KEY"); }
    void DoFieldExchange(CFieldExchange* pFX) override;
    // Fills COL_PFX when empty, updates the row, then starts the worked-status refresh
    // (not when the update throws).
    bool Update() override;

    static int GetColumnCount() { return kQsoColumnCount; }
    // The 122 column names in id order, joined by single commas.
    static QString GetSelectColumns();

    void ClearFields(bool bClearKey);
    // Reads the widths of the text columns of the connected database's QSO table.
    void LoadColumnWidths();
    QString TruncateToColumnWidth(const QString& strColumn, const QString& strText) const;
    const QHash<QString, int>& GetColumnWidths() const { return m_mapColumnWidths; }

    // Distance and heading from the own locator to the contacted station. With a log
    // source and bForce, an invalid own locator is logged.
    void ComputeDistanceAndHeading(const QString& strLogSource, bool bForce);

    // Record to texts.
    void GetFieldStrings(QStringList& astrNames, QStringList& astrValues, bool bLocalDates);
    QString FormatFieldValue(int nId);
    void ToRecordFields(QsoFieldTexts& aTexts);

    // Texts to record.
    int SetFieldsFromLists(const QStringList& astrNames, const QStringList& astrValues, bool bClearFirst, bool bClearKey,
                           bool bQslDefaults);
    int SetFieldsFromArrays(const QStringList& astrNames, const QStringList& astrValues, bool bClearFirst,
                            bool bClearKey, bool bQslDefaults);
    void SetFieldByName(const QStringList& astrNames, const QStringList& astrValues);
    void SetFieldsFromArray(const QsoFieldTexts& aTexts);

    // The 94-character credit text of COL_CREDIT_SUBMITTED or COL_CREDIT_GRANTED.
    QString GetCombinedCredit(bool bGranted) const;
    // Stores a credit text, its overflow in COL_USER_DEFINED_6.
    void SetCombinedCredit(bool bGranted, const QString& strValue);

    const std::array<QsoFieldDescriptor, kQsoColumnCount>& GetDescriptors() const { return m_aDescriptors; }

    // Columns, in the groups of the record.
    int32_t m_COL_PRIMARY_KEY = 0;
    QString m_COL_ADDRESS;
    int32_t m_COL_AGE = 0;
    double m_COL_A_INDEX = 0.0;
    double m_COL_ANT_AZ = 0.0;
    double m_COL_ANT_EL = 0.0;
    QString m_COL_ANT_PATH;
    QString m_COL_ARRL_SECT;
    QString m_COL_BAND;
    QString m_COL_BAND_RX;
    QString m_COL_BIOGRAPHY;
    QString m_COL_CALL;
    QString m_COL_CHECK;
    QString m_COL_CLASS;
    QString m_COL_CNTY;
    QString m_COL_COMMENT;
    QString m_COL_CONT;
    QString m_COL_CONTACTED_OP;
    QString m_COL_CONTEST_ID;
    QString m_COL_COUNTRY;
    int32_t m_COL_CQZ = 0;
    double m_COL_DISTANCE = 0.0;
    int32_t m_COL_DXCC = 0;
    QString m_COL_EMAIL;
    QString m_COL_EQ_CALL;
    CDateTimeValue m_COL_EQSL_QSLRDATE;
    CDateTimeValue m_COL_EQSL_QSLSDATE;
    QString m_COL_EQSL_QSL_RCVD;
    QString m_COL_EQSL_QSL_SENT;
    QString m_COL_EQSL_STATUS;
    int32_t m_COL_FORCE_INIT = 0;
    // Hertz: 64-bit, for bands of 10 GHz and above.
    int64_t m_COL_FREQ = 0;
    int64_t m_COL_FREQ_RX = 0;
    QString m_COL_GRIDSQUARE;
    double m_COL_HEADING = 0.0;
    QString m_COL_IOTA;
    int32_t m_COL_ITUZ = 0;
    double m_COL_K_INDEX = 0.0;
    double m_COL_LAT = 0.0;
    double m_COL_LON = 0.0;
    CDateTimeValue m_COL_LOTW_QSLRDATE;
    CDateTimeValue m_COL_LOTW_QSLSDATE;
    QString m_COL_LOTW_QSL_RCVD;
    QString m_COL_LOTW_QSL_SENT;
    QString m_COL_LOTW_STATUS;
    int32_t m_COL_MAX_BURSTS = 0;
    QString m_COL_MODE;
    QString m_COL_MS_SHOWER;
    QString m_COL_MY_CITY;
    QString m_COL_MY_CNTY;
    QString m_COL_MY_COUNTRY;
    int32_t m_COL_MY_CQ_ZONE = 0;
    QString m_COL_MY_GRIDSQUARE;
    QString m_COL_MY_IOTA;
    int32_t m_COL_MY_ITU_ZONE = 0;
    double m_COL_MY_LAT = 0.0;
    double m_COL_MY_LON = 0.0;
    QString m_COL_MY_NAME;
    QString m_COL_MY_POSTAL_CODE;
    QString m_COL_MY_RIG;
    QString m_COL_MY_SIG;
    QString m_COL_MY_SIG_INFO;
    QString m_COL_MY_STATE;
    QString m_COL_MY_STREET;
    QString m_COL_NAME;
    QString m_COL_NOTES;
    int32_t m_COL_NR_BURSTS = 0;
    int32_t m_COL_NR_PINGS = 0;
    QString m_COL_OPERATOR;
    QString m_COL_OWNER_CALLSIGN;
    QString m_COL_PFX;
    QString m_COL_PRECEDENCE;
    QString m_COL_PROP_MODE;
    QString m_COL_PUBLIC_KEY;
    QString m_COL_QSLMSG;
    CDateTimeValue m_COL_QSLRDATE;
    CDateTimeValue m_COL_QSLSDATE;
    QString m_COL_QSL_RCVD;
    QString m_COL_QSL_RCVD_VIA;
    QString m_COL_QSL_SENT;
    QString m_COL_QSL_SENT_VIA;
    QString m_COL_QSL_VIA;
    QString m_COL_QSO_COMPLETE;
    int32_t m_COL_QSO_RANDOM = 0;
    QString m_COL_QTH;
    QString m_COL_RIG;
    QString m_COL_RST_RCVD;
    QString m_COL_RST_SENT;
    double m_COL_RX_PWR = 0.0;
    QString m_COL_SAT_MODE;
    QString m_COL_SAT_NAME;
    double m_COL_SFI = 0.0;
    QString m_COL_SIG;
    QString m_COL_SIG_INFO;
    int32_t m_COL_SRX = 0;
    QString m_COL_SRX_STRING;
    QString m_COL_STATE;
    QString m_COL_STATION_CALLSIGN;
    int32_t m_COL_STX = 0;
    QString m_COL_STX_STRING;
    int32_t m_COL_SWL = 0;
    int32_t m_COL_TEN_TEN = 0;
    CDateTimeValue m_COL_TIME_OFF;
    CDateTimeValue m_COL_TIME_ON;
    double m_COL_TX_PWR = 0.0;
    QString m_COL_WEB;
    QString m_COL_USER_DEFINED_0;
    QString m_COL_USER_DEFINED_1;
    QString m_COL_USER_DEFINED_2;
    QString m_COL_USER_DEFINED_3;
    QString m_COL_USER_DEFINED_4;
    QString m_COL_USER_DEFINED_5;
    QString m_COL_USER_DEFINED_6;
    QString m_COL_USER_DEFINED_7;
    QString m_COL_USER_DEFINED_8;
    QString m_COL_USER_DEFINED_9;
    QString m_COL_CREDIT_GRANTED;
    QString m_COL_CREDIT_SUBMITTED;
    QString m_COL_ISMULTIPLIER;
    QString m_COL_ROVERLOCATION;
    QString m_COL_ZLVCOUNTRYNO;
    QString m_COL_SUBMODE;

    // Unbound members.
    CDateTimeValue m_QSO_DATE;       // the QSO date of the text forms (COL_USER_DEFINED_9)
    QString m_COL_COUNTRY_PREFIX;
    QString m_COL_STATE_FULL;

private:
    int SetFieldsFromTexts(const QStringList& astrNames, const QStringList& astrValues, bool bClearFirst,
                           bool bClearKey, bool bQslDefaults, bool bArrays);
    void ApplyRangeGuards(int nId);
    QString TimeDisplay(const CDateTimeValue& dtValue, int nId, bool bUtc) const;

    std::array<QsoFieldDescriptor, kQsoColumnCount> m_aDescriptors;
    QHash<QString, int> m_mapColumnWidths;
};
