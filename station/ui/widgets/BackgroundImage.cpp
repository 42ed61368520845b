#include "station/ui/widgets/BackgroundImage.h"

#include "station/core/Locator.h"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
// The panes' background colour around the round map.
constexpr uint32_t kBackgroundRgb = 0xF0F0F0;

CPixelBuffer BufferOf(QImage& image)
{
    return CPixelBuffer{image.bits(), image.width(), image.height(), static_cast<int>(image.bytesPerLine()), 32};
}
}  // namespace

QString CBackgroundImage::MapImagePath()
{
    const QString strEnv = qEnvironmentVariable("ZLV_MAP_IMAGE");
    if (!strEnv.isEmpty())
        return strEnv;
    return QStringLiteral("/usr/share/xplanet/images/earth.jpg");
}

bool CBackgroundImage::LoadFromFile(const QString& strPath)
{
    if (strPath.isEmpty() || !QFile::exists(strPath))
        return false;
    QImage image;
    if (!image.load(strPath))
        return false;
    return LoadFromImage(image);
}

bool CBackgroundImage::LoadFromImage(const QImage& image)
{
    if (image.isNull())
        return false;
    m_clean = image.convertToFormat(QImage::Format_RGB32);
    m_image = m_clean;
    m_projection.DiscardTable();
    // Lightness of the picture: 40 x 20 samples of (max + min) / 510.
    const int W = m_clean.width(), H = m_clean.height();
    const int dx = std::max(1, W / 40), dy = std::max(1, H / 20);
    double dSum = 0.0;
    int n = 0;
    for (int y = 0; y < H; y += dy)
        for (int x = 0; x < W; x += dx) {
            const QRgb p = m_clean.pixel(x, y);
            const int hi = std::max({qRed(p), qGreen(p), qBlue(p)});
            const int lo = std::min({qRed(p), qGreen(p), qBlue(p)});
            dSum += (hi + lo) / 510.0;
            ++n;
        }
    m_fLightness = n ? static_cast<float>(dSum / n) : 0.0f;
    return true;
}

void CBackgroundImage::SetHome(double dLatitude, double dLongitude)
{
    m_dHomeLat = dLatitude;
    m_dHomeLon = dLongitude;
    m_projection.SetHome(dLatitude, dLongitude);
}

void CBackgroundImage::SetHomeLocator(const QString& strLocator)
{
    m_projection.SetHomeLocator(strLocator);
    m_dHomeLat = m_projection.HomeLatitude();
    m_dHomeLon = m_projection.HomeLongitude();
}

void CBackgroundImage::SetZoom(unsigned nPercent)
{
    m_nZoom = nPercent == 0 ? 100 : nPercent;
    m_projection.SetZoom(m_nZoom);
    m_projection.DiscardTable();
}

void CBackgroundImage::SetRotation(double dDegrees)
{
    m_projection.SetRotation(dDegrees);
    m_projection.DiscardTable();
}

void CBackgroundImage::DrawTerminator(int64_t nUtcSeconds)
{
    if (m_clean.isNull())
        return;
    m_image = m_clean;
    if (!m_bGreyLine)
        return;
    CSunlight sun(nUtcSeconds);
    CPixelBuffer buf = BufferOf(m_image);
    TerminatorShading::Shade(sun, buf);
}

void CBackgroundImage::ProjectAzimuthal()
{
    if (m_image.isNull())
        return;
    QImage projected(m_image.size(), QImage::Format_RGB32);
    CPixelBuffer src = BufferOf(m_image);
    CPixelBuffer dst = BufferOf(projected);
    if (m_projection.Project(src, dst, kBackgroundRgb))
        m_image = projected;
}

int CBackgroundImage::Margin(int nHeight) const
{
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(std::max(6, static_cast<int>(0.03 * nHeight)));
    return QFontMetrics(font).boundingRect(QStringLiteral("360") + QChar(0xB0)).height();
}

bool CBackgroundImage::BearingAtPoint(int x, int y, int nWidth, int nHeight, double& dBearing) const
{
    return m_projection.BearingAtPoint(x, y, nWidth, nHeight, Margin(nHeight), dBearing);
}

CMapView CBackgroundImage::View() const
{
    CMapView v;
    v.dCentreLongitude = m_dHomeLon;
    v.dTopOffset = m_dTopOffset;
    v.nZoom = m_nZoom;
    v.dLatitudeZoom = m_nZoom;
    v.dLongitudeZoom = m_nZoom;
    return v;
}

void CBackgroundImage::Draw(QPainter& painter, int nWidth, int nHeight, bool bGrid)
{
    if (m_image.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_bAzimuthal) {
        const int m = Margin(nHeight);
        const int R = CAzimuthalProjection::RadiusFor(m_image.width(), m_image.height());
        painter.fillRect(0, 0, nWidth, nHeight, QColor::fromRgb(kBackgroundRgb));
        painter.drawImage(QRect(m, m, nWidth - 2 * m, nHeight - 2 * m), m_image, QRect(0, 0, 2 * R, 2 * R));
        DrawCompass(painter, nWidth, nHeight);
    } else {
        DrawRectangular(painter, nWidth, nHeight, bGrid);
    }
}

void CBackgroundImage::DrawRectangular(QPainter& painter, int a, int b, bool bGrid)
{
    const int W = m_image.width(), H = m_image.height();
    const int visH = static_cast<int>(H * 100.0 / m_nZoom + 0.5);
    const int visW = static_cast<int>(W * 100.0 / m_nZoom + 0.5);
    const int rowC = static_cast<int>((90.0 - m_dHomeLat) * H / 180.0 + 0.5);
    const int colC = static_cast<int>((m_dHomeLon + 180.0) * W / 360.0 + 0.5);
    int bottom = std::min(H, rowC + visH / 2);
    int top = bottom - visH;
    if (top < 0) {
        top = 0;
        bottom = visH;
    }
    const int half = visW / 2;
    const int left = colC - half, right = colC + half;
    auto piece = [&](int c0, int c1, int x0, int x1) {
        if (x1 > x0 && c1 > c0)
            painter.drawImage(QRect(x0, 0, x1 - x0, b), m_image, QRect(c0, top, c1 - c0, bottom - top));
    };
    if (left < 0) {
        const int x1 = (visW - half - colC) * a / visW;
        piece(W + colC + half - visW, W, 0, x1);
        piece(0, colC + half, x1, a);
    } else if (right > W) {
        const int x1 = (W - left) * a / visW;
        piece(left, W, 0, x1);
        piece(0, left + visW - W, x1, a);
    } else {
        piece(left, right, 0, a);
    }
    m_dTopOffset = 90.0 + 180.0 * top / H;
    if (bGrid)
        DrawGrid(painter, a, b);
}

void CBackgroundImage::DrawGrid(QPainter& painter, int a, int b)
{
    const CLocatorGrid::Layout grid = CLocatorGrid::Compute(View(), a, b, m_image.width(), m_image.height());
    const bool bLight = m_fLightness > 0.5f;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(bLight ? 0x805F5F5F : 0x80A0A0A0), 1));
    for (const QLineF& l : grid.aSquareLines)
        painter.drawLine(l);
    painter.setPen(QPen(QColor::fromRgba(bLight ? 0xC85F5F5F : 0xC8A0A0A0), grid.bZoomed ? 2 : 1));
    for (const QLineF& l : grid.aFieldLines)
        painter.drawLine(l);
    const double e = std::fabs(View().LatitudeToY(10, b) - View().LatitudeToY(20, b));
    QFont fieldFont(QStringLiteral("Arial Black"));
    fieldFont.setPixelSize(std::max(4, static_cast<int>(0.5 * e)));
    painter.setFont(fieldFont);
    uint32_t nFieldColour = bLight ? (grid.bZoomed ? 0x803F3F3F : 0xC83F3F3F) : (grid.bZoomed ? 0x80C0C0C0 : 0xC8C0C0C0);
    painter.setPen(QColor::fromRgba(nFieldColour));
    for (const auto& l : grid.aFieldNames)
        painter.drawText(l.rect, Qt::AlignCenter | Qt::TextDontClip, l.strText);
    QFont squareFont(QStringLiteral("Verdana"));
    squareFont.setPixelSize(std::max(4, static_cast<int>(0.05 * e)));
    painter.setFont(squareFont);
    painter.setPen(bLight ? Qt::black : Qt::white);
    for (const auto& l : grid.aSquareNumbers)
        painter.drawText(l.rect, Qt::AlignCenter | Qt::TextDontClip, l.strText);
}

void CBackgroundImage::DrawCompass(QPainter& painter, int nWidth, int nHeight)
{
    const int m = Margin(nHeight);
    const int r0 = std::min(nWidth / 2, nHeight / 2);
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(std::max(6, static_cast<int>(0.03 * nHeight)));
    painter.setFont(font);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics(font);
    for (const auto& spoke : m_projection.CompassSpokes(nWidth, nHeight, m)) {
        painter.setPen(QPen(QColor::fromRgba(0x80808080), 1));
        painter.drawLine(r0, r0, spoke.nEndX, spoke.nEndY);
        const QRect box = metrics.boundingRect(spoke.strLabel);
        painter.save();
        painter.translate(spoke.nEndX, spoke.nEndY);
        painter.rotate(spoke.dLabelRotation);
        painter.setPen(Qt::black);
        const int y = spoke.bLabelAbove ? -box.height() : 0;
        painter.drawText(QRect(-box.width() / 2, y, box.width(), box.height()), Qt::AlignCenter | Qt::TextDontClip,
                         spoke.strLabel);
        painter.restore();
    }
}
