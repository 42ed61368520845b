#include "rig/controls/GradientBar.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
int Channel(COLORREF c, int i)
{
    return static_cast<int>((c >> (8 * i)) & 0xFF);
}

int BitmapSpace(const GradientBarState& s)
{
    return s.bitmap.isNull() ? 0 : s.bitmap.width() + s.nBitmapOffset;
}

void DrawBitmap(QPainter& dc, const QRect& rcInner, const GradientBarState& s)
{
    if (s.bitmap.isNull())
        return;
    QImage image = s.bitmap.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = ToQColor(s.colTransparent).rgb();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (transparent & 0xFFFFFF))
                image.setPixel(x, y, 0);
    const int y = rcInner.top() + (rcInner.height() - image.height()) / 2;
    dc.drawImage(rcInner.left() + s.nBitmapOffset, y, image);
}

void DrawBorder(QPainter& dc, const QRect& rc, const GradientBarState& s)
{
    if (s.nBorder == 0)
        return;
    const int l = rc.left(), t = rc.top(), r = rc.left() + rc.width(), b = rc.top() + rc.height();
    dc.fillRect(QRect(l, t, r - l, 1), ToQColor(s.colHighlight3D));
    dc.fillRect(QRect(l, t, 1, b - t), ToQColor(s.colHighlight3D));
    dc.fillRect(QRect(l + 1, b - 2, r - l - 2, 1), ToQColor(s.colShadow3D));
    dc.fillRect(QRect(r - 2, t + 1, 1, b - t - 2), ToQColor(s.colShadow3D));
    dc.fillRect(QRect(l, b - 1, r - l, 1), Qt::black);
    dc.fillRect(QRect(r - 1, t, 1, b - t), Qt::black);
}
}  // namespace

int GradientBandCountForDepth(int nBitsPerPixel)
{
    return nBitsPerPixel <= 8 ? 16 : 256;
}

std::vector<GradientBand> GradientBands(COLORREF colStart, COLORREF colEnd, int F, int nBandCount)
{
    std::vector<GradientBand> aBands;
    int N = 0;
    for (int i = 0; i < 3; ++i)
        N = std::max(N, std::abs(Channel(colStart, i) - Channel(colEnd, i)));
    N = std::clamp(N, 1, std::max(1, nBandCount));
    if (F <= 0)
        return aBands;
    const double E = static_cast<double>(F) / N;
    for (int i = 0; i < N; ++i) {
        const int nLeft = static_cast<int>(i * E);
        const int nRight = std::min(F, static_cast<int>((i + 1) * E));
        int an[3];
        for (int c = 0; c < 3; ++c)
            an[c] = static_cast<int>(Channel(colStart, c) +
                                     i * static_cast<double>(Channel(colEnd, c) - Channel(colStart, c)) / N);
        aBands.push_back({nLeft, nRight, MakeColourRef(an[0], an[1], an[2])});
        if (nRight >= F)
            break;
    }
    return aBands;
}

QString GradientBarText(const GradientBarState& s)
{
    if (!s.strCustomText.isEmpty())
        return s.strCustomText;
    const double dPercent = s.nUpper != 0 ? s.nPosition * 100.0 / s.nUpper : 0.0;
    return QString::asprintf("%.0f%%", dPercent);
}

int GradientFilledWidth(const GradientBarState& s, int nClientWidth)
{
    if (s.nUpper == 0)
        return 0;
    return static_cast<int>(static_cast<double>(s.nPosition) / s.nUpper * nClientWidth);
}

int GradientTextX(const GradientBarState& s, const QRect& rcInner, int w, int h)
{
    const int B = BitmapSpace(s);
    if (s.nTextAlign == 0)
        return B + h / 2;
    const int nInnerRight = rcInner.left() + rcInner.width();
    return (nInnerRight - w - B - rcInner.left()) / 2 + B;
}

void PaintGradientBar(QPainter& dc, const QRect& rcClient, const GradientBarState& s, const QFont& font)
{
    const int d = s.nBorder;
    const QRect rcInner = rcClient.adjusted(d, d, -d, -d);
    const int nInnerRight = rcInner.left() + rcInner.width();
    const int nInnerBottom = rcInner.top() + rcInner.height();
    const QFontMetrics fm(font, dc.device());
    const QString strText = GradientBarText(s);
    const int w = fm.horizontalAdvance(strText);
    const int h = fm.height();
    const int x = GradientTextX(s, rcInner, w, h);
    const int y = (rcInner.height() - h) / 2;
    dc.setFont(font);
    if (s.bSlim) {
        dc.fillRect(rcInner, ToQColor(s.colBackground));
        DrawBitmap(dc, rcInner, s);
        const int nLeft = rcInner.left() + BitmapSpace(s) + 6;
        const int nRight = nInnerRight - 6;
        const int nTrackWidth = std::max(0, nRight - nLeft);
        int an[3];
        for (int c = 0; c < 3; ++c)
            an[c] = (Channel(s.colButtonFace, c) + 255) / 2;
        dc.fillRect(QRect(nLeft, nInnerBottom - 5, nTrackWidth, 2), ToQColor(MakeColourRef(an[0], an[1], an[2])));
        const int nFilled = s.nUpper != 0 ? static_cast<int>(static_cast<double>(s.nPosition) / s.nUpper * nTrackWidth) : 0;
        dc.fillRect(QRect(nLeft, nInnerBottom - 5, nFilled, 2), ToQColor(s.colStart));
        if (s.bShowText) {
            dc.setPen(ToQColor(s.colDcText));
            dc.drawText(QRect(x, y, w, h), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, strText);
        }
        DrawBorder(dc, rcClient, s);
        return;
    }
    const int F = GradientFilledWidth(s, rcClient.width());
    const std::vector<GradientBand> aBands = GradientBands(s.colStart, s.colEnd, F, s.nBandCount);
    for (const GradientBand& band : aBands)
        dc.fillRect(QRect(band.nLeft, rcClient.top(), band.nRight - band.nLeft, nInnerBottom + 1 - rcClient.top()),
                    ToQColor(band.colour));
    const int nEnd = aBands.empty() ? 0 : aBands.back().nRight;
    if (nEnd < nInnerRight)
        dc.fillRect(QRect(nEnd, rcClient.top(), nInnerRight - nEnd, nInnerBottom - rcClient.top()),
                    ToQColor(s.colBackground));
    DrawBitmap(dc, rcInner, s);
    if (s.bShowText) {
        const QRect rcText(x, y, w, h);
        dc.save();
        dc.setClipRect(QRect(x, y, std::max(0, std::min(F, x + w) - x), h));
        dc.setPen(ToQColor(s.colText));
        dc.drawText(rcText, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, strText);
        const int nFrom = std::max(x, F);
        dc.setClipRect(QRect(nFrom, y, std::max(0, x + w - nFrom), h));
        dc.setPen(ToQColor(s.colDcText));
        dc.drawText(rcText, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, strText);
        dc.restore();
    }
    DrawBorder(dc, rcClient, s);
}
