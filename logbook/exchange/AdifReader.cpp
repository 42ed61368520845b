#include "logbook/exchange/AdifReader.h"

#include "logbook/exchange/AdifText.h"

#include <cstring>

namespace {

bool IsNameChar(char ch)
{
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '-';
}

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\f' || ch == '\v';
}

bool EqualsNoCase(const char* p, qsizetype n, const char* pszWord)
{
    const qsizetype nWord = static_cast<qsizetype>(std::strlen(pszWord));
    if (n != nWord)
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        char ch = p[i];
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - 'a' + 'A');
        if (ch != pszWord[i])
            return false;
    }
    return true;
}

constexpr unsigned long long kMaxLength = 0x7FFFFFFFull;

}  // namespace

CADIFReader::Tag CADIFReader::ParseTag(qsizetype nPos) const
{
    // nPos is at "<".
    Tag tag;
    tag.nNext = nPos + 1;
    qsizetype i = nPos + 1;
    while (i < m_nSize && IsNameChar(m_pData[i]) && i - nPos <= 64)
        ++i;
    const qsizetype nNameLength = i - nPos - 1;
    if (nNameLength == 0 || i >= m_nSize)
        return tag;
    tag.nNameStart = nPos + 1;
    tag.nNameLength = nNameLength;
    if (m_pData[i] == '>') {
        if (EqualsNoCase(m_pData + nPos + 1, nNameLength, "EOH"))
            tag.eKind = TagKind::EndOfHeader;
        else if (EqualsNoCase(m_pData + nPos + 1, nNameLength, "EOR"))
            tag.eKind = TagKind::EndOfRecord;
        tag.nNext = i + 1;
        return tag;
    }
    if (m_pData[i] != ':')
        return tag;
    ++i;
    unsigned long long nLength = 0;
    bool bOverflow = false;
    while (i < m_nSize && m_pData[i] >= '0' && m_pData[i] <= '9') {
        nLength = nLength * 10 + static_cast<unsigned>(m_pData[i] - '0');
        if (nLength > kMaxLength * 16)
            bOverflow = true, nLength = kMaxLength * 16;
        ++i;
    }
    if (i < m_nSize && m_pData[i] == ':') {
        ++i;
        while (i < m_nSize && ((m_pData[i] >= 'A' && m_pData[i] <= 'Z') || (m_pData[i] >= 'a' && m_pData[i] <= 'z')))
            ++i;
    }
    if (i >= m_nSize || m_pData[i] != '>')
        return tag;
    tag.nValueStart = i + 1;
    tag.nDeclared = nLength;
    if (bOverflow || nLength > kMaxLength || nLength > static_cast<unsigned long long>(m_nSize - tag.nValueStart)) {
        tag.eKind = TagKind::PastEnd;
        return tag;
    }
    tag.eKind = TagKind::Field;
    tag.nValueLength = static_cast<qsizetype>(nLength);
    tag.nNext = tag.nValueStart + tag.nValueLength;
    return tag;
}

const QString* CADIFReader::FieldName(const Tag& tag, size_t nPosition)
{
    const char* pName = m_pData + tag.nNameStart;
    if (nPosition < m_aLastNames.size()) {
        const QByteArray& abyLast = m_aLastNames[nPosition].first;
        if (abyLast.size() == tag.nNameLength && std::memcmp(abyLast.constData(), pName, static_cast<size_t>(tag.nNameLength)) == 0)
            return m_aLastNames[nPosition].second;
    }
    const QByteArray abyRaw = QByteArray::fromRawData(pName, tag.nNameLength);
    const QString* pResult;
    const auto it = m_mapNames.constFind(abyRaw);
    if (it != m_mapNames.constEnd()) {
        pResult = it.value();
    } else {
        m_aNameStore.push_back(QString::fromLatin1(abyRaw).toUpper());
        pResult = &m_aNameStore.back();
        m_mapNames.insert(QByteArray(abyRaw), pResult);  // a deep copy as the key
    }
    if (nPosition >= m_aLastNames.size())
        m_aLastNames.resize(nPosition + 1);
    m_aLastNames[nPosition] = {QByteArray(abyRaw.constData(), abyRaw.size()), pResult};
    return pResult;
}

// Some writers count the characters of a UTF-8 value instead of its bytes. When the
// declared number of bytes ends inside a character or leaves letters before the next
// tag, and the same number of characters ends the value exactly where only blanks
// remain before the next tag, the characters are taken. Returns the end, or -1.
qsizetype CADIFReader::ValueEndByCharacters(const Tag& tag) const
{
    const qsizetype nByteEnd = tag.nValueStart + tag.nValueLength;
    qsizetype nAfter = nByteEnd;
    bool bTextAfter = false;
    while (nAfter < m_nSize && m_pData[nAfter] != '<') {
        if (!IsBlank(m_pData[nAfter]))
            bTextAfter = true;
        ++nAfter;
    }
    const bool bCutInside = nByteEnd < m_nSize && (static_cast<unsigned char>(m_pData[nByteEnd]) & 0xC0) == 0x80;
    if (!bTextAfter && !bCutInside)
        return -1;
    qsizetype i = tag.nValueStart;
    for (qsizetype nChars = 0; nChars < tag.nValueLength && i < nAfter; ++nChars) {
        const unsigned char by = static_cast<unsigned char>(m_pData[i]);
        i += by < 0x80 ? 1 : by >= 0xF0 ? 4 : by >= 0xE0 ? 3 : 2;
    }
    if (i > nAfter)
        return -1;
    for (qsizetype k = i; k < nAfter; ++k)
        if (!IsBlank(m_pData[k]))
            return -1;
    if (!adif::IsMultiByteUtf8(m_pData + tag.nValueStart, i - tag.nValueStart))
        return -1;
    return i;
}

void CADIFReader::AppendValue(const Tag& tag, const QString& strName, AdifField& field)
{
    const char* p = m_pData + tag.nValueStart;
    const qsizetype n = tag.nValueLength;
    const qsizetype nOffset = m_strValues.size();
    bool bAscii = true;
    for (qsizetype i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80) {
            bAscii = false;
            break;
        }
    if (bAscii) {
        m_strValues.append(QLatin1String(p, n));
    } else {
        const bool bUtf8 = m_bUtf8 || strName.endsWith(QLatin1String("_INTL"));
        m_strValues.append(adif::DecodeValue(p, n, bUtf8));
    }
    field.value = QStringView(m_strValues.constData() + nOffset, m_strValues.size() - nOffset);
}

void CADIFReader::Read(const QByteArray& abyFile)
{
    m_abyFile = abyFile;
    m_pData = m_abyFile.constData();
    m_nSize = m_abyFile.size();
    m_aRecords.clear();
    m_aErrors.clear();
    m_aLastNames.clear();
    m_aFields.clear();
    m_strValues.clear();
    m_strValues.reserve(m_nSize + 1);
    m_aFields.reserve(static_cast<size_t>(m_nSize / 16 + 1));
    m_bHeader = false;

    // Lines, as a text editor counts them.
    m_nLines = 0;
    for (const char* p = m_pData; p < m_pData + m_nSize;) {
        const void* pNewLine = std::memchr(p, '\n', static_cast<size_t>(m_pData + m_nSize - p));
        ++m_nLines;
        if (!pNewLine)
            break;
        p = static_cast<const char*>(pNewLine) + 1;
    }

    qsizetype nStart = 0;
    if (m_nSize >= 3 && std::memcmp(m_pData, "\xEF\xBB\xBF", 3) == 0) {
        nStart = 3;
        m_bUtf8 = true;
        m_strEncoding = QStringLiteral("UTF-8");
    }

    // Header: the tags before an <EOH> that comes before any <EOR>.
    {
        QString strVersion, strVersionS, strEncoding, strProgramId, strProgramVersion;
        qsizetype nPos = nStart;
        while (nPos < m_nSize) {
            const char* pLess = static_cast<const char*>(std::memchr(m_pData + nPos, '<', static_cast<size_t>(m_nSize - nPos)));
            if (!pLess)
                break;
            const Tag tag = ParseTag(pLess - m_pData);
            if (tag.eKind == TagKind::EndOfHeader) {
                m_bHeader = true;
                nStart = tag.nNext;
                break;
            }
            if (tag.eKind == TagKind::EndOfRecord || tag.eKind == TagKind::PastEnd)
                break;
            if (tag.eKind == TagKind::Field) {
                const QString& strName = *FieldName(tag, 0);
                const QString strValue = adif::FromWindows1252(m_pData + tag.nValueStart, tag.nValueLength).trimmed();
                if (strName == QLatin1String("ADIF_VER"))
                    strVersion = strValue;
                else if (strName == QLatin1String("ADIF_VERS"))
                    strVersionS = strValue;
                else if (strName == QLatin1String("ENCODING"))
                    strEncoding = strValue;
                else if (strName == QLatin1String("PROGRAMID"))
                    strProgramId = strValue;
                else if (strName == QLatin1String("PROGRAMVERSION"))
                    strProgramVersion = strValue;
            }
            nPos = tag.nNext;
        }
        if (m_bHeader) {
            if (!strVersion.isEmpty())
                m_strVersion = strVersion;
            else if (!strVersionS.isEmpty())
                m_strVersion = strVersionS;
            if (!strEncoding.isEmpty())
                m_strEncoding = strEncoding;
            if (!strProgramId.isEmpty())
                m_strProgramId = strProgramId;
            if (!strProgramVersion.isEmpty())
                m_strProgramVersion = strProgramVersion;
            if (m_strEncoding.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) == 0 ||
                m_strEncoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0)
                m_bUtf8 = true;
        }
    }

    // Records.
    std::vector<size_t> anFirstFields;
    size_t nFirstField = 0;
    const auto linkFields = [&] {
        for (size_t k = 0; k < m_aRecords.size(); ++k)
            m_aRecords[k].pFields = m_aFields.data() + anFirstFields[k];
    };
    AdifRecord record;
    record.nNumber = 1;
    record.nStart = nStart;
    qsizetype nPos = nStart;
    while (nPos < m_nSize) {
        const char* pLess = static_cast<const char*>(std::memchr(m_pData + nPos, '<', static_cast<size_t>(m_nSize - nPos)));
        if (!pLess)
            break;
        Tag tag = ParseTag(pLess - m_pData);
        switch (tag.eKind) {
        case TagKind::NotATag:
        case TagKind::EndOfHeader:
            break;
        case TagKind::PastEnd:
            m_aErrors.push_back({record.nNumber, QStringLiteral("Rcd #%1: field <%2> declares a length of %3 bytes, past the end of the file")
                                                     .arg(record.nNumber)
                                                     .arg(QString::fromLatin1(m_pData + tag.nNameStart, tag.nNameLength))
                                                     .arg(tag.nDeclared)});
            linkFields();
            return;
        case TagKind::EndOfRecord:
            record.nEnd = pLess - m_pData;
            record.nFields = static_cast<int>(m_aFields.size() - nFirstField);
            m_aRecords.push_back(record);
            anFirstFields.push_back(nFirstField);
            record = AdifRecord();
            record.nNumber = static_cast<int>(m_aRecords.size()) + 1;
            record.nStart = tag.nNext;
            nFirstField = m_aFields.size();
            break;
        case TagKind::Field: {
            const QString* pName = FieldName(tag, m_aFields.size() - nFirstField);
            if (tag.nValueLength > 0) {
                const qsizetype nEnd = ValueEndByCharacters(tag);
                if (nEnd >= 0) {
                    tag.nValueLength = nEnd - tag.nValueStart;
                    tag.nNext = nEnd;
                }
            }
            AdifField field;
            field.pName = pName;
            AppendValue(tag, *pName, field);
            m_aFields.push_back(field);
            break;
        }
        }
        nPos = tag.nNext;
    }
    linkFields();
    if (m_aFields.size() > nFirstField) {
        record.nEnd = m_nSize;
        m_aErrors.push_back({record.nNumber, QStringLiteral("Rcd #%1: the file ends before the record's end tag <EOR>; record ignored")
                                                 .arg(record.nNumber)});
    }
}

QString CADIFReader::RecordText(const AdifRecord& record) const
{
    if (record.nEnd <= record.nStart || record.nEnd > m_nSize)
        return {};
    return adif::DecodeValue(m_pData + record.nStart, record.nEnd - record.nStart, m_bUtf8);
}
