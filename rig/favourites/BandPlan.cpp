#include "rig/favourites/BandPlan.h"

#include "rig/controls/FileFunctions.h"
#include "rig/controls/XMLTreeDoc.h"

#include <QFileInfo>
#include <algorithm>

namespace {

const QString kRoot = QStringLiteral("bands");
const QString kBand = QStringLiteral("band");

bool ParseHertz(const QString& strText, uint32_t& nHz)
{
    bool bOk = false;
    const qulonglong n = strText.trimmed().toULongLong(&bOk);
    if (!bOk || n > 0xFFFFFFFFull)
        return false;
    nHz = static_cast<uint32_t>(n);
    return true;
}

// A band is usable when it has a title and its edges are in order.
bool IsValid(const CBandDefinition& band)
{
    return !band.m_strTitle.trimmed().isEmpty() && band.m_nLow <= band.m_nHigh;
}

void LoadXml(const QString& strPath, QList<CBandDefinition>& aBands, QStringList& astrSkipped)
{
    if (!QFileInfo::exists(strPath))
        return;
    CXMLTreeDoc doc;
    if (!doc.Load(strPath)) {
        astrSkipped << QStringLiteral("%1: not a readable XML file").arg(strPath);
        return;
    }
    doc.BuildTree();
    const CXMLTreeNode* pRoot = CXMLTreeNode::FindNode(doc.m_pRoot.get(), kRoot);
    if (!pRoot)
        return;
    int nIndex = 0;
    for (const CXMLTreeNode* p = pRoot->m_pFirstChild.get(); p; p = p->m_pNextSibling.get()) {
        if (p->m_strName != kBand)
            continue;
        ++nIndex;
        CBandDefinition band;
        band.m_strTitle = p->GetAttribute(QStringLiteral("title"));
        band.m_bEnabled = p->GetAttribute(QStringLiteral("enabled")) != QLatin1String("0");
        band.m_bLocked = p->GetAttribute(QStringLiteral("locked")) == QLatin1String("1");
        if (!ParseHertz(p->GetAttribute(QStringLiteral("low")), band.m_nLow) ||
            !ParseHertz(p->GetAttribute(QStringLiteral("high")), band.m_nHigh) || !IsValid(band)) {
            astrSkipped << QStringLiteral("%1 band %2: not a valid band").arg(strPath).arg(nIndex);
            continue;
        }
        aBands << band;
    }
}

void LoadText(const QString& strPath, QList<CBandDefinition>& aBands, QStringList& astrSkipped)
{
    if (!QFileInfo::exists(strPath))
        return;
    CFileFunctions file(strPath, false);
    QStringList astrLines;
    if (!file.ReadLines(astrLines))
        return;  // reported by the file object
    for (int i = 0; i < astrLines.size(); ++i) {
        const QString& strLine = astrLines[i];
        if (strLine.trimmed().isEmpty() || strLine.startsWith(u'#'))
            continue;
        const QStringList astrFields = strLine.split(u'\t');
        CBandDefinition band;
        if (astrFields.size() == 3) {
            band.m_strTitle = astrFields[0];
            if (ParseHertz(astrFields[1], band.m_nLow) && ParseHertz(astrFields[2], band.m_nHigh) && IsValid(band)) {
                aBands << band;
                continue;
            }
        }
        astrSkipped << QStringLiteral("%1 line %2: %3").arg(strPath).arg(i + 1).arg(strLine);
    }
}

}  // namespace

QString BandPlan::DefinitionFilePath()
{
    return RigDataFolder() + DefinitionFileName(DefinitionFileType::Bands2);
}

void BandPlan::Load(const QString& strPath, QStringList* pastrSkipped)
{
    QStringList astrSkipped;
    m_aBands.clear();
    LoadXml(strPath + QStringLiteral(".xml"), m_aBands, astrSkipped);
    if (m_aBands.isEmpty())
        LoadText(strPath, m_aBands, astrSkipped);
    if (m_aBands.isEmpty())
        LoadDefaults();
    if (pastrSkipped)
        *pastrSkipped = astrSkipped;
}

void BandPlan::LoadDefaults()
{
    m_aBands = DefaultBandDefinitions();
}

BandPlan& TheBandPlan()
{
    static BandPlan plan;
    return plan;
}

QList<CBandDefinition> DefaultBandDefinitions()
{
    struct Row {
        const char* pszTitle;
        uint32_t nLow;
        uint32_t nHigh;
    };
    static const Row kRows[] = {
        {"160m", 1800000, 2000000},     {"80m", 3500000, 4000000},      {"60m", 5351500, 5366500},
        {"40m", 7000000, 7300000},      {"30m", 10100000, 10150000},    {"20m", 14000000, 14350000},
        {"17m", 18068000, 18168000},    {"15m", 21000000, 21450000},    {"12m", 24890000, 24990000},
        {"10m", 28000000, 29700000},    {"6m", 50000000, 54000000},     {"4m", 70000000, 70500000},
        {"2m", 144000000, 148000000},   {"70cm", 430000000, 440000000},
    };
    QList<CBandDefinition> aBands;
    for (const Row& row : kRows)
        aBands << CBandDefinition{QString::fromLatin1(row.pszTitle), row.nLow, row.nHigh, true, true};
    return aBands;
}

void CopyBandDefinitions(BandPlan& target, const BandPlan& source)
{
    if (&target == &source)
        return;
    target.m_aBands.clear();
    for (const CBandDefinition& band : source.m_aBands)
        target.m_aBands << band;
}

void SortBandDefinitions(BandPlan& plan)
{
    std::stable_sort(plan.m_aBands.begin(), plan.m_aBands.end(),
                     [](const CBandDefinition& a, const CBandDefinition& b) {
                         if (a.m_bLocked != b.m_bLocked)
                             return a.m_bLocked;
                         // Character codes: UTF-16 code units compared as numbers.
                         return QString::compare(a.m_strTitle, b.m_strTitle, Qt::CaseSensitive) < 0;
                     });
}

bool SaveBandDefinitions(const BandPlan& plan, const QString& strPath)
{
    QStringList astrLines;
    for (const CBandDefinition& band : plan.m_aBands) {
        if (!band.m_bLocked)
            astrLines << QStringLiteral("%1\t%2\t%3").arg(QString(band.m_strTitle).replace(u'\t', u' ')).arg(band.m_nLow).arg(band.m_nHigh);
    }
    WriteDefinitionFileHeader(astrLines, DefinitionFileType::Bands2);
    CFileFunctions file(strPath, false);
    const bool bText = file.WriteLines(astrLines);

    const QString strXml = strPath + QStringLiteral(".xml");
    CXMLTreeDoc doc;
    doc.m_pRoot = std::make_unique<CXMLTreeNode>();
    doc.m_pRoot->m_strName = kRoot;
    doc.m_pRoot->WriteHeader(strXml, QString(), 0);
    for (const CBandDefinition& band : plan.m_aBands) {
        CXMLTreeNode* p = doc.m_pRoot->AddChild(kBand);
        p->SetAttribute(QStringLiteral("title"), band.m_strTitle);
        p->SetAttributeUInt(QStringLiteral("low"), band.m_nLow);
        p->SetAttributeUInt(QStringLiteral("high"), band.m_nHigh);
        p->SetAttributeUInt(QStringLiteral("enabled"), band.m_bEnabled ? 1 : 0);
        p->SetAttributeUInt(QStringLiteral("locked"), band.m_bLocked ? 1 : 0);
    }
    const bool bXml = doc.Save(strXml, false);
    if (!bXml)
        file.ReportError(QStringLiteral("Error creating %1").arg(strXml), doc.m_astrTrace.join(u'\n'));
    return bText && bXml;
}
