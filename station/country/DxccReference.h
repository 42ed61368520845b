#pragma once

// Reference data per DXCC entity number that the country data fills in where a file
// leaves it empty: the address of the entity's article in the English-language
// Wikipedia and the Windows geographical location identifier (GEOID) of the country or
// territory that holds it. Both tables are searched from the first row; the first row
// with the number wins.

#include <QString>
#include <cstdint>

// "http://en.wikipedia.org/wiki/<article>", or empty text when the number has no row.
QString LookupDxccWiki(int nDxcc);
// The GEOID, or 0 when the number has no row.
uint32_t LookupDxccGeoId(int nDxcc);

// The rows, for checks: the DXCC numbers of the article table in row order.
int DxccWikiRowCount();
int DxccWikiRowNumber(int nRow);
