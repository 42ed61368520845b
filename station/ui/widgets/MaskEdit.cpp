#include "station/ui/widgets/MaskEdit.h"

#include <QKeyEvent>
#include <QPalette>

CMaskEdit::CMaskEdit(const QString& strMask, QChar cPrompt, QChar cFill, QWidget* pParent)
    : QLineEdit(pParent), m_mask(strMask, cPrompt, cFill), m_cPrompt(cPrompt)
{
    setText(m_mask.WindowText(QString()));
    setMaxLength(text().size());
}

void CMaskEdit::NormaliseNumber()
{
    const int nCaret = cursorPosition();
    const QString strData = InputData();
    const QString strNew = m_mask.Normalise(strData);
    if (strNew != strData) {
        setText(m_mask.WindowText(strNew));
        setCursorPosition(nCaret);
    }
}

void CMaskEdit::keyPressEvent(QKeyEvent* pEvent)
{
    QString strText = text();
    int nCaret = cursorPosition();
    const QString s = pEvent->text();
    if (pEvent->key() == Qt::Key_Backspace && !hasSelectedText() && nCaret > 0) {
        if (strText[nCaret - 1] != '.') {
            strText[nCaret - 1] = m_cPrompt;
            setText(strText);
        }
        setCursorPosition(nCaret - 1);
        return;
    }
    if (s == QStringLiteral(".")) {
        if (hasSelectedText() || (nCaret > 0 && strText[nCaret - 1] == '.'))
            return;
        const int nDot = strText.indexOf('.', nCaret);
        if (nDot >= 0) {
            setCursorPosition(nDot + 1);
            NormaliseNumber();
            setCursorPosition(nDot + 1);
        }
        return;
    }
    if (s.size() == 1 && (s[0].isDigit() || s[0] == ' ')) {
        // Typing overwrites the next place (literals are skipped).
        while (nCaret < strText.size() && strText[nCaret] == '.')
            ++nCaret;
        if (nCaret >= strText.size())
            return;
        strText[nCaret] = s[0] == ' ' ? m_cPrompt : s[0];
        setText(strText);
        setCursorPosition(nCaret + 1);
        return;
    }
    if (pEvent->key() == Qt::Key_Left || pEvent->key() == Qt::Key_Right) {
        QLineEdit::keyPressEvent(pEvent);
        const int n = cursorPosition();
        if ((pEvent->key() == Qt::Key_Left && n < text().size() && text()[n] == '.') ||
            (pEvent->key() == Qt::Key_Right && n > 0 && text()[n - 1] == '.'))
            NormaliseNumber();
        return;
    }
    if (pEvent->key() == Qt::Key_Tab || pEvent->key() == Qt::Key_Home || pEvent->key() == Qt::Key_End)
        QLineEdit::keyPressEvent(pEvent);
}

void CMaskEdit::focusOutEvent(QFocusEvent* pEvent)
{
    QLineEdit::focusOutEvent(pEvent);
    NormaliseNumber();
}

void CMaskEdit::SetColours(const QColor& background, const QColor& text)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, background);
    p.setColor(QPalette::Text, text);
    setPalette(p);
}
