#include "rig/controls/DrawSingleBand.h"

#include "station/gui/FontFactory.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>

namespace {

WinRect MakeRect(int l, int t, int r, int b)
{
    WinRect rc;
    rc.left = l;
    rc.top = t;
    rc.right = r;
    rc.bottom = b;
    return rc;
}

COLORREF WithLightness(COLORREF c, double dLightness)
{
    HslColour hsl = RGBToHSL(c);
    hsl.l = std::clamp(dLightness, 0.0, 1.0);
    return HSLToRGB(hsl);
}

// Text drawn the way the dial draws it: single line, no prefix processing.
void DrawTextIn(QPainter& dc, const WinRect& rc, int nFlags, const QString& str)
{
    dc.drawText(rc.ToQRect(), nFlags | Qt::TextSingleLine, str);
}

// A vertical or horizontal 1-pixel line from (x1, y1) up to but excluding (x2, y2), as
// the platform's line drawing does.
void Line(QPainter& dc, int x1, int y1, int x2, int y2, COLORREF c)
{
    if (x1 == x2) {
        if (y2 < y1)
            std::swap(y1, y2), ++y1, ++y2;
        dc.fillRect(QRect(x1, y1, 1, y2 - y1), ToQColor(c));
    } else if (y1 == y2) {
        if (x2 < x1)
            std::swap(x1, x2), ++x1, ++x2;
        dc.fillRect(QRect(x1, y1, x2 - x1, 1), ToQColor(c));
    } else {
        dc.setPen(ToQColor(c));
        dc.drawLine(x1, y1, x2, y2);
    }
}

const uint32_t kMajorSteps[] = {200,    500,    1000,    2500,    5000,    10000,   25000,   50000,
                                100000, 250000, 500000, 1000000, 2500000, 5000000, 10000000};

uint32_t MinorFor(uint32_t nMajor)
{
    switch (nMajor) {
    case 100: return 20;
    case 200: return 50;
    case 500: return 100;
    case 1000: return 200;
    case 2500: return 500;
    case 5000: return 1000;
    case 10000: return 2000;
    case 25000: return 5000;
    case 50000: return 10000;
    case 100000: return 20000;
    case 250000: return 50000;
    case 500000: return 100000;
    case 1000000: return 200000;
    case 2500000: return 500000;
    case 5000000: return 1000000;
    case 10000000: return 2000000;
    default: return nMajor / 5;
    }
}

}  // namespace

BandMarkerSources& BandMarkers()
{
    static BandMarkerSources sources;
    return sources;
}

void CDrawRoundedBar::Draw(QPainter& dc, const WinRect& rcIn, COLORREF colour) const
{
    WinRect rc = rcIn;
    const int n = std::max(1, rc.Height() / 2 - 1);
    const double dStep = static_cast<double>(m_fRange) / n;
    double L = RGBToHSL(colour).l;
    L = std::max(L, dStep);
    if (m_fRange + L > 1.0)
        L = 1.0 - m_fRange;
    const double dStart = std::max(0.0, L - dStep);
    dc.save();
    dc.setRenderHint(QPainter::Antialiasing, false);
    dc.setPen(Qt::NoPen);
    auto roundRect = [&](const WinRect& r, double dL) {
        dc.setBrush(ToQColor(WithLightness(colour, dL)));
        dc.drawRoundedRect(r.ToQRect(), 1, 1);
    };
    if (!rc.IsEmpty())
        roundRect(rc, dStart);
    rc.Deflate(1, 1);
    L = dStart + dStep;
    while (!rc.IsEmpty()) {
        roundRect(rc, L);
        rc.top += 1;
        rc.bottom -= 1;
        L = std::min(1.0, L + dStep);
    }
    dc.restore();
}

CDrawSingleBand::CDrawSingleBand()
{
    LoadSettings(ControlSettings());
}

void CDrawSingleBand::LoadSettings(const CControlSettings& s)
{
    const COLORREF acol[16] = {s.m_colBandBackground,  s.m_colBandInfo,        s.m_colBandLineActive,
                               s.m_colBandTextActive,  s.m_colBandInsideActive, s.m_colBandLineNormal,
                               s.m_colBandTextNormal,  s.m_colBandInsideNormal, s.m_colBandHotSpot,
                               s.m_colBandTitle,       s.m_colBandTitleButton, s.m_colBandTitleInside,
                               s.m_colFineLine,        s.m_colFineText,        s.m_colFineInside,
                               s.m_colFineHotSpot};
    std::copy(std::begin(acol), std::end(acol), std::begin(m_acolPalette));
    m_astrFontSettings[0] = s.m_strBandFontBand;
    m_astrFontSettings[1] = s.m_strBandFontBttn;
    m_astrFontSettings[2] = s.m_strBandFontFreq;
    m_astrFontSettings[3] = s.m_strBandFontInfo;
    m_astrFontSettings[4] = s.m_strBandFontTitle;
}

void CDrawSingleBand::CreateFonts(const QPaintDevice* pDevice)
{
    const CFontFactory factory(pDevice);
    auto make = [&](const QString& strSetting) {
        const FontSpec spec = ParseFontSpec(strSetting);
        return factory.CreateFaceFont(spec.strFace, spec.nSize, spec.bBold, spec.bItalic);
    };
    m_fontName = make(m_astrFontSettings[0]);
    m_fontKeypad = make(m_astrFontSettings[1]);
    m_fontLabel = make(m_astrFontSettings[2]);
    m_fontInfo = make(m_astrFontSettings[3]);
    m_fontTitle = make(m_astrFontSettings[4]);
    m_nNameHeight = 0;
}

void CDrawSingleBand::FillRect(QPainter& dc, const WinRect& rc, COLORREF c) const
{
    if (!rc.IsEmpty())
        dc.fillRect(rc.ToQRect(), ToQColor(c));
}

void CDrawSingleBand::DrawRaisedEdge(QPainter& dc, const WinRect& rc, COLORREF face) const
{
    const COLORREF light = LightColour(face);
    const COLORREF dark = DarkColour(face);
    Line(dc, rc.left, rc.top, rc.right, rc.top, light);
    Line(dc, rc.left, rc.top, rc.left, rc.bottom, light);
    Line(dc, rc.left, rc.bottom - 1, rc.right, rc.bottom - 1, dark);
    Line(dc, rc.right - 1, rc.top, rc.right - 1, rc.bottom, dark);
}

void CDrawSingleBand::ChooseSteps(uint32_t nSpan, uint32_t& nMajor, uint32_t& nMinor)
{
    nMajor = 0;
    nMinor = 0;
    for (const uint32_t nStep : kMajorSteps) {
        if (nSpan / nStep < 16) {
            nMajor = nStep;
            nMinor = MinorFor(nStep);
            return;
        }
    }
}

int CDrawSingleBand::DrawBandScale(QPainter& dc, const WinRect& rcArea, WinRect& rcUsed, bool* pbActive, bool bFine,
                                   uint32_t nCurrent, const QString& strBand, int nNameInset, int nLabelInset,
                                   uint32_t nLow, uint32_t nHigh, CFaveMarkers* pMarkers, int nMarkerSize)
{
    dc.save();
    dc.setRenderHint(QPainter::Antialiasing, false);
    dc.setRenderHint(QPainter::TextAntialiasing, false);
    // Style.
    const bool bActive = !bFine && pbActive && *pbActive;
    const bool bRaised = bFine || bActive;
    const COLORREF colLine = m_acolPalette[bFine ? 12 : (bActive ? 2 : 5)];
    const COLORREF colText = m_acolPalette[bFine ? 13 : (bActive ? 3 : 6)];
    const COLORREF colInside = m_acolPalette[bFine ? 14 : (bActive ? 4 : 7)];
    const COLORREF colBack = m_acolPalette[0];
    const COLORREF colPointer = m_acolPalette[bFine ? 15 : 8];

    // 1. Reset.
    m_ptPointer = QPoint(0, 0);
    if (pMarkers) {
        pMarkers->bValid = false;
        pMarkers->rcMarkers = WinRect();
        pMarkers->anIndexPlusOne.clear();
        pMarkers->anKind.clear();
        pMarkers->bValid = true;
    }
    // 2. Metrics.
    if (m_nNameHeight == 0) {
        m_nNameHeight = QFontMetrics(m_fontName, dc.device()).height();
        m_nLabelHeight = QFontMetrics(m_fontLabel, dc.device()).height();
    }
    const BandMarkerSources& sources = BandMarkers();
    const bool bMarkersOn = sources.bShowFavourites || sources.bShowQuickSave;
    const int h = m_nLabelHeight;
    const int A = std::max(3, h / 2);
    const int B = std::max(6, h);
    const int C = h * 2 / 3;
    const int T = A + 1 + C + h + B;
    const int R = bMarkersOn ? std::max(11, h) : h;
    // 3. Area.
    WinRect rcOut = rcArea;
    rcOut.bottom = rcOut.top + R + T;
    FillRect(dc, rcOut, colBack);
    rcOut.top += R;
    const int y0 = rcOut.top;
    rcUsed = rcOut;
    // 4. Band name at both ends, centred on the bar.
    dc.setFont(m_fontName);
    dc.setPen(ToQColor(colText));
    const WinRect rcNameBand = MakeRect(rcOut.left, y0 + B, rcOut.right, y0 + B + C);
    const QFontMetrics fmName(m_fontName, dc.device());
    const int nNameWidth = fmName.horizontalAdvance(strBand);
    const int nNameTop = rcNameBand.top + (rcNameBand.Height() - m_nNameHeight) / 2;
    m_rcEndNames[0] = MakeRect(rcOut.left, nNameTop, rcOut.left + nNameWidth, nNameTop + m_nNameHeight);
    m_rcEndNames[1] = MakeRect(rcOut.right - nNameWidth, nNameTop, rcOut.right, nNameTop + m_nNameHeight);
    DrawTextIn(dc, m_rcEndNames[0], Qt::AlignLeft | Qt::AlignVCenter, strBand);
    DrawTextIn(dc, m_rcEndNames[1], Qt::AlignRight | Qt::AlignVCenter, strBand);
    // 5. Ends.
    const int left = rcOut.left + nNameInset + nLabelInset / 2 + 10;
    const int right = rcOut.right - nLabelInset / 2 - nNameInset - 4;
    const int W = right - left;
    Line(dc, left, y0, left, y0 + T - h, colLine);
    Line(dc, right, y0, right, y0 + T - h, colLine);
    // 6. Scale buttons.
    m_rcScaleButtons[0] = WinRect();
    m_rcScaleButtons[1] = WinRect();
    if (bRaised) {
        int S = std::min(13, (T - h - 4) / 2);
        if (S % 2 == 0)
            S -= 1;
        m_rcScaleButtons[1] = MakeRect(right + 3, y0, right + 3 + S, y0 + S);
        DrawScaleButton(dc, m_rcScaleButtons[1], false);
        if (bFine) {
            m_rcScaleButtons[0] = MakeRect(right + 3, y0 + T - h - S, right + 3 + S, y0 + T - h);
            DrawScaleButton(dc, m_rcScaleButtons[0], true);
        }
    }
    // 7. Steps.
    uint32_t nSpan = nHigh - nLow;
    uint32_t nMajor = 0;
    uint32_t nMinor = 0;
    ChooseSteps(nSpan, nMajor, nMinor);
    const uint32_t nDiv = nSpan < 200000 ? 1 : nSpan / 100000;
    const uint32_t nOrigLow = nLow;
    const uint32_t nOrigSpan = nSpan;
    if (nMajor != 0 && W > 0) {
        // 8. Fine spacing.
        int nPxMinor = 0;
        int nPxMajor = 0;
        if (bFine) {
            nPxMinor = std::max(1, static_cast<int>(static_cast<double>(W) * nMinor / nSpan));
            nPxMajor = static_cast<int>(static_cast<int64_t>(nPxMinor) * nMajor / nMinor);
            const uint32_t nNewSpan = static_cast<uint32_t>(
                std::max<int64_t>(1, static_cast<int64_t>(W) * nMinor / nPxMinor));
            const int64_t nHalf = (static_cast<int64_t>(nNewSpan) - nSpan / nDiv) / 2;
            if (nHalf < static_cast<int64_t>(nLow)) {
                nLow = static_cast<uint32_t>(nLow - nHalf);
                nHigh = nNewSpan + nLow;
            } else {
                nLow = 0;
                nHigh = nNewSpan;
            }
            nSpan = nHigh - nLow;
        }
        // 9. Register the scale.
        const WinRect rcScale = MakeRect(left, y0, right + 1, y0 + T - h);
        auto it = std::find_if(m_aScales.begin(), m_aScales.end(), [&](const ScaleEntry& e) { return e.rc == rcScale; });
        if (it != m_aScales.end()) {
            it->nLow = nLow;
            it->nHigh = nHigh;
        } else if (static_cast<int>(m_aScales.size()) < kTableCapacity) {
            m_aScales.push_back({rcScale, nLow, nHigh});
        }
        // 10. Major ticks in three passes, each with its label.
        struct Tick {
            int x;
            uint32_t nFreq;
        };
        std::vector<Tick> aTicks;
        const uint32_t nLowModMajor = nLow % nMajor;
        int x0 = 0;
        for (int64_t j = 0;; ++j) {
            int x = static_cast<int>(std::trunc(static_cast<double>(W) *
                                                    (static_cast<double>(j * nMajor) - nLowModMajor) / nSpan +
                                                0.5));
            if (j == 0)
                x0 = x;
            else if (bFine)
                x = static_cast<int>(j * nPxMajor + x0);
            if (x > W)
                break;
            if (x >= 0)
                aTicks.push_back({x, static_cast<uint32_t>(nLow + j * nMajor - nLowModMajor)});
            if (j > 10000)
                break;
        }
        std::vector<WinRect> arcDrawn;
        m_nLabelsThisScale = 0;
        for (int nPass = 0; nPass < 3; ++nPass) {
            QList<QLine> aLines;
            for (const Tick& tick : aTicks) {
                const int nTickPass = tick.nFreq % (10 * nMajor) == 0 ? 0 : (tick.nFreq % (2 * nMajor) == 0 ? 1 : 2);
                if (nTickPass != nPass)
                    continue;
                Line(dc, left + tick.x, y0 + B / 3, left + tick.x, y0 + B + C + A, colLine);
                if (m_nLabelsThisScale < 17) {
                    dc.setPen(ToQColor(colText));
                    DrawFreqLabel(dc, tick.nFreq, nMajor, QPoint(left + tick.x, y0 + T - h), arcDrawn);
                }
            }
        }
        // 11. Minor ticks.
        const uint32_t nLowModMinor = nLow % nMinor;
        for (int64_t k = 1; k < 100000; ++k) {
            const uint64_t nFreq = nLow + k * nMinor - nLowModMinor;
            int x = 0;
            if (bFine) {
                x = static_cast<int>(x0 - nPxMajor + k * nPxMinor);
            } else {
                x = static_cast<int>(std::trunc(static_cast<double>(W) *
                                                    (static_cast<double>(k * nMinor) - nLowModMinor) / nSpan +
                                                0.5));
            }
            if (x >= W)
                break;
            if (x < 0 || (!bFine && nFreq % nMajor == 0))
                continue;
            Line(dc, left + x, y0 + 2 * B / 3, left + x, y0 + B + C + A / 2, colLine);
        }
    }
    // 12. Bar.
    const WinRect rcBar = MakeRect(left, y0 + B, right + 1, y0 + B + C);
    FillRect(dc, rcBar, colLine);
    WinRect rcInner = rcBar;
    rcInner.Deflate(1, 1);
    FillRect(dc, rcInner, DarkColour(colInside));
    if (bRaised) {
        CDrawRoundedBar().Draw(dc, rcInner, colInside);
    } else {
        WinRect rcFlat = rcBar;
        rcFlat.Deflate(2, 2);
        FillRect(dc, rcFlat, colInside);
    }
    // 13. Markers.
    if (pMarkers && bMarkersOn && nOrigSpan > 0) {
        struct Mark {
            uint32_t nHz;
            uint32_t nIndex;
            uint32_t nKind;
        };
        std::vector<Mark> aMarks;
        if (sources.bShowFavourites) {
            for (size_t i = 0; i < sources.aFavourites.size(); ++i) {
                const auto& fav = sources.aFavourites[i];
                if (fav.bShown && fav.nHz > nOrigLow && fav.nHz < nOrigLow + nOrigSpan)
                    aMarks.push_back({fav.nHz, static_cast<uint32_t>(i), 0});
            }
        }
        if (sources.bShowQuickSave) {
            for (size_t i = 0; i < sources.anQuickSave.size(); ++i) {
                const uint32_t f = sources.anQuickSave[i];
                if (f > nOrigLow && f < nOrigLow + nOrigSpan)
                    aMarks.push_back({f, static_cast<uint32_t>(i), 1});
            }
        }
        std::stable_sort(aMarks.begin(), aMarks.end(), [](const Mark& a, const Mark& b) { return a.nHz < b.nHz; });
        const int nHalfWidth = nMarkerSize == 0 ? 4 : (nMarkerSize == 2 ? 8 : 6);
        const int nBoxHeight = nMarkerSize == 0 ? 6 : (nMarkerSize == 2 ? 11 : 9);
        const int nBarTop = rcBar.top;
        bool bFirst = true;
        int nPrevX = 0;
        for (const Mark& mark : aMarks) {
            const int x = left + static_cast<int>(std::trunc(static_cast<double>(W) * (mark.nHz - nOrigLow) /
                                                                  nOrigSpan +
                                                              0.5));
            if (!bFirst && x >= nPrevX && x <= nPrevX + 2)
                continue;
            bFirst = false;
            nPrevX = x;
            const int y1 = nBarTop - 2 * B / 3 - 2;
            Line(dc, x, nBarTop - 2, x, nBarTop - 4, colBack);
            Line(dc, x, nBarTop - 4, x, y1, colLine);
            const WinRect rcBox = MakeRect(x - nHalfWidth, y1 - nBoxHeight, x + nHalfWidth + 1, y1 + 1);
            const COLORREF face = mark.nKind == 1 ? colLine : colInside;
            FillRect(dc, rcBox, face);
            if (bRaised)
                DrawRaisedEdge(dc, rcBox, face);
            if (pMarkers->rcMarkers.IsEmpty())
                pMarkers->rcMarkers = rcBox;
            else
                pMarkers->rcMarkers.right = std::max(pMarkers->rcMarkers.right, rcBox.right);
            for (int c = rcBox.left - 1; c <= rcBox.right + 2; ++c) {
                if (c < 0)
                    continue;
                if (pMarkers->anIndexPlusOne.size() <= static_cast<size_t>(c)) {
                    pMarkers->anIndexPlusOne.resize(static_cast<size_t>(c) + 1, 0);
                    pMarkers->anKind.resize(static_cast<size_t>(c) + 1, 0);
                }
                pMarkers->anIndexPlusOne[static_cast<size_t>(c)] = mark.nIndex + 1;
                pMarkers->anKind[static_cast<size_t>(c)] = mark.nKind;
            }
        }
    }
    // 14. Pointer.
    if (bRaised && nCurrent >= nOrigLow && nCurrent <= nOrigLow + nOrigSpan && nOrigSpan / nDiv > 0) {
        const int64_t nOffset =
            static_cast<int64_t>((nCurrent - nOrigLow) / nDiv) * W / static_cast<int64_t>(nOrigSpan / nDiv);
        const int nBarHeight = rcBar.Height();
        const int nPointerWidth = 4 * nBarHeight + (nBarHeight % 2 == 0 ? 1 : 0);
        const int x = rcInner.left + static_cast<int>(nOffset);
        WinRect rcPointer = MakeRect(x - nPointerWidth / 2, rcBar.top, x - nPointerWidth / 2 + nPointerWidth, rcBar.bottom);
        rcPointer.left = std::max(rcPointer.left, rcBar.left);
        rcPointer.right = std::min(rcPointer.right, rcBar.right);
        FillRect(dc, rcPointer, DarkColour(colInside));
        WinRect rcShade = rcPointer;
        rcShade.Deflate(1, -3);
        CDrawRoundedBar().Draw(dc, rcShade, colPointer);
        Line(dc, x, rcBar.top, x, rcBar.bottom, colBack);
        m_ptPointer = QPoint(x, rcBar.top + rcBar.Height() / 2);
    }
    dc.restore();
    return R + T;
}

QString CDrawSingleBand::LabelText(uint32_t nFreq, uint32_t nMajor)
{
    QString strText = QString::asprintf("%d.%03d", static_cast<int>(nFreq / 1000000), static_cast<int>(nFreq / 1000 % 1000));
    if (nMajor % 1000 != 0)
        strText += QString::asprintf(".%d", static_cast<int>(nFreq / 100 % 10));
    return strText;
}

void CDrawSingleBand::DrawFreqLabel(QPainter& dc, uint32_t nFreq, uint32_t nMajor, const QPoint& ptTick,
                                    std::vector<WinRect>& arcDrawn)
{
    const QString strText = LabelText(nFreq, nMajor);
    const QFontMetrics fm(m_fontLabel, dc.device());
    const int nTextWidth = fm.horizontalAdvance(strText);
    const int nWidth = nTextWidth * 4 / 3;
    const WinRect rc = MakeRect(ptTick.x() - nWidth / 2, ptTick.y() + 1, ptTick.x() - nWidth / 2 + nWidth,
                                ptTick.y() + 1 + fm.height());
    if (arcDrawn.empty()) {
        for (LabelEntry& e : m_aLabels) {
            if (e.rc.top == rc.top && e.rc.bottom == rc.bottom) {
                e.rc = WinRect();
                e.nFreq = 0;
            }
        }
    }
    for (const WinRect& rcOther : arcDrawn) {
        if (rc.Intersects(rcOther))
            return;
    }
    dc.setFont(m_fontLabel);
    DrawTextIn(dc, rc, Qt::AlignCenter, strText);
    ++m_nLabelsThisScale;
    auto it = std::find_if(m_aLabels.begin(), m_aLabels.end(), [&](const LabelEntry& e) { return e.rc == rc; });
    if (it != m_aLabels.end()) {
        it->nFreq = nFreq;
    } else if (static_cast<int>(m_aLabels.size()) < kTableCapacity ||
               std::any_of(m_aLabels.begin(), m_aLabels.end(), [](const LabelEntry& e) { return e.rc.IsEmpty() && e.nFreq == 0; })) {
        auto itFree = std::find_if(m_aLabels.begin(), m_aLabels.end(),
                                   [](const LabelEntry& e) { return e.rc.IsEmpty() && e.nFreq == 0; });
        if (itFree != m_aLabels.end())
            *itFree = {rc, nFreq};
        else
            m_aLabels.push_back({rc, nFreq});
    }
    WinRect rcWide = rc;
    rcWide.Deflate(-4, 0);
    arcDrawn.push_back(rcWide);
}

void CDrawSingleBand::DrawScaleButton(QPainter& dc, const WinRect& rc, bool bSpan) const
{
    const COLORREF face = m_acolPalette[11];
    const COLORREF stroke = m_acolPalette[10];
    FillRect(dc, rc, face);
    DrawRaisedEdge(dc, rc, face);
    if (!bSpan) {
        dc.setPen(ToQColor(stroke));
        dc.setBrush(ToQColor(BlendColours(face, stroke)));
        dc.drawEllipse(QRect(rc.left + 3, rc.top + 3, rc.Width() - 7, rc.Height() - 7));
        dc.setBrush(Qt::NoBrush);
        return;
    }
    const int h = rc.Height();
    Line(dc, rc.left + 3, rc.top + h / 3, rc.left + 3, rc.bottom - h / 3, stroke);
    Line(dc, rc.right - 4, rc.top + h / 3, rc.right - 4, rc.bottom - h / 3, stroke);
    Line(dc, rc.left + 3, rc.top + h / 2, rc.right - 3, rc.top + h / 2, stroke);
}

void CDrawSingleBand::DrawStepButton(QPainter& dc, const WinRect& rc, bool bUpper, bool bLower) const
{
    const COLORREF face = m_acolPalette[11];
    const COLORREF stroke = m_acolPalette[10];
    FillRect(dc, rc, face);
    const int nMid = rc.top + rc.Height() / 2;
    DrawRaisedEdge(dc, MakeRect(rc.left, rc.top, rc.right, nMid), face);
    DrawRaisedEdge(dc, MakeRect(rc.left, nMid, rc.right, rc.bottom), face);
    int D = (rc.Width() * 2 - 4) / 4;
    if (D % 2 == 0)
        D -= 1;
    D = std::max(1, D / 2);
    const int cx = rc.left + rc.Width() / 2;
    auto triangle = [&](int cy, bool bUp, bool bHighlighted) {
        const COLORREF c = bHighlighted ? stroke : BlendColours(face, stroke);
        dc.setPen(ToQColor(c));
        dc.setBrush(ToQColor(c));
        QPolygon poly;
        if (bUp)
            poly << QPoint(cx, cy - D / 2) << QPoint(cx - D, cy + D / 2) << QPoint(cx + D, cy + D / 2);
        else
            poly << QPoint(cx, cy + D / 2) << QPoint(cx - D, cy - D / 2) << QPoint(cx + D, cy - D / 2);
        dc.drawPolygon(poly);
        dc.setBrush(Qt::NoBrush);
    };
    triangle(rc.top + (nMid - rc.top) / 2, true, bUpper);
    triangle(nMid + (rc.bottom - nMid) / 2, false, bLower);
}

int CDrawSingleBand::DrawTitleRow(QPainter& dc, const WinRect& rcRowIn, bool bUpperHighlight, bool bLowerHighlight,
                                  const QString& strTitle)
{
    const QFontMetrics fm(m_fontTitle, dc.device());
    const int nTextWidth = fm.horizontalAdvance(strTitle);
    const int nRowHeight = fm.height() * 3 / 2;
    WinRect rcRow = rcRowIn;
    rcRow.bottom = rcRow.top + nRowHeight;
    if (rcRow.bottom % 2 != 0)
        rcRow.bottom += 1;
    FillRect(dc, rcRow, m_acolPalette[0]);
    const int nTitleLeft = rcRow.left + (rcRow.Width() - nTextWidth) / 2;
    const WinRect rcTitle = MakeRect(nTitleLeft, rcRow.top, nTitleLeft + nTextWidth, rcRow.bottom);
    dc.setFont(m_fontTitle);
    dc.setPen(ToQColor(m_acolPalette[9]));
    DrawTextIn(dc, rcTitle, Qt::AlignCenter, strTitle);
    const int nButton = ((rcRow.Height() - 6) / 2) * 2;
    const WinRect rcLeft = MakeRect(rcRow.left, rcRow.top, rcRow.left + nButton, rcRow.bottom);
    const WinRect rcRight = MakeRect(rcRow.right - nButton, rcRow.top, rcRow.right, rcRow.bottom);
    DrawStepButton(dc, rcLeft, bUpperHighlight, bLowerHighlight);
    DrawStepButton(dc, rcRight, bUpperHighlight, bLowerHighlight);
    auto half = [](const WinRect& rc, bool bUpper) {
        const int nMid = rc.top + rc.Height() / 2;
        WinRect r = bUpper ? MakeRect(rc.left, rc.top, rc.right, nMid) : MakeRect(rc.left, nMid, rc.right, rc.bottom);
        r.Deflate(1, 1);
        return r;
    };
    m_rcTitle[0] = half(rcLeft, true);
    m_rcTitle[1] = half(rcLeft, false);
    m_rcTitle[2] = half(rcRight, true);
    m_rcTitle[3] = half(rcRight, false);
    m_rcTitle[4] = rcTitle;
    m_rcTitle[5] = MakeRect(rcLeft.right + 1, rcRow.top, rcTitle.left - 1, rcRow.bottom);
    m_rcTitle[6] = MakeRect(rcTitle.right + 1, rcRow.top, rcRight.left - 1, rcRow.bottom);
    return rcRow.Height() + 4;
}

void CDrawSingleBand::DrawInfoText(QPainter& dc, const QString& strTextIn, const WinRect& rc)
{
    FillRect(dc, rc, m_acolPalette[0]);
    dc.setFont(m_fontInfo);
    dc.setPen(ToQColor(m_acolPalette[1]));
    const QFontMetrics fm(m_fontInfo, dc.device());
    QString strText = strTextIn.trimmed();
    while (!strText.isEmpty() && fm.horizontalAdvance(strText) > rc.Width() - 50) {
        const QString strEnd = strText.right(4).toLower();
        if (strEnd == QLatin1String(" khz") || strEnd == QLatin1String(" mhz")) {
            strText.chop(4);
            continue;
        }
        const qsizetype nSpace = strText.indexOf(QLatin1Char(' '));
        if (nSpace < 0)
            return;
        strText.remove(0, nSpace + 1);
    }
    DrawTextIn(dc, rc, Qt::AlignCenter, strText);
}

QStringList CDrawSingleBand::KeypadKeys(const BandPlanKeys& plan, int nCurrentBand, bool bShowAlt)
{
    QStringList astrKeys = plan.astrNames;
    m_bHasBackKey = plan.bSubRange || nCurrentBand >= 0;
    if (m_bHasBackKey)
        astrKeys.append(QStringLiteral("BSP"));
    if (bShowAlt)
        astrKeys.append(QStringLiteral("ALT"));
    return astrKeys;
}

void CDrawSingleBand::DrawKey(QPainter& dc, const WinRect& rcKey, const QString& strName, int nLogical, int nFirst,
                              int nCount, int nCurrentBand, bool bAltLatched, bool bIsBack, bool bIsAlt)
{
    const COLORREF face = m_acolPalette[11];
    const COLORREF stroke = m_acolPalette[10];
    FillRect(dc, rcKey, face);
    DrawRaisedEdge(dc, rcKey, face);
    const WinRect rcText = MakeRect(rcKey.left + 3, rcKey.top + 3, rcKey.right - 2, rcKey.bottom - 2);
    m_arcKeys.push_back(rcText);
    const bool bBright = (nLogical >= nFirst && nLogical < nFirst + nCount) || bIsBack || (bIsAlt && bAltLatched);
    const bool bFramed = (!bIsBack && !bIsAlt && nLogical == nCurrentBand) || (bIsAlt && bAltLatched);
    if (bFramed) {
        int an[3];
        for (int c = 0; c < 3; ++c)
            an[c] = static_cast<int>((((face >> (8 * c)) & 0xFF) + ((stroke >> (8 * c)) & 0xFF)) / 3);
        FillRect(dc, rcText, MakeColourRef(an[0], an[1], an[2]));
        WinRect rcIn = rcText;
        rcIn.Deflate(1, 1);
        FillRect(dc, rcIn, face);
    }
    dc.setFont(m_fontKeypad);
    dc.setPen(ToQColor(bBright ? stroke : BlendColours(face, stroke)));
    DrawTextIn(dc, rcText, Qt::AlignCenter, QStringLiteral("  ") + strName + QStringLiteral("  "));
}

namespace {

struct KeyGeometry {
    int nKeyW;
    int nRowH;
    int nGap;
};

// The size of one key (the widest name with two blanks each side), the row height and
// the gap between keys, shared by the keypad in rows and in columns.
KeyGeometry MeasureKeys(const QFontMetrics& fm, const QStringList& astrKeys)
{
    int nMaxW = 0;
    int nMaxH = 0;
    for (const QString& str : astrKeys) {
        nMaxW = std::max(nMaxW, fm.horizontalAdvance(QStringLiteral("  ") + str + QStringLiteral("  ")));
        nMaxH = std::max(nMaxH, fm.height());
    }
    const int nRowH = nMaxH + std::max(6, nMaxH / 4) + 3;
    return {nMaxW + 2, nRowH, nRowH / 4};
}

}  // namespace

int CDrawSingleBand::DrawKeypadRows(QPainter& dc, const WinRect& rc, const BandPlanKeys& plan, int nFirstHighlighted,
                                    int nHighlightedCount, int nCurrentBand, bool bShowAlt, bool bAltLatched)
{
    QStringList astrKeys = KeypadKeys(plan, nCurrentBand, bShowAlt);
    const int nBands = static_cast<int>(plan.astrNames.size());
    const int nCount = static_cast<int>(astrKeys.size());
    m_bKeypadReversed = true;
    m_arcKeys.clear();
    if (nCount == 0)
        return 0;
    const auto [nKeyW, nRowH, nGap] = MeasureKeys(QFontMetrics(m_fontKeypad, dc.device()), astrKeys);
    const int nPerRow = std::max(1, (nGap + rc.Width()) / (nKeyW + nGap));
    const int nRows = (nCount + nPerRow - 1) / nPerRow;
    const int nHeight = nRows * nRowH + (nRows - 1) * nGap;
    const int nColumns = nRows > 1 ? nPerRow : nCount;
    const int nFirstX = rc.left + (nGap - (nKeyW + nGap) * nColumns + rc.Width()) / 2;
    FillRect(dc, MakeRect(rc.left, rc.top, rc.right, rc.top + nHeight), m_acolPalette[0]);
    const COLORREF connector = BlendColours(m_acolPalette[0], m_acolPalette[11]);
    int x = nFirstX;
    int y = rc.top;
    int nPrevRight = -1;
    for (int v = 0; v < nCount; ++v) {
        if (v > 0 && x + nKeyW > rc.right) {
            x = nFirstX;
            y += nRowH + nGap;
            nPrevRight = -1;
        }
        const int nLogical = nCount - 1 - v;
        if (nPrevRight >= 0)
            FillRect(dc, MakeRect(nPrevRight + 1, y + nRowH / 2 - 1, x, y + nRowH / 2 + 2), connector);
        const WinRect rcKey = MakeRect(x, y, x + nKeyW, y + nRowH);
        const bool bIsBack = m_bHasBackKey && nLogical == nBands;
        const bool bIsAlt = bShowAlt && nLogical == nCount - 1;
        DrawKey(dc, rcKey, astrKeys[nLogical], nLogical, nFirstHighlighted, nHighlightedCount, nCurrentBand,
                bAltLatched, bIsBack, bIsAlt);
        nPrevRight = rcKey.right;
        x += nKeyW + nGap;
    }
    return nHeight;
}

int CDrawSingleBand::DrawKeypadColumns(QPainter& dc, const WinRect& rc, const BandPlanKeys& plan, int nFirstHighlighted,
                                       int nHighlightedCount, int nCurrentBand, bool bShowAlt, bool bAltLatched,
                                       int nAlign)
{
    QStringList astrKeys = KeypadKeys(plan, nCurrentBand, bShowAlt);
    const int nBands = static_cast<int>(plan.astrNames.size());
    const int nCount = static_cast<int>(astrKeys.size());
    m_bKeypadReversed = false;
    m_arcKeys.clear();
    if (nCount == 0)
        return 0;
    const auto [nKeyW, nRowH, nGap] = MeasureKeys(QFontMetrics(m_fontKeypad, dc.device()), astrKeys);
    const int nPerColumn = std::max(1, (nGap + rc.Height()) / (nRowH + nGap));
    const int nColumns = (nCount + nPerColumn - 1) / nPerColumn;
    const int nWidth = nColumns * nKeyW + (nColumns - 1) * nGap;
    const int nRowsUsed = nColumns == 1 ? nCount : nPerColumn;
    int nOffset = 0;
    if (nAlign == 3 || nAlign == 5)
        nOffset = (nGap - (nRowH + nGap) * nRowsUsed + rc.Height()) / 2;
    else if (nAlign == 6 || nAlign == 8)
        nOffset = nGap - (nRowH + nGap) * nRowsUsed + rc.Height();
    FillRect(dc, MakeRect(rc.left, rc.top, rc.left + nWidth, rc.bottom), m_acolPalette[0]);
    const COLORREF connector = BlendColours(m_acolPalette[0], m_acolPalette[11]);
    int x = rc.left;
    int y = rc.top + nOffset;
    int nPrevBottom = -1;
    for (int v = 0; v < nCount; ++v) {
        if (v > 0 && y + nRowH > rc.bottom) {
            y = rc.top + nOffset;
            x += nKeyW + nGap;
            nPrevBottom = -1;
        }
        if (nPrevBottom >= 0)
            FillRect(dc, MakeRect(x + nKeyW / 2 - 1, nPrevBottom + 1, x + nKeyW / 2 + 2, y), connector);
        const WinRect rcKey = MakeRect(x, y, x + nKeyW, y + nRowH);
        const bool bIsBack = m_bHasBackKey && v == nBands;
        const bool bIsAlt = bShowAlt && v == nCount - 1;
        DrawKey(dc, rcKey, astrKeys[v], v, nFirstHighlighted, nHighlightedCount, nCurrentBand, bAltLatched, bIsBack,
                bIsAlt);
        nPrevBottom = rcKey.bottom;
        y += nRowH + nGap;
    }
    return nWidth;
}

int32_t CDrawSingleBand::HitTest(const QPoint& pt, WinRect& rcOut, int& nScaleIndex) const
{
    rcOut = WinRect();
    nScaleIndex = -1;
    static const int32_t kCodes[7] = {HitLeftUpper, HitLeftLower, HitRightUpper, HitRightLower,
                                      HitTitle,     HitGapLeft,   HitGapRight};
    for (int i = 0; i < 7; ++i) {
        if (m_rcTitle[i].Contains(pt))
            return kCodes[i];
    }
    for (const LabelEntry& label : m_aLabels) {
        if (label.rc.IsEmpty() || !label.rc.Contains(pt))
            continue;
        for (size_t s = 0; s < m_aScales.size(); ++s) {
            if (m_aScales[s].rc.bottom <= label.rc.top && m_aScales[s].rc.bottom >= label.rc.top - 4) {
                nScaleIndex = static_cast<int>(s);
                break;
            }
        }
        return static_cast<int32_t>(label.nFreq);
    }
    for (size_t s = 0; s < m_aScales.size(); ++s) {
        const ScaleEntry& e = m_aScales[s];
        if (!e.rc.Contains(pt))
            continue;
        rcOut = e.rc;
        nScaleIndex = static_cast<int>(s);
        const double dWidth = static_cast<double>(e.rc.right - e.rc.left - 1);
        const double dFreq = e.nLow + static_cast<double>(e.nHigh - e.nLow) * (pt.x() - e.rc.left) / dWidth;
        return static_cast<int32_t>(static_cast<uint32_t>(dFreq));
    }
    return HitNone;
}

int CDrawSingleBand::HitTestKeypad(const QPoint& pt) const
{
    const int nCount = static_cast<int>(m_arcKeys.size());
    for (int i = 0; i < nCount; ++i) {
        if (m_arcKeys[static_cast<size_t>(i)].Contains(pt))
            return m_bKeypadReversed ? nCount - 1 - i : i;
    }
    return -1;
}
