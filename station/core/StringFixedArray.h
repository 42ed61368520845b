#pragma once

#include "station/core/FixedTextSlots.h"

#include <QString>
#include <QStringList>

class CArchive;

// Many short texts (callsigns) in one block of 64-byte slots: each slot holds a
// zero-terminated text of at most 31 UTF-16 code units. Sorted arrays are searched by
// halving. Order: ordinal (code units as unsigned numbers, case-sensitive, a prefix
// before the longer text). The archive form is that of CFixedTextSlots with slot size 64.
class CStringFixedArray {
public:
    static constexpr int MaxChars = 31;

    CStringFixedArray() = default;
    virtual ~CStringFixedArray() = default;
    CStringFixedArray(const CStringFixedArray&) = default;
    CStringFixedArray& operator=(const CStringFixedArray&) = default;
    CStringFixedArray(CStringFixedArray&&) noexcept = default;
    CStringFixedArray& operator=(CStringFixedArray&&) noexcept = default;

    // nNewSize slots in use; nGrowBy of -1 keeps the grow step. Throws
    // CInvalidArgException for a negative size or a capacity overflow.
    void SetSize(int nNewSize, int nGrowBy = -1) { m_slots.SetSize(nNewSize, nGrowBy); }
    int GetSize() const { return m_slots.GetSize(); }
    int GetCapacity() const { return m_slots.GetCapacity(); }
    // The text of a slot; throws CInvalidArgException outside 0 to size - 1.
    QString GetAt(int nIndex) const { return m_slots.GetAt(nIndex); }

    // Same size and the same slot bytes as the other array.
    void Copy(const CStringFixedArray& other) { m_slots = other.m_slots; }
    // Replaces the contents with the texts in order, each cut to 31 characters.
    void Assign(const QStringList& astrTexts);
    // Appends the text cut to 31 characters; returns its index.
    int Add(const QString& strText);
    // Sorts the slots in ordinal order.
    void Sort();
    // Index of the text in a sorted array, or -1.
    int Find(const QString& strText) const;

    virtual void Serialize(CArchive& ar) { m_slots.Serialize(ar); }

    // The raw slots (GetSize() of them), for tests and bulk readers.
    const CFixedTextSlots<32>::Slot* GetSlots() const { return m_slots.GetSlots(); }

private:
    CFixedTextSlots<32> m_slots;
};
