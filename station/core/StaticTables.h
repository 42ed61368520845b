#pragma once

// Fixed tables that other subsystems look up. Each is built on first use and never
// changes afterwards, so any thread may read it without a lock.

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <array>

// US state or territory abbreviation -> DXCC entity number (56 entries).
const QHash<QString, int>& StateToDxccMap();

// (word, code) pairs in display order.
// Date conditions of the filter bar and the query definitions.
const QList<QPair<QString, int>>& DateFilterWords();
// Number and date comparison operators.
const QList<QPair<QString, int>>& ComparisonOperatorWords();
// Text conditions; with the operator codes above the codes run 0 to 11 without overlap.
const QList<QPair<QString, int>>& TextMatchWords();

// Identifiers of the callsign-lookup methods in display order.
const QList<int>& LookupMethodIds();

// One text column that the schema migration of a MySQL/MariaDB logbook (UTF-8 rule) and
// of a SQL Server logbook (NVARCHAR rule) converts: the column identifier of the logbook
// table's column constants and its display name. The database layer builds its rule
// lists (MySQLMigrationRules, SQLServerMigrationRules) from these, one step per column,
// in this order; the remaining database kind has no rules.
struct CMigrationRuleColumn {
    QString strColumnId;
    QString strDisplayName;
};
const QList<CMigrationRuleColumn>& MigrationRuleColumns();

// The logbook's fixed band table in band order ("2190m" first, "1mm" last): each band's
// name and its edges in MHz, both inclusive.
struct BandRow {
    const char* pszName;
    double dLower;
    double dUpper;
};
extern const std::array<BandRow, 30> g_aBands;

// Registry value names of the print dialog's QSL-sent controls (section "Settings"), by index.
const std::array<QString, 6>& PrintQSLSettingNames();
