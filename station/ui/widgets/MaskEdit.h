#pragma once

#include "station/ui/MaskedNumber.h"

#include <QLineEdit>

// The masked number box ("##\.####" and the like): typing overwrites, a blank types the
// prompt symbol, "." jumps to the decimal places, and the number is normalised when the
// caret crosses the decimal point and when the box loses the focus.
class CMaskEdit : public QLineEdit {
    Q_OBJECT
public:
    CMaskEdit(const QString& strMask, QChar cPrompt = '_', QChar cFill = '0', QWidget* pParent = nullptr);
    // The places without the literals.
    QString InputData() const { return m_mask.InputData(text()); }
    void NormaliseNumber();
    // Custom colours (the control paints with them when set).
    void SetColours(const QColor& background, const QColor& text);

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;

private:
    CMaskedNumber m_mask;
    QChar m_cPrompt;
};
