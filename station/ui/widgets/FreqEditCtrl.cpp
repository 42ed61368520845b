#include "station/ui/widgets/FreqEditCtrl.h"

#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPalette>

CFreqEditCtrl::CFreqEditCtrl(QWidget* pParent) : QLineEdit(pParent)
{
    setAcceptDrops(true);
    setMaxLength(31);
}

void CFreqEditCtrl::SetDisplayMode(int nMode)
{
    m_value.SetDisplayMode(nMode);
    setText(m_value.DisplayText());
}

void CFreqEditCtrl::SetFrequency(uint64_t nHertz)
{
    m_value.SetFrequency(nHertz);
    setText(m_value.DisplayText());
}

void CFreqEditCtrl::ParseFrequencyText(const QString& strText)
{
    m_value.ParseFrequencyText(strText);
    setText(m_value.DisplayText());
}

void CFreqEditCtrl::SetColours(const QColor& background, const QColor& text)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, background);
    p.setColor(QPalette::Text, text);
    setPalette(p);
}

void CFreqEditCtrl::SetFontFace(const QString& strFace, int nSize)
{
    QFont f = font();
    if (!strFace.isEmpty())
        f.setFamily(strFace.left(31));
    if (nSize != -1)
        f.setPixelSize(std::max(1, 2 * nSize - 4));
    setFont(f);
}

void CFreqEditCtrl::keyPressEvent(QKeyEvent* pEvent)
{
    const QString s = pEvent->text();
    const bool bEditingKey = pEvent->key() == Qt::Key_Left || pEvent->key() == Qt::Key_Right ||
                             pEvent->key() == Qt::Key_Home || pEvent->key() == Qt::Key_End ||
                             pEvent->key() == Qt::Key_Delete || pEvent->key() == Qt::Key_Tab;
    if (!bEditingKey && (s.size() != 1 || !FrequencyText::IsAcceptedCharacter(s[0]))) {
        pEvent->accept();  // swallowed, also Ctrl+C / Ctrl+V / Ctrl+X
        return;
    }
    QLineEdit::keyPressEvent(pEvent);
    if (!bEditingKey)
        m_value.OnTyped(text());
}

void CFreqEditCtrl::focusOutEvent(QFocusEvent* pEvent)
{
    QLineEdit::focusOutEvent(pEvent);
    setText(m_value.OnFocusLost(text()));
}

void CFreqEditCtrl::dropEvent(QDropEvent* pEvent)
{
    if (!pEvent->mimeData()->hasText()) {
        pEvent->ignore();
        return;
    }
    setText(pEvent->mimeData()->text());
    pEvent->acceptProposedAction();
    emit TextDropped();
}

void CFreqEditCtrl::mousePressEvent(QMouseEvent* pEvent)
{
    if (!m_bAllowDragOut) {
        m_bDragging = false;
        QLineEdit::mousePressEvent(pEvent);
        return;
    }
    if (pEvent->button() == Qt::LeftButton && !m_bDragging) {
        m_bDragging = true;
        if (text().isEmpty())
            return;
        auto* pDrag = new QDrag(this);
        auto* pData = new QMimeData;
        pData->setText(text());
        pDrag->setMimeData(pData);
        if (pDrag->exec(Qt::CopyAction | Qt::MoveAction) == Qt::MoveAction)
            clear();
    }
    QLineEdit::mousePressEvent(pEvent);
}
