#pragma once

// The program-wide operating-mode numbers (0..27) with their display and spoken texts, the
// mode-name aliases of other programs and radios, and a model's own label for a mode.

#include <QList>
#include <QString>
#include <QStringList>

enum ModeCode : int {
    ModeNone = 0, ModeLsb = 1, ModeUsb = 2, ModeCw = 3, ModeCwR = 4, ModeAm = 5, ModeWfm = 6, ModeFm = 7,
    ModeDig = 8, ModePkt = 9, ModeRtty = 10, ModeRttyR = 11, ModeUnused12 = 12, ModeFsk = 13, ModeFskR = 14,
    ModeCwN = 15, ModeCwRN = 16, ModeC4fm = 17, ModeAmN = 18, ModeFmN = 19, ModePsk = 20, ModePskR = 21,
    ModeData = 22, ModeDataR = 23, ModeDataU = 24, ModeDataL = 25, ModeUserL = 26, ModeUserU = 27,
};

// Display text of a code, or its spoken text when bSpoken is set; 0, 12 and codes above 27
// give "NONE" ("Mode unknown" spoken for 0 and 12, "NONE" for codes above 27).
QString GetModeName(int nCode, bool bSpoken = false);

// The mode code of a name through the display texts and the alias lists (exact); 0 when the
// name is unknown. "NONE" gives 12, "DATA-U" 24.
int LookupModeCode(const QString& strName);

// The first code 0..27 (12 skipped) whose display text equals the name; 0 when none.
int FindModeNameCode(const QString& strName);

// Every code but 12 in ascending order with its display text (27 entries).
void GetModeList(QList<int>& lstCodes, QStringList& lstNames);

// The mode tried when a model offers no option for the code; 0 ends the search; -1 when the
// code has no fallback (12, 17, 22..27 and codes outside 0..27).
int GetModeFallback(int nCode);

// The model's own label for a mode code from its "Mode", "Mode A" or "Main Mode" dropdowns,
// falling back through related modes (PKT -> USB, FM -> AM -> LSB); empty when none.
QString GetModeLabel(const QString& strModel, int nCode);
