#pragma once

// Lookups over the dropdown table (every multi-choice control of every model) and the
// model traits the radio view asks for when it builds a radio's panel.

#include <QString>
#include <QStringList>

// The model's dropdown names in table order (the list is replaced; empty when none).
void GetDropdownNames(const QString& strModel, QStringList& lstNames);

// The option labels of the model's first dropdown whose name equals strName ignoring case;
// the list is left untouched when there is no such dropdown.
void GetDropdownOptions(const QString& strModel, const QString& strName, QStringList& lstOptions);

// The complete command that selects the label on the model's "Mode" dropdown (exact name):
// the set-command item, a prefix by command kind ("CI-V " for the IC-R8500, "CI-V 06-",
// "*M", "*RMM", "*RSM") and, for the Yaesu binary family, "-00" bytes up to five bytes.
// Empty when the model has no "Mode" dropdown or the label is not among its options.
void GetModeCommand(const QString& strModel, const QString& strLabel, QString& strCommand);

// Whether the radio view shows the VFO B display and controls.
bool HasSecondVfo(const QString& strModel);
// True only for the FT-817: VFO B is shown but not set separately.
bool IsVfoBDisplayOnly(const QString& strModel);
// Whether the radio view shows the second receiver's meter.
bool HasSubReceiverMeter(const QString& strModel);
