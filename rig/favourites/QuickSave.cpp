#include "rig/favourites/QuickSave.h"

#include "rig/controls/OptionArrays.h"

#include <algorithm>

namespace {
const QString kFreq = QStringLiteral("CQuickSave::m_anFreq");
const QString kMode = QStringLiteral("CQuickSave::m_anMode");
}  // namespace

void CQuickSave::Load()
{
    ReadOptionIntArray(kFreq, m_anFreq);
    ReadOptionIntArray(kMode, m_anMode);
    const qsizetype n = std::min(m_anFreq.size(), m_anMode.size());
    m_anFreq.resize(n);
    m_anMode.resize(n);
}

void CQuickSave::Save() const
{
    WriteOptionIntArray(kFreq, m_anFreq);
    WriteOptionIntArray(kMode, m_anMode);
}

void CQuickSave::Erase(QList<int> anIndexes)
{
    std::sort(anIndexes.begin(), anIndexes.end(), std::greater<int>());
    anIndexes.erase(std::unique(anIndexes.begin(), anIndexes.end()), anIndexes.end());
    for (int i : anIndexes) {
        if (i >= 0 && i < Count()) {
            m_anFreq.removeAt(i);
            m_anMode.removeAt(i);
        }
    }
}

void CQuickSave::EraseAll()
{
    m_anFreq.clear();
    m_anMode.clear();
}
