#include "station/core/StringFixedArray.h"

#include <algorithm>

using CSlots = CFixedTextSlots<32>;

void CStringFixedArray::Assign(const QStringList& astrTexts)
{
    m_slots.SetSize(0, -1);
    for (const QString& strText : astrTexts)
        Add(strText);
}

int CStringFixedArray::Add(const QString& strText)
{
    CSlots::Slot slot;
    CSlots::FillSlot(slot, strText);
    const int nIndex = m_slots.GetSize();
    m_slots.SetSize(nIndex + 1, -1);
    m_slots.GetSlots()[nIndex] = slot;
    return nIndex;
}

void CStringFixedArray::Sort()
{
    if (m_slots.GetSize() < 2)
        return;
    CSlots::Slot* pBegin = m_slots.GetSlots();
    std::sort(pBegin, pBegin + m_slots.GetSize(), [](const CSlots::Slot& a, const CSlots::Slot& b) {
        return CSlots::CompareOrdinal(CSlots::SlotText(a), CSlots::SlotText(b)) < 0;
    });
}

int CStringFixedArray::Find(const QString& strText) const
{
    const std::u16string_view strFind(reinterpret_cast<const char16_t*>(strText.utf16()), static_cast<size_t>(strText.size()));
    const CSlots::Slot* pSlots = m_slots.GetSlots();
    int nLow = 0;
    int nHigh = m_slots.GetSize() - 1;
    while (nLow <= nHigh) {
        const int nMiddle = nLow + (nHigh - nLow) / 2;
        const int nOrder = CSlots::CompareOrdinal(CSlots::SlotText(pSlots[nMiddle]), strFind);
        if (nOrder == 0)
            return nMiddle;
        if (nOrder > 0)
            nHigh = nMiddle - 1;
        else
            nLow = nMiddle + 1;
    }
    return -1;
}
