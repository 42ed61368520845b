#include "station/core/StrList.h"

#include "station/core/IfcException.h"

#include <new>
#include <utility>

namespace ifc {

namespace {

int Sign(int nValue)
{
    return (nValue > 0) - (nValue < 0);
}

}  // namespace

void CStrList::CheckIndex(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nCount)
        ThrowSimpleExceptionFmt("List index out of bounds (%d).", nIndex);
}

void CStrList::RefuseWhenSorted() const
{
    if (m_bSorted)
        ThrowSimpleException(QStringLiteral("Operation not allowed on sorted list."));
}

void CStrList::SetUpdating(bool bUpdating)
{
    if (bUpdating)
        OnChanging();
    else
        OnChanged();
}

int CStrList::Compare(const QString& strA, const QString& strB) const
{
    return Sign(strA.compare(strB, m_bCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive));
}

int CStrList::AddWithObject(const QString& strText, ObjectValue nObject)
{
    int nIndex = m_nCount;
    if (m_bSorted && Find(strText, nIndex)) {
        if (m_nDuplicates == DupIgnore)
            return nIndex;
        if (m_nDuplicates == DupError)
            ThrowSimpleException(QStringLiteral("String list does not allow duplicates."));
    }
    InsertItem(nIndex, strText, nObject);
    return nIndex;
}

int CStrList::Add(const QString& strText)
{
    return AddWithObject(strText, 0);
}

void CStrList::InsertWithObject(int nIndex, const QString& strText, ObjectValue nObject)
{
    RefuseWhenSorted();
    if (nIndex < 0 || nIndex > m_nCount)
        ThrowSimpleExceptionFmt("List index out of bounds (%d).", nIndex);
    InsertItem(nIndex, strText, nObject);
}

void CStrList::Insert(int nIndex, const QString& strText)
{
    InsertWithObject(nIndex, strText, 0);
}

void CStrList::Clear()
{
    SetCapacity(0);
}

void CStrList::Delete(int nIndex)
{
    CheckIndex(nIndex);
    OnChanging();
    for (int i = nIndex; i < m_nCount - 1; ++i)
        m_pItems[i] = std::move(m_pItems[i + 1]);
    m_pItems[m_nCount - 1] = Item{};
    --m_nCount;
    OnChanged();
}

void CStrList::Swap(int nIndex1, int nIndex2)
{
    CheckIndex(nIndex1);
    CheckIndex(nIndex2);
    OnChanging();
    ExchangeItems(nIndex1, nIndex2);
    OnChanged();
}

void CStrList::ExchangeItems(int nIndex1, int nIndex2)
{
    std::swap(m_pItems[nIndex1], m_pItems[nIndex2]);
}

int CStrList::IndexOf(const QString& strText) const
{
    if (!m_bSorted)
        return CStrings::IndexOf(strText);
    int nIndex = -1;
    return Find(strText, nIndex) ? nIndex : -1;
}

void CStrList::SetCapacity(int nCount)
{
    if (nCount < 0)
        nCount = 0;
    try {
        if (nCount == 0) {
            std::vector<Item>().swap(m_pItems);
        } else {
            m_pItems.resize(static_cast<size_t>(nCount));
        }
    } catch (const std::bad_alloc&) {
        ThrowMemoryException();
    } catch (const std::length_error&) {
        ThrowMemoryException();
    }
    m_nCapacity = nCount;
    if (m_nCount > nCount)
        m_nCount = nCount;
}

CStrings::ObjectValue CStrList::GetObject(int nIndex) const
{
    CheckIndex(nIndex);
    return m_pItems[nIndex].nObject;
}

void CStrList::SetObject(int nIndex, ObjectValue nObject)
{
    CheckIndex(nIndex);
    OnChanging();
    m_pItems[nIndex].nObject = nObject;
    OnChanged();
}

QString CStrList::Get(int nIndex) const
{
    CheckIndex(nIndex);
    return m_pItems[nIndex].strText;
}

void CStrList::Put(int nIndex, const QString& strText)
{
    RefuseWhenSorted();
    CheckIndex(nIndex);
    OnChanging();
    m_pItems[nIndex].strText = strText;
    OnChanged();
}

void CStrList::OnChanging()
{
}

void CStrList::OnChanged()
{
}

void CStrList::InsertItem(int nIndex, const QString& strText, ObjectValue nObject)
{
    OnChanging();
    if (m_nCount == m_nCapacity) {
        const int nGrowth = m_nCapacity > 64 ? m_nCapacity / 4 : m_nCapacity > 8 ? 16 : 4;
        SetCapacity(m_nCapacity + nGrowth);
    }
    for (int i = m_nCount; i > nIndex; --i)
        m_pItems[i] = std::move(m_pItems[i - 1]);
    m_pItems[nIndex] = Item{strText, nObject};
    ++m_nCount;
    OnChanged();
}

bool CStrList::Find(const QString& strText, int& nIndex) const
{
    if (!m_bSorted) {
        nIndex = CStrings::IndexOf(strText);
        return nIndex >= 0;
    }
    bool bFound = false;
    int nLow = 0;
    int nHigh = m_nCount - 1;
    while (nHigh >= nLow) {
        const int nMiddle = (nLow + nHigh) / 2;
        const int nCompare = Compare(m_pItems[nMiddle].strText, strText);
        if (nCompare < 0) {
            nLow = nMiddle + 1;
        } else {
            nHigh = nMiddle - 1;
            if (nCompare == 0) {
                bFound = true;
                if (m_nDuplicates != DupAccept)
                    nLow = nMiddle;
            }
        }
    }
    nIndex = nLow;
    return bFound;
}

void CStrList::SortWith(const std::function<int(int, int)>& fnCompare)
{
    if (m_bSorted || m_nCount < 2)
        return;
    OnChanging();
    QuickSort(0, m_nCount - 1, fnCompare);
    OnChanged();
}

void CStrList::QuickSort(int nLeft, int nRight, const std::function<int(int, int)>& fnCompare)
{
    int i = 0;
    do {
        i = nLeft;
        int j = nRight;
        int p = (nLeft + nRight) / 2;
        do {
            while (fnCompare(i, p) < 0)
                ++i;
            while (fnCompare(j, p) > 0)
                --j;
            if (i <= j) {
                ExchangeItems(i, j);
                if (p == i)
                    p = j;
                else if (p == j)
                    p = i;
                ++i;
                --j;
            }
        } while (i <= j);
        if (nLeft < j)
            QuickSort(nLeft, j, fnCompare);
        nLeft = i;
    } while (i < nRight);
}

void CStrList::Sort()
{
    SortWith([this](int a, int b) { return Compare(m_pItems[a].strText, m_pItems[b].strText); });
}

void CStrList::SetSorted(bool bSorted)
{
    if (bSorted == m_bSorted)
        return;
    if (bSorted)
        Sort();
    m_bSorted = bSorted;
}

}  // namespace ifc
