#pragma once

// The painter of the empty MDI area: the background picture centred in the area with the
// version lines below it (a blank line, "Version <version>", the special build when there
// is one, and with the legal notice a blank line and the notice), black on transparent,
// in 11-point "MS Sans Serif".

#include <QFont>
#include <QPixmap>
#include <QPoint>
#include <QStringList>

class QPainter;
class QWidget;

class CFontDC {
public:
    CFontDC();
    ~CFontDC();

    // The picture of resource 120.
    static bool LoadBackgroundBitmap(QPixmap& bitmap);
    // The 11-point font in the window's vertical resolution.
    void CreateTabFont(QWidget* pWindow);
    // The version lines, measured in the current font.
    void BuildVersionLines(bool bLegalNotice);
    // Paints the picture (white drawn transparent) centred in the width and height, and
    // with bText the lines below it.
    void Paint(QWidget* pWindow, QPainter& painter, int nWidth, int nHeight, bool bText, bool bLegalNotice);

    const QStringList& GetLines() const { return m_astrLines; }
    // Where the last Paint put the picture's top left corner and the first line's top.
    QPoint GetPicturePos() const { return m_ptPicture; }
    int GetFirstLineTop() const { return m_nFirstLineTop; }
    int GetTotalHeight() const { return m_nTotalHeight; }
    int GetWidth() const { return m_nWidth; }

private:
    QStringList m_astrLines;
    QFont m_font;
    QFont m_fontPrevious;
    int m_nFontHeight = 0;
    int m_nTotalHeight = 0;
    int m_nWidth = 0;
    QPoint m_ptPicture;
    int m_nFirstLineTop = 0;
};
