#pragma once
// Cache between the map drawing and the orbit engine: the last ground track per
// satellite (tracks start at second 10 of a 20-second slot, so one track serves 20
// seconds of picture updates) and the AOS and LOS of the pass remembered per satellite.

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class CZLVTrackEntry {
public:
    QString m_strName;
    int64_t m_nStart = 0;
    int m_nStep = 5;
    int m_nSpan = 0;
    int m_nCount = 0;
    int m_nCapacity = 0;
    int m_nResult = 0;
    std::vector<double> m_adLat, m_adLon;
    std::vector<int> m_anVisible, m_anSunlit;

    void Allocate(int nCapacity);
};

class CZLVSatsGetTrack {
public:
    CZLVSatsGetTrack() = default;
    virtual ~CZLVSatsGetTrack() { Clear(); }

    int GetTrack(const QString& strName, int64_t nTime, double* pdLat, double* pdLon, int* pnVisible, int* pnSunlit,
                 int nCount, int nSpan);
    int64_t GetAOS(const QString& strName, int64_t nNow);
    int64_t GetLOS(const QString& strName, int64_t nNow);
    void Clear();

private:
    std::vector<std::unique_ptr<CZLVTrackEntry>> m_aEntries;
    std::map<QString, int64_t> m_mapAOS;
    std::map<QString, int64_t> m_mapLOS;
};
