#pragma once

// The Maidenhead locator grid over the rectangular view of the world map: field lines
// every 20 degrees of longitude and 10 of latitude with the two-letter field names, and,
// once a 2-degree square is at least 20 pixels wide ("zoomed"), the square lines and the
// two-digit square numbers. The layout is computed here; painting it is the widget's job.
//
// View positions, for a destination of a x b pixels with z = longitude zoom / 100:
//   x(lon) = int(z * a * F / 360 + 0.5), F = lon + 180 - centre longitude + (180 / z - 180)
//            brought into 0 <= F < 360;
//   y(lat) = int((90 - lat + (90 - top offset)) * (zoom / 100 * latZoom / lonZoom) * b / 180 + 0.5).

#include <QLineF>
#include <QRectF>
#include <QString>
#include <vector>

struct CMapView {
    double dCentreLongitude = 0.0;
    double dTopOffset = 90.0;  // 90 + 180 * first visible map row / map height
    unsigned nZoom = 100;      // percent
    double dLatitudeZoom = 100.0;
    double dLongitudeZoom = 100.0;

    int LongitudeToX(double dLongitude, int a) const;
    int LatitudeToY(double dLatitude, int b) const;
};

class CLocatorGrid {
public:
    struct Label {
        QString strText;
        QRectF rect;  // the text is centred in it
    };
    struct Layout {
        bool bZoomed = false;
        std::vector<QLineF> aSquareLines;
        std::vector<QLineF> aFieldLines;
        std::vector<Label> aFieldNames;
        std::vector<Label> aSquareNumbers;
    };

    // True when a square 2 degrees wide is at least 20 pixels wide.
    static bool IsZoomed(int a, unsigned nZoom);
    // The grid of a view drawn into (0, 0, a, b); nBitmapWidth and nBitmapHeight are the
    // map picture's size (for the square numbers' seam test).
    static Layout Compute(const CMapView& view, int a, int b, int nBitmapWidth, int nBitmapHeight);
    // The square numbers of one field.
    static void SquareLabels(const CMapView& view, int a, int b, int nBitmapWidth, int nBitmapHeight, double dWest,
                             double dEast, double dNorth, double dSouth, std::vector<Label>& aOut);
};
