// The callsign matcher of the country data and the candidate listings.

#include "station/country/LogbookCountriesData.h"

#include "station/country/CallsignParts.h"
#include "station/country/CountryNames.h"
#include "station/country/PrefixPatterns.h"

#include <QStringTokenizer>

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <vector>

namespace {

// The first piece of a "|"-separated pattern list that matches the text; empty view
// (and false) when none does.
bool FirstMatchingPiece(QStringView strText, QStringView strPatterns, QStringView& strPiece)
{
    for (QStringView strCandidate : QStringTokenizer(strPatterns, u'|')) {
        if (MatchPrefixPattern(strText, strCandidate, false)) {
            strPiece = strCandidate;
            return true;
        }
    }
    return false;
}

}  // namespace

CLogbookCountriesData::LookupDate CLogbookCountriesData::MakeLookupDate(const QString& strDate)
{
    LookupDate date;
    if (!strDate.isEmpty()) {
        date.bHave = true;
        date.dValue = ParseDateTimeText(strDate);
    }
    return date;
}

bool CLogbookCountriesData::CachedResult(const QString& strKey, QString& strValue) const
{
    std::lock_guard lock(m_csResultCache);
    const auto it = m_mapResultCache.constFind(strKey);
    if (it == m_mapResultCache.constEnd())
        return false;
    strValue = it.value();
    return true;
}

void CLogbookCountriesData::StoreResult(const QString& strKey, const QString& strValue) const
{
    std::lock_guard lock(m_csResultCache);
    m_mapResultCache.insert(strKey, strValue);
}

bool CLogbookCountriesData::CachedCallResult(const QString& strKey, QString& strValue) const
{
    const uint64_t nGeneration = SpecialPrefixGeneration();
    std::lock_guard lock(m_csResultCache);
    if (m_nCallCacheGeneration != nGeneration) {
        m_mapCallCache.clear();
        m_nCallCacheGeneration = nGeneration;
        return false;
    }
    const auto it = m_mapCallCache.constFind(strKey);
    if (it == m_mapCallCache.constEnd())
        return false;
    strValue = it.value();
    return true;
}

void CLogbookCountriesData::StoreCallResult(const QString& strKey, const QString& strValue, uint64_t nGeneration) const
{
    std::lock_guard lock(m_csResultCache);
    if (m_nCallCacheGeneration != nGeneration)
        return;  // the analysis behind the value may already be out of date
    if (m_mapCallCache.size() >= kCallCacheLimit)
        m_mapCallCache.clear();
    m_mapCallCache.insert(strKey, strValue);
}

QList<int> CLogbookCountriesData::UniqueCallRows(const QString& strCall) const
{
    const int nCount = GetUniqueCallCount();
    if (m_nUniqueCallRowsBuiltFor == nCount) {
        if (nCount == 0 || m_anUniqueCallFilter.size() != kUniqueCallFilterBits / 64)
            return m_mapUniqueCallRows.value(strCall);
        const size_t nBit = qHash(strCall) & (kUniqueCallFilterBits - 1);
        if (((m_anUniqueCallFilter[nBit >> 6] >> (nBit & 63)) & 1u) == 0)
            return QList<int>();
        return m_mapUniqueCallRows.value(strCall);
    }
    // The columns changed without a rebuild: walk them.
    QList<int> anRows;
    for (int i = 0; i < nCount; ++i) {
        if (m_astrUCCallsign[i] == strCall)
            anRows << i;
    }
    return anRows;
}

QString CLogbookCountriesData::UniqueCallCountry(const QString& strCall, const LookupDate& date,
                                                 const CLogbookCountriesData& names) const
{
    const int nCount = GetUniqueCallCount();
    for (int i : UniqueCallRows(strCall)) {
        if (i < 0 || i >= nCount || m_astrUCCallsign[i] != strCall)
            continue;
        if (LeadingLong(m_astrUCEnable[i]) == 0)
            continue;
        const QString strName = names.NameFromDXCC(static_cast<unsigned int>(LeadingLong(m_astrUCDXCC[i])));
        if (strName.isEmpty())
            continue;
        if (date.bHave) {
            const QString& strStart = m_astrUCStartDate[i];
            if (!strStart.isEmpty() && ParseDateTimeText(strStart) > date.dValue)
                continue;
            const QString& strEnd = m_astrUCEndDate[i];
            if (!strEnd.isEmpty() && date.dValue > ParseDateTimeText(strEnd))
                continue;
        }
        return strName;
    }
    return QString();
}

QString CLogbookCountriesData::CountryFromUniqueCall(const QString& strCall, const QString& strDate,
                                                     const CLogbookCountriesData* pFirst) const
{
    if (strCall.isEmpty())
        return QString();
    const LookupDate date = MakeLookupDate(strDate);
    QString strName;
    if (pFirst)
        strName = pFirst->UniqueCallCountry(strCall, date, *this);
    if (strName.isEmpty())
        strName = UniqueCallCountry(strCall, date, *this);
    if (!strName.isEmpty()) {
        // Kept apart from the prefix-part keys, which a whole callsign could equal.
        StoreResult(u'=' + strCall + (strDate.isEmpty() ? QString() : u' ' + strDate), strName);
    }
    return strName;
}

struct CLogbookCountriesData::CompiledLists {
    struct Piece {
        CCompiledPrefixPattern pattern;
        int anLength[2];  // PrefixPatternLength with the flag set (category 0) and clear
    };
    struct Entry {
        QString strSource;  // the PrefixList compiled (shares the column's text)
        uint32_t nCurrent = 0;
        std::vector<Piece> aPieces;  // the non-empty pieces in their order
    };
    struct List {
        std::vector<Entry> aEntries;
        // Entries that have a piece a text beginning with the ASCII character may match,
        // in list order; anAll holds every entry with pieces, for other first characters.
        std::array<std::vector<int>, 128> aByFirst;
        std::vector<int> anAll;
    };
    std::vector<List> aLists;

    explicit CompiledLists(const CLogbookCountriesData& data)
    {
        for (const CEntry* pSource : data.m_apLists) {
            List& list = aLists.emplace_back();
            list.aEntries.reserve(static_cast<size_t>(pSource->GetCount()));
            for (int i = 0; i < pSource->GetCount(); ++i) {
                Entry& entry = list.aEntries.emplace_back();
                entry.strSource = pSource->m_astrPrefixList[i];
                entry.nCurrent = pSource->m_anCurrent[i];
                for (QStringView strPiece : QStringTokenizer(entry.strSource, u'|')) {
                    if (strPiece.isEmpty())
                        continue;  // an empty piece matches no text
                    entry.aPieces.push_back(Piece{CCompiledPrefixPattern(strPiece.toString()),
                                                  {PrefixPatternLength(strPiece, true),
                                                   PrefixPatternLength(strPiece, false)}});
                }
                if (entry.aPieces.empty())
                    continue;
                list.anAll.push_back(i);
                for (char16_t c = 0; c < 128; ++c) {
                    for (const Piece& piece : entry.aPieces) {
                        if (piece.pattern.MayStartWith(c)) {
                            list.aByFirst[c].push_back(i);
                            break;
                        }
                    }
                }
            }
        }
    }

    // Built from the lists as they are now: same lists and entries, each PrefixList the
    // very text compiled (a changed column holds another text), the same current flags.
    bool IsFor(const CLogbookCountriesData& data) const
    {
        if (aLists.size() != static_cast<size_t>(data.m_apLists.size()))
            return false;
        for (size_t n = 0; n < aLists.size(); ++n) {
            const CEntry& source = *data.m_apLists[static_cast<qsizetype>(n)];
            const std::vector<Entry>& aEntries = aLists[n].aEntries;
            if (aEntries.size() != static_cast<size_t>(source.GetCount())
                || source.m_anCurrent.size() != source.m_astrPrefixList.size())
                return false;
            for (size_t i = 0; i < aEntries.size(); ++i) {
                const QString& strNow = source.m_astrPrefixList[static_cast<qsizetype>(i)];
                if (strNow.constData() != aEntries[i].strSource.constData() || strNow.size() != aEntries[i].strSource.size()
                    || source.m_anCurrent[static_cast<qsizetype>(i)] != aEntries[i].nCurrent)
                    return false;
            }
        }
        return true;
    }
};

std::shared_ptr<const CLogbookCountriesData::CompiledLists> CLogbookCountriesData::GetCompiledLists() const
{
    std::lock_guard lock(m_csCompiledLists);
    if (!m_pCompiledLists || !m_pCompiledLists->IsFor(*this))
        m_pCompiledLists = std::make_shared<const CompiledLists>(*this);
    return m_pCompiledLists;
}

QString CLogbookCountriesData::MatchPrefixPart(const QString& strPrefix, const LookupDate& date) const
{
    if (strPrefix.isEmpty())
        return QString();
    const std::shared_ptr<const CompiledLists> pCompiled = GetCompiledLists();
    const bool bAscii = IsAsciiText(strPrefix);
    QList<int> anCandidates[2];
    for (int nList = 0; nList < GetListCount(); ++nList) {
        const CEntry& list = *m_apLists[nList];
        const CompiledLists::List& compiled = pCompiled->aLists[static_cast<size_t>(nList)];
        // Every start tried begins with the prefix part's first character.
        const std::vector<int>& anEntries = bAscii ? compiled.aByFirst[strPrefix[0].unicode()] : compiled.anAll;
        for (uint32_t nPass : {1u, 0u}) {
            for (qsizetype j = strPrefix.size(); j >= 1; --j) {
                const QStringView strStart = QStringView(strPrefix).left(j);
                int anBest[2] = {-1, -1};
                anCandidates[0].clear();
                anCandidates[1].clear();
                for (int i : anEntries) {
                    const CompiledLists::Entry& entry = compiled.aEntries[static_cast<size_t>(i)];
                    if (entry.nCurrent != nPass)
                        continue;
                    // Only the first matching piece of an entry counts.
                    const CompiledLists::Piece* pPiece = nullptr;
                    for (const CompiledLists::Piece& piece : entry.aPieces) {
                        if (bAscii ? piece.pattern.MatchAscii(strStart) : piece.pattern.Match(strStart)) {
                            pPiece = &piece;
                            break;
                        }
                    }
                    if (!pPiece)
                        continue;
                    if (!IsValidOnDate(nList, date.dValue, date.bHave, i))
                        continue;
                    for (int c = 0; c < 2; ++c) {
                        const int nLength = pPiece->anLength[c];
                        if (anBest[c] == -1 || nLength < anBest[c]) {
                            anCandidates[c] = {i};
                            anBest[c] = nLength;
                        } else if (nLength == anBest[c]) {
                            anCandidates[c].append(i);
                        }
                    }
                }
                const qsizetype s0 = anCandidates[0].size();
                const qsizetype s1 = anCandidates[1].size();
                int nWinner = -1;
                if (s0 == 1)
                    nWinner = anCandidates[0].first();
                else if (s0 == 0)
                    nWinner = s1 == 1 ? anCandidates[1].first() : -1;
                else
                    nWinner = s0 > s1 ? anCandidates[1].first() : anCandidates[0].first();
                if (nWinner >= 0 && !list.m_astrCountry[nWinner].isEmpty())
                    return list.m_astrCountry[nWinner];
            }
        }
    }
    return QString();
}

QString CLogbookCountriesData::CountryFromCallsign(const QString& strCall, const QString& strDate,
                                                   const CLogbookCountriesData* pFirst) const
{
    if (strCall.isEmpty())
        return QString();
    QString strResult = CountryFromUniqueCall(strCall, strDate, pFirst);
    if (!strResult.isEmpty())
        return strResult;

    // The same call seen before: its prefix part and that part's result are known.
    const QString strCallKey = strDate.isEmpty() ? strCall : strCall + u' ' + strDate;
    const uint64_t nGeneration = SpecialPrefixGeneration();
    if (CachedCallResult(strCallKey, strResult))
        return strResult;

    const CCallsignParts parts(strCall);
    const QString strPrefix = parts.Prefix();
    const QString strKey = strDate.isEmpty() ? strPrefix : strPrefix + u' ' + strDate;
    if (!CachedResult(strKey, strResult)) {
        strResult = MatchPrefixPart(strPrefix, MakeLookupDate(strDate));
        StoreResult(strKey, strResult);
    }
    StoreCallResult(strCallKey, strResult, nGeneration);
    return strResult;
}

void CLogbookCountriesData::CountriesFromCallsign(const QString& strCall, const QString& strDate,
                                                  QStringList& astrOut, const CLogbookCountriesData* pFirst) const
{
    astrOut.clear();
    if (strCall.isEmpty())
        return;
    const LookupDate date = MakeLookupDate(strDate);
    QString strUnique;
    if (pFirst)
        strUnique = pFirst->UniqueCallCountry(strCall, date, *this);
    if (strUnique.isEmpty())
        strUnique = UniqueCallCountry(strCall, date, *this);
    if (!strUnique.isEmpty()) {
        astrOut << strUnique;
        return;
    }

    const CCallsignParts parts(strCall);
    QString strText = parts.Prefix();
    if (HasSuffix(parts))
        strText += u'\\' + parts.Suffix();
    for (int nList = 0; nList < GetListCount(); ++nList) {
        const CEntry& list = *m_apLists[nList];
        for (uint32_t nPass : {1u, 0u}) {
            for (qsizetype j = strText.size(); j >= 1; --j) {
                const QStringView strStart = QStringView(strText).left(j);
                for (int i = 0; i < list.GetCount(); ++i) {
                    if (list.m_anCurrent[i] != nPass || list.m_astrPrefixList[i].isEmpty())
                        continue;
                    QStringView strPiece;
                    if (FirstMatchingPiece(strStart, list.m_astrPrefixList[i], strPiece)
                        && IsValidOnDate(nList, date.dValue, date.bHave, i))
                        astrOut << list.m_astrCountry[i];
                }
                if (!astrOut.isEmpty())
                    return;
            }
        }
    }
}

double CLogbookCountriesData::LatitudeOfDXCC(unsigned int nDXCC) const
{
    for (const CEntry* pList : m_apLists) {
        const qsizetype n = pList->m_anDXCC.indexOf(nDXCC);
        if (n >= 0)
            return ParseLatitudeText(pList->m_astrLatitude[n]);
    }
    return 0.0;
}

double CLogbookCountriesData::LongitudeOfDXCC(unsigned int nDXCC) const
{
    for (const CEntry* pList : m_apLists) {
        const qsizetype n = pList->m_anDXCC.indexOf(nDXCC);
        if (n >= 0)
            return ParseLongitudeText(pList->m_astrLongitude[n]);
    }
    return 0.0;
}

double CLogbookCountriesData::LatitudeFromCallsign(const QString& strCall, const CLogbookCountriesData* pFirst) const
{
    const QString strName = CountryFromCallsign(strCall, QString(), pFirst);
    if (strName.isEmpty())
        return 0.0;
    return LatitudeOfDXCC(static_cast<unsigned int>(LeadingLong(DXCCTextFromName(strName))));
}

double CLogbookCountriesData::LongitudeFromCallsign(const QString& strCall, const CLogbookCountriesData* pFirst) const
{
    const QString strName = CountryFromCallsign(strCall, QString(), pFirst);
    if (strName.isEmpty())
        return 0.0;
    return LongitudeOfDXCC(static_cast<unsigned int>(LeadingLong(DXCCTextFromName(strName))));
}

// ---- candidate listings ------------------------------------------------------------------

namespace {

struct CandidateRows {
    QStringList& astrStart;
    QStringList& astrEnd;
    QStringList& astrNames;
    QStringList& astrDXCC;
    QStringList& astrQSL;
    QList<uint32_t>& anFlags;

    void Clear()
    {
        astrStart.clear();
        astrEnd.clear();
        astrNames.clear();
        astrDXCC.clear();
        astrQSL.clear();
        anFlags.clear();
    }
    void Append(const QString& strStart, const QString& strEnd, const QString& strName, const QString& strDXCC,
                const QString& strQSL, uint32_t nFlag)
    {
        astrStart << strStart;
        astrEnd << strEnd;
        astrNames << strName;
        astrDXCC << strDXCC;
        astrQSL << strQSL;
        anFlags << nFlag;
    }
    // Drops every later row whose five texts equal an earlier row's (the flag plays no
    // part), then sorts by name, DXCC, dates, QSL and flag.
    void Finish()
    {
        for (qsizetype i = 0; i < astrNames.size(); ++i) {
            for (qsizetype j = astrNames.size() - 1; j > i; --j) {
                if (astrStart[j] == astrStart[i] && astrEnd[j] == astrEnd[i] && astrNames[j] == astrNames[i]
                    && astrDXCC[j] == astrDXCC[i] && astrQSL[j] == astrQSL[i]) {
                    astrStart.removeAt(j);
                    astrEnd.removeAt(j);
                    astrNames.removeAt(j);
                    astrDXCC.removeAt(j);
                    astrQSL.removeAt(j);
                    anFlags.removeAt(j);
                }
            }
        }
        const qsizetype n = astrNames.size();
        QStringList astrKeys;
        for (qsizetype i = 0; i < n; ++i) {
            astrKeys << QStringLiteral("%1-%2-%3-%4-%5-%6")
                            .arg(astrNames[i], astrDXCC[i], astrStart[i], astrEnd[i], astrQSL[i])
                            .arg(anFlags[i]);
        }
        std::vector<qsizetype> anOrder(static_cast<size_t>(n));
        std::iota(anOrder.begin(), anOrder.end(), 0);
        std::stable_sort(anOrder.begin(), anOrder.end(), [&](qsizetype a, qsizetype b) {
            return QString::compare(astrKeys[a], astrKeys[b], Qt::CaseSensitive) < 0;
        });
        auto reorder = [&](auto& column) {
            auto copy = column;
            for (qsizetype i = 0; i < n; ++i)
                column[i] = copy[anOrder[static_cast<size_t>(i)]];
        };
        reorder(astrStart);
        reorder(astrEnd);
        reorder(astrNames);
        reorder(astrDXCC);
        reorder(astrQSL);
        reorder(anFlags);
    }
};

}  // namespace

void CLogbookCountriesData::CallsignCandidates(const QString& strCall, const QString& /*strDate*/,
                                               QStringList& astrStart, QStringList& astrEnd,
                                               QStringList& astrNames, QStringList& astrDXCC, QStringList& astrQSL,
                                               QList<uint32_t>& anFlags, const CLogbookCountriesData* pFirst) const
{
    CandidateRows rows{astrStart, astrEnd, astrNames, astrDXCC, astrQSL, anFlags};
    rows.Clear();
    if (strCall.isEmpty())
        return;

    QString strExact = strCall;
    strExact.replace(QChar(0x00D8), u'0');
    for (const CLogbookCountriesData* pCalls : {pFirst, static_cast<const CLogbookCountriesData*>(this)}) {
        if (!pCalls)
            continue;
        for (int i = 0; i < pCalls->GetUniqueCallCount(); ++i) {
            if (pCalls->m_astrUCCallsign[i] != strExact)
                continue;
            const QString strName =
                NameFromDXCC(static_cast<unsigned int>(LeadingLong(pCalls->m_astrUCDXCC[i])));
            if (strName.isEmpty())
                continue;
            rows.Append(pCalls->m_astrUCStartDate[i], pCalls->m_astrUCEndDate[i], strName, pCalls->m_astrUCDXCC[i],
                        pCalls->m_astrUCQSL[i], LeadingLong(pCalls->m_astrUCEnable[i]) != 0 ? 1u : 0u);
        }
    }

    const QString strText = FormatCallsignParts(CCallsignParts(strCall));
    for (const CEntry* pList : m_apLists) {
        bool bNextList = false;
        for (uint32_t nPass : {1u, 0u}) {
            if (bNextList)
                break;
            for (int i = 0; i < pList->GetCount(); ++i) {
                if (pList->m_anCurrent[i] != nPass)
                    continue;
                QStringView strPiece;
                if (!FirstMatchingPiece(strText, pList->m_astrPrefixListUpper[i], strPiece))
                    continue;
                if (pList->m_astrDXCC[i] == u"0") {
                    rows.Clear();
                    rows.Append(pList->m_astrStartDate[i], pList->m_astrEndDate[i], pList->m_astrCountry[i],
                                pList->m_astrDXCC[i], QString(), nPass);
                    bNextList = true;
                } else {
                    rows.Append(pList->m_astrStartDate[i], pList->m_astrEndDate[i], pList->m_astrCountry[i],
                                pList->m_astrDXCC[i], QString(), nPass);
                }
                break;
            }
        }
    }
    rows.Finish();
}

void CLogbookCountriesData::DXCCCandidates(const QString& strDXCC, const QString& /*strDate*/,
                                           QStringList& astrStart, QStringList& astrEnd, QStringList& astrNames,
                                           QStringList& astrDXCC, QStringList& astrQSL,
                                           QList<uint32_t>& anFlags) const
{
    CandidateRows rows{astrStart, astrEnd, astrNames, astrDXCC, astrQSL, anFlags};
    rows.Clear();
    if (strDXCC.isEmpty())
        return;
    const uint32_t nDXCC = static_cast<uint32_t>(LeadingLong(strDXCC));
    for (const CEntry* pList : m_apLists) {
        for (uint32_t nPass : {1u, 0u}) {
            for (int i = 0; i < pList->GetCount(); ++i) {
                if (pList->m_anCurrent[i] == nPass && pList->m_anDXCC[i] == nDXCC)
                    rows.Append(pList->m_astrStartDate[i], pList->m_astrEndDate[i], pList->m_astrCountry[i],
                                pList->m_astrDXCC[i], QString(), nPass);
            }
        }
    }
    rows.Finish();
}
