#include "logbook/views/LogbookLayouts.h"

#include "logbook/db/LogbookServices.h"
#include "logbook/views/LogbookXmlFile.h"
#include "station/core/XMLMgr.h"

namespace {

QString JoinNumbers(const QList<int>& anValues)
{
    QStringList astr;
    for (int n : anValues)
        astr.append(QString::number(n));
    return astr.join(QLatin1Char('\n'));
}

QStringList SplitText(const QString& strValue)
{
    return strValue.isEmpty() ? QStringList() : strValue.split(QLatin1Char('\n'));
}

int LeadingInt(const QString& strText)
{
    return LeadingIntegerText(strText).toInt();
}

QList<int> SplitNumbers(const QString& strValue)
{
    QList<int> an;
    for (const QString& str : SplitText(strValue))
        an.append(LeadingInt(str));
    return an;
}

struct BuiltInLayout {
    const char* pszTitle;
    const char* apszFields[20];
};

const BuiltInLayout BuiltInLayoutTable[] = {
    {"Default",
     {"COL_USER_DEFINED_9", "COL_TIME_ON", "COL_CALL", "COL_MODE", "COL_SUBMODE", "COL_RST_SENT", "COL_RST_RCVD",
      "COL_BAND", "COL_NAME", "COL_COUNTRY"}},
    {"Award Tracking",
     {"COL_USER_DEFINED_9", "COL_TIME_ON", "COL_CALL", "COL_MODE", "COL_SUBMODE", "COL_BAND", "COL_NAME",
      "COL_COUNTRY", "COL_RST_SENT", "COL_RST_RCVD"}},
    {"Frequency",
     {"COL_USER_DEFINED_9", "COL_TIME_ON", "COL_CALL", "COL_MODE", "COL_SUBMODE", "COL_RST_SENT", "COL_RST_RCVD",
      "COL_FREQ", "COL_BAND", "COL_NAME", "COL_COUNTRY"}},
    {"QSL",
     {"COL_USER_DEFINED_9", "COL_TIME_ON", "COL_CALL", "COL_MODE", "COL_SUBMODE", "COL_RST_SENT", "COL_RST_RCVD",
      "COL_BAND", "COL_NAME", "COL_QSL_SENT", "COL_QSLSDATE", "COL_QSL_RCVD", "COL_QSLRDATE"}},
    {"eQSL",
     {"COL_USER_DEFINED_9", "COL_TIME_ON", "COL_CALL", "COL_MODE", "COL_SUBMODE", "COL_RST_SENT", "COL_RST_RCVD",
      "COL_BAND", "COL_NAME", "COL_EQSL_QSL_SENT", "COL_EQSL_QSLSDATE", "COL_EQSL_QSL_RCVD", "COL_EQSL_QSLRDATE"}},
    {"LOTW",
     {"COL_USER_DEFINED_9", "COL_TIME_ON", "COL_CALL", "COL_MODE", "COL_SUBMODE", "COL_RST_SENT", "COL_RST_RCVD",
      "COL_BAND", "COL_NAME", "COL_LOTW_QSL_SENT", "COL_LOTW_QSLSDATE", "COL_LOTW_QSL_RCVD", "COL_LOTW_QSLRDATE"}},
};

}  // namespace

QString CLogbookLayouts::GetFilePath()
{
    return LogbookServices::GetLogbookDataFolder() + QStringLiteral("LogbookLayouts.xml");
}

void CLogbookLayouts::Load()
{
    Load(GetFilePath());
}

void CLogbookLayouts::Save()
{
    Save(GetFilePath());
}

void CLogbookLayouts::Load(const QString& strPath)
{
    RemoveAll();
    CXMLMgr xml;
    xml.Initialize(false);
    if (!xml.Load(strPath) || !xml.m_pRoot || xml.GetNodeName(xml.m_pRoot) != QLatin1String("ZLV"))
        return;
    for (XmlNode p = xml.GetChildNode(xml.m_pRoot, QStringLiteral("Layout")); p;
         p = xml.NextSibling(p, QStringLiteral("Layout"))) {
        auto pLayout = std::make_unique<CLogbookLayout>();
        QString str;
        if (xml.ReadTextAttribute(p, QStringLiteral("Title"), str))
            pLayout->m_strTitle = str;
        str.clear();
        xml.ReadTextAttribute(p, QStringLiteral("Fields"), str);
        pLayout->m_astrFields = SplitText(str);
        str.clear();
        xml.ReadTextAttribute(p, QStringLiteral("Widths"), str);
        pLayout->m_anWidths = SplitNumbers(str);
        str.clear();
        xml.ReadTextAttribute(p, QStringLiteral("Alignments"), str);
        pLayout->m_anAlignments = SplitNumbers(str);
        m_apLayouts.push_back(std::move(pLayout));
    }
}

void CLogbookLayouts::Save(const QString& strPath)
{
    CXMLMgr xml;
    xml.m_bUTF8 = 1;
    if (!XmlStatus::Succeeded(xml.Initialise(true, strPath, QStringLiteral("LogbookLayouts"), 141)))
        return;
    XmlElement pRoot = CreateLogbookXmlRoot(xml, QStringLiteral("Layouts"));
    for (const auto& p : m_apLayouts) {
        XmlElement pLayout = xml.CreateElement(pRoot, QStringLiteral("Layout"));
        xml.AddAttribute(pLayout, QStringLiteral("Title"), p->m_strTitle);
        xml.AddAttribute(pLayout, QStringLiteral("Fields"), p->m_astrFields.join(QLatin1Char('\n')));
        xml.AddAttribute(pLayout, QStringLiteral("Widths"), JoinNumbers(p->m_anWidths));
        xml.AddAttribute(pLayout, QStringLiteral("Alignments"), JoinNumbers(p->m_anAlignments));
    }
    xml.Save(strPath, true);
}

void CLogbookLayouts::CreateDefaults()
{
    AddDefaults();
    Save();
}

void CLogbookLayouts::AddDefaults()
{
    for (const BuiltInLayout& layout : BuiltInLayoutTable) {
        QStringList astrFields;
        for (const char* psz : layout.apszFields)
            if (psz && *psz)
                astrFields.append(QString::fromLatin1(psz));
        AddFields(QString::fromLatin1(layout.pszTitle), astrFields);
    }
}

void CLogbookLayouts::Add(const QString& strTitle, const QStringList& astrFields, const QList<int>& anWidths,
                          const QList<int>& anAlignments)
{
    auto p = std::make_unique<CLogbookLayout>();
    p->m_strTitle = strTitle;
    p->m_astrFields = astrFields;
    p->m_anWidths = anWidths;
    p->m_anAlignments = anAlignments;
    m_apLayouts.push_back(std::move(p));
}

void CLogbookLayouts::AddFields(const QString& strTitle, const QStringList& astrFields)
{
    Add(strTitle, astrFields, {}, {});
}

void CLogbookLayouts::InsertAt(int nIndex, const QString& strTitle, const QStringList& astrFields)
{
    auto p = std::make_unique<CLogbookLayout>();
    p->m_strTitle = strTitle;
    p->m_astrFields = astrFields;
    m_apLayouts.insert(m_apLayouts.begin() + nIndex, std::move(p));
}

void CLogbookLayouts::SetFieldsAt(int nIndex, const QString& strTitle, const QStringList& astrFields)
{
    CLogbookLayout* p = GetAt(nIndex);
    p->m_strTitle = strTitle;
    p->m_astrFields = astrFields;
}

void CLogbookLayouts::SetAt(int nIndex, const QString& strTitle, const QStringList& astrFields,
                            const QList<int>& anWidths, const QList<int>& anAlignments)
{
    CLogbookLayout* p = GetAt(nIndex);
    p->m_strTitle = strTitle;
    p->m_astrFields = astrFields;
    p->m_anWidths = anWidths;
    p->m_anAlignments = anAlignments;
}

int CLogbookLayouts::FindByTitle(const QString& strTitle) const
{
    for (int i = 0; i < GetSize(); ++i)
        if (GetAt(i)->m_strTitle == strTitle)
            return i;
    return -1;
}

void CLogbookLayouts::Assign(const CLogbookLayouts& other)
{
    RemoveAll();
    for (const auto& p : other.m_apLayouts)
        AddFields(p->m_strTitle, p->m_astrFields);
}

bool CLogbookLayouts::SaveChangedColumnWidths(const CLogbookLayout& layout, const QList<int>& anWidths,
                                              const QList<int>& anAlignments, bool bLastColumnSized,
                                              const std::function<bool(const QString& strQuestion)>& fnAsk,
                                              const QString& strPath)
{
    const qsizetype nStored = layout.m_anWidths.size();
    bool bUnchanged = nStored == anWidths.size() && anAlignments.size() == layout.m_anAlignments.size();
    for (qsizetype i = 0; bUnchanged && i < nStored; ++i) {
        const bool bLast = i == nStored - 1;
        if (!(bLast && bLastColumnSized) && layout.m_anWidths.at(i) != anWidths.at(i))
            bUnchanged = false;
        if (i < anAlignments.size() && layout.m_anAlignments.at(i) != anAlignments.at(i))
            bUnchanged = false;
    }
    if (bUnchanged)
        return false;
    if (nStored != 0 && fnAsk &&
        !fnAsk(QStringLiteral("Column widths and/or alignments have changed. Save them to profile named \"%1\"?")
                   .arg(layout.m_strTitle)))
        return false;
    const int nIndex = FindByTitle(layout.m_strTitle);
    if (nIndex < 0)
        return false;
    SetAt(nIndex, layout.m_strTitle, layout.m_astrFields, anWidths, anAlignments);
    Save(strPath);
    return true;
}

bool CLogbookLayout::TakeColumnsOf(bool bLayoutEnable, const QStringList& astrColumns)
{
    if (!bLayoutEnable || astrColumns.isEmpty() || astrColumns == m_astrFields)
        return false;
    m_astrFields = astrColumns;
    return true;
}
