#include "logbook/views/LogbookQueries.h"

#include "logbook/db/LogbookServices.h"
#include "logbook/views/LogbookXmlFile.h"
#include "station/core/AppServices.h"
#include "station/core/XMLMgr.h"

#include <QDate>
#include <stdexcept>

namespace {

void CheckIndex(int nIndex, int nCount)
{
    if (nIndex < 0 || nIndex >= nCount)
        throw std::out_of_range("query index out of range");
}

QString ReadText(CXMLMgr& xml, XmlNode p, const QString& strName)
{
    QString strValue;
    xml.ReadTextAttribute(p, strName, strValue);
    return strValue;
}

double ReadReal(CXMLMgr& xml, XmlNode p, const QString& strName)
{
    const QString strValue = ReadText(xml, p, strName).trimmed();
    return strValue.isEmpty() ? 0.0 : strValue.toDouble();
}

uint32_t ReadUnsigned(CXMLMgr& xml, XmlNode p, const QString& strName)
{
    return static_cast<uint32_t>(xml.GetNamedItemInt64(p, strName));
}

CDateTimeValue DateOfYear(int nYear, int nMonth, int nDay, int h, int m, int s)
{
    return CDateTimeValue::FromParts(nYear, nMonth, nDay, h, m, s);
}

}  // namespace

void CLogbookQueries::AddCopy(const CLogbookQuery& query)
{
    auto p = std::make_unique<CLogbookQuery>();
    p->Copy(query);
    m_apQueries.push_back(std::move(p));
}

void CLogbookQueries::InsertCopyAt(int nIndex, const CLogbookQuery& query)
{
    if (nIndex < 0 || nIndex > GetSize())
        throw std::out_of_range("query index out of range");
    auto p = std::make_unique<CLogbookQuery>();
    p->Copy(query);
    m_apQueries.insert(m_apQueries.begin() + nIndex, std::move(p));
}

void CLogbookQueries::SetAt(int nIndex, const CLogbookQuery& query)
{
    CheckIndex(nIndex, GetSize());
    m_apQueries[static_cast<size_t>(nIndex)]->Copy(query);
}

void CLogbookQueries::RemoveAt(int nIndex)
{
    CheckIndex(nIndex, GetSize());
    m_apQueries.erase(m_apQueries.begin() + nIndex);
}

void CLogbookQueries::SwapItems(int nIndexA, int nIndexB)
{
    CheckIndex(nIndexA, GetSize());
    CheckIndex(nIndexB, GetSize());
    std::swap(m_apQueries[static_cast<size_t>(nIndexA)], m_apQueries[static_cast<size_t>(nIndexB)]);
}

void CLogbookQueries::Assign(const CLogbookQueries& other)
{
    RemoveAll();
    for (const auto& p : other.m_apQueries)
        AddCopy(*p);
}

int CLogbookQueries::FindByTitle(const QString& strTitle) const
{
    for (int i = 0; i < GetSize(); ++i)
        if (m_apQueries[static_cast<size_t>(i)]->Title == strTitle)
            return i;
    return -1;
}

QString CLogbookQueries::GetFilePath()
{
    return LogbookServices::GetLogbookDataFolder() + QStringLiteral("LogbookQueries.xml");
}

void CLogbookQueries::Load()
{
    Load(GetFilePath());
}

void CLogbookQueries::Save()
{
    Save(GetFilePath());
}

void CLogbookQueries::Save(const QString& strPath)
{
    CXMLMgr xml;
    xml.m_bUTF8 = 1;
    if (!XmlStatus::Succeeded(xml.Initialise(true, strPath, QStringLiteral("LogbookQueries"), 0)))
        return;
    XmlElement pRoot = CreateLogbookXmlRoot(xml, QStringLiteral("Queries"));
    xml.AddAttributeInteger(pRoot, QStringLiteral("Version"), 2);
    for (const auto& p : m_apQueries) {
        const CLogbookQuery& q = *p;
        XmlElement pQuery = xml.CreateElement(pRoot, QStringLiteral("Query"));
        xml.AddAttribute(pQuery, QStringLiteral("Title"), q.Title);
        xml.AddAttribute(pQuery, QStringLiteral("Comment"), q.Comment);
        xml.AddAttribute(pQuery, QStringLiteral("Distinct"), q.Distinct);
        xml.AddAttributeUINT(pQuery, QStringLiteral("Maximum"), q.Maximum);
        xml.AddAttributeBoolean(pQuery, QStringLiteral("LayoutEnable"), q.LayoutEnable);
        xml.AddAttributeBoolean(pQuery, QStringLiteral("DistinctEnable"), q.DistinctEnable);
        xml.AddAttributeBoolean(pQuery, QStringLiteral("DistinctIgnore"), q.DistinctIgnore);
        xml.AddAttribute(pQuery, QStringLiteral("Layout"), q.Layout.join(QLatin1Char('\t')));
        for (int i = 0; i < kQueryRows; ++i) {
            XmlElement pMatch = xml.CreateElement(pQuery, QStringLiteral("Match"));
            xml.AddAttribute(pMatch, QStringLiteral("Field"), q.Field[i]);
            xml.AddAttribute(pMatch, QStringLiteral("Match"), q.Match[i]);
            xml.AddAttributeUINT(pMatch, QStringLiteral("Enable"), q.Enable[i] ? 1 : 0);
            xml.AddAttributeUINT(pMatch, QStringLiteral("Type"), static_cast<uint32_t>(q.Type[i]));
            xml.AddAttributeUINT(pMatch, QStringLiteral("Logic"), static_cast<uint32_t>(q.Logic[i]));
            xml.AddAttributeUINT(pMatch, QStringLiteral("EnableDate"), q.EnableDate[i] ? 1 : 0);
            xml.AddAttributeUINT(pMatch, QStringLiteral("DateMatchType"), static_cast<uint32_t>(q.DateMatchType[i]));
            xml.AddAttributeDouble(pMatch, QStringLiteral("Date1"), q.Date1[i].m_dt);
            xml.AddAttributeDouble(pMatch, QStringLiteral("Date2"), q.Date2[i].m_dt);
        }
    }
    xml.Save(strPath, true);
    AppServices::Log(0, QStringLiteral("Queries"), QStringLiteral("Wrote %1 queries to %2").arg(GetSize()).arg(strPath));
}

void CLogbookQueries::Load(const QString& strPath)
{
    RemoveAll();
    CXMLMgr xml;
    xml.Initialize(false);
    if (xml.Load(strPath) && xml.m_pRoot) {
        QString strVersion;
        const int nVersion = CXMLMgr::GetRawAttribute(xml.m_pRoot, QStringLiteral("Version"), strVersion)
                                 ? xml.GetNamedItemInteger(xml.m_pRoot, QStringLiteral("Version"))
                                 : -1;
        if (xml.GetNodeName(xml.m_pRoot) == QLatin1String("ZLV")) {
            for (XmlNode pQuery = xml.GetChildNode(xml.m_pRoot, QStringLiteral("Query")); pQuery;
                 pQuery = xml.NextSibling(pQuery, QStringLiteral("Query"))) {
                auto p = std::make_unique<CLogbookQuery>();
                CLogbookQuery& q = *p;
                q.LayoutEnable = xml.GetNamedItemBoolean(pQuery, QStringLiteral("LayoutEnable"));
                q.DistinctEnable = xml.GetNamedItemBoolean(pQuery, QStringLiteral("DistinctEnable"));
                q.DistinctIgnore = xml.GetNamedItemBoolean(pQuery, QStringLiteral("DistinctIgnore"));
                q.Comment = ReadText(xml, pQuery, QStringLiteral("Comment"));
                q.Distinct = ReadText(xml, pQuery, QStringLiteral("Distinct"));
                q.Title = ReadText(xml, pQuery, QStringLiteral("Title"));
                q.Maximum = ReadUnsigned(xml, pQuery, QStringLiteral("Maximum"));
                const QString strLayout = ReadText(xml, pQuery, QStringLiteral("Layout"));
                q.Layout = strLayout.isEmpty() ? QStringList() : strLayout.split(QLatin1Char('\t'));
                int nRow = 0;
                if (nVersion < 2) {
                    const bool bFrom = xml.GetNamedItemBoolean(pQuery, QStringLiteral("EnableFrom"));
                    const bool bTo = xml.GetNamedItemBoolean(pQuery, QStringLiteral("EnableTo"));
                    const CDateTimeValue from(ReadReal(xml, pQuery, QStringLiteral("From")));
                    const CDateTimeValue to(ReadReal(xml, pQuery, QStringLiteral("To")));
                    if (bFrom || bTo) {
                        if (bFrom && bTo) {
                            q.DateMatchType[0] = 8;
                            q.SetDateRange(0, from, to);
                        } else if (bFrom) {
                            q.DateMatchType[0] = 3;
                            q.Date1[0] = from;
                        } else {
                            q.DateMatchType[0] = 2;
                            q.Date1[0] = to;
                        }
                        q.Field[0] = QStringLiteral("COL_TIME_ON");
                        q.EnableDate[0] = true;
                        nRow = 1;
                    }
                }
                for (XmlNode pMatch = xml.GetChildNode(pQuery, QStringLiteral("Match")); pMatch && nRow < kQueryRows;
                     pMatch = xml.NextSibling(pMatch, QStringLiteral("Match")), ++nRow) {
                    q.Enable[nRow] = xml.GetNamedItemBoolean(pMatch, QStringLiteral("Enable"));
                    q.Logic[nRow] = xml.GetNamedItemInteger(pMatch, QStringLiteral("Logic"));
                    q.Type[nRow] = xml.GetNamedItemInteger(pMatch, QStringLiteral("Type"));
                    q.Field[nRow] = ReadText(xml, pMatch, QStringLiteral("Field"));
                    q.Match[nRow] = ReadText(xml, pMatch, QStringLiteral("Match"));
                    if (nVersion >= 2) {
                        q.EnableDate[nRow] = xml.GetNamedItemBoolean(pMatch, QStringLiteral("EnableDate"));
                        if (q.EnableDate[nRow]) {
                            const int nType = xml.GetNamedItemInteger(pMatch, QStringLiteral("DateMatchType"));
                            const CDateTimeValue d1(ReadReal(xml, pMatch, QStringLiteral("Date1")));
                            const CDateTimeValue d2(ReadReal(xml, pMatch, QStringLiteral("Date2")));
                            q.DateMatchType[nRow] = nType;
                            if (nType == 2 || nType == 3 || nType == 4)
                                q.Date1[nRow] = d1;
                            else if (nType == 8)
                                q.SetDateRange(nRow, d1, d2);
                        }
                    }
                }
                m_apQueries.push_back(std::move(p));
            }
        }
    }
    AppServices::Log(0, QStringLiteral("Queries"), QStringLiteral("Read %1 queries from %2").arg(GetSize()).arg(strPath));
}

void CLogbookQueries::CreateDefaults()
{
    AddDefaults(QDate::currentDate().year());
    Save();
}

void CLogbookQueries::AddDefaults(int nYear)
{
    {
        CLogbookQuery q;
        q.Title = QStringLiteral("All");
        q.Comment = QStringLiteral("All QSOs");
        AddCopy(q);
    }
    for (int n : {100, 250, 500, 1000}) {
        CLogbookQuery q;
        q.Title = QStringLiteral("Top %1").arg(n);
        q.Comment = QStringLiteral("The most recent %1 QSOs").arg(n);
        q.Maximum = static_cast<uint32_t>(n);
        AddCopy(q);
    }
    for (int y = nYear; y > nYear - 6; --y) {
        CLogbookQuery q;
        q.Title = QString::number(y);
        q.Comment = QStringLiteral("All QSOs in %1").arg(y);
        q.Field[0] = QStringLiteral("COL_TIME_ON");
        q.EnableDate[0] = true;
        q.DateMatchType[0] = 8;
        q.Date1[0] = DateOfYear(y, 1, 1, 0, 0, 0);
        q.Date2[0] = DateOfYear(y, 12, 31, 23, 59, 58);
        AddCopy(q);
    }
    for (const char* pszMode : {"CW", "SSB,LSB,USB", "RTTY"}) {
        CLogbookQuery q;
        q.Title = QString::fromLatin1(pszMode);
        q.Comment = QStringLiteral("All %1 QSOs").arg(q.Title);
        q.Field[0] = QStringLiteral("COL_MODE");
        q.Match[0] = q.Title;
        q.Enable[0] = true;
        q.Type[0] = 0;
        q.Logic[0] = 0;
        AddCopy(q);
    }
}
