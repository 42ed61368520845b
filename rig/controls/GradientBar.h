#pragma once

// Painting of the colour-band progress bar into any paint device: bands from the start to
// the end colour over the filled width, the background after it, an optional bitmap at
// the left, a percentage or custom text, and a 3D border; or the slim track style.

#include "rig/controls/ControlSettings.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <vector>

class QPainter;

struct GradientBarState {
    int nUpper = 100;
    int nPosition = 0;
    COLORREF colStart = 0;
    COLORREF colEnd = 0;
    COLORREF colBackground = 0;
    COLORREF colText = 0;
    COLORREF colDcText = 0;  // the device context's own text colour (text beyond the fill)
    bool bShowText = false;
    QString strCustomText;
    int nTextAlign = 1;  // 0 after the bitmap, 1 centred right of it
    int nBorder = 0;
    QImage bitmap;       // drawn at the left when not null
    COLORREF colTransparent = 0;
    int nBitmapOffset = 0;
    bool bSlim = false;
    int nBandCount = 0;  // 16 or 256
    // System colours of the border and the slim track.
    COLORREF colHighlight3D = 0xFFFFFF;
    COLORREF colShadow3D = 0x808080;
    COLORREF colButtonFace = 0xC0C0C0;
};

struct GradientBand {
    int nLeft;
    int nRight;  // exclusive
    COLORREF colour;
};

// 16 for a display of 8 bits per pixel or fewer, else 256.
int GradientBandCountForDepth(int nBitsPerPixel);
// The bands over a filled width F.
std::vector<GradientBand> GradientBands(COLORREF colStart, COLORREF colEnd, int F, int nBandCount);
// The bar's text: the custom text, else "%.0f%%" of position x 100 / upper.
QString GradientBarText(const GradientBarState& state);
// The filled width of a client width: position / upper x width, truncated.
int GradientFilledWidth(const GradientBarState& state, int nClientWidth);
void PaintGradientBar(QPainter& dc, const QRect& rcClient, const GradientBarState& state, const QFont& font);
// Where the text starts (x) for a text of width w and height h.
int GradientTextX(const GradientBarState& state, const QRect& rcInner, int w, int h);
