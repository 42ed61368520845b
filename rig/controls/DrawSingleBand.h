#pragma once

// Painting of the tuning dial's band scales, title row, information line and band keypad
// into any paint device, with the hit tables that turn a click back into a frequency, a
// scale, a title-row part or a key. Rectangles follow the Windows convention of the
// dial's layout code: right and bottom are exclusive (WinRect below).

#include "rig/controls/ControlSettings.h"

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class QPainter;
class QPaintDevice;

// A rectangle with exclusive right and bottom edges.
struct WinRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(const QPoint& pt) const { return pt.x() >= left && pt.x() < right && pt.y() >= top && pt.y() < bottom; }
    bool Intersects(const WinRect& o) const
    {
        return std::max(left, o.left) < std::min(right, o.right) && std::max(top, o.top) < std::min(bottom, o.bottom);
    }
    void Deflate(int dx, int dy) { left += dx; right -= dx; top += dy; bottom -= dy; }
    QRect ToQRect() const { return QRect(left, top, Width(), Height()); }
    bool operator==(const WinRect&) const = default;
};

// The shaded bar: darker at top and bottom, brightest in the middle row.
class CDrawRoundedBar {
public:
    virtual ~CDrawRoundedBar() = default;
    void Draw(QPainter& dc, const WinRect& rc, COLORREF colour) const;
    float m_fRange = 0.4f;
};

// Favourite and quick-save markers of one scale, filled by the painter.
struct CFaveMarkers {
    bool bValid = false;
    WinRect rcMarkers;
    std::vector<uint32_t> anIndexPlusOne;  // by pixel column; 0 = no marker
    std::vector<uint32_t> anKind;          // 0 favourite, 1 quick-save
};

// What the painter reads of the program's favourites and quick-save frequencies.
struct BandMarkerSources {
    bool bShowFavourites = false;
    bool bShowQuickSave = false;
    struct Favourite {
        bool bShown = true;
        uint32_t nHz = 0;
    };
    std::vector<Favourite> aFavourites;
    std::vector<uint32_t> anQuickSave;
};
BandMarkerSources& BandMarkers();

// The band plan as the keypad reads it.
struct BandPlanKeys {
    QStringList astrNames;
    bool bSubRange = false;  // the dial shows part of a band
};

class CDrawSingleBand {
public:
    CDrawSingleBand();
    virtual ~CDrawSingleBand() = default;

    // Hit-test codes of the title row.
    enum : int32_t {
        HitLeftUpper = -6,
        HitLeftLower = -5,
        HitRightUpper = -4,
        HitRightLower = -3,
        HitTitle = -2,
        HitGapRight = -7,
        HitGapLeft = -8,
        HitNone = -1,
    };
    static constexpr int kTableCapacity = 999;

    // Palette (16 colours) and font settings, filled from the settings set.
    void LoadSettings(const CControlSettings& settings);
    void CreateFonts(const QPaintDevice* pDevice);

    int DrawBandScale(QPainter& dc, const WinRect& rcArea, WinRect& rcUsed, bool* pbActive, bool bFine,
                      uint32_t nCurrent, const QString& strBand, int nNameInset, int nLabelInset, uint32_t nLow,
                      uint32_t nHigh, CFaveMarkers* pMarkers, int nMarkerSize);
    void DrawFreqLabel(QPainter& dc, uint32_t nFreq, uint32_t nMajor, const QPoint& ptTick,
                       std::vector<WinRect>& arcDrawn);
    int DrawTitleRow(QPainter& dc, const WinRect& rcRow, bool bUpperHighlight, bool bLowerHighlight,
                     const QString& strTitle);
    void DrawInfoText(QPainter& dc, const QString& strText, const WinRect& rc);
    int DrawKeypadRows(QPainter& dc, const WinRect& rc, const BandPlanKeys& plan, int nFirstHighlighted,
                       int nHighlightedCount, int nCurrentBand, bool bShowAlt, bool bAltLatched);
    int DrawKeypadColumns(QPainter& dc, const WinRect& rc, const BandPlanKeys& plan, int nFirstHighlighted,
                          int nHighlightedCount, int nCurrentBand, bool bShowAlt, bool bAltLatched, int nAlign);

    int32_t HitTest(const QPoint& pt, WinRect& rcOut, int& nScaleIndex) const;
    int HitTestKeypad(const QPoint& pt) const;

    // The tables, for the dial and for tests.
    struct ScaleEntry {
        WinRect rc;
        uint32_t nLow;
        uint32_t nHigh;
    };
    struct LabelEntry {
        WinRect rc;
        uint32_t nFreq;
    };
    std::vector<ScaleEntry> m_aScales;
    std::vector<LabelEntry> m_aLabels;
    std::vector<WinRect> m_arcKeys;
    QPoint m_ptPointer;
    WinRect m_rcTitle[7];  // left upper, left lower, right upper, right lower, title, gap left, gap right
    WinRect m_rcEndNames[2];
    WinRect m_rcScaleButtons[2];  // span, centre
    bool m_bHasBackKey = false;
    bool m_bKeypadReversed = false;
    int m_nNameHeight = 0;
    int m_nLabelHeight = 0;
    COLORREF m_acolPalette[16] = {};
    QString m_astrFontSettings[5];  // band, button, freq, info, title
    QFont m_fontTitle, m_fontName, m_fontKeypad, m_fontLabel, m_fontInfo;

    // A tick label: "MHz.kHz", with ".100 Hz digit" when the major step is not a multiple
    // of 1000 ("14.070", "14.070.2").
    static QString LabelText(uint32_t nFreq, uint32_t nMajor);
    // The major and minor tick steps for a span; major 0 when no step gives fewer than 16.
    static void ChooseSteps(uint32_t nSpan, uint32_t& nMajor, uint32_t& nMinor);

private:
    void FillRect(QPainter& dc, const WinRect& rc, COLORREF c) const;
    void DrawRaisedEdge(QPainter& dc, const WinRect& rc, COLORREF face) const;
    void DrawStepButton(QPainter& dc, const WinRect& rc, bool bUpper, bool bLower) const;
    void DrawScaleButton(QPainter& dc, const WinRect& rc, bool bSpan) const;
    QStringList KeypadKeys(const BandPlanKeys& plan, int nCurrentBand, bool bShowAlt);
    void DrawKey(QPainter& dc, const WinRect& rcKey, const QString& strName, int nLogical, int nFirst, int nCount,
                 int nCurrentBand, bool bAltLatched, bool bIsBack, bool bIsAlt);
    int m_nLabelsThisScale = 0;
};
