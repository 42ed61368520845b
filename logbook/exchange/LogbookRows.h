#pragma once

// The rows of a logbook as its view holds them (the 244 texts of each QSO), read
// straight from the database in key order: what the exports work on when they are run
// without a logbook window (tools, tests, benchmarks).

#include "logbook/db/QsoFieldTexts.h"

#include <QString>
#include <vector>

// Throws CDBException.
std::vector<QsoFieldTexts> ReadLogbookRows(const QString& strConnect);
