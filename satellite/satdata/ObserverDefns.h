#pragma once
// The tracker's observers: named places drawn on the world image when enabled.
//
// OrbitraceObserverDefinitions.xml:
//   <?xml ...?> banner
//   <ZLV xml:lang="EN" Description="Observers" Created="%d-%b-%Y %H:%M">
//     <Definition Call Enable="1|0" Locator HeightFeet="%u" HeightMetres="%u"
//                 Latitude="%.20f" Longitude="%.20f"/>...

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class CObserverDefn {
public:
    int32_t m_bEnable = 0;
    QString m_strCall;
    QString m_strLocator;
    uint32_t m_nHeightFeet = 0;
    uint32_t m_nHeightMetres = 0;
    double m_dLatitude = 0.0;
    double m_dLongitude = 0.0;
};

class CObserverDefns {
public:
    CObserverDefns() = default;
    virtual ~CObserverDefns() { RemoveAll(); }
    CObserverDefns(const CObserverDefns&) = delete;
    CObserverDefns& operator=(const CObserverDefns&) = delete;

    std::vector<std::unique_ptr<CObserverDefn>> m_aDefns;

    void Load();
    void Save() const;
    // Deletes the records at the positions (positions before the call); throws
    // CInvalidArgException for a position outside the list, changing nothing.
    void RemoveAt(const QList<int>& anPositions);
    void RemoveAll() { m_aDefns.clear(); }
};

// The rules of the observer dialog, without the window: fields as the user types them,
// the status line and the OK switch.
class CObserverDataModel {
public:
    // For an existing observer (or none for a new one).
    explicit CObserverDataModel(const CObserverDefn* pObserver = nullptr);

    QString m_strCall, m_strLocator, m_strMetres, m_strFeet;
    QString m_strLatDeg, m_strLatMin, m_strLatSec, m_strLonDeg, m_strLonMin, m_strLonSec;
    bool m_bSouth = false;  // hemisphere boxes: "N"/"S"
    bool m_bEast = false;   // "W"/"E"
    QString m_strStatus;

    void OnMetresChanged();
    void OnFeetChanged();
    void OnLocatorChanged();
    void OnPositionChanged();  // any degree, minute, second field or hemisphere
    bool IsOkEnabled() const;
    // OK: the position of the fields.
    double Latitude() const;
    double Longitude() const;

private:
    void FillDegrees(double dLat, double dLon);
};
