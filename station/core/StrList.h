#pragma once

// The station library's list of texts with object values: kept in insertion order or
// sorted, searched by text, object or name part, and converted to and from text, streams
// and files (see ifc::CStrings).
//
// Errors thrown (ifc::CIfcSimpleException unless noted):
//   "List index out of bounds (%d)."           an index outside the entries
//   "Operation not allowed on sorted list."    positional insert or replace while sorted
//   "String list does not allow duplicates."   a duplicate with the error policy
//   "Out of memory."                           (ifc::CIfcMemoryException)

#include "station/core/Strings.h"

#include <functional>
#include <vector>

namespace ifc {

class CStrList : public CStrings {
public:
    // What adding a text that a sorted list already holds does.
    enum DuplicatePolicy { DupIgnore = 0, DupAccept = 1, DupError = 2 };

    CStrList() = default;
    ~CStrList() override = default;
    CStrList(const CStrList&) = default;
    CStrList& operator=(const CStrList&) = default;

    void SetUpdating(bool bUpdating) override;
    // Case-insensitive; code-unit order when the list is case-sensitive.
    int Compare(const QString& strA, const QString& strB) const override;
    int AddWithObject(const QString& strText, ObjectValue nObject) override;
    int Add(const QString& strText) override;
    void InsertWithObject(int nIndex, const QString& strText, ObjectValue nObject) override;
    void Insert(int nIndex, const QString& strText) override;
    // Empties the list (no change hooks are called).
    void Clear() override;
    void Delete(int nIndex) override;
    void Swap(int nIndex1, int nIndex2) override;
    int IndexOf(const QString& strText) const override;
    int GetCapacity() const override { return m_nCapacity; }
    // A negative count counts as 0; entries beyond the new capacity are dropped.
    void SetCapacity(int nCount) override;
    int GetCount() const override { return m_nCount; }
    ObjectValue GetObject(int nIndex) const override;
    void SetObject(int nIndex, ObjectValue nObject) override;
    QString Get(int nIndex) const override;
    void Put(int nIndex, const QString& strText) override;

    // Hooks around every change; they do nothing here.
    virtual void OnChanging();
    virtual void OnChanged();
    // Inserts without checking the index, growing the capacity as needed.
    virtual void InsertItem(int nIndex, const QString& strText, ObjectValue nObject);
    // Sorted: binary search; nIndex is the match or the insertion position (the first of
    // equal texts when duplicates are accepted). Unsorted: IndexOf.
    virtual bool Find(const QString& strText, int& nIndex) const;
    // Sorts with a comparison of two entry indexes; nothing in sorted mode or with fewer
    // than two entries. The sort is not stable.
    virtual void SortWith(const std::function<int(int, int)>& fnCompare);
    virtual void Sort();
    // Switching on sorts the entries.
    virtual void SetSorted(bool bSorted);

    bool IsSorted() const { return m_bSorted; }
    int GetDuplicates() const { return m_nDuplicates; }
    void SetDuplicates(int nDuplicates) { m_nDuplicates = nDuplicates; }
    bool IsCaseSensitive() const { return m_bCaseSensitive; }
    void SetCaseSensitive(bool bCaseSensitive) { m_bCaseSensitive = bCaseSensitive; }

protected:
    struct Item {
        QString strText;
        ObjectValue nObject = 0;
    };

    void CheckIndex(int nIndex) const;
    void RefuseWhenSorted() const;
    void QuickSort(int nLeft, int nRight, const std::function<int(int, int)>& fnCompare);
    void ExchangeItems(int nIndex1, int nIndex2);

    std::vector<Item> m_pItems;  // m_nCapacity entries, the first m_nCount in use
    int m_nCount = 0;
    int m_nCapacity = 0;
    int m_nDuplicates = DupIgnore;
    bool m_bSorted = false;
    bool m_bCaseSensitive = false;
};

}  // namespace ifc
