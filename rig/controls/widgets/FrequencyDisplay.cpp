#include "rig/controls/widgets/FrequencyDisplay.h"

#include "rig/controls/ControlMessages.h"
#include "rig/controls/FrequencyText.h"
#include "station/gui/FontFactory.h"
#include "station/core/RegisteredMessage.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kMkShift = 0x0004;
constexpr int kMkControl = 0x0008;

int Multiplier(int nKeyFlags)
{
    return (nKeyFlags & kMkControl) ? 5 : ((nKeyFlags & kMkShift) ? 2 : 1);
}

int KeyFlagsNow()
{
    const Qt::KeyboardModifiers mods = QGuiApplication::keyboardModifiers();
    return ((mods & Qt::ControlModifier) ? kMkControl : 0) | ((mods & Qt::ShiftModifier) ? kMkShift : 0);
}
}  // namespace

CFrequencyDisplay::CFrequencyDisplay(QWidget* pParent) : QWidget(pParent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);  // the cursor changes over the mode line, dropdowns and header
    m_timerWheel.setSingleShot(true);
    m_timerWheel.setInterval(1);
    connect(&m_timerWheel, &QTimer::timeout, this, &CFrequencyDisplay::OnWheelStep);
    connect(&m_timerRepeat, &QTimer::timeout, this, &CFrequencyDisplay::OnRepeatTick);
    m_timerPending.setSingleShot(true);
    m_timerPending.setInterval(500);
    connect(&m_timerPending, &QTimer::timeout, this, [this] {
        m_logic.ClearPendingText();
        Render(false);
        update();
    });
    LoadSettings();
}

void CFrequencyDisplay::LoadSettings()
{
    const CControlSettings& s = ControlSettings();
    if (m_bAlternative) {
        m_fontSpec = ParseFontSpec(s.m_strFreqDspAltFont);
        m_bShowDropdowns = m_bShowMode = m_bModeBorder = m_bModeFull = false;
        m_colBack = s.FreqDspAltBack();
        m_colText = s.FreqDspAltText();
        m_colOn = s.FreqDspAltTagOn();
        m_colOff = s.FreqDspAltTagOff();
    } else {
        m_fontSpec = ParseFontSpec(s.m_strFreqDspFont);
        m_bShowDropdowns = s.m_bShowDropdowns;
        m_bShowMode = s.m_bShowMode;
        m_bModeBorder = s.m_bShowModeBorder;
        m_bModeFull = s.m_bShowModeFull;
        m_colBack = s.m_colFreqDspBack;
        m_colText = s.m_colFreqDspText;
        m_colOn = s.m_colFreqDspTagOn;
        m_colOff = s.m_colFreqDspTagOff;
    }
}

bool CFrequencyDisplay::DropdownRowShown() const
{
    return m_bShowDropdowns;
}

bool CFrequencyDisplay::ModeLineShown() const
{
    return !m_bShowDropdowns && m_bShowMode && !m_strMode.isEmpty();
}

void CFrequencyDisplay::SetStyle(int nStyle)
{
    m_nStyle = nStyle;
    m_nWParam = nStyle == 1 ? 0x21 : 0x11;
    if (!m_bStyleSet) {
        m_bStyleSet = true;
        unsetCursor();
        LoadSettings();
    }
    const QSize size = this->size();
    if (m_image.isNull() || size.width() > m_image.width() || size.height() > m_image.height())
        m_image = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    FitFont();
    Render(true);
    update();
}

void CFrequencyDisplay::FitFont()
{
    m_fontSmall = CFontFactory(this).CreateSansSerifFont(8, false);
    int nLines = 0;
    if (!m_bAlternative) {
        if ((m_bShowDropdowns || m_bShowMode) && !m_logic.m_bNoExtraLines)
            ++nLines;
        if (m_logic.FixedStepOn() && !m_logic.m_bNoExtraLines)
            ++nLines;
    }
    const int E = m_image.isNull() ? 0 : nLines * (QFontMetrics(m_fontSmall, &m_image).height() + 10);
    const int W = width();
    const int H = height();
    const int R = std::max(E, m_bAlternative ? 4 : 16);
    const int TH = H - R - 16;
    const int TW = W * 95 / 100;
    m_rcTextArea = QRect((W - TW) / 2, (H - TH) / 2, TW, TH);
    QString strSample = GroupFrequencyWithDots(1999999999u);
    if (m_logic.HeaderShown())
        strSample += QStringLiteral(" #");
    const CFontFactory factory(m_image.isNull() ? static_cast<const QPaintDevice*>(this) : &m_image);
    for (int nSize = 255; nSize >= 6; --nSize) {
        QFont font = factory.CreateFaceFont(m_fontSpec.strFace, nSize, m_fontSpec.bBold, m_fontSpec.bItalic);
        const QFontMetrics fm(font, m_image.isNull() ? static_cast<QPaintDevice*>(this) : &m_image);
        if ((fm.horizontalAdvance(strSample) <= TW && fm.height() <= TH) || nSize == 6) {
            m_fontFreq = font;
            m_nFittedSize = nSize;
            break;
        }
    }
    setFont(m_fontFreq);
}

void CFrequencyDisplay::Render(bool bFull)
{
    if (m_image.isNull())
        return;
    m_rcHeader = m_rcMode = QRect();
    m_arcDrop.clear();
    m_arcBoxes.clear();
    m_arcColumns.clear();
    const QString strShown = m_logic.ShownText();
    const int W = width();
    const int H = height();
    QPainter dc(&m_image);
    const QColor back = ToQColor(m_colBack);
    const QColor text = ToQColor(m_colText);
    if (bFull || strShown.isEmpty() || strShown == QLatin1String("0"))
        dc.fillRect(QRect(0, 0, W, H), back);
    else
        dc.fillRect(m_rcTextArea, back);
    if (strShown.isEmpty() || strShown == QLatin1String("0"))
        return;

    const bool bHeader = m_logic.HeaderShown();
    const QFontMetrics fmSmall(m_fontSmall, &m_image);
    auto drawBordered = [&](const QRect& rcText, bool bAbove) {
        const QRect rcBorder(QPoint(rcText.left() - 4, bAbove ? rcText.top() - 4 : rcText.top()),
                             QPoint(rcText.right() + 4, rcText.bottom() + (bAbove ? 0 : 4)));
        dc.setPen(text);
        dc.setBrush(back);
        dc.drawRect(rcBorder.adjusted(0, 0, -1, -1));
        dc.setBrush(Qt::NoBrush);
    };
    dc.setFont(m_fontSmall);
    // Header.
    if (bHeader) {
        const QString strHeader = m_logic.HeaderText();
        const QSize sz(fmSmall.horizontalAdvance(strHeader), fmSmall.height());
        m_rcHeader = QRect((W - sz.width()) / 2, H - 2 - sz.height(), sz.width(), sz.height());
        if (m_bModeBorder) {
            drawBordered(m_rcHeader, true);
            m_rcHeader.adjust(1, 1, -1, -1);
        }
        dc.setPen(text);
        dc.drawText(m_rcHeader, Qt::AlignCenter | Qt::TextSingleLine, strHeader);
    }
    int nTopBottom = 0;  // bottom of the dropdown row or mode line
    if (DropdownRowShown()) {
        const int n = std::min<int>(6, static_cast<int>(m_astrDropValues.size()));
        std::vector<QRect> arc;
        std::vector<QString> astr;
        int x = 0;
        int nGap = -1;
        for (int i = 0; i < n; ++i) {
            const QString& strName = m_astrDropNames[i];
            const QString& strValue = m_astrDropValues[i];
            QString strText = strValue.isEmpty() ? strName : strValue;
            if (m_bModeFull && !strValue.isEmpty() && strValue != strName)
                strText = QStringLiteral("%1: %2").arg(strName, strValue);
            const int nPad = m_bModeBorder ? 12 : 10;
            const QSize sz(fmSmall.horizontalAdvance(strText) + nPad, fmSmall.height() + nPad);
            if (nGap < 0)
                nGap = sz.height();
            const QRect rc(x, 1, sz.width(), sz.height());
            if (rc.left() + rc.width() >= W)
                break;
            arc.push_back(rc);
            astr.push_back(strText);
            x += sz.width() + nGap;
        }
        if (!arc.empty()) {
            const int nTotal = arc.back().left() + arc.back().width();
            const int nShift = (W - nTotal) / 2;
            for (size_t i = 0; i < arc.size(); ++i) {
                QRect rc = arc[i].translated(nShift, 0);
                if (m_bModeBorder) {
                    drawBordered(rc.adjusted(4, 4, -4, 0), true);
                }
                dc.setPen(text);
                dc.drawText(rc.adjusted(1, 1, -1, -1), Qt::AlignCenter | Qt::TextSingleLine, astr[i]);
                m_arcDrop.push_back(rc);
                nTopBottom = std::max(nTopBottom, rc.top() + rc.height());
            }
        }
    } else if (ModeLineShown()) {
        const QSize sz(fmSmall.horizontalAdvance(m_strMode), fmSmall.height());
        m_rcMode = QRect((W - sz.width()) / 2, 2, sz.width(), sz.height());
        if (m_bModeBorder)
            drawBordered(m_rcMode, false);
        dc.setPen(text);
        dc.drawText(m_rcMode, Qt::AlignCenter | Qt::TextSingleLine, m_strMode);
        nTopBottom = m_rcMode.top() + m_rcMode.height() + (m_bModeBorder ? 4 : 0);
    }
    // Frequency text.
    const QString strText = bHeader ? strShown + QStringLiteral(" #") : strShown;
    const int nTextTop = (bHeader ? 0 : m_rcTextArea.top()) + nTopBottom;
    const int nTextBottom = bHeader ? m_rcHeader.top() : m_rcTextArea.top() + m_rcTextArea.height();
    const QRect rcText(m_rcTextArea.left(), nTextTop, m_rcTextArea.width(), std::max(0, nTextBottom - nTextTop));
    dc.setFont(m_fontFreq);
    dc.setPen(text);
    dc.drawText(rcText, Qt::AlignCenter | Qt::TextSingleLine, strText);
    if (m_logic.m_bDisplayOnly)
        return;
    // Digit boxes, columns and markers.
    const int nDigitTop = nTopBottom;
    const int nDigitBottom = bHeader ? m_rcHeader.top() : H;
    const QFontMetrics fm(m_fontFreq, &m_image);
    const int X = W - (W - fm.horizontalAdvance(strText)) / 2;
    const int D = fm.capHeight();
    const int nBoxTop = nDigitTop + (nDigitBottom - nDigitTop - D) / 2;
    const int nBoxBottom = nBoxTop + D - 1;
    int nPrevWidth = 0;
    for (int k = 1; k <= strText.size() && m_arcBoxes.size() < 21; ++k) {
        const int S = fm.horizontalAdvance(strText.right(k));
        const QChar ch = strText[strText.size() - k];
        const bool bPosition = ch.isDigit() || (k == 1 && bHeader);
        if (bPosition) {
            const int c = S - nPrevWidth;
            const int nInset = c / 5;
            const int nLeft = X - S + nInset;
            const int nRight = X - nPrevWidth - nInset;
            m_arcBoxes.push_back(QRect(QPoint(nLeft, nBoxTop), QPoint(nRight - 1, nBoxBottom)));
            m_arcColumns.push_back(QRect(QPoint(nLeft, nDigitTop), QPoint(nRight - 1, nDigitBottom - 1)));
        }
        nPrevWidth = S;
    }
    m_logic.ClampAndSaveHot();
    if (!m_arcBoxes.empty()) {
        dc.fillRect(QRect(0, nBoxTop - 8, W, 3), back);
        dc.fillRect(QRect(0, nBoxBottom + 1 + 4, W, 3), back);
        for (size_t i = 0; i < m_arcBoxes.size(); ++i) {
            const QColor colour = ToQColor(static_cast<int>(i) == m_logic.HotPosition() ? m_colOn : m_colOff);
            const QRect& rc = m_arcBoxes[i];
            dc.fillRect(QRect(rc.left(), nBoxTop - 8, rc.width(), 3), colour);
            dc.fillRect(QRect(rc.left(), nBoxBottom + 1 + 4, rc.width(), 3), colour);
        }
    }
}

void CFrequencyDisplay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_image.isNull())
        p.fillRect(rect(), ToQColor(m_colBack));
    else
        p.drawImage(0, 0, m_image);
}

void CFrequencyDisplay::resizeEvent(QResizeEvent* pEvent)
{
    QWidget::resizeEvent(pEvent);
    if (m_bStyleSet)
        SetStyle(m_nStyle);
}

void CFrequencyDisplay::SetFrequencyText(const QString& strText)
{
    if (strText == m_logic.DisplayedText())
        return;
    m_logic.SetDisplayedText(strText);
    Render(false);
    update();
}

void CFrequencyDisplay::SetModeText(const QString& strText)
{
    m_strMode = strText;
    if (m_bShowMode && !m_bShowDropdowns) {
        Render(true);
        update();
    }
}

void CFrequencyDisplay::AddDropdown(const QString& strName, const QString& strValue, uint32_t nId)
{
    m_astrDropNames.append(strName);
    m_astrDropValues.append(strValue);
    m_anDropIds.push_back(nId);
}

void CFrequencyDisplay::SetDropdownValue(const QString& strName, const QString& strValue)
{
    if (strValue.isEmpty())
        return;
    const qsizetype i = m_astrDropNames.indexOf(strName);
    if (i >= 0) {
        if (m_astrDropValues[i] == strValue)
            return;
        m_astrDropValues[i] = strValue;
    }
    if (DropdownRowShown()) {
        Render(true);
        update();
    }
}

void CFrequencyDisplay::SetAppearance(const QString& strFont, COLORREF colBack, COLORREF colText, COLORREF colOn,
                                      COLORREF colOff)
{
    m_fontSpec = ParseFontSpec(strFont);
    m_colBack = colBack;
    m_colText = colText;
    m_colOn = colOn;
    m_colOff = colOff;
    if (m_bStyleSet) {
        FitFont();
        Render(true);
        update();
    }
}

uint32_t CFrequencyDisplay::GetFrequency() const
{
    return static_cast<uint32_t>(ReadDisplayedFrequency(m_logic.DisplayedText()));
}

void CFrequencyDisplay::SendRaw(unsigned wParam, uint32_t nValue)
{
    if (QWidget* pParent = parentWidget())
        SendRegisteredMessage(pParent, ControlMessages::SetFreq(), wParam, static_cast<intptr_t>(nValue));
}

void CFrequencyDisplay::Send(uint32_t nValue)
{
    SendRaw(m_nWParam, nValue);
}

void CFrequencyDisplay::StartPending()
{
    Render(false);
    update();
    m_timerPending.start();
}

void CFrequencyDisplay::OnKey(int nVirtualKey, int nRepeat)
{
    const CFrequencyDisplayLogic::KeyResult result = m_logic.OnKey(nVirtualKey, nRepeat, Multiplier(KeyFlagsNow()));
    if (result.bBeep)
        QApplication::beep();
    if (result.bRepaint && !result.nSend) {
        Render(true);
        update();
    }
    if (result.nSend) {
        Send(*result.nSend);
        if (result.bRepaint)
            Render(true);
        StartPending();
    }
}

void CFrequencyDisplay::StepDigit(int nPos, bool bUp)
{
    if (const std::optional<uint32_t> nSend = m_logic.StepDigit(nPos, bUp)) {
        Send(*nSend);
        StartPending();
    }
}

void CFrequencyDisplay::QueueWheel(int nKeyFlags, int nDelta, int x, int y)
{
    m_nWheelFlags = nKeyFlags;
    m_nWheelDelta = nDelta;
    m_ptWheel = QPoint(x, y);
    m_timerWheel.start();
}

void CFrequencyDisplay::OnWheelStep()
{
    m_timerWheel.stop();
    if (m_logic.m_bDisplayOnly)
        return;
    const QPoint pt = mapFromGlobal(m_ptWheel);
    if (m_logic.FixedStepOn() && m_logic.m_bFixedStepsAllowed && m_rcHeader.contains(pt)) {
        m_logic.WheelOverHeader(m_nWheelDelta);
        OnNewSettings();
        return;
    }
    if (m_arcBoxes.empty() || !rect().contains(pt))
        return;
    for (size_t i = 0; i < m_arcBoxes.size(); ++i) {
        if (m_arcBoxes[i].contains(pt) && static_cast<int>(i) != m_logic.HotPosition()) {
            m_logic.SetHotPosition(static_cast<int>(i));
            Render(true);
            update();
            break;
        }
    }
    if (const std::optional<uint32_t> nSend = m_logic.WheelStep(m_nWheelDelta, Multiplier(m_nWheelFlags)))
        Send(*nSend);
}

void CFrequencyDisplay::PostMenu(unsigned int nMsg, uintptr_t wParam, const QRect& rcBox)
{
    const QPoint pt = mapToGlobal(QPoint(rcBox.left(), rcBox.top() + rcBox.height()));
    const intptr_t lParam = (static_cast<intptr_t>(pt.x() & 0xFFFF) << 16) | (pt.y() & 0xFFFF);
    if (QWidget* pParent = parentWidget())
        PostRegisteredMessage(pParent, nMsg, wParam, lParam);
}

void CFrequencyDisplay::mousePressEvent(QMouseEvent* pEvent)
{
    QWidget::mousePressEvent(pEvent);
    if (pEvent->button() != Qt::LeftButton || m_logic.m_bDisplayOnly)
        return;
    const QPoint pt = pEvent->position().toPoint();
    m_ptMouse = pt;
    if (m_rcMode.contains(pt)) {
        PostMenu(ControlMessages::MenuMode(), 0, m_rcMode);
        return;
    }
    for (size_t i = 0; i < m_arcDrop.size(); ++i) {
        if (m_arcDrop[i].contains(pt)) {
            PostMenu(ControlMessages::MenuDropdown(), m_anDropIds[i], m_arcDrop[i]);
            return;
        }
    }
    if (m_logic.HeaderShown() && m_rcHeader.contains(pt)) {
        ShowFixedStepMenu();
        return;
    }
    for (size_t i = 0; i < m_arcColumns.size(); ++i) {
        if (!m_arcColumns[i].contains(pt)) {
            m_nRepeat = 0;
            m_timerRepeat.start(500);
            continue;
        }
        if (static_cast<int>(i) != m_logic.HotPosition()) {
            m_logic.SetHotPosition(static_cast<int>(i));
            Render(true);
            update();
            return;
        }
        const QRect& rcBox = m_arcBoxes[i];
        const int h = rcBox.height() / 2 - 2;
        std::optional<uint32_t> nSend;
        if (pt.y() < rcBox.top() + h)
            nSend = m_logic.ClickStep(true);
        else if (pt.y() > rcBox.bottom() + 1 - h)
            nSend = m_logic.ClickStep(false);
        if (nSend)
            Send(*nSend);
        return;
    }
}

void CFrequencyDisplay::OnRepeatTick()
{
    const int nHot = m_logic.HotPosition();
    if (nHot < 0 || nHot >= static_cast<int>(m_arcBoxes.size()))
        return;
    const QRect& rcBox = m_arcBoxes[static_cast<size_t>(nHot)];
    const int h = rcBox.height() / 2 - 2;
    const QPoint pt = m_ptMouse;
    if (pt.x() >= rcBox.left() && pt.x() <= rcBox.right()) {
        std::optional<uint32_t> nSend;
        if (pt.y() >= 0 && pt.y() < rcBox.top() + h)
            nSend = m_logic.ClickStep(true);
        else if (pt.y() > rcBox.bottom() + 1 - h && pt.y() < height())
            nSend = m_logic.ClickStep(false);
        if (nSend)
            Send(*nSend);
    }
    if (m_nRepeat == 0)
        m_timerRepeat.start(200);
    ++m_nRepeat;
}

void CFrequencyDisplay::mouseReleaseEvent(QMouseEvent* pEvent)
{
    QWidget::mouseReleaseEvent(pEvent);
    m_timerRepeat.stop();
}

void CFrequencyDisplay::mouseMoveEvent(QMouseEvent* pEvent)
{
    QWidget::mouseMoveEvent(pEvent);
    m_ptMouse = pEvent->position().toPoint();
    // An arrow with a list sign over the mode line and the dropdowns, an arrow with an
    // up-and-down sign over the fixed-step header, the usual arrow elsewhere.
    bool bList = m_bShowMode && m_rcMode.contains(m_ptMouse);
    for (const QRect& rc : m_arcDrop)
        bList = bList || (m_bShowDropdowns && rc.contains(m_ptMouse));
    if (bList)
        setCursor(Qt::PointingHandCursor);
    else if (m_logic.FixedStepOn() && m_rcHeader.contains(m_ptMouse))
        setCursor(Qt::SizeVerCursor);
    else
        unsetCursor();
    if (m_nRepeat != 0) {
        m_nRepeat = 0;
        m_timerRepeat.stop();
    }
}

void CFrequencyDisplay::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    if (m_logic.m_bDisplayOnly)
        return;
    const QPoint pt = pEvent->position().toPoint();
    if ((m_logic.HeaderShown() && m_rcHeader.contains(pt)) || m_rcMode.contains(pt))
        return;
    for (const QRect& rc : m_arcDrop) {
        if (rc.contains(pt))
            return;
    }
    for (const QRect& rc : m_arcColumns) {
        if (rc.contains(pt))
            return;
    }
    SendRaw(ControlMessages::kOpenEntry, 0);
}

void CFrequencyDisplay::contextMenuEvent(QContextMenuEvent*)
{
    if (!m_logic.m_bNoExtraLines && m_logic.m_bFixedStepsAllowed)
        ShowFixedStepMenu();
}

bool CFrequencyDisplay::event(QEvent* pEvent)
{
    if (pEvent->type() == CRegisteredMessageEvent::EventType()) {
        auto* pMsg = static_cast<CRegisteredMessageEvent*>(pEvent);
        if (pMsg->m_nMsg == ControlMessages::NewSettings()) {
            OnNewSettings();
            return true;
        }
    }
    return QWidget::event(pEvent);
}

QMenu* CFrequencyDisplay::BuildFixedStepMenu()
{
    auto* pMenu = new QMenu(this);
    pMenu->setTitle(QStringLiteral("Fixed Steps"));
    pMenu->addSection(QStringLiteral("Fixed Steps"));
    for (int i = 0; i < kFixedStepCount; ++i) {
        QAction* pAction = pMenu->addAction(QString::fromLatin1(FixedStepTableRow(i).pszName));
        pAction->setData(FixedStepCmd::First + i);
        pAction->setCheckable(true);
        pAction->setChecked(m_logic.FixedStepOn() && m_logic.StepIndex() == i);
    }
    if (m_logic.FixedStepOn()) {
        pMenu->addSeparator();
        pMenu->addAction(QStringLiteral("Disable"))->setData(FixedStepCmd::Disable);
    }
    pMenu->addSeparator();
    pMenu->addAction(QStringLiteral("Rounding - Info"))->setData(FixedStepCmd::RoundingInfo);
    QAction* pRound = pMenu->addAction(QStringLiteral("Rounding - Enable"));
    pRound->setData(FixedStepCmd::RoundingToggle);
    pRound->setCheckable(true);
    pRound->setChecked(m_logic.Rounding());
    return pMenu;
}

void CFrequencyDisplay::ShowFixedStepMenu()
{
    QMenu* pMenu = BuildFixedStepMenu();
    setCursor(Qt::ArrowCursor);
    QAction* pChosen = pMenu->exec(QCursor::pos());
    unsetCursor();
    if (pChosen && pChosen->data().isValid())
        OnFixedStepCommand(pChosen->data().toInt());
    pMenu->deleteLater();
}

void CFrequencyDisplay::OnFixedStepCommand(int nId)
{
    if (m_logic.OnFixedStepCommand(nId)) {
        QMessageBox::information(
            this, QStringLiteral("Rounding"),
            QStringLiteral("When rounding is On the frequency is rounded up or down to an exact multiple of the step size."));
        return;
    }
    OnNewSettings();
}

void CFrequencyDisplay::OnNewSettings()
{
    LoadSettings();
    m_logic.ReloadOptions();
    if (m_bStyleSet) {
        FitFont();
        Render(true);
        update();
    }
}
