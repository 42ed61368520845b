#include "station/ui/CountryEditorModel.h"

#include "station/country/CountryData.h"
#include "station/country/CountryLookup.h"
#include "station/country/PrefixPatterns.h"
#include "station/profile/StationLibrary.h"

#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <mutex>

namespace {
long LeadingLong(const QString& s)
{
    return std::strtol(s.trimmed().toLatin1().constData(), nullptr, 10);
}
}  // namespace

CCountryEditorModel::CCountryEditorModel() : m_pData(std::make_unique<CLogbookCountriesData>())
{
}

QStringList CCountryEditorModel::Headers()
{
    return {"Country",   "Status",   "DXCC",       "ZLV Number", "CQ Zone",     "ITU Zone", "Continent", "Latitude",
            "Longitude", "Start Date", "End Date", "ARRL Prefix", "Prefix List", "Comment",  "Wiki"};
}

void CCountryEditorModel::Open()
{
    m_pData->m_nKind = CLogbookCountriesData::KindMain;
    m_pData->m_strFileName = kMainCountryDataFile;
    m_pData->LoadNewest(true, false);
    m_nList = 0;
    FillRows();
}

QStringList CCountryEditorModel::ListNames() const
{
    QStringList a;
    for (const auto* p : m_pData->m_apLists)
        a << p->m_strDisplayName;
    return a;
}

void CCountryEditorModel::SwitchList(const QString& strName)
{
    int n = ListNames().indexOf(strName);
    if (n < 0)
        n = 0;
    if (n == m_nList)
        return;
    m_nList = n;
    FillRows();
}

void CCountryEditorModel::FillRows()
{
    m_aRows.clear();
    if (m_nList >= m_pData->GetListCount())
        return;
    const CLogbookCountriesData::CEntry& e = *m_pData->m_apLists[m_nList];
    for (int i = 0; i < e.GetCount(); ++i) {
        Row r;
        r.astr = {e.m_astrCountry.value(i),   e.m_astrStatus.value(i),    e.m_astrDXCC.value(i),
                  QString::number(static_cast<int>(e.m_anCountryNumber.value(i))),
                  e.m_astrCQZone.value(i),    e.m_astrITUZone.value(i),   e.m_astrContinent.value(i),
                  e.m_astrLatitude.value(i),  e.m_astrLongitude.value(i), e.m_astrStartDate.value(i),
                  e.m_astrEndDate.value(i),   e.m_astrARRLPrefix.value(i), e.m_astrPrefixList.value(i),
                  e.m_astrComment.value(i),   e.m_astrWiki.value(i)};
        r.strCQName = e.m_astrCQName.value(i);
        r.strWAEName = e.m_astrWAEName.value(i);
        r.bBuro = e.m_anBuro.value(i) != 0;
        m_aRows << r;
    }
    m_bModified = false;
}

void CCountryEditorModel::WriteRowsBack()
{
    if (m_nList >= m_pData->GetListCount())
        return;
    CLogbookCountriesData::CEntry& e = *m_pData->m_apLists[m_nList];
    e.RemoveAll();
    QStringList astrDXCC;
    for (const Row& r : m_aRows) {
        const QString& strCountry = r.astr[Country];
        const bool bDeleted = strCountry.contains(QStringLiteral("[deleted]"), Qt::CaseInsensitive);
        e.m_anCurrent << (bDeleted ? 0u : 1u);
        e.m_astrARRLPrefix << r.astr[ARRLPrefix];
        e.m_astrComment << r.astr[Comment];
        e.m_astrContinent << r.astr[Continent];
        e.m_astrCountry << strCountry;
        e.m_astrCQZone << r.astr[CQZone];
        e.m_astrITUZone << r.astr[ITUZone];
        e.m_astrLatitude << r.astr[Latitude];
        e.m_astrLongitude << r.astr[Longitude];
        e.m_astrPrefixList << r.astr[PrefixList];
        e.m_astrPrefixListUpper << r.astr[PrefixList].toUpper();
        e.m_astrStatus << r.astr[Status];
        e.m_astrStartDate << r.astr[StartDate];
        e.m_astrEndDate << r.astr[EndDate];
        e.m_astrWiki << r.astr[Wiki];
        e.m_anCountryNumber << static_cast<uint32_t>(LeadingLong(r.astr[Number]));
        e.m_astrGeoID << QString::number(GeoIDFromDXCC(static_cast<unsigned>(LeadingLong(r.astr[DXCC]))));
        e.m_astrCQName << r.strCQName;
        e.m_astrWAEName << r.strWAEName;
        e.m_anBuro << (r.bBuro ? 1u : 0u);
        if (!bDeleted)
            e.m_astrCurrentNames << strCountry;
        astrDXCC << r.astr[DXCC];
    }
    SetDXCCColumn(e, astrDXCC);
    m_pData->RebuildIndexes();
}

QString CCountryEditorModel::WindowTitle() const
{
    const QString strSuffix = m_bModified ? QStringLiteral(" *") : QString();
    if (m_pData->m_strListsTitle.isEmpty())
        return QStringLiteral("Countries%1").arg(strSuffix);
    return QStringLiteral("Countries (%1) %2").arg(m_pData->m_strListsTitle, strSuffix);
}

void CCountryEditorModel::AddRow(const Row& row)
{
    Row r = row;
    r.astr[Wiki].clear();
    r.strCQName.clear();
    r.strWAEName.clear();
    r.bBuro = false;
    m_aRows << r;
    m_bModified = true;
    WriteRowsBack();
}

void CCountryEditorModel::ModifyRow(int nRow, const Row& row)
{
    if (nRow < 0 || nRow >= m_aRows.size())
        return;
    Row& r = m_aRows[nRow];
    for (int c = 0; c < ColumnCount; ++c)
        if (c != Wiki)
            r.astr[static_cast<size_t>(c)] = row.astr[static_cast<size_t>(c)];
    m_bModified = true;
    WriteRowsBack();
}

void CCountryEditorModel::DeleteRows(QList<int> anRows)
{
    std::sort(anRows.begin(), anRows.end(), std::greater<int>());
    anRows.erase(std::unique(anRows.begin(), anRows.end()), anRows.end());
    for (int n : anRows)
        if (n >= 0 && n < m_aRows.size())
            m_aRows.removeAt(n);
    m_bModified = true;
    WriteRowsBack();
}

void CCountryEditorModel::SortRows(int nColumn, bool bAscending)
{
    if (nColumn < 0 || nColumn >= ColumnCount)
        return;
    const size_t c = static_cast<size_t>(nColumn);
    auto less = [&](const Row& a, const Row& b) {
        if (nColumn == CQZone || nColumn == ITUZone)
            return LeadingLong(a.astr[c]) < LeadingLong(b.astr[c]);
        if (nColumn == Latitude || nColumn == Longitude)
            return a.astr[c].toDouble() < b.astr[c].toDouble();
        return a.astr[c] < b.astr[c];
    };
    std::stable_sort(m_aRows.begin(), m_aRows.end(),
                     [&](const Row& a, const Row& b) { return bAscending ? less(a, b) : less(b, a); });
    m_bModified = true;
    WriteRowsBack();
}

bool CCountryEditorModel::Save()
{
    WriteRowsBack();
    const bool bOk = m_pData->SaveStandardFile(true, false);
    ReloadCountryData();
    m_bModified = false;
    return bOk;
}

QString CCountryEditorModel::LookupResults(const QString& strCall, QStringList& astrMatches, QString& strCountry) const
{
    astrMatches.clear();
    strCountry.clear();
    const QString strCallsign = strCall.trimmed().toUpper();
    if (strCallsign.isEmpty())
        return QString();
    const QString strDate = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    strCountry = m_pData->CountryFromCallsign(strCallsign, strDate);
    m_pData->CountriesFromCallsign(strCallsign, strDate, astrMatches);
    return QStringLiteral("%1 match%2").arg(astrMatches.size()).arg(astrMatches.size() == 1 ? "" : "es");
}

QList<int> CCountryEditorModel::RowsOfCountry(const QString& strCountry) const
{
    QList<int> an;
    for (int i = 0; i < m_aRows.size(); ++i)
        if (!strCountry.isEmpty() && m_aRows[i].astr[Country] == strCountry)
            an << i;
    return an;
}

bool CCountryEditorModel::TestDefinition(const QString& strPrefixList, const QString& strCallsign)
{
    QString strCall = strCallsign.toUpper();
    strCall.replace(QChar(0x00D8), '0');
    if (strPrefixList.isEmpty())
        return false;
    for (QString strPiece : strPrefixList.toUpper().split('|')) {
        if (!strPiece.endsWith(QStringLiteral(".*")))
            strPiece += QStringLiteral(".*");
        // An empty piece stands for every callsign (the pattern matcher reads a lone ".*"
        // as a search with nothing to find).
        if (strPiece == QStringLiteral(".*") && !strCall.isEmpty())
            return true;
        if (MatchPrefixPattern(strCall, strPiece, false))
            return true;
    }
    return false;
}

bool CCountryEditorModel::ImportCountryFile(const QString& strPath)
{
    if (m_pData->IsStandardFile(strPath))
        return false;
    if (!m_pData->Load(strPath, 0, QString(), true, false))
        return false;
    m_pData->RebuildIndexes();
    FillRows();
    m_bModified = true;
    return true;
}

QString CCountryEditorModel::ConvertDxAtlasPrefix(const QString& strText)
{
    QString s = strText;
    s.replace(',', '|');
    s.replace('#', QStringLiteral("[0-9]"));
    s.replace('@', QStringLiteral("[A-Z]"));
    s.replace('?', QStringLiteral("[A-Z0-9]"));
    return s;
}

int CCountryEditorModel::ImportDxAtlas(const QStringList& astrLines)
{
    int nUpdated = 0;
    for (const QString& strLine : astrLines) {
        if (strLine.startsWith('#'))
            continue;
        const QStringList f = strLine.split('|');
        if (f.size() != 15 || f[9].isEmpty())
            continue;
        const long N = LeadingLong(f[9]);
        if (N < 0 || N > 998)
            continue;
        int nRow = -1;
        for (int i = 0; i < m_aRows.size(); ++i)
            if (LeadingLong(m_aRows[i].astr[DXCC]) == N) {
                nRow = i;
                break;
            }
        if (nRow < 0)
            continue;
        Row& r = m_aRows[nRow];
        const QString strARRL = ConvertDxAtlasPrefix(f[4]);
        if (strARRL != r.astr[ARRLPrefix])
            r.astr[ARRLPrefix] = strARRL;
        QStringList astrPieces;
        for (QString strPiece : f[13].split(',')) {
            strPiece = ConvertDxAtlasPrefix(strPiece);
            if (!strPiece.endsWith('.')) {
                strPiece += QStringLiteral(".*");
            } else {
                while (strPiece.endsWith('.'))
                    strPiece.chop(1);
            }
            astrPieces << strPiece;
        }
        const QString strPrefixes = astrPieces.join('|');
        if (strPrefixes != r.astr[PrefixList])
            r.astr[PrefixList] = strPrefixes;
        const double dLat = f[2].toDouble() / 180.0;
        const double dLon = f[1].toDouble() / 180.0;
        r.astr[Latitude] = QString::asprintf("%.4f%s", std::fabs(dLat), dLat >= 0 ? "N" : "S");
        r.astr[Longitude] = QString::asprintf("%.4f%s", std::fabs(dLon), dLon >= 0 ? "E" : "W");
        auto date = [](QString s) {
            if (!s.isEmpty()) {
                s.insert(4, '-');
                s.insert(7, '-');
            }
            return s;
        };
        r.astr[StartDate] = date(f[11]);
        r.astr[EndDate] = date(f[12]);
        QString strStatus = f[0];
        while (!strStatus.isEmpty() && QStringLiteral("LMH-").contains(strStatus[0]))
            strStatus.remove(0, 1);
        const QString s2 = strStatus.left(2);
        r.astr[Status] = s2 == QStringLiteral("01")   ? QStringLiteral("Active")
                         : s2 == QStringLiteral("04") ? QStringLiteral("Deleted")
                                                      : QStringLiteral("Active ?");
        ++nUpdated;
    }
    m_bModified = true;
    WriteRowsBack();
    return nUpdated;
}
