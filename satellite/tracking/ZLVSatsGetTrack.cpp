#include "satellite/tracking/ZLVSatsGetTrack.h"

#include "satellite/orbit/ZLVSats.h"

#include <algorithm>

void CZLVTrackEntry::Allocate(int nCapacity)
{
    m_nCapacity = nCapacity;
    m_adLat.assign(static_cast<size_t>(nCapacity), 0.0);
    m_adLon.assign(static_cast<size_t>(nCapacity), 0.0);
    m_anVisible.assign(static_cast<size_t>(nCapacity), 0);
    m_anSunlit.assign(static_cast<size_t>(nCapacity), 0);
}

int CZLVSatsGetTrack::GetTrack(const QString& strName, int64_t nTime, double* pdLat, double* pdLon, int* pnVisible,
                               int* pnSunlit, int nCount, int nSpan)
{
    CZLVTrackEntry* entry = nullptr;
    for (const auto& e : m_aEntries)
        if (e->m_strName == strName)
            entry = e.get();
    if (!entry) {
        auto e = std::make_unique<CZLVTrackEntry>();
        e->m_strName = strName;
        e->Allocate(std::max(nCount, 0) + 1000);
        entry = e.get();
        m_aEntries.push_back(std::move(e));
    }
    const int64_t start = 20 * (nTime / 20) + 10;
    if (entry->m_nStart == start && entry->m_nStep == 5 && entry->m_nSpan == nSpan && entry->m_nCount == nCount) {
        if (nCount > 0) {
            std::copy_n(entry->m_adLat.begin(), nCount, pdLat);
            std::copy_n(entry->m_adLon.begin(), nCount, pdLon);
            std::copy_n(entry->m_anVisible.begin(), nCount, pnVisible);
            if (pnSunlit)
                std::copy_n(entry->m_anSunlit.begin(), nCount, pnSunlit);
        }
        return entry->m_nResult;
    }
    const int result = ZLVSatsGetTrack(strName, start, pdLat, pdLon, pnVisible, pnSunlit, nCount, 0, nSpan, 5);
    if (entry->m_nCapacity < nCount)
        entry->Allocate(nCount);
    if (nCount > 0) {
        std::copy_n(pdLat, nCount, entry->m_adLat.begin());
        std::copy_n(pdLon, nCount, entry->m_adLon.begin());
        std::copy_n(pnVisible, nCount, entry->m_anVisible.begin());
        if (pnSunlit)
            std::copy_n(pnSunlit, nCount, entry->m_anSunlit.begin());
        else
            std::fill_n(entry->m_anSunlit.begin(), nCount, 0);
    }
    entry->m_nStart = start;
    entry->m_nSpan = nSpan;
    entry->m_nCount = nCount;
    entry->m_nResult = result;
    return result;
}

int64_t CZLVSatsGetTrack::GetAOS(const QString& strName, int64_t nNow)
{
    auto engineAos = [&](int64_t t) {
            return static_cast<int64_t>(ZLVSatsFindAOS(strName, t));
    };
    auto engineLos = [&](int64_t t) {
            return static_cast<int64_t>(ZLVSatsFindLOS(strName, t));
    };
    auto a = m_mapAOS.find(strName);
    const int64_t aos = a != m_mapAOS.end() ? a->second : (m_mapAOS[strName] = engineAos(nNow));
    auto l = m_mapLOS.find(strName);
    const int64_t los = l != m_mapLOS.end() ? l->second : (m_mapLOS[strName] = engineLos(aos));
    if (los >= nNow)
        return aos;
    const int64_t next = engineAos(nNow);
    m_mapAOS[strName] = next;
    m_mapLOS[strName] = engineLos(next);
    return next;
}

int64_t CZLVSatsGetTrack::GetLOS(const QString& strName, int64_t nNow)
{
    auto l = m_mapLOS.find(strName);
    int64_t los;
    if (l != m_mapLOS.end()) {
        los = l->second;
    } else {
            los = m_mapLOS[strName] = static_cast<int64_t>(ZLVSatsFindLOS(strName, nNow));
    }
    if (los >= nNow)
        return los;
    los = static_cast<int64_t>(ZLVSatsFindLOS(strName, nNow));
    m_mapLOS[strName] = los;
    return los;
}

void CZLVSatsGetTrack::Clear()
{
    m_aEntries.clear();
    m_mapAOS.clear();
    m_mapLOS.clear();
}
