#include "rig/controls/MaskEditLogic.h"

#include <algorithm>

void CMaskEditLogic::SetMask(const QString& strMask)
{
    m_aSlots.clear();
    for (qsizetype i = 0; i < strMask.size(); ++i) {
        const QChar ch = strMask[i];
        if (ch == QLatin1Char('\\') && i + 1 < strMask.size()) {
            m_aSlots.push_back({false, strMask[++i]});
        } else if (ch == QLatin1Char('#')) {
            m_aSlots.push_back({true, m_chPrompt});
        } else {
            m_aSlots.push_back({false, ch});
        }
    }
    m_nCaret = m_nSelStart = m_nSelEnd = 0;
    m_nRemainder = 0;
}

void CMaskEditLogic::SetPromptSymbol(QChar chPrompt)
{
    for (Slot& slot : m_aSlots) {
        if (slot.bDigit && slot.ch == m_chPrompt)
            slot.ch = chPrompt;
    }
    m_chPrompt = chPrompt;
}

QString CMaskEditLogic::GetInputData() const
{
    QString str;
    for (const Slot& slot : m_aSlots) {
        if (slot.bDigit)
            str += slot.ch;
    }
    return str;
}

void CMaskEditLogic::SetInputData(const QString& strData)
{
    qsizetype n = 0;
    for (Slot& slot : m_aSlots) {
        if (!slot.bDigit)
            continue;
        const QChar ch = n < strData.size() ? strData[n] : m_chPrompt;
        slot.ch = ch.isDigit() ? ch : m_chPrompt;
        ++n;
    }
    m_nCaret = m_nSelStart = m_nSelEnd = 0;
}

QString CMaskEditLogic::GetWindowText() const
{
    QString str;
    for (const Slot& slot : m_aSlots)
        str += slot.ch;
    return str;
}

int64_t CMaskEditLogic::GetValue() const
{
    const QString strData = GetInputData();
    int64_t nDigits = 0;
    for (const QChar ch : strData) {
        const int nDigit = ch.isDigit() ? ch.digitValue() : 0;
        nDigits = nDigits * 10 + nDigit;
    }
    int64_t nValue = nDigits * m_nMultiplier;
    if (m_nRemainder != 0 && strData == m_strRemainderDigits)
        nValue += m_nRemainder;
    return nValue;
}

bool CMaskEditLogic::SetValue(int64_t nValue)
{
    if (nValue < 0)
        return false;
    const int64_t nMultiplier = m_nMultiplier > 0 ? m_nMultiplier : 1;
    const QString strDigits = QString::number(nValue / nMultiplier);
    const qsizetype nSlots = GetInputData().size();
    if (strDigits.size() > nSlots)
        return false;
    SetInputData(strDigits.rightJustified(nSlots, QLatin1Char('0')));
    Reformat();
    m_nRemainder = nValue % nMultiplier;
    m_strRemainderDigits = GetInputData();
    return true;
}

bool CMaskEditLogic::Reformat()
{
    if (!m_bFrequencyMode)
        return true;
    const int nCaret = m_nCaret;
    const QString strUnchanged = GetInputData();
    QString strWork = strUnchanged;
    if (std::all_of(strWork.begin(), strWork.end(), [&](QChar ch) { return ch == m_chPrompt; }))
        return true;

    const QString strWindow = GetWindowText();
    const qsizetype n = strWindow.indexOf(QLatin1Char('.'));
    if (n > 0) {
        const QString strHead = strWindow.left(n);
        if (!std::all_of(strHead.begin(), strHead.end(), [&](QChar ch) { return ch == m_chPrompt; })) {
            QString strGroup = strUnchanged.left(n);
            strGroup.replace(m_chPrompt, QLatin1Char(' '));
            strGroup.remove(QLatin1Char(' '));
            const unsigned nGroup = strGroup.toUInt();
            const QString strAligned = QString::asprintf("%*.*u", static_cast<int>(n), static_cast<int>(n), nGroup);
            strWork.replace(0, n, strAligned.right(n));
        }
    }
    strWork.replace(m_chPrompt, QLatin1Char('0'));
    for (qsizetype i = 0; i < strWork.size() && strWork[i] == QLatin1Char('0'); ++i)
        strWork[i] = m_chPrompt;

    if (strWork != strUnchanged) {
        SetInputData(strWork);
        m_nCaret = m_nSelStart = m_nSelEnd = nCaret;
    }
    return true;
}

QString CMaskEditLogic::WindowCharAt(int nPos) const
{
    if (nPos < 0 || nPos >= static_cast<int>(m_aSlots.size()))
        return QString();
    return QString(m_aSlots[static_cast<size_t>(nPos)].ch);
}

void CMaskEditLogic::ClearSelection()
{
    const int nFrom = std::min(m_nSelStart, m_nSelEnd);
    const int nTo = std::max(m_nSelStart, m_nSelEnd);
    for (int i = nFrom; i < nTo && i < static_cast<int>(m_aSlots.size()); ++i) {
        if (m_aSlots[static_cast<size_t>(i)].bDigit)
            m_aSlots[static_cast<size_t>(i)].ch = m_chPrompt;
    }
    m_nCaret = m_nSelStart = m_nSelEnd = nFrom;
}

void CMaskEditLogic::TypeIntoSlot(QChar ch)
{
    if (HasSelection())
        ClearSelection();
    // Overwrite: the first digit position at or after the caret takes the character.
    int nPos = m_nCaret;
    while (nPos < static_cast<int>(m_aSlots.size()) && !m_aSlots[static_cast<size_t>(nPos)].bDigit)
        ++nPos;
    if (nPos >= static_cast<int>(m_aSlots.size()))
        return;
    m_aSlots[static_cast<size_t>(nPos)].ch = ch;
    m_nCaret = m_nSelStart = m_nSelEnd = nPos + 1;
}

bool CMaskEditLogic::OnChar(QChar ch)
{
    if (ch == QLatin1Char(' '))
        ch = m_chPrompt;
    if (m_bFrequencyMode && ch == QLatin1Char('.')) {
        if (HasSelection() || WindowCharAt(m_nCaret - 1) == QLatin1String("."))
            return false;
        const QString strWindow = GetWindowText();
        const qsizetype nDot = strWindow.indexOf(QLatin1Char('.'), m_nCaret);
        if (nDot >= 0) {
            m_nCaret = m_nSelStart = m_nSelEnd = static_cast<int>(nDot) + 1;
            return true;
        }
        return false;  // a "." has no digit position to go into
    }
    if (ch.isDigit() || ch == m_chPrompt)
        TypeIntoSlot(ch);
    return false;
}

bool CMaskEditLogic::OnBackspace()
{
    if (!m_bFrequencyMode || HasSelection() || m_nCaret <= 0) {
        if (HasSelection()) {
            ClearSelection();
        } else if (m_nCaret > 0) {
            --m_nCaret;
            Slot& slot = m_aSlots[static_cast<size_t>(m_nCaret)];
            if (slot.bDigit)
                slot.ch = m_chPrompt;
            m_nSelStart = m_nSelEnd = m_nCaret;
        }
        return false;
    }
    Slot& slot = m_aSlots[static_cast<size_t>(m_nCaret - 1)];
    if (slot.bDigit)
        slot.ch = m_chPrompt;
    --m_nCaret;
    m_nSelStart = m_nSelEnd = m_nCaret;
    return false;
}

void CMaskEditLogic::OnDelete()
{
    if (HasSelection()) {
        ClearSelection();
        return;
    }
    if (m_nCaret < static_cast<int>(m_aSlots.size()) && m_aSlots[static_cast<size_t>(m_nCaret)].bDigit)
        m_aSlots[static_cast<size_t>(m_nCaret)].ch = m_chPrompt;
}

bool CMaskEditLogic::OnLeft()
{
    if (m_nCaret > 0)
        --m_nCaret;
    m_nSelStart = m_nSelEnd = m_nCaret;
    return WindowCharAt(m_nCaret) == QLatin1String(".");
}

bool CMaskEditLogic::OnRight()
{
    if (m_nCaret < static_cast<int>(m_aSlots.size()))
        ++m_nCaret;
    m_nSelStart = m_nSelEnd = m_nCaret;
    return WindowCharAt(m_nCaret - 1) == QLatin1String(".");
}
