#pragma once

// Makes fonts of a given point size for a window. The window (any paint device: a
// QWidget, a QImage, a printer) gives the vertical resolution that turns points into
// pixels, so text has the same size as the window's other text on that screen. Fonts are
// values; the caller keeps them.

#include <QFont>
#include <QString>

class QPaintDevice;

class CFontFactory {
public:
    // The window is not owned and must outlive the factory; it may be none for
    // CreateSansSerifFont, which then uses the primary screen's resolution.
    explicit CFontFactory(const QPaintDevice* pWindow) : m_pWindow(pWindow) {}

    // A copy of the description at the given size, weight 700 when bold else 400, and the
    // italic flag.
    QFont CreatePointFont(const QFont& fontDescription, int nPoints, bool bBold, bool bItalic) const;
    // The face at the given size; default pitch.
    QFont CreateFaceFont(const QString& strFace, int nPoints, bool bBold, bool bItalic) const;
    // "Courier" and "Courier New", fixed pitch.
    QFont CreateCourierFont(int nPoints, bool bBold) const;
    QFont CreateCourierNewFont(int nPoints, bool bBold) const;
    // "Microsoft Sans Serif", sans-serif family with variable pitch.
    QFont CreateSansSerifFont(int nPoints, bool bBold) const;

    // The character height in pixels for the points at the window's resolution:
    // points x dots per inch / 72, rounded half away from zero.
    int PointsToPixels(int nPoints) const;

private:
    int VerticalDotsPerInch() const;
    QFont MakeFont(const QString& strFace, int nPoints, bool bBold, bool bItalic) const;

    const QPaintDevice* m_pWindow;
};
