#include "station/ui/LocatorGrid.h"

#include "station/core/Locator.h"

#include <cmath>
#include <cstdlib>

int CMapView::LongitudeToX(double dLongitude, int a) const
{
    const double z = dLongitudeZoom / 100.0;
    double F = dLongitude + 180.0 - dCentreLongitude + (180.0 / z - 180.0);
    if (F < 0.0)
        F += 360.0;
    if (F >= 360.0)
        F -= 360.0;
    return static_cast<int>(z * a * F / 360.0 + 0.5);
}

int CMapView::LatitudeToY(double dLatitude, int b) const
{
    return static_cast<int>((90.0 - dLatitude + (90.0 - dTopOffset)) * (nZoom / 100.0 * dLatitudeZoom / dLongitudeZoom) *
                                b / 180.0 +
                            0.5);
}

bool CLocatorGrid::IsZoomed(int a, unsigned nZoom)
{
    return a * static_cast<double>(nZoom) / 100.0 / 180.0 >= 20.0;
}

CLocatorGrid::Layout CLocatorGrid::Compute(const CMapView& view, int a, int b, int nBitmapWidth, int nBitmapHeight)
{
    Layout out;
    out.bZoomed = IsZoomed(a, view.nZoom);
    std::vector<int> anLongitudes;
    for (int m = 0; m < 360; m += 20)
        anLongitudes.push_back(m);
    std::vector<int> anLatitudes;
    for (int p = 90; p >= -90; p -= 10)
        anLatitudes.push_back(p);

    auto vertical = [&](double dLon, std::vector<QLineF>& aLines) {
        const int x = view.LongitudeToX(dLon, a);
        if (x >= 0 && x <= a - 1)
            aLines.emplace_back(x, 0, x, b);
    };
    auto horizontal = [&](double dLat, std::vector<QLineF>& aLines) {
        const int y = view.LatitudeToY(dLat, b);
        if (y >= 0 && y <= b - 1)
            aLines.emplace_back(0, y, a, y);
    };
    if (out.bZoomed) {
        for (int m : anLongitudes)
            for (int l = 1; l <= 9; ++l)
                vertical(m + 2 * l, out.aSquareLines);
        for (int p : anLatitudes)
            for (int l = 1; l <= 9; ++l)
                horizontal(p + l, out.aSquareLines);
    }
    for (int m : anLongitudes)
        vertical(m, out.aFieldLines);
    for (int p : anLatitudes)
        horizontal(p, out.aFieldLines);

    const double P = a * view.nZoom / 100.0;
    for (int m : anLongitudes) {
        for (size_t k = 0; k + 1 < anLatitudes.size(); ++k) {
            const int p1 = anLatitudes[k];
            const int p2 = p1 - 10;
            int x1 = view.LongitudeToX(m, a);
            int x2 = view.LongitudeToX(m + 20, a);
            const int y1 = view.LatitudeToY(p1, b);
            const int y2 = view.LatitudeToY(p2, b);
            if (x1 > x2 && !(x1 < 0 && x2 >= a)) {
                // The field is cut by the seam: join it on the side that keeps more of it.
                const int w = static_cast<int>(x2 + P + 0.5 - x1);
                if (w > 0) {
                    if (std::fabs(P - x1) > w / 2)
                        x2 += static_cast<int>(P + 0.5);
                    else
                        x1 -= static_cast<int>(P + 0.5);
                    const double A = std::fabs(P - x1) / w;
                    const double B = std::abs(x2) / static_cast<double>(w);
                    double s = 0.0;
                    if (A < 0.75)
                        s = A - 0.75;
                    else if (B < 0.75)
                        s = 0.75 - B;
                    const int nShift = static_cast<int>(s * w + 0.5);
                    x1 += nShift;
                    x2 += nShift;
                }
            }
            const bool bVisible = (x1 >= 0 && x1 <= a) || (x2 >= 0 && x2 <= a) || (y1 >= 0 && y1 <= b) ||
                                  (y2 >= 0 && y2 <= b);
            if (bVisible) {
                double dLon = m >= 180 ? m - 360.0 : m;
                Label label;
                label.strText = LatLonToLocator(dLon, p2).left(2);
                label.rect = QRectF(x1, y1, x2 - x1, y2 - y1);
                out.aFieldNames.push_back(label);
            }
            if (out.bZoomed)
                SquareLabels(view, a, b, nBitmapWidth, nBitmapHeight, m, m + 20, p1, p2, out.aSquareNumbers);
        }
    }
    return out;
}

void CLocatorGrid::SquareLabels(const CMapView& view, int a, int b, int nBitmapWidth, int nBitmapHeight,
                                double dWest, double dEast, double dNorth, double dSouth, std::vector<Label>& aOut)
{
    std::vector<double> adLon;
    for (double d = dWest; d < dEast && adLon.size() < 10; d += 2.0)
        adLon.push_back(d);
    std::vector<double> adLat;
    for (double d = dNorth; d >= dSouth && adLat.size() < 11; d -= 1.0)
        adLat.push_back(d);
    for (size_t k = 0; k < adLon.size(); ++k) {
        int nLeft = view.LongitudeToX(adLon[k], a);
        int nRight = view.LongitudeToX(adLon[k] + 2.0, a);
        if (nRight < nLeft && (nLeft >= 0 || nRight < nBitmapWidth) && a > 0) {
            if (nLeft < a) {
                while (nRight < nLeft)
                    nRight += a;
            } else {
                while (nLeft > nRight)
                    nLeft -= a;
            }
        }
        for (size_t l = 0; l + 1 < adLat.size() && l < 10; ++l) {
            const int nTop = view.LatitudeToY(adLat[l], b);
            const int nBottom = view.LatitudeToY(adLat[l + 1], b);
            if ((nLeft < 0 && nRight >= nBitmapWidth) || (nTop < 0 && nBottom >= nBitmapHeight))
                continue;
            Label label;
            label.strText = QString(QChar('0' + static_cast<int>(k))) + QChar('9' - static_cast<int>(l));
            label.rect = QRectF(nLeft, nTop, nRight - nLeft, nBottom - nTop);
            aOut.push_back(label);
        }
    }
}
