#include "rig/controls/widgets/MaskEdit.h"

#include "rig/controls/ControlMessages.h"
#include "station/gui/FontFactory.h"
#include "station/core/RegisteredMessage.h"

#include <QKeyEvent>

CMaskEdit::CMaskEdit(QWidget* pParent) : QLineEdit(pParent)
{
    m_logic.SetMask(QString());
}

void CMaskEdit::SetMask(const QString& strMask)
{
    m_logic.SetMask(strMask);
    SyncFromLogic();
}

void CMaskEdit::SetPromptSymbol(QChar chPrompt)
{
    m_logic.SetPromptSymbol(chPrompt);
    SyncFromLogic();
}

void CMaskEdit::SetInputData(const QString& strData)
{
    m_logic.SetInputData(strData);
    SyncFromLogic();
}

bool CMaskEdit::SetValue(int64_t nValue)
{
    const bool bOk = m_logic.SetValue(nValue);
    SyncFromLogic();
    return bOk;
}

bool CMaskEdit::Reformat()
{
    SyncSelectionToLogic();
    const bool bResult = m_logic.Reformat();
    SyncFromLogic();
    return bResult;
}

void CMaskEdit::SetDefaultFont()
{
    setFont(CFontFactory(this).CreateSansSerifFont(10, false));
}

void CMaskEdit::SetCustomColours(bool bOn, COLORREF colBack, COLORREF colText)
{
    QPalette pal = palette();
    if (bOn) {
        pal.setColor(QPalette::Base, ToQColor(colBack));
        pal.setColor(QPalette::Text, ToQColor(colText));
    } else {
        pal = QPalette();
    }
    setPalette(pal);
}

void CMaskEdit::SyncFromLogic()
{
    const QSignalBlocker block(this);
    setText(m_logic.GetWindowText());
    if (m_logic.m_nSelStart != m_logic.m_nSelEnd)
        setSelection(m_logic.m_nSelStart, m_logic.m_nSelEnd - m_logic.m_nSelStart);
    else
        setCursorPosition(m_logic.m_nCaret);
}

void CMaskEdit::SyncSelectionToLogic()
{
    if (hasSelectedText()) {
        m_logic.m_nSelStart = selectionStart();
        m_logic.m_nSelEnd = selectionEnd();
        m_logic.m_nCaret = cursorPosition();
    } else {
        m_logic.m_nCaret = m_logic.m_nSelStart = m_logic.m_nSelEnd = cursorPosition();
    }
}

void CMaskEdit::PostUpdate()
{
    PostRegisteredMessage(this, ControlMessages::Update());
}

void CMaskEdit::keyPressEvent(QKeyEvent* pEvent)
{
    SyncSelectionToLogic();
    const int nKey = pEvent->key();
    bool bUpdate = false;
    if (nKey == Qt::Key_Backspace) {
        bUpdate = m_logic.OnBackspace();
    } else if (nKey == Qt::Key_Delete) {
        m_logic.OnDelete();
    } else if (nKey == Qt::Key_Left && pEvent->modifiers() == Qt::NoModifier) {
        bUpdate = m_logic.OnLeft();
    } else if (nKey == Qt::Key_Right && pEvent->modifiers() == Qt::NoModifier) {
        bUpdate = m_logic.OnRight();
    } else if (!pEvent->text().isEmpty() && pEvent->text()[0].isPrint() &&
               !(pEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        for (const QChar ch : pEvent->text())
            bUpdate = m_logic.OnChar(ch) || bUpdate;
    } else {
        QLineEdit::keyPressEvent(pEvent);  // navigation, copy and the like
        return;
    }
    const QString strBefore = text();
    SyncFromLogic();
    if (text() != strBefore)
        emit textEdited(text());
    if (bUpdate)
        PostUpdate();
}

void CMaskEdit::focusOutEvent(QFocusEvent* pEvent)
{
    QLineEdit::focusOutEvent(pEvent);
    Reformat();
}

bool CMaskEdit::event(QEvent* pEvent)
{
    if (pEvent->type() == CRegisteredMessageEvent::EventType() &&
        static_cast<CRegisteredMessageEvent*>(pEvent)->m_nMsg == ControlMessages::Update()) {
        Reformat();
        return true;
    }
    return QLineEdit::event(pEvent);
}
