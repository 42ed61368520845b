#pragma once

// Pages of the Advanced Options sheet: automatic pages from the panel codes of a model's
// slider definitions, and the user's own pages kept per model in section "Options".
//
// Page entry: "<page>-<slot>-<slider name>". Automatic entries carry the panel code's
// last character as slot, user entries the slot number 0 to 5.
//
// User pages: "Adv Custom Pages - <model> - Count" (integer) and, per page i, the text
// list "Adv Custom Pages - <model> - page <i>" (stored under the name + "W"): title, then
// sliders 1 to 6 (empty text: slot left empty).

#include <QList>
#include <QString>
#include <QStringList>

// What the sheet uses of one slider definition row.
struct SliderDefinitionRow {
    QString m_strModel;
    QString m_strPanelCode;  // "Audio-0": group, hyphen, position; "" when none
    QString m_strName;
    int m_nMin = 0;
    int m_nMax = 0;
};

// Ordinal comparison of UTF-16 code units after every "[" is taken as a blank.
bool SliderTextLess(const QString& a, const QString& b);

// Titles (sorted, each once) and entries (sorted) of the model's automatic pages.
void BuildSliderPageEntries(const QList<SliderDefinitionRow>& aRows, const QString& strModel, QStringList& astrTitles,
                            QStringList& astrEntries);
// The entries of one page (those beginning "<page>-"), without that prefix.
QStringList EntriesOfPage(const QStringList& astrEntries, int nPage);

// User pages of a model: each page padded to seven texts.
QList<QStringList> ReadCustomPages(const QString& strModel);
// Stores the pages (count, then page 0 ... n-1); pages stored earlier above n stay.
void WriteCustomPages(const QString& strModel, const QList<QStringList>& aPages);

// All pages of the sheet: titles and entries, automatic pages first. User sliders whose
// name is not a slider of the model are dropped.
void BuildSheetPages(const QList<SliderDefinitionRow>& aRows, const QString& strModel, QStringList& astrTitles,
                     QList<QStringList>& aPageEntries, int& nAutomaticPages);

// Raw-mode value text: "<pos> (<min> to <max>)".
QString RawSliderText(int nPos, int nMin, int nMax);
