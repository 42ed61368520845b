#include "rig/controls/BarMeterLogic.h"

#include "station/gui/FontFactory.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

CBarMeterLogic::CBarMeterLogic()
{
    LoadSettings(ControlSettings());
}

void CBarMeterLogic::LoadSettings(const CControlSettings& settings)
{
    m_colBackground = settings.m_colBarMeterBackground;
    m_colText = settings.m_colBarMeterText;
    m_colLow = settings.m_colBarMeterBarsMin;
    m_colHigh = settings.m_colBarMeterBarsMax;
    m_colFree = settings.m_colBarMeterFreeSpace;
    m_nHighPosition = settings.m_nBarsMeterHighPosn;
}

void CBarMeterLogic::Measure(const QString& strText, bool bFullWidth, int nClientWidth, const QPaintDevice* pDevice)
{
    if (bFullWidth || !strText.isEmpty())
        m_strMeasure = strText;
    if ((bFullWidth || !m_strMeasure.isEmpty()) && !m_bFontCreated) {
        m_font = CFontFactory(pDevice).CreateSansSerifFont(8, false);
        m_bFontCreated = true;
        const QFontMetrics fm(m_font, pDevice);
        m_nTextHeight = fm.height();
        m_nLabelWidth = bFullWidth ? nClientWidth : fm.horizontalAdvance(m_strMeasure);
    }
}

bool CBarMeterLogic::SetValue(int nValue, int nSteps, const QString& strLabel)
{
    bool bInvalidate = false;
    if (nValue != m_nValue || nSteps != m_nSteps || strLabel != m_strLabel) {
        m_bPeakEnabled = true;
        m_nValue = nValue;
        m_nSteps = nSteps;
        m_nScaleMax = static_cast<int16_t>(nSteps);
        m_nLevel = -1;
        m_strLabel = strLabel;
        bInvalidate = true;
    }
    if (nValue >= m_nPeak) {
        m_nPeak = m_nFallback = nValue;
        m_bPeakShowing = false;
    } else if (m_bPeakShowing) {
        m_nFallback = nValue;
    }
    return bInvalidate;
}

bool CBarMeterLogic::SetLevel(int nLevel, const QString& strLabel, bool bPeak, bool& bKillTimer)
{
    bKillTimer = false;
    bool bInvalidate = false;
    if (nLevel != m_nLevel || strLabel != m_strLabel) {
        m_bPeakEnabled = bPeak;
        m_nValue = -1;
        m_nLevel = nLevel;
        m_strLabel = strLabel;
        bInvalidate = true;
    }
    if (!bPeak || nLevel > m_nPeak) {
        m_nPeak = bPeak ? nLevel : 0;
        m_bPeakShowing = false;
        m_nFallback = 0;
        bKillTimer = true;
    } else if (m_bPeakShowing) {
        m_nFallback = nLevel;
    }
    return bInvalidate;
}

void CBarMeterLogic::OnPeakTimer()
{
    m_nPeak = m_nFallback;
    m_nFallback = 0;
}

int CBarMeterLogic::ScaledReading(int nRaw) const
{
    const int nSpan = m_nScaleMax - m_nScaleMin;
    if (nSpan <= 0)
        return 0;
    const float fValue = static_cast<float>(std::min<int>(nRaw, m_nScaleMax)) * static_cast<float>(m_nSteps) *
                             (1.0f / static_cast<float>(nSpan)) +
                         0.99999f;
    return static_cast<int>(std::trunc(fValue));
}

int CBarMeterLogic::RowStart(const QSize& sizeClient) const
{
    return sizeClient.height() / 2 + m_nLabelWidth;
}

int CBarMeterLogic::SegmentCount(const QSize& sizeClient) const
{
    const int h = sizeClient.height();
    const int nRowEnd = sizeClient.width() - h / 2;
    const int w = nRowEnd - RowStart(sizeClient);
    if (w < 4)
        return 0;
    return (w + 2) / 6;
}

int CBarMeterLogic::LitCount(int t) const
{
    if (m_nSteps <= 0)
        return 0;
    const int v = m_nLevel == -1 ? m_nValue : ScaledReading(m_nLevel);
    return static_cast<int>(static_cast<int64_t>(t) * v / m_nSteps);
}

COLORREF CBarMeterLogic::BlendColour(int i, int t) const
{
    const int m = t - 1;
    const int K = (m * m_nHighPosition) / 100;
    if (i == 0)
        return m_colLow;
    if (i >= K)
        return m_colHigh;
    int an[3];
    for (int c = 0; c < 3; ++c) {
        const double dLow = static_cast<double>((m_colLow >> (8 * c)) & 0xFF);
        const double dHigh = static_cast<double>((m_colHigh >> (8 * c)) & 0xFF);
        an[c] = static_cast<int>(std::trunc((dLow * (K - i) + dHigh * i) / K));
    }
    return MakeColourRef(an[0], an[1], an[2]);
}

bool CBarMeterLogic::Paint(QPainter& painter, const QSize& sizeClient)
{
    const int h = sizeClient.height();
    painter.fillRect(QRect(QPoint(0, 0), sizeClient), ToQColor(m_colBackground));
    const QRect rcLabel(h / 2, h / 5, sizeClient.width() - 2 * (h / 2), h - 2 * (h / 5));
    if (!m_strLabel.isEmpty()) {
        painter.setFont(m_font);
        painter.setPen(ToQColor(m_colText));
        painter.drawText(rcLabel, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_strLabel);
    }
    if (m_nStyle != 1 || m_nSteps <= 0)
        return false;

    const int t = SegmentCount(sizeClient);
    const int L = LitCount(t);
    const int p = m_nLevel == -1 ? m_nPeak : ScaledReading(m_nPeak);
    const int P = static_cast<int>(static_cast<int64_t>(t) * p / m_nSteps);
    const int x0 = RowStart(sizeClient);
    const int s = SegmentHeight();
    const int nTop = SegmentTop(sizeClient);
    const bool bShowingBefore = m_bPeakShowing;
    for (int i = 0; i < t; ++i) {
        COLORREF c = m_colFree;
        if (i < L) {
            c = BlendColour(i, t);
        } else if (m_bPeakEnabled && ControlSettings().m_bBarsShowPeak && i == P - 1) {
            c = BlendColour(i, t);
            m_bPeakShowing = true;
        }
        painter.fillRect(QRect(x0 + 6 * i, nTop, 4, s), ToQColor(c));
    }
    return !bShowingBefore && m_bPeakShowing;
}
