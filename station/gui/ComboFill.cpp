#include "station/gui/ComboFill.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>

#include <algorithm>

namespace {

constexpr int DropWidthMargin = 30;

// Empties the list and adds the texts (with item data where given); returns the widest
// text in the font.
int RefillAndMeasure(QComboBox& combo, const QFontMetrics& metrics, const QStringList& astrTexts, const QList<uint32_t>* panItemData)
{
    combo.clear();
    int nWidest = 0;
    for (qsizetype i = 0; i < astrTexts.size(); ++i) {
        nWidest = std::max(nWidest, metrics.horizontalAdvance(astrTexts[i]));
        if (panItemData && i < panItemData->size())
            combo.addItem(astrTexts[i], QVariant::fromValue<uint32_t>((*panItemData)[i]));
        else
            combo.addItem(astrTexts[i]);
    }
    return nWidest;
}

void FitWithData(QComboBox& combo, const QStringList& astrTexts, const QList<uint32_t>* panItemData)
{
    const QFontMetrics metrics(combo.font());
    const int nCurrent = metrics.horizontalAdvance(combo.currentText());
    const int nWidest = RefillAndMeasure(combo, metrics, astrTexts, panItemData);
    combo.view()->setMinimumWidth(nCurrent + nWidest + DropWidthMargin);
    combo.setCurrentIndex(0);
}

}  // namespace

void FitComboDropWidth(QComboBox& combo, const QStringList& astrTexts)
{
    FitWithData(combo, astrTexts, nullptr);
}

void FillComboWithItemData(QComboBox& combo, const QStringList& astrTexts, const QList<uint32_t>& anItemData)
{
    FitWithData(combo, astrTexts, &anItemData);
}

void FillComboList(QComboBox& combo, const QFont* pCommandBarsFont, const QStringList& astrTexts)
{
    const QFontMetrics metrics(pCommandBarsFont ? *pCommandBarsFont : QApplication::font());
    const int nWidest = RefillAndMeasure(combo, metrics, astrTexts, nullptr);
    combo.view()->setMinimumWidth(nWidest + DropWidthMargin);
    combo.setCurrentIndex(0);
}

void SelectComboBoxString(QComboBox& combo, const QString& strText)
{
    const int nIndex = combo.findText(strText, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (nIndex >= 0)
        combo.setCurrentIndex(nIndex);
}

uint32_t GetComboSelectedItemData(const QComboBox& combo)
{
    if (combo.currentIndex() < 0)
        return 0xFFFFFFFFu;
    return combo.currentData().value<uint32_t>();
}

QString& CallTextGetter(const QWidget& control, QString& strResult)
{
    if (const auto* pCombo = qobject_cast<const QComboBox*>(&control))
        strResult = pCombo->currentText();
    else if (const auto* pPlain = qobject_cast<const QPlainTextEdit*>(&control))
        strResult = pPlain->toPlainText();
    else if (const auto* pRich = qobject_cast<const QTextEdit*>(&control))
        strResult = pRich->toPlainText();
    else if (const QVariant vText = control.property("text"); vText.isValid())
        strResult = vText.toString();
    else
        strResult = control.windowTitle();
    return strResult;
}
