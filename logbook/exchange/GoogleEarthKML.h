#pragma once

// CGoogleEarthKML writes a KML 2.0 file that shows QSO partners as placemarks, with the
// own station and a line from it to each partner when asked:
//
//   <kml xml:lang="EN" xmlns="http://earth.google.com/kml/2.0">
//     <Document><name>Zelvane</name>
//       [<Placemark> own station: name, "My Station", visibility, Style/IconStyle/Icon,
//                    Point(extrude, altitudeMode, coordinates "lon,lat,0")</Placemark>]
//       per point: <Folder><name>All</name><open>0</open><visibility>1</visibility>
//                    <Placemark> name, description "Time=.. .., Band=.., Mode=..", visibility,
//                    LookAt(longitude, latitude, range 20000, tilt 0), Style, Point</Placemark></Folder>
//                  [<Folder><name>All (Lines)</name>... <Placemark> name, description,
//                    visibility, Style/LineStyle(color 7fffffff, width 1),
//                    LineString(extrude 0, tessellate 1, coordinates "lon,lat,0 lon,lat,0")</Placemark></Folder>]
//     </Document></kml>

#include "logbook/db/QsoFieldTexts.h"

#include <QString>
#include <QStringList>
#include <vector>

class CGoogleEarthKML {
public:
    CGoogleEarthKML(const QString& strFilePath, bool bIncludeOwnStation, bool bDrawLines);
    virtual ~CGoogleEarthKML() = default;

    // Latitude and longitude in degrees (north and east positive).
    void AddPoint(const QString& strName, double dLatitude, double dLongitude, const QString& strTime1,
                  const QString& strTime2, const QString& strBand, const QString& strMode);
    // Builds the document and saves it, replacing the file. False when it could not be saved.
    bool Write();
    int GetPointCount() const { return static_cast<int>(m_astrNames.size()); }

    QString StationName;
    double StationLatitude = 0.0;
    double StationLongitude = 0.0;

private:
    QString m_strFilePath;
    bool m_bIncludeOwnStation;
    bool m_bDrawLines;
    QStringList m_astrNames, m_astrLatitudes, m_astrLongitudes, m_astrTimes1, m_astrTimes2, m_astrBands, m_astrModes;
};

// Adds the QSOs of a logbook view's rows: each at its latitude and longitude when the
// row has them, else at the centre of its locator; rows with neither are left out. The
// own station's position is taken from the first row with a valid own locator. Returns
// the number of points added.
int AddQsoPoints(CGoogleEarthKML& kml, const std::vector<QsoFieldTexts>& aRows, const std::vector<unsigned>& anSelected);

// The KML 2.0 namespace and the viewer's built-in icon palette.
extern const char* const kKmlNamespace;
extern const char* const kKmlIconPalette;
