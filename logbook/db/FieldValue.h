#pragma once

// One typed value that travels between record-set members and ODBC: a bound
// parameter or a column read by ordinal.

#include "logbook/db/DateTimeValue.h"

#include <QString>
#include <cstdint>

enum class FieldKind { Int, Short, Double, Text, DateTime, BigInt };

class CFieldValue {
public:
    CFieldValue() = default;

    static CFieldValue Null(FieldKind eKind);
    static CFieldValue FromInt(int32_t nValue);
    static CFieldValue FromBigInt(int64_t nValue);
    static CFieldValue FromShort(int16_t nValue);
    static CFieldValue FromDouble(double dValue);
    static CFieldValue FromText(const QString& strValue);
    static CFieldValue FromDateTime(const CDateTimeValue& dtValue);

    bool operator==(const CFieldValue& other) const;
    bool operator!=(const CFieldValue& other) const { return !(*this == other); }

    FieldKind m_eKind = FieldKind::Text;
    bool m_bNull = true;
    int64_t m_nValue = 0;  // Int, Short and BigInt
    double m_dValue = 0.0;
    QString m_strValue;
    CDateTimeValue m_dtValue;
};
