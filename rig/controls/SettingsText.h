#pragma once

// The text form of the display settings (CControlSettings) that colour-scheme files and
// the registry copy use.
//
// One line per setting, in table order: the setting's label, one blank and the value.
// The label is the member name and one blank padded with dots to 30 characters, then ":"
// ("m_colBandInfo ................:"). Values: unsigned decimal for colours, numbers and
// flags ("%u"; an unset alternate frequency-display colour is 4294967295), the text
// itself for fonts ("Arial,8,0,0").
//
// Registry copy: section "Options", one value per setting named "Settings " + label
// (numbers as integers, texts as texts).

#include "rig/controls/ControlSettings.h"

#include <QString>
#include <QStringList>

namespace SettingsExchange {
constexpr int Defaults = 0;
constexpr int ApplyLines = 1;
constexpr int LoadRegistry = 2;
constexpr int SaveRegistry = 3;
constexpr int MakeLines = 4;
}  // namespace SettingsExchange

// The label of a member name, as above.
QString SettingLabel(const QString& strMember);
// Every label, in table order.
QStringList SettingLabels();

// 0: every setting to its default; 1: apply astrLines (each setting takes the value of the
// first line beginning with its label, a line that holds no valid value for it is
// skipped; the alternate button colours that no line sets take the ordinary ones);
// 2 / 3: load from / save to the registry; 4: astrLines = the text form.
void ExchangeSettings(CControlSettings& settings, int nMode, QStringList& astrLines);

// Strict check of scheme lines before they are applied: false, with the 1-based number
// of the first bad line in *pnLine, when a line that begins with a label holds no valid
// value for that setting (a number that is not an unsigned 32-bit decimal), or when no
// line sets any setting at all.
bool CheckSettingsLines(const QStringList& astrLines, int* pnLine = nullptr);
