#pragma once

#include "station/core/Archive.h"
#include "station/core/FrameworkException.h"

#include <QString>
#include <QSysInfo>
#include <QtEndian>
#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

// One contiguous block of fixed text slots: each slot holds nSlotChars UTF-16 code units,
// a zero-terminated text of at most nSlotChars - 1 characters. The common storage of the
// fixed-width string arrays.
//
// Archive form (shared by every file that stores such an array):
//   count        archive count (u16, or u16 0xFFFF + u32 from 65,535 on)
//   slot size    archive count: nSlotChars * 2 (64 or 200); ignored when loading
//   slots        count * slot size bytes, UTF-16LE code units, the text zero-terminated
//                and the bytes after it as they are in memory (zeroed when cleared)
template <int nSlotChars>
class CFixedTextSlots {
public:
    static constexpr int SlotChars = nSlotChars;
    static constexpr int SlotBytes = nSlotChars * 2;
    struct Slot {
        char16_t ach[nSlotChars];
    };

    CFixedTextSlots() = default;
    CFixedTextSlots(const CFixedTextSlots& other) { *this = other; }
    CFixedTextSlots& operator=(const CFixedTextSlots& other)
    {
        if (this != &other) {
            SetSize(other.m_nSize, -1);
            if (m_nSize > 0)
                std::memcpy(m_pSlots.get(), other.m_pSlots.get(), static_cast<size_t>(m_nSize) * SlotBytes);
        }
        return *this;
    }

    CFixedTextSlots(CFixedTextSlots&& other) noexcept { *this = std::move(other); }
    CFixedTextSlots& operator=(CFixedTextSlots&& other) noexcept
    {
        if (this != &other) {
            m_pSlots = std::move(other.m_pSlots);
            m_nSize = std::exchange(other.m_nSize, 0);
            m_nCapacity = std::exchange(other.m_nCapacity, 0);
            m_nGrowBy = other.m_nGrowBy;
        }
        return *this;
    }

    int GetSize() const { return m_nSize; }
    int GetCapacity() const { return m_nCapacity; }
    int GetGrowBy() const { return m_nGrowBy; }
    Slot* GetSlots() { return m_pSlots.get(); }
    const Slot* GetSlots() const { return m_pSlots.get(); }

    // The text of a slot up to its terminator. Throws CInvalidArgException outside 0 to
    // size - 1.
    QString GetAt(int nIndex) const
    {
        CheckIndex(nIndex);
        const std::u16string_view str = SlotText(m_pSlots[nIndex]);
        return QString::fromUtf16(str.data(), static_cast<qsizetype>(str.size()));
    }

    // Zeroes the slot and copies at most nSlotChars - 1 characters of the text into it.
    static void FillSlot(Slot& slot, const QString& strText)
    {
        std::memset(&slot, 0, sizeof(Slot));
        const qsizetype nCopy = std::min<qsizetype>(strText.size(), nSlotChars - 1);
        std::memcpy(slot.ach, strText.utf16(), static_cast<size_t>(nCopy) * 2);
    }

    void SetAt(int nIndex, const QString& strText)
    {
        CheckIndex(nIndex);
        FillSlot(m_pSlots[nIndex], strText);
    }

    // nNewSize slots in use. nGrowBy of 0 or more replaces the grow step (0 = automatic:
    // size / 8, at least 4, at most 1024). Shrinking keeps the block; slots added are
    // zeroed. A negative size or a capacity beyond the int range throws
    // CInvalidArgException.
    void SetSize(int nNewSize, int nGrowBy)
    {
        if (nNewSize < 0)
            throw CInvalidArgException();
        if (nGrowBy >= 0)
            m_nGrowBy = nGrowBy;
        if (nNewSize == 0) {
            m_pSlots.reset();
            m_nSize = m_nCapacity = 0;
            return;
        }
        if (!m_pSlots) {
            m_pSlots = std::make_unique<Slot[]>(static_cast<size_t>(nNewSize));  // value-initialised: zeroed
            m_nSize = m_nCapacity = nNewSize;
            return;
        }
        if (nNewSize <= m_nCapacity) {
            if (nNewSize > m_nSize)
                std::memset(m_pSlots.get() + m_nSize, 0, static_cast<size_t>(nNewSize - m_nSize) * SlotBytes);
            m_nSize = nNewSize;
            return;
        }
        int nGrow = m_nGrowBy;
        if (nGrow == 0)
            nGrow = std::clamp(m_nSize / 8, 4, 1024);
        if (m_nCapacity > INT_MAX - nGrow)
            throw CInvalidArgException();
        const int nNewCapacity = std::max(nNewSize, m_nCapacity + nGrow);
        auto pNew = std::make_unique<Slot[]>(static_cast<size_t>(nNewCapacity));
        std::memcpy(pNew.get(), m_pSlots.get(), static_cast<size_t>(m_nSize) * SlotBytes);
        m_pSlots = std::move(pNew);
        m_nCapacity = nNewCapacity;
        m_nSize = nNewSize;
    }

    void Serialize(CArchive& ar)
    {
        if (ar.IsStoring()) {
            ar.WriteCount(static_cast<uint32_t>(m_nSize));
            ar.WriteCount(SlotBytes);
            if (m_nSize > 0)
                WriteSlots(ar);
            return;
        }
        const uint32_t nCount = ar.ReadCount();
        if (nCount > static_cast<uint32_t>(INT_MAX))
            throw CArchiveException(CArchiveException::BadIndex);
        (void)ar.ReadCount();  // the slot size: the file's own, not used
        // A count that the rest of the file cannot hold is not allocated: the whole slots
        // that are there are read and the end of the file is reported.
        const int64_t nRemaining = ar.GetRemaining();
        const bool bShort = nRemaining >= 0 && static_cast<int64_t>(nCount) * SlotBytes > nRemaining;
        const int nLoad = bShort ? static_cast<int>(nRemaining / SlotBytes) : static_cast<int>(nCount);
        SetSize(nLoad, -1);
        // In pieces, so that no single read is larger than the platform allows.
        constexpr int nPiece = 0x1FFFFFF;
        for (int nDone = 0; nDone < nLoad;) {
            const int nChunk = std::min(nPiece, nLoad - nDone);
            const int64_t nBytes = static_cast<int64_t>(nChunk) * SlotBytes;
            const int64_t nRead = ar.ReadSome(m_pSlots.get() + nDone, nBytes);
            if (nRead != nBytes)
                throw CArchiveException(CArchiveException::EndOfFile);
            nDone += nChunk;
        }
        FromLittleEndian();
        if (bShort)
            throw CArchiveException(CArchiveException::EndOfFile);
    }

    // The text of a slot as a view up to its terminator.
    static std::u16string_view SlotText(const Slot& slot)
    {
        size_t nLength = 0;
        while (nLength < static_cast<size_t>(nSlotChars) && slot.ach[nLength] != 0)
            ++nLength;
        return std::u16string_view(slot.ach, nLength);
    }

    // Ordinal order: code units as unsigned numbers, a prefix before the longer text.
    static int CompareOrdinal(std::u16string_view strA, std::u16string_view strB)
    {
        const int n = strA.compare(strB);
        return n < 0 ? -1 : n > 0 ? 1 : 0;
    }

private:
    void CheckIndex(int nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nSize)
            throw CInvalidArgException();
    }

    void WriteSlots(CArchive& ar) const
    {
        if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
            ar.Write(m_pSlots.get(), static_cast<int64_t>(m_nSize) * SlotBytes);
        } else {
            for (int i = 0; i < m_nSize; ++i) {
                Slot slot = m_pSlots[i];
                for (char16_t& ch : slot.ach)
                    ch = qToLittleEndian(ch);
                ar.Write(&slot, SlotBytes);
            }
        }
    }

    void FromLittleEndian()
    {
        if constexpr (QSysInfo::ByteOrder != QSysInfo::LittleEndian) {
            for (int i = 0; i < m_nSize; ++i)
                for (char16_t& ch : m_pSlots[i].ach)
                    ch = qFromLittleEndian(ch);
        }
    }

    std::unique_ptr<Slot[]> m_pSlots;
    int m_nSize = 0;
    int m_nCapacity = 0;
    int m_nGrowBy = 0;
};
