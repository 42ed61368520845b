#include "station/core/Strings.h"

#include "platform/CodePage.h"
#include "station/core/FileStream.h"
#include "station/core/IfcException.h"
#include "station/core/Stream.h"

#include <QByteArray>
#include <climits>

namespace ifc {

namespace {

int Sign(int nValue)
{
    return (nValue > 0) - (nValue < 0);
}

}  // namespace

void CStrings::SetUpdating(bool)
{
}

int CStrings::Compare(const QString& strA, const QString& strB) const
{
    return Sign(QString::localeAwareCompare(strA.toCaseFolded(), strB.toCaseFolded()));
}

int CStrings::AddWithObject(const QString& strText, ObjectValue nObject)
{
    const int nIndex = Add(strText);
    SetObject(nIndex, nObject);
    return nIndex;
}

int CStrings::Add(const QString& strText)
{
    const int nIndex = GetCount();
    Insert(nIndex, strText);
    return nIndex;
}

void CStrings::AddAll(const CStrings& other)
{
    CUpdateBatch batch(*this);
    const int nCount = other.GetCount();  // stays fixed when the other list is this one
    for (int i = 0; i < nCount; ++i)
        AddWithObject(other.Get(i), other.GetObject(i));
}

void CStrings::InsertWithObject(int nIndex, const QString& strText, ObjectValue nObject)
{
    Insert(nIndex, strText);
    SetObject(nIndex, nObject);
}

bool CStrings::IsEqual(const CStrings& other) const
{
    const int nCount = GetCount();
    if (nCount != other.GetCount())
        return false;
    for (int i = 0; i < nCount; ++i) {
        if (Get(i) != other.Get(i))
            return false;
    }
    return true;
}

void CStrings::Swap(int nIndex1, int nIndex2)
{
    CUpdateBatch batch(*this);
    const QString strText1 = Get(nIndex1);
    const ObjectValue nObject1 = GetObject(nIndex1);
    Put(nIndex1, Get(nIndex2));
    SetObject(nIndex1, GetObject(nIndex2));
    Put(nIndex2, strText1);
    SetObject(nIndex2, nObject1);
}

void CStrings::MoveItem(int nFrom, int nTo)
{
    if (nFrom == nTo)
        return;
    CUpdateBatch batch(*this);
    const QString strText = Get(nFrom);
    const ObjectValue nObject = GetObject(nFrom);
    Delete(nFrom);
    InsertWithObject(nTo, strText, nObject);
}

bool CStrings::Contains(const QString& strText) const
{
    return IndexOf(strText) >= 0;
}

int CStrings::IndexOf(const QString& strText) const
{
    const int nCount = GetCount();
    for (int i = 0; i < nCount; ++i) {
        if (Compare(Get(i), strText) == 0)
            return i;
    }
    return -1;
}

int CStrings::IndexOfName(const QString& strName) const
{
    const int nCount = GetCount();
    for (int i = 0; i < nCount; ++i) {
        if (Compare(ExtractName(Get(i)), strName) == 0)
            return i;
    }
    return -1;
}

int CStrings::IndexOfObject(ObjectValue nObject) const
{
    const int nCount = GetCount();
    for (int i = 0; i < nCount; ++i) {
        if (GetObject(i) == nObject)
            return i;
    }
    return -1;
}

bool CStrings::LoadFromStream(CStream& stream, bool bWide)
{
    try {
        CUpdateBatch batch(*this);
        const int64_t nPosition = stream.Seek(0, CStream::FromCurrent);
        const int64_t nSize = stream.GetSize();
        const int64_t nRemaining = nSize > nPosition && nPosition >= 0 ? nSize - nPosition : 0;
        if (nRemaining > INT_MAX - 2)
            ThrowMemoryException();
        QByteArray abyData;
        try {
            abyData.resize(static_cast<qsizetype>(nRemaining) + 2);
        } catch (const std::bad_alloc&) {
            ThrowMemoryException();
        }
        abyData.fill('\0');
        if (nRemaining > 0 && stream.Read(abyData.data(), static_cast<int>(nRemaining)) != nRemaining)
            ThrowStreamException(QStringLiteral("Stream read error."));
        QString strText;
        if (bWide) {
            const qsizetype nUnits = nRemaining / 2;
            strText.reserve(nUnits);
            for (qsizetype i = 0; i < nUnits; ++i) {
                const char16_t ch = static_cast<char16_t>(static_cast<unsigned char>(abyData[2 * i]) |
                                                          (static_cast<unsigned char>(abyData[2 * i + 1]) << 8));
                if (ch == 0)
                    break;
                strText.append(QChar(ch));
            }
        } else {
            const qsizetype nZero = abyData.indexOf('\0');
            strText = platform::AnsiToString(abyData.left(nZero));
        }
        SetText(strText);
    } catch (const CIfcException&) {
        return false;
    }
    return true;
}

bool CStrings::LoadFromFile(const QString& strPath, bool bWide)
{
    CFileStream file;
    if (!file.Open(strPath, FileOpenMode::Read | FileOpenMode::ShareDenyWrite))
        return false;
    return LoadFromStream(file, bWide);
}

bool CStrings::SaveToFile(const QString& strPath, bool bWide) const
{
    CFileStream file;
    if (!file.Open(strPath, FileOpenMode::Create | FileOpenMode::ShareDenyWrite))
        return false;
    return SaveToStream(file, bWide);
}

bool CStrings::SaveToStream(CStream& stream, bool bWide) const
{
    try {
        const QString strText = GetText();
        if (strText.isEmpty())
            return true;
        QByteArray abyData;
        if (bWide) {
            abyData.reserve(strText.size() * 2);
            for (QChar ch : strText) {
                abyData.append(static_cast<char>(ch.unicode() & 0xFF));
                abyData.append(static_cast<char>(ch.unicode() >> 8));
            }
        } else {
            abyData = platform::StringToAnsi(strText);
        }
        if (abyData.size() > INT_MAX || stream.Write(abyData.constData(), static_cast<int>(abyData.size())) != abyData.size())
            ThrowStreamException(QStringLiteral("Stream write error."));
    } catch (const CIfcException&) {
        return false;
    }
    return true;
}

int CStrings::GetCapacity() const
{
    return GetCount();
}

void CStrings::SetCapacity(int)
{
}

CStrings::ObjectValue CStrings::GetObject(int) const
{
    return 0;
}

void CStrings::SetObject(int, ObjectValue)
{
}

QString CStrings::GetText() const
{
    QString strText;
    const int nCount = GetCount();
    for (int i = 0; i < nCount; ++i) {
        strText += Get(i);
        strText += m_strLineBreak;
    }
    return strText;
}

void CStrings::SetText(const QString& strText)
{
    CUpdateBatch batch(*this);
    Clear();
    qsizetype nStart = 0;
    for (;;) {
        const qsizetype nBreak = strText.indexOf(m_strLineBreak, nStart);
        if (nBreak < 0)
            break;
        Add(strText.mid(nStart, nBreak - nStart));
        nStart = nBreak + m_strLineBreak.size();
    }
    if (nStart < strText.size())
        Add(strText.mid(nStart));
}

void CStrings::Put(int nIndex, const QString& strText)
{
    const ObjectValue nObject = GetObject(nIndex);
    Delete(nIndex);
    InsertWithObject(nIndex, strText, nObject);
}

void CStrings::BeginUpdate()
{
    if (m_nUpdateCount++ == 0)
        SetUpdating(true);
}

void CStrings::EndUpdate()
{
    if (--m_nUpdateCount == 0)
        SetUpdating(false);
}

QString CStrings::ExtractName(const QString& strText) const
{
    const qsizetype nPos = strText.indexOf(m_chNameValueSeparator);
    return nPos > 0 ? strText.left(nPos) : QString();
}

QString CStrings::GetValueAt(int nIndex) const
{
    if (nIndex < 0)
        return {};
    const QString strText = Get(nIndex);
    const QString strName = ExtractName(strText);
    if (!strName.isEmpty())
        return strText.mid(strName.size() + 1);
    if (strText.startsWith(m_chNameValueSeparator))
        return strText.mid(1);
    return {};
}

void CStrings::SetValueAt(int nIndex, const QString& strValue)
{
    if (strValue.isEmpty()) {
        if (nIndex >= 0)
            Delete(nIndex);
        return;
    }
    if (nIndex < 0)
        nIndex = Add(QString());
    Put(nIndex, ExtractName(Get(nIndex)) + m_chNameValueSeparator + strValue);
}

}  // namespace ifc
