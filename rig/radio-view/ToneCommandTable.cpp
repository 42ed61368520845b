#include "rig/radio-view/ToneCommandTable.h"

#include <array>

namespace {

struct ToneCommandRow {
    const char* pszModel;
    const char* pszTransmit;
    const char* pszReceive;
};

constexpr std::array<ToneCommandRow, 9> kToneCommands = {{
    {"TS-480", "TN%02d", "CN%02d"},
    {"TS-590", "TN%02d", "CN%02d"},
    {"TS-2000", "TN%02d", "CN%02d"},
    {"TS-990", "TN%02d", "CN%02d"},
    {"FT-991", "CN00%03d", "CN00%03d"},
    {"FT-991A", "CN00%03d", "CN00%03d"},
    {"FT-891", "CN00%03d", "CN00%03d"},
    {"FTDX-101D-MP", "CN00%03d", "CN00%03d"},
    {"FTDX-10", "CN00%03d", "CN00%03d"},
}};

}  // namespace

QString ToneCommandText(const QString& strModel, bool bTransmit, int nIndex)
{
    for (const ToneCommandRow& row : kToneCommands) {
        if (strModel == QLatin1String(row.pszModel))
            return QString::asprintf(bTransmit ? row.pszTransmit : row.pszReceive, nIndex);
    }
    return {};
}
