#pragma once

// The world map picture of the map panes: a plate-carree picture (longitude -180..180 left
// to right, latitude 90..-90 top to bottom) shaded for day and night, shown either as a
// rectangular view centred on the home longitude with the Maidenhead grid, or re-projected
// as the round azimuthal map centred on the home station with its compass ring.
//
// The picture comes from a file (any format Qt reads); the suite's default is the
// public-domain NASA earth image of the xplanet-images package (see MapImagePath and
// README.md beside this file).

#include "station/ui/AzimuthalProjection.h"
#include "station/ui/LocatorGrid.h"

#include <QImage>
#include <QString>

class QPainter;

class CBackgroundImage {
public:
    CBackgroundImage() = default;

    // The default map picture: $ZLV_MAP_IMAGE, else the installed earth picture.
    static QString MapImagePath();

    // Loads a picture; false (and the previous picture kept) when it cannot be read.
    bool LoadFromFile(const QString& strPath);
    bool LoadFromImage(const QImage& image);
    bool IsLoaded() const { return !m_clean.isNull(); }
    QImage Picture() const { return m_image; }
    float AverageLightness() const { return m_fLightness; }

    void SetAzimuthal(bool bOn) { m_bAzimuthal = bOn; }
    bool IsAzimuthal() const { return m_bAzimuthal; }
    void SetGreyLine(bool bOn) { m_bGreyLine = bOn; }
    void SetHome(double dLatitude, double dLongitude);
    void SetHomeLocator(const QString& strLocator);
    void SetZoom(unsigned nPercent);
    void SetRotation(double dDegrees);
    CAzimuthalProjection& Projection() { return m_projection; }

    // Shades the picture for a moment (seconds since 1970 UTC) from the clean copy.
    void DrawTerminator(int64_t nUtcSeconds);
    // Re-projects the shaded picture as the round map (azimuthal mode).
    void ProjectAzimuthal();

    // Draws the view into (0, 0, width, height): azimuthal mode the round map and the
    // compass ring, else the rectangular view and, with bGrid, the locator grid.
    void Draw(QPainter& painter, int nWidth, int nHeight, bool bGrid);
    // The margin of the azimuthal map: the height of the text "360°" in the compass font.
    int Margin(int nHeight) const;
    // A click on the azimuthal map: its bearing; false off the map.
    bool BearingAtPoint(int x, int y, int nWidth, int nHeight, double& dBearing) const;
    // The rectangular view's geometry for the grid.
    CMapView View() const;

private:
    void DrawRectangular(QPainter& painter, int a, int b, bool bGrid);
    void DrawGrid(QPainter& painter, int a, int b);
    void DrawCompass(QPainter& painter, int nWidth, int nHeight);

    QImage m_clean;  // the picture as loaded (RGB32)
    QImage m_image;  // the shaded (and, in azimuthal mode, projected) picture
    float m_fLightness = 0.0f;
    bool m_bAzimuthal = false;
    bool m_bGreyLine = true;
    double m_dHomeLat = 0.0;
    double m_dHomeLon = 0.0;
    unsigned m_nZoom = 100;
    double m_dTopOffset = 90.0;
    CAzimuthalProjection m_projection;
};
