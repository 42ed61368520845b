#pragma once

// How the ADIF and ADX writers turn a row of the logbook view (the 244 texts of one QSO)
// into field values: zero rules, Y/N flags, frequencies in megahertz, locations, QSL dates
// tied to their status, contest serials, mode and propagation codes, county with state,
// credit lists.

#include "logbook/db/QsoFieldTexts.h"

#include <QString>

namespace exchange {

// Column ids by name.
int ColumnId(const char* pszFieldName);

// True for the columns that are standard ADIF fields (all but the key, BIOGRAPHY,
// EQSL_STATUS, HEADING, LOTW_STATUS and USER_DEFINED_0 to USER_DEFINED_8).
bool IsAdifField(int nId);
// The field name of a column ("BAND"; 113 "ISLAND", 114 "MY_ANTENNAS"); empty for none.
QString FieldName(int nId);

struct ValueOptions {
    bool bAdx = false;         // ADX: times from the sortable text, ISLAND "none" kept
    bool bShortTime = false;   // ADIF: HHMM instead of HHMMSS
    QString strQslMessage;     // replaces QSLMSG when not empty
};

// The display text of a column (zero markers as "0", "0.0", "").
QString DisplayText(const QsoFieldTexts& row, int nId);
// The sortable text of a column ("YYYY-MM-DD-HHMMSS" for dates and times).
QString SortableText(const QsoFieldTexts& row, int nId);

// The written value of a column, trimmed; empty means the field is left out.
QString DeriveValue(const QsoFieldTexts& row, int nId, const ValueOptions& options);

// The QSO date of the row as YYYYMMDD (its QSO date, else the date of its start time).
QString QsoDateText(const QsoFieldTexts& row);
// The start time of the row as HHMMSS (or HHMM); "000000" when it has none.
QString TimeOnText(const QsoFieldTexts& row, bool bShortTime);

}  // namespace exchange
