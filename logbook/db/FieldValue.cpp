#include "logbook/db/FieldValue.h"

CFieldValue CFieldValue::Null(FieldKind eKind)
{
    CFieldValue value;
    value.m_eKind = eKind;
    value.m_bNull = true;
    return value;
}

CFieldValue CFieldValue::FromInt(int32_t nValue)
{
    CFieldValue value;
    value.m_eKind = FieldKind::Int;
    value.m_bNull = false;
    value.m_nValue = nValue;
    return value;
}

CFieldValue CFieldValue::FromBigInt(int64_t nValue)
{
    CFieldValue value;
    value.m_eKind = FieldKind::BigInt;
    value.m_bNull = false;
    value.m_nValue = nValue;
    return value;
}

CFieldValue CFieldValue::FromShort(int16_t nValue)
{
    CFieldValue value = FromInt(nValue);
    value.m_eKind = FieldKind::Short;
    return value;
}

CFieldValue CFieldValue::FromDouble(double dValue)
{
    CFieldValue value;
    value.m_eKind = FieldKind::Double;
    value.m_bNull = false;
    value.m_dValue = dValue;
    return value;
}

CFieldValue CFieldValue::FromText(const QString& strValue)
{
    CFieldValue value;
    value.m_eKind = FieldKind::Text;
    value.m_bNull = false;
    value.m_strValue = strValue;
    return value;
}

CFieldValue CFieldValue::FromDateTime(const CDateTimeValue& dtValue)
{
    CFieldValue value;
    value.m_eKind = FieldKind::DateTime;
    value.m_bNull = dtValue.m_status != CDateTimeValue::valid;
    value.m_dtValue = dtValue;
    return value;
}

bool CFieldValue::operator==(const CFieldValue& other) const
{
    if (m_eKind != other.m_eKind || m_bNull != other.m_bNull)
        return false;
    if (m_bNull)
        return true;
    switch (m_eKind) {
    case FieldKind::Int:
    case FieldKind::Short:
    case FieldKind::BigInt:
        return m_nValue == other.m_nValue;
    case FieldKind::Double:
        return m_dValue == other.m_dValue;
    case FieldKind::Text:
        return m_strValue == other.m_strValue;
    case FieldKind::DateTime:
        return m_dtValue == other.m_dtValue;
    }
    return false;
}
