#pragma once

// The record set over ODBC that the logbook's record classes derive from (in the place
// of the framework's recordset). A derived class names its columns in DoFieldExchange
// with the RFX_ functions; the record set binds them by ordinal: field i is column i+1
// of the result.
//
//   Open(snapshot, "SELECT ... FROM [T] WHERE ...")  reads every row at once (a
//                                                   snapshot: later changes by others
//                                                   are not seen)
//   Open(forwardOnly, ...)                          reads row by row
//   AddNew(); ...set members...; Update();          INSERT of every field but the key;
//                                                   the key member gets the new key.
//                                                   The INSERT is prepared once per Open
//                                                   and run again for each new row; many
//                                                   rows belong in one transaction
//                                                   (CDbTransaction on the connection)
//   Edit(); ...set members...; Update();            UPDATE of the changed fields only,
//                                                   by the row's key
//   Delete();                                       DELETE by the row's key
//
// Rows are fetched into buffers bound once per Open (texts of more than 4000
// characters read in parts after the fetch).
// Edit, Update and Delete need the key column (GetKeyColumn) among the fields. A NULL
// column reads as: integer 0, double -9.123e19 (the framework's null marker), text
// empty, date-time with status null; the null marker, an empty text and a date-time
// that is not valid are written as NULL.
// Database errors are thrown as CDBException.

#include "logbook/db/DatabaseEngine.h"
#include "logbook/db/DateTimeValue.h"
#include "logbook/db/FieldValue.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <sql.h>
#include <vector>

class COdbcDatabase;
class COdbcStatement;
class CDBException;

// The value a NULL double column reads as.
constexpr double kDoublePseudoNull = -9.123e19;

struct CFieldDescriptor {
    QString strName;  // as given to RFX_, brackets included
    FieldKind eKind = FieldKind::Text;
    int nMaxLength = 0;  // texts: characters
};

class CFieldExchange {
public:
    enum FieldType { noFieldType = 0, outputColumn = 1, param = 2 };
    enum Operation { Describe, Load, Save, SetNull };

    explicit CFieldExchange(Operation eOperation) : m_eOperation(eOperation) {}

    void SetFieldType(FieldType eType) { m_eFieldType = eType; }

    Operation m_eOperation;
    FieldType m_eFieldType = noFieldType;
    std::vector<CFieldDescriptor> m_aDescriptors;  // Describe
    std::vector<CFieldValue> m_aValues;            // Load (input), Save (output)
    std::vector<QString> m_aErrors;                // Load: per field, a read error text
    // Load: the record set's own row, read in place instead of m_aValues/m_aErrors.
    const std::vector<CFieldValue>* m_pInput = nullptr;
    const std::vector<QString>* m_pInputErrors = nullptr;
    size_t m_nIndex = 0;
};

void RFX_Int(CFieldExchange* pFX, const QString& strName, int32_t& nValue);
void RFX_BigInt(CFieldExchange* pFX, const QString& strName, int64_t& nValue);
void RFX_Double(CFieldExchange* pFX, const QString& strName, double& dValue);
void RFX_Text(CFieldExchange* pFX, const QString& strName, QString& strValue, int nMaxLength = 255,
              int nColumnType = SQL_VARCHAR, short nScale = 0);
void RFX_Date(CFieldExchange* pFX, const QString& strName, CDateTimeValue& dtValue);

class CRecordset {
public:
    enum OpenType { dynaset = 0, snapshot = 1, dynamic = 2, forwardOnly = 3, useDefaultType = 0xFFFFFFFF };
    enum OpenOptions : unsigned { none = 0, readOnly = 0x0004, appendOnly = 0x0008, executeDirect = 0x2000 };

    explicit CRecordset(COdbcDatabase* pDatabase = nullptr);
    virtual ~CRecordset();
    CRecordset(const CRecordset&) = delete;
    CRecordset& operator=(const CRecordset&) = delete;

    // strSql: a SELECT statement, or a table name (then SELECT of the fields FROM it),
    // or empty (GetDefaultSQL). The filter and sort members add WHERE and ORDER BY.
    // Without a database the record set opens its own connection with
    // GetDefaultConnect. Moves to the first row.
    virtual bool Open(unsigned nOpenType = useDefaultType, const QString& strSql = {}, unsigned nOptions = none);
    virtual void Close();
    bool IsOpen() const { return m_bOpen; }
    bool IsEOF() const { return m_bEOF; }
    bool IsBOF() const { return m_bBOF; }
    bool IsDeleted() const { return m_bDeleted; }

    void MoveNext();
    // Snapshot only.
    void MoveFirst();
    void MovePrev();
    void MoveLast();
    // Rows read so far (all rows of a snapshot).
    long GetRecordCount() const { return static_cast<long>(m_nRowsRead); }

    bool CanUpdate() const { return m_bOpen && !(m_nOptions & readOnly) && !m_strTableName.isEmpty(); }
    virtual void AddNew();
    virtual void Edit();
    virtual bool Update();
    virtual void Delete();
    void CancelUpdate() { m_eEditMode = noMode; }

    virtual QString GetDefaultConnect() { return QStringLiteral("ODBC;"); }
    virtual QString GetDefaultSQL() { return {}; }
    virtual void DoFieldExchange(CFieldExchange* pFX) = 0;
    // The auto-numbered key column (without brackets) that Edit, Update and Delete use.
    virtual QString GetKeyColumn() const { return {}; }

    // The key given by the last AddNew/Update.
    long long GetLastInsertedKey() const { return m_nLastInsertedKey; }
    // The statement last run, as sent to the driver.
    QString GetSQL() const { return m_strSQL; }
    COdbcDatabase* GetDatabase() const { return m_pDatabase; }

    QString m_strFilter;
    QString m_strSort;
    int m_nFields = 0;
    unsigned m_nDefaultType = snapshot;

protected:
    // Reads the current row's values into the members (DoFieldExchange Load).
    void LoadCurrentRow();

    COdbcDatabase* m_pDatabase = nullptr;

private:
    enum EditMode { noMode, addNew, edit };

    std::vector<CFieldDescriptor> DescribeFields();
    std::vector<CFieldValue> SaveFields();
    bool FetchRow(std::vector<CFieldValue>& aRow, std::vector<QString>& aErrors);
    int KeyIndex() const;
    void PrepareInsert(const QString& strTable, int nKey);
    bool TableColumnsAreTheFields(const QString& strTable);
    void RequireUpdatable(const char* pszOperation) const;

    std::unique_ptr<COdbcDatabase> m_pOwnDatabase;
    std::unique_ptr<COdbcStatement> m_pStatement;
    // The INSERT of AddNew/Update: its text built and prepared once per Open, then run
    // again with each new row's values bound.
    std::unique_ptr<COdbcStatement> m_pInsertStatement;
    bool m_bInsertAllColumns = false;  // no column list: every field, the key NULL
    bool m_bInsertReturnsKey = false;  // the INSERT's result row is the new key
    std::vector<CFieldDescriptor> m_aDescriptors;
    std::vector<std::vector<CFieldValue>> m_aRows;  // snapshot rows
    std::vector<std::vector<QString>> m_aRowErrors;
    std::vector<CFieldValue> m_aCurrent;  // forward-only current row
    std::vector<QString> m_aCurrentErrors;
    std::vector<CFieldValue> m_aBeforeEdit;
    size_t m_nRow = 0;
    size_t m_nRowsRead = 0;
    int m_nResultColumns = 0;
    unsigned m_nOpenType = snapshot;
    unsigned m_nOptions = none;
    bool m_bOpen = false;
    bool m_bEOF = true;
    bool m_bBOF = true;
    bool m_bDeleted = false;
    EditMode m_eEditMode = noMode;
    QString m_strSQL;
    QString m_strTableName;
    long long m_nLastInsertedKey = 0;
};
