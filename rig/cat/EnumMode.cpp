#include "rig/cat/EnumMode.h"

CEnumMode::CEnumMode(unsigned int nMode)
{
    static const char* const apszText[] = {"NONE",  "LSB",  "USB",  "CW",   "CWR",          "AM",  "WFM", "FM",
                                           "DIG",   "PKT",  "RTTY", "RTTYR", "NONE",        "FSK", "FSKR", "CWN",
                                           "CWNR",  "Unknown Mode", "AMN", "FMN", "PSK", "PSKR"};
    if (nMode < std::size(apszText)) {
        m_strText = apszText[nMode];
        m_bValid = nMode != 0 && nMode != 12 && nMode != 17;
    } else {
        m_strText = "Unknown Mode";
        m_bValid = false;
    }
}
