#pragma once

// The azimuthal-equidistant world map centred on the home station: every direction from
// the centre is the true great-circle bearing and every distance from the centre is
// proportional to the great-circle distance; at zoom 100 % the rim is the antipode.
//
// The plate-carree source picture (longitude -180..180 left to right, latitude 90..-90
// top to bottom, W x H pixels) is re-projected into the top-left square of 2R x 2R pixels
// of a destination of the same size, R = min((H - 1) / 2, (W - 1) / 2). The projection
// table keeps, for destination column c and row r, the source column and row at index
// c * 2R + r ((-1, -1) outside the map); it is built once for a home position, rotation
// and zoom and reused for every later projection.
//
// Screen angles: bearings grow clockwise from straight up; the rotation turns the map so
// that the bearing `rotation` points straight up.

#include "station/ui/TerminatorShading.h"

#include <QString>
#include <cstdint>
#include <vector>

class CAzimuthalProjection {
public:
    // Home position from a locator; a text that is not a locator gives 0, 0.
    void SetHomeLocator(const QString& strLocator);
    void SetHome(double dLatitude, double dLongitude);
    void SetZoom(unsigned nPercent) { m_nZoom = nPercent == 0 ? 100 : nPercent; }
    void SetRotation(double dDegrees) { m_dRotation = dDegrees; }
    double HomeLatitude() const { return m_dHomeLat; }
    double HomeLongitude() const { return m_dHomeLon; }
    unsigned Zoom() const { return m_nZoom; }
    double Rotation() const { return m_dRotation; }

    // Forgets the projection table (a new picture, or a new home, zoom or rotation).
    void DiscardTable() { m_anSourceColumn.clear(); m_anSourceRow.clear(); m_nSide = 0; }
    bool HasTable() const { return m_nSide > 0; }
    static int RadiusFor(int nWidth, int nHeight);

    // Source column and row of a destination pixel (c, r) of a W x H picture, or false
    // when the pixel lies outside the map. Builds the table when missing.
    bool SourceOf(int nWidth, int nHeight, int c, int r, int& nSourceColumn, int& nSourceRow);

    // Re-projects: fills the whole destination with the background colour (0xRRGGBB),
    // then copies the source pixel of every map pixel. Both buffers must have the same
    // size and depth (16 or 32 bits); otherwise false and nothing is written.
    bool Project(const CPixelBuffer& source, CPixelBuffer& destination, uint32_t nBackgroundRgb);

    // Bearing (degrees, 0 to 360) of a point of a drawing area whose map circle has its
    // centre at (r0, r0), r0 = min(width / 2, height / 2), and radius r0 - margin; false
    // for a point on or outside the ring.
    bool BearingAtPoint(int x, int y, int nAreaWidth, int nAreaHeight, int nMargin, double& dBearing) const;

    // Top-left position for a marker bitmap of the given size at a position; false when
    // the position lies beyond the rim at the current zoom.
    bool MarkerPosition(double dLatitude, double dLongitude, int nAreaWidth, int nAreaHeight, int nMargin,
                        int nBitmapWidth, int nBitmapHeight, int& x, int& y) const;

    // One spoke of the compass ring: from the centre to (nEndX, nEndY), with its label and
    // the rotation (degrees) that keeps the label tangent to the ring and upright.
    struct Spoke {
        int nBearing;      // 0, 10, ... 350 on the screen (0 straight up)
        int nEndX, nEndY;  // spoke end
        QString strLabel;  // bearing on the map, with the degree sign
        double dLabelRotation;
        bool bLabelAbove;  // label drawn outward of the spoke end (top half of the ring)
    };
    std::vector<Spoke> CompassSpokes(int nWidth, int nHeight, int nMargin) const;

private:
    void BuildTable(int nWidth, int nHeight);

    double m_dHomeLat = 0.0;
    double m_dHomeLon = 0.0;
    unsigned m_nZoom = 100;
    double m_dRotation = 0.0;
    int m_nSide = 0;
    int m_nTableWidth = 0;
    int m_nTableHeight = 0;
    std::vector<int> m_anSourceColumn;
    std::vector<int> m_anSourceRow;
};
