#include "rig/shell/ModeCodeNames.h"

QString ModeCodeDisplayName(int nModeCode)
{
    static const char* const apszNames[28] = {"NONE",  "LSB",    "USB",   "CW",     "CW-R",   "AM",     "WFM",
                                              "FM",    "DIG",    "PKT",   "RTTY",   "RTTY-R", "NONE",   "FSK",
                                              "FSK-R", "CW(N)",  "CW-R(N)", "C4FM", "AM(N)",  "FM(N)",  "PSK",
                                              "PSK-R", "DATA",   "DATA-R", "DATA-U", "DATA-L", "USER-L", "USER-U"};
    if (nModeCode < 0 || nModeCode > 27)
        return QStringLiteral("NONE");
    return QString::fromLatin1(apszNames[nModeCode]);
}

int KenwoodDigitOfModeCode(int nModeCode)
{
    switch (nModeCode) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    case 4: return 7;
    case 5: return 5;
    case 6: return 4;
    case 7: return 4;
    case 8: return 2;
    case 9: return 2;
    case 10: return 6;
    case 11: return 9;
    case 13: return 6;
    case 14: return 9;
    case 15: return 3;
    case 16: return 7;
    case 18: return 5;
    case 19: return 4;
    case 20: return 2;
    case 21: return 1;
    default: return -1;
    }
}

int ModeCodeOfKenwoodDigit(int nDigit)
{
    switch (nDigit) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    case 4: return 7;
    case 5: return 5;
    case 6: return 13;
    case 7: return 4;
    case 9: return 14;
    default: return -1;
    }
}
