#pragma once

#include "station/core/FixedTextSlots.h"

#include <QString>

class CArchive;

// An array of fixed text elements of 200 bytes: each holds a zero-terminated text of at
// most 99 UTF-16 code units. The archive form is that of CFixedTextSlots with element
// size 200: count, 200, then count * 200 bytes.
class CStringFixedArray64 {
public:
    static constexpr int MaxChars = 99;

    CStringFixedArray64() = default;
    virtual ~CStringFixedArray64() = default;
    CStringFixedArray64(const CStringFixedArray64&) = default;
    CStringFixedArray64& operator=(const CStringFixedArray64&) = default;
    CStringFixedArray64(CStringFixedArray64&&) noexcept = default;
    CStringFixedArray64& operator=(CStringFixedArray64&&) noexcept = default;

    // nCount elements in use; nGrowBy below 0 keeps the grow step (0 = automatic).
    // A negative count throws CInvalidArgException.
    void SetSize(int nCount, int nGrowBy = -1) { m_elements.SetSize(nCount, nGrowBy); }
    int GetSize() const { return m_elements.GetSize(); }
    int GetCapacity() const { return m_elements.GetCapacity(); }

    // Stores at most 99 characters of the text; throws CInvalidArgException for an index
    // outside 0 to size - 1. Returns the index.
    int SetAt(int nIndex, const QString& strText)
    {
        m_elements.SetAt(nIndex, strText);
        return nIndex;
    }
    QString GetAt(int nIndex) const { return m_elements.GetAt(nIndex); }

    virtual void Serialize(CArchive& ar) { m_elements.Serialize(ar); }

private:
    CFixedTextSlots<100> m_elements;
};
