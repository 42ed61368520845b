#pragma once
// The tracker's world map: one plate carrée picture of the Earth (longitude -180..180
// across, latitude 90..-90 down), the view transform that shows a zoomed and centred part
// of it in an output of w x h pixels (in one or two pieces across the date line), the
// icons and the overlays drawn on it.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class QPainter;
class CZLVSatsGetTrack;
class CUserSettings;
class QFontMetrics;

enum class TrackIcon { Observer, OtherObserver, SatVisible, SatVisibleSunlit, SatNotVisible, SatNotVisibleSunlit,
                       Moon, Sun, Aos, Los };

class CTrackImage {
public:
    CTrackImage();

    // Loads a picture file; false (picture unchanged) when it cannot be read.
    bool LoadFromFile(const QString& strPath);
    // The built-in pictures 159 (2048 x 1024), 160 (1800 x 900) and 20054 (1440 x 720),
    // made from the installed NASA Earth image.
    bool LoadFromResource(unsigned int nId);
    // Loads what "TrackingImageOption" asks for: 0 -> 159, 1 -> 20054, 2 -> 160, else the
    // file, falling back to 160.
    void LoadForOption(uint32_t nOption, const QString& strFile);
    bool HasPicture() const { return !m_world.isNull(); }
    QSize PictureSize() const { return m_world.size(); }

    // Per drawing: the output size (empties the occupied rectangles), then the view.
    void BeginDrawing(int nWidth, int nHeight);
    // Copies the visible part of the picture onto the output.
    void Draw(QPainter& painter, int nWidth, int nHeight);
    // Computes the pieces of the transform without drawing (Draw calls it).
    void ComputePieces(int nWidth, int nHeight);
    // Picture coordinates of a point and, when it is in the view, output coordinates.
    void MapToView(double dLat, double dLon, int& px, int& py, bool& bVisible, int& x, int& y) const;
    // Draws an icon centred on the point; returns the picture coordinates (-1, -1 off map).
    QPoint DrawIcon(TrackIcon icon, QPainter& painter, double dLat, double dLon);
    // Zoom and centre so that a ground track and a reference point fit.
    void FitTrack(CZLVSatsGetTrack& cache, const QString& strName, int64_t nStart, int nSeconds, double dLat0,
                  double dLon0);

    // ---- overlays ---------------------------------------------------------------------
    // The 1441 points of a coverage circle (entry 1440 repeats entry 0), degrees.
    static void FootprintPoints(double dAltitudeKm, double dLatRad, double dLonRad, double* pdLat, double* pdLon);
    // Output-coordinate runs of map points: a run ends at a point off the map or outside
    // the pieces, or at a jump of more than 100 pixels.
    std::vector<std::vector<QPoint>> OutlineRuns(const double* pdLat, const double* pdLon, int nCount) const;
    // Style 0: the outline; style 1: the inside lightened, closed along the output's edges.
    void DrawFootprint(QPainter& painter, double dAltitudeKm, double dLatRad, double dLonRad, bool bSelected,
                       int nStyle);
    // The ground track from now over the seconds, through the cache: runs split where the
    // visibility or sunlight changes, dotted and thin while not visible.
    void DrawGroundTrack(QPainter& painter, CZLVSatsGetTrack& cache, const QString& strName, int64_t nNow,
                         int nSeconds, bool bSelected, bool bSunlight);
    // The point projected onto the nearest side of the rectangle.
    static QPoint NearestBorderPoint(const QRect& rc, const QPoint& pt);
    // Moves a box to the nearest free place, ring by ring, inside the output.
    void PlaceBox(QRect& rc) const;
    // Darkens the pixels under a box (lightness x 0.4).
    static void DarkenBox(QImage& image, const QRect& rc);

    // The info box of a satellite whose icon is at picture (px, py): its text (lines
    // chosen by the "InfoDetailMain..." or "InfoDetailOther..." settings) and its place.
    struct InfoBox {
        bool bBuilt = false;  // false: off the map or outside the view
        QRect rc;
        QString strText;
        bool bAosKnown = false, bLosKnown = false;
        int64_t nSecondsToAos = 0, nSecondsToLos = 0;
    };
    InfoBox BuildInfoBox(const QString& strName, bool bSelected, const QFontMetrics& fm, int px, int py,
                         double dAzimuth, double dElevation, double dRange, double dAltitude, double dLat, double dLon,
                         CUserSettings& settings, CZLVSatsGetTrack& cache, int64_t nNow);

    // Quality guard of high-quality drawing: the processor time one drawing took. Five
    // slow drawings (over 100 ms) in a row switch "TrackingImageHighQuality" off.
    void NoteDrawingTime(int64_t nMicroseconds);
    CUserSettings* m_pSettings = nullptr;
    std::function<void(const QString&, const QString&)> m_fnLog;
    int m_nSlowFrames = 0;

    QRect m_rcOutput;

    uint32_t m_nZoom = 100;
    double m_dCentreLat = 0.0, m_dCentreLon = 0.0;
    int m_nPieces = 1;
    QRect m_rcDest[2], m_rcSource[2];  // source rectangles widened by one pixel right and bottom
    std::vector<QRect> m_rcOccupied;
    int m_nOutputWidth = 0, m_nOutputHeight = 0;

    static QImage IconImage(TrackIcon icon);

private:
    QImage m_world;
    QString m_strImageFile;
    unsigned int m_nResource = 0;
};

// The NASA Earth picture of the installed map imagery.
QString DefaultEarthImagePath();
