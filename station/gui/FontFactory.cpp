#include "station/gui/FontFactory.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>
#include <cstdlib>

namespace {

// The resolution of a desktop without a screen (an application without a display).
constexpr int kDefaultDotsPerInch = 96;
constexpr int kWeightBold = 700;
constexpr int kWeightNormal = 400;

// MulDiv(a, b, c): a x b / c with 64-bit intermediate, rounded half away from zero.
int MulDiv(int a, int b, int c)
{
    const long long nProduct = static_cast<long long>(a) * b;
    const long long nHalf = std::llabs(c) / 2;
    const bool bNegative = (nProduct < 0) != (c < 0);
    const long long nQuotient = (std::llabs(nProduct) + nHalf) / std::llabs(c);
    return static_cast<int>(bNegative ? -nQuotient : nQuotient);
}

}  // namespace

int CFontFactory::VerticalDotsPerInch() const
{
    if (m_pWindow)
        return m_pWindow->logicalDpiY();
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* pScreen = QGuiApplication::primaryScreen())
            return qRound(pScreen->logicalDotsPerInchY());
    }
    return kDefaultDotsPerInch;
}

int CFontFactory::PointsToPixels(int nPoints) const
{
    return MulDiv(nPoints, VerticalDotsPerInch(), 72);
}

QFont CFontFactory::CreatePointFont(const QFont& fontDescription, int nPoints, bool bBold, bool bItalic) const
{
    QFont font = fontDescription;
    // Points in the window's resolution: a point font for that device.
    font.setPixelSize(std::max(1, PointsToPixels(nPoints)));
    font.setWeight(static_cast<QFont::Weight>(bBold ? kWeightBold : kWeightNormal));
    font.setItalic(bItalic);
    return font;
}

QFont CFontFactory::MakeFont(const QString& strFace, int nPoints, bool bBold, bool bItalic) const
{
    QFont font(strFace);
    font.setPixelSize(std::max(1, std::abs(PointsToPixels(nPoints))));
    font.setWeight(static_cast<QFont::Weight>(bBold ? kWeightBold : kWeightNormal));
    font.setItalic(bItalic);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

QFont CFontFactory::CreateFaceFont(const QString& strFace, int nPoints, bool bBold, bool bItalic) const
{
    return MakeFont(strFace, nPoints, bBold, bItalic);
}

QFont CFontFactory::CreateCourierFont(int nPoints, bool bBold) const
{
    QFont font = MakeFont(QStringLiteral("Courier"), nPoints, bBold, false);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

QFont CFontFactory::CreateCourierNewFont(int nPoints, bool bBold) const
{
    QFont font = MakeFont(QStringLiteral("Courier New"), nPoints, bBold, false);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

QFont CFontFactory::CreateSansSerifFont(int nPoints, bool bBold) const
{
    QFont font = MakeFont(QStringLiteral("Microsoft Sans Serif"), nPoints, bBold, false);
    font.setStyleHint(QFont::SansSerif);
    font.setFixedPitch(false);
    return font;
}
