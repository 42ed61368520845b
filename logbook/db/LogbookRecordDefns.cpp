#include "logbook/db/LogbookRecordDefns.h"

#include "logbook/db/LogbookServices.h"
#include "station/core/XMLMgr.h"

using namespace QsoColumnTypes;

namespace {

constexpr int kHashBuckets = 173;

const QsoColumnDefinition* FindRowById(int nId)
{
    if (nId >= 0 && nId < kQsoColumnCount)
        return &g_aQsoColumns[static_cast<size_t>(nId)];
    for (const QsoColumnDefinition& row : g_aQsoPseudoColumns)
        if (row.id == nId)
            return &row;
    return nullptr;
}

QString ToText(const char16_t* psz)
{
    return QString::fromUtf16(psz);
}

QString WithColPrefix(const QString& strName)
{
    if (strName.left(4) == QLatin1String("COL_"))
        return strName;
    return QStringLiteral("COL_") + strName;
}

}  // namespace

void CLogbookRecordDefns::Initialise()
{
    BuildLookups();
    LoadCustomTitles();
}

void CLogbookRecordDefns::BuildLookups()
{
    m_mapTitleByName.clear();
    m_mapNameByTitle.clear();
    m_mapAlignmentByTitle.clear();
    m_mapIdByTitle.clear();
    m_mapWidthByTitle.clear();
    m_mapIdByName.clear();
    for (auto* pMap : {&m_mapAlignmentByTitle, &m_mapIdByTitle, &m_mapWidthByTitle, &m_mapIdByName})
        pMap->reserve(kHashBuckets);
    m_mapTitleByName.reserve(kHashBuckets);
    m_mapNameByTitle.reserve(kHashBuckets);
    m_astrAdifNames.clear();
    m_astrTitles.clear();
    m_astrNames.clear();
    m_astrDefaultColumns1.clear();
    m_astrDefaultTitles1.clear();
    m_astrDefaultColumns2.clear();
    m_astrDefaultTitles2.clear();
    for (int i = 0; i < kQsoColumnCount; ++i) {
        m_astrAdifNames << GetAdifFieldName(g_aQsoColumns[static_cast<size_t>(i)].id);
        AddDefinition(g_aQsoColumns[static_cast<size_t>(i)], i);
    }
    for (const QsoColumnDefinition& row : g_aQsoPseudoColumns) {
        m_astrAdifNames << GetAdifFieldName(row.id);
        AddDefinition(row, row.id);
    }
    m_astrDefaultColumns1 = {QStringLiteral("COL_QSO_DATE"), QStringLiteral("COL_TIME_ON"), QStringLiteral("COL_CALL"),
                             QStringLiteral("COL_MODE"),     QStringLiteral("COL_RST_SENT"), QStringLiteral("COL_RST_RCVD"),
                             QStringLiteral("COL_BAND"),     QStringLiteral("COL_NAME"),    QStringLiteral("COL_COUNTRY")};
    m_astrDefaultColumns2 = {QStringLiteral("COL_QSO_DATE"), QStringLiteral("COL_TIME_ON"),  QStringLiteral("COL_CALL"),
                             QStringLiteral("COL_MODE"),     QStringLiteral("COL_BAND"),     QStringLiteral("COL_NAME"),
                             QStringLiteral("COL_COUNTRY"),  QStringLiteral("COL_RST_SENT"), QStringLiteral("COL_RST_RCVD")};
    TitlesFromNames(m_astrDefaultColumns1, m_astrDefaultTitles1);
    TitlesFromNames(m_astrDefaultColumns2, m_astrDefaultTitles2);
}

void CLogbookRecordDefns::AddDefinition(const QsoColumnDefinition& row, int nValue)
{
    const QString strName = ToText(row.name);
    const QString strTitle = ToText(row.title);
    m_astrNames << strName;
    m_astrTitles << strTitle;
    m_mapIdByName.insert(strName.toUpper(), row.id);
    m_mapTitleByName.insert(strName, strTitle);
    m_mapNameByTitle.insert(strTitle.toUpper(), strName);
    m_mapAlignmentByTitle.insert(strTitle, row.alignment);
    m_mapIdByTitle.insert(strTitle.toUpper(), nValue);
    m_mapWidthByTitle.insert(strTitle, row.width);
}

void CLogbookRecordDefns::LoadCustomTitles()
{
    m_astrCustomTitles.clear();
    const QString strPath = LogbookServices::GetLogbookDataFolder() + QStringLiteral("LogbookCustomTitles.xml");
    CXMLMgr xml;
    xml.Initialize(false);
    if (xml.Load(strPath) && xml.m_pRoot && xml.GetNodeName(xml.m_pRoot) == QLatin1String("ZLV")) {
        for (int k = 1; k <= 6; ++k) {
            QString strTitle = xml.GetNamedItem(xml.m_pRoot, QStringLiteral("Title%1").arg(k));
            while (!strTitle.isEmpty() && (strTitle.endsWith(QLatin1Char(':')) || strTitle.endsWith(QLatin1Char(' '))))
                strTitle.chop(1);
            if (strTitle.isEmpty())
                strTitle = QStringLiteral("Custom field %1").arg(k);
            m_astrCustomTitles << strTitle;
        }
        return;
    }
    for (int k = 1; k <= 6; ++k)
        m_astrCustomTitles << QStringLiteral("Custom Field %1").arg(k);
}

QString CLogbookRecordDefns::GetColumnTitleById(int nId)
{
    const QsoColumnDefinition* pRow = FindRowById(nId);
    return pRow ? ToText(pRow->title) : QString();
}

int CLogbookRecordDefns::GetColumnType(int nId)
{
    const QsoColumnDefinition* pRow = FindRowById(nId);
    return pRow ? pRow->type : Unknown;
}

int CLogbookRecordDefns::GetColumnWidth(int nId)
{
    const QsoColumnDefinition* pRow = FindRowById(nId);
    return pRow ? pRow->width : 0;
}

int CLogbookRecordDefns::GetColumnAlignment(int nId)
{
    return nId >= 0 && nId < kQsoColumnCount ? g_aQsoColumns[static_cast<size_t>(nId)].alignment : 0;
}

bool CLogbookRecordDefns::IsColumnEditable(int nId)
{
    return nId >= 0 && nId < kQsoColumnCount && g_aQsoColumns[static_cast<size_t>(nId)].editable != 0;
}

bool CLogbookRecordDefns::IsColumnDateType(int nId)
{
    if (nId < 0 || nId >= kQsoColumnCount)
        return false;
    const int nType = g_aQsoColumns[static_cast<size_t>(nId)].type;
    return nType == Date || nType == Time;
}

QString CLogbookRecordDefns::GetColumnDescription(int nId, bool bFull)
{
    const QsoColumnDefinition* pRow = FindRowById(nId);
    if (!pRow)
        return {};
    const QString strText = ToText(pRow->description);
    if (!bFull) {
        const qsizetype nLineFeed = strText.indexOf(QLatin1Char('\n'), 1);
        if (nLineFeed > 0)
            return strText.left(nLineFeed);
    }
    return strText;
}

QString CLogbookRecordDefns::GetAdifFieldName(int nId)
{
    if (nId < 0)
        return {};
    if (nId == QsoCol::USER_DEFINED_7)
        return QStringLiteral("ISLAND");
    if (nId == QsoCol::USER_DEFINED_8)
        return QStringLiteral("MY_ANTENNAS");
    const QsoColumnDefinition* pRow = FindRowById(nId);
    return pRow ? ToText(pRow->name).mid(4) : QString();
}

QString CLogbookRecordDefns::GetColumnName(int nId)
{
    const QsoColumnDefinition* pRow = FindRowById(nId);
    return pRow ? ToText(pRow->name) : QString();
}

int CLogbookRecordDefns::FindColumn(const QString& strName) const
{
    const QString strFull = WithColPrefix(strName);
    if (strFull == QLatin1String("COL_QSO_DATE"))
        return QsoCol::USER_DEFINED_9;
    return m_mapIdByName.value(strFull.toUpper(), -1);
}

bool CLogbookRecordDefns::IsKnownColumn(const QString& strName) const
{
    if (m_mapTitleByName.contains(strName))
        return true;
    if (strName == QLatin1String("COL_QSO_DATE"))
        return m_mapTitleByName.contains(QStringLiteral("COL_USER_DEFINED_9"));
    const QString strFull = WithColPrefix(strName);
    if (strFull == QLatin1String("COL_QSO_DATE"))
        return true;
    return m_mapIdByName.value(strFull.toUpper(), -1) >= 0;
}

QString CLogbookRecordDefns::GetColumnTitle(const QString& strName)
{
    const qsizetype nColon = strName.indexOf(QLatin1Char(':'));
    if (nColon >= 0)
        return GetColumnTitle(strName.left(nColon)) + QLatin1Char(':') + GetColumnTitle(strName.mid(nColon + 1));
    const QString strUpper = strName.toUpper();
    for (const QsoColumnDefinition& row : g_aQsoColumns)
        if (strUpper == ToText(row.name))
            return ToText(row.title);
    for (const QsoColumnDefinition& row : g_aQsoPseudoColumns)
        if (strUpper == ToText(row.name))
            return ToText(row.title);
    if (strUpper == QLatin1String("COL_QSO_DATE"))
        return GetColumnTitleById(QsoCol::USER_DEFINED_9);
    if (strUpper == QLatin1String("COL_ARRL_PREFIX"))
        return QStringLiteral("ARRL Prefix");
    return {};
}

void CLogbookRecordDefns::TitlesFromNames(const QStringList& astrNames, QStringList& astrTitles)
{
    astrTitles.clear();
    for (const QString& strName : astrNames)
        astrTitles << GetColumnTitle(strName);
}

QString CLogbookRecordDefns::GetMappedName(const QString& strTitle) const
{
    const qsizetype nColon = strTitle.indexOf(QLatin1Char(':'));
    if (nColon >= 0)
        return GetMappedName(strTitle.left(nColon)) + QLatin1Char(':') + GetMappedName(strTitle.mid(nColon + 1));
    const auto it = m_mapNameByTitle.constFind(strTitle.toUpper());
    if (it != m_mapNameByTitle.constEnd())
        return it.value();
    for (qsizetype k = 0; k < m_astrCustomTitles.size(); ++k)
        if (m_astrCustomTitles.at(k).compare(strTitle, Qt::CaseInsensitive) == 0)
            return QStringLiteral("COL_USER_DEFINED_%1").arg(k);
    return {};
}

void CLogbookRecordDefns::NamesFromTitles(const QStringList& astrTitles, QStringList& astrNames) const
{
    astrNames.clear();
    for (const QString& strTitle : astrTitles)
        astrNames << GetMappedName(strTitle);
}

QString CLogbookRecordDefns::NameFromTitleOrQsoDate(const QString& strTitle) const
{
    if (strTitle.compare(QLatin1String("QSO Date"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("COL_TIME_ON");
    return GetMappedName(strTitle);
}

int CLogbookRecordDefns::FindColumnByTitle(const QString& strTitle) const
{
    const auto it = m_mapIdByTitle.constFind(strTitle.toUpper());
    if (it != m_mapIdByTitle.constEnd())
        return it.value();
    for (qsizetype k = 0; k < m_astrCustomTitles.size(); ++k)
        if (m_astrCustomTitles.at(k).compare(strTitle, Qt::CaseInsensitive) == 0)
            return 106 + static_cast<int>(k);
    return -1;
}

int CLogbookRecordDefns::GetAlignmentByTitle(const QString& strTitle) const
{
    const auto it = m_mapAlignmentByTitle.constFind(strTitle);
    if (it != m_mapAlignmentByTitle.constEnd())
        return it.value();
    const int nId = FindColumnByTitle(strTitle);
    return nId >= 0 && nId < kQsoColumnCount ? g_aQsoColumns[static_cast<size_t>(nId)].alignment : 0;
}

int CLogbookRecordDefns::GetWidthByTitle(const QString& strTitle) const
{
    return m_mapWidthByTitle.value(strTitle, 0);
}

int CLogbookRecordDefns::GetColumnTypeByTitle(const QString& strTitle) const
{
    const QString strName = GetMappedName(strTitle);
    if (strName.isEmpty())
        return Unknown;
    for (const QsoColumnDefinition& row : g_aQsoColumns)
        if (strName == ToText(row.name))
            return row.type;
    for (const QsoColumnDefinition& row : g_aQsoPseudoColumns)
        if (strName == ToText(row.name))
            return row.type;
    return Unknown;
}

bool CLogbookRecordDefns::IsDateColumnByTitle(const QString& strTitle) const
{
    if (strTitle.isEmpty())
        return false;
    const int nType = GetColumnTypeByTitle(strTitle);
    return nType == Date || nType == Time;
}

bool CLogbookRecordDefns::IsNumericColumnByTitle(const QString& strTitle) const
{
    if (strTitle.isEmpty())
        return false;
    const int nType = GetColumnTypeByTitle(strTitle);
    return nType == Flag || nType == Integer || nType == Real;
}

void CLogbookRecordDefns::FillSelectableTitleList(QStringList& astrTitles)
{
    astrTitles.clear();
    for (const QsoColumnDefinition& row : g_aQsoColumns) {
        switch (row.type) {
        case Integer: case Date: case Time: case Text: case LongText: case Real: case ListText: case Position:
            astrTitles << ToText(row.title);
            break;
        default:
            break;
        }
    }
}
