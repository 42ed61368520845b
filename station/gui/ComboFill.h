#pragma once

// Fillers of the drop-down lists in the programs' command bars, and the text of a
// control.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class QComboBox;
class QFont;
class QWidget;

// Empties the list, adds the texts and selects the first; the drop-down becomes as wide
// as the combo box's current text (measured before emptying) plus the widest text plus
// 30 pixels, all measured in the combo box's font.
void FitComboDropWidth(QComboBox& combo, const QStringList& astrTexts);

// As FitComboDropWidth; each entry gets the value of the same index as its item data
// (entries beyond the values get none).
void FillComboWithItemData(QComboBox& combo, const QStringList& astrTexts, const QList<uint32_t>& anItemData);

// Empties the list, adds the texts and selects the first; the drop-down becomes as wide
// as the widest text plus 30 pixels, measured in pCommandBarsFont or, without one, in
// the application's default font.
void FillComboList(QComboBox& combo, const QFont* pCommandBarsFont, const QStringList& astrTexts);

// Selects the entry whose text equals strText exactly (case too); nothing when none does.
void SelectComboBoxString(QComboBox& combo, const QString& strText);

// The item data of the selected entry; 0xFFFFFFFF (the list's error value) when nothing
// is selected.
uint32_t GetComboSelectedItemData(const QComboBox& combo);

// The control's text (a combo box's current text, an edit's text, a button's caption,
// otherwise the window title) into strResult; returns strResult.
QString& CallTextGetter(const QWidget& control, QString& strResult);
