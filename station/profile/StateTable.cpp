#include "station/profile/StateTable.h"

#include "station/core/XMLMgr.h"
#include "station/profile/DebugLog.h"
#include "station/profile/StationSingleton.h"
#include "station/profile/ZLVDirectory.h"

#include <QDateTime>
#include <QFile>
#include <QMutexLocker>

namespace {
const QString kRootName = QStringLiteral("zelvane");
const QString kFileName = QStringLiteral("LogbookStateData.xml");
// The built-in copy, compiled in as a Qt resource.
const QString kBuiltInResource = QStringLiteral(":/station/profile/LogbookStateData.xml");

// The "Created" date of a document; an invalid date counts as the earliest possible.
QDateTime CreatedDate(const CXMLMgr& xml)
{
    const QString strCreated = xml.GetNamedItem(xml.m_pRoot, QStringLiteral("Created"));
    static const char* const aszMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    int nMonth = 0;
    const QString strMonth = strCreated.mid(3, 3);
    for (int i = 0; i < 12; ++i) {
        if (strMonth.compare(QLatin1String(aszMonths[i]), Qt::CaseInsensitive) == 0)
            nMonth = i + 1;
    }
    const QDate date(strCreated.mid(7, 4).toInt(), nMonth, strCreated.left(2).toInt());
    const QTime time(strCreated.mid(12, 2).toInt(), strCreated.mid(15, 2).toInt(), 0);
    if (nMonth == 0 || !date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time, Qt::UTC);
}

bool Counts(CXMLMgr& xml, bool bLoaded)
{
    return bLoaded && xml.m_pRoot && xml.GetNodeName(xml.m_pRoot) == kRootName;
}

const StateTables* Tables()
{
    return GetStationSingleton().m_pStateTables.get();
}
}  // namespace

void RegisterBuiltInStateData()
{
    QByteArray abyData;
    if (!FindXmlResource(kStateDataResource, abyData) && QFile::exists(kBuiltInResource))
        RegisterXmlResource(kStateDataResource, kBuiltInResource);
}

void CStateDataTable::Load(int nHashTableSize, const QString& strListName)
{
    m_mapNamesByAbbrev.reserve(nHashTableSize);
    m_mapAbbrevsByName.reserve(nHashTableSize);
    m_strListName = strListName;

    const QString strPath = GetStationDataFolder() + kFileName;
    const bool bFileExists = QFile::exists(strPath);

    CXMLMgr builtIn;
    builtIn.Initialize(false);
    const bool bBuiltIn = Counts(builtIn, builtIn.LoadFromResourceUTF8(kStateDataResource));
    CXMLMgr file;
    file.Initialize(false);
    const bool bFile = bFileExists && Counts(file, file.Load(strPath));

    CXMLMgr* pChosen = nullptr;
    if (bBuiltIn && bFile) {
        const QDateTime fileDate = CreatedDate(file);
        const QDateTime builtInDate = CreatedDate(builtIn);
        pChosen = fileDate.isValid() && (!builtInDate.isValid() || fileDate > builtInDate) ? &file : &builtIn;
    } else if (bFile) {
        pChosen = &file;
    } else if (bBuiltIn) {
        pChosen = &builtIn;
    }
    if (!pChosen)
        return;
    if (pChosen == &file)
        TraceTimestamped(QStringLiteral("XML File: %1\n").arg(strPath));

    XmlNode pList = pChosen->GetChildNode(pChosen->m_pRoot, strListName);
    for (XmlNode pItem = pList ? pChosen->GetChildNode(pList, QStringLiteral("item")) : nullptr; pItem;
         pItem = pChosen->NextSibling(pItem, QStringLiteral("item"))) {
        const QString strAbbrev = pChosen->GetNamedItem(pItem, QStringLiteral("Abbrev"));
        const QString strName = pChosen->GetNamedItem(pItem, QStringLiteral("Name"));
        m_mapNamesByAbbrev.insert(strAbbrev, strName);
        m_mapAbbrevsByName.insert(strName, strAbbrev);
        if (!m_strAbbrevList.isEmpty())
            m_strAbbrevList += u',';
        m_strAbbrevList += strAbbrev;
    }
}

QString CStateDataTable::LookupName(const QString& strAbbrev) const
{
    return m_mapNamesByAbbrev.value(strAbbrev);
}

void StateTables::LoadAll()
{
    RegisterBuiltInStateData();
    m_states.Load(63, QStringLiteral("USStates001"));
    m_territories.Load(13, QStringLiteral("USTerritories001"));
    m_military.Load(11, QStringLiteral("USMilitary001"));
}

QString StateNameFromAbbrev(const QString& strAbbrev)
{
    const StateTables* pTables = Tables();
    return pTables ? pTables->m_states.LookupName(strAbbrev) : QString();
}

QString AnyStateNameFromAbbrev(const QString& strAbbrev)
{
    const StateTables* pTables = Tables();
    if (!pTables)
        return QString();
    for (const CStateDataTable* pTable : {&pTables->m_states, &pTables->m_territories, &pTables->m_military}) {
        const QString strName = pTable->LookupName(strAbbrev);
        if (!strName.isEmpty())
            return strName;
    }
    return QString();
}

QString GetStateAbbreviationList()
{
    const StateTables* pTables = Tables();
    return pTables ? pTables->m_states.m_strAbbrevList : QString();
}

void FreeStateTables()
{
    GetStationSingleton().m_pStateTables.reset();
}
