#pragma once

// Text and colour rules of the extended standard controls, without windows.

#include "rig/controls/ControlSettings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Built-in HTML-type text resources (help pages) by number.
void RegisterTextResource(unsigned int nNumber, const QByteArray& abyText);
bool FindTextResource(unsigned int nNumber, QByteArray& abyText);

// The shown text of a help resource: the 8-bit text (Windows-1252) cut before the first
// "-#-EOF-#-"; when the marker is missing or at the very start, the whole text with every
// character of code 2 removed. Lines are then joined with CR LF.
QString HelpResourceText(const QByteArray& abyResource);

// The static control's text colour: the text colour when enabled, else per channel
// (4 x background + text) / 5.
COLORREF MagicStaticTextColour(COLORREF colBack, COLORREF colText, bool bEnabled);

// The edit's text as lines: split at each CR LF pair.
QStringList SplitEditLines(const QString& strText);
