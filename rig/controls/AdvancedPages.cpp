#include "rig/controls/AdvancedPages.h"

#include "rig/controls/OptionArrays.h"
#include "rig/controls/RigOptionStore.h"

#include <algorithm>

namespace {

QString PagePrefix(const QString& strModel)
{
    return QStringLiteral("Adv Custom Pages - ") + strModel;
}

int FindSlider(const QList<SliderDefinitionRow>& aRows, const QString& strModel, const QString& strName)
{
    for (int i = 0; i < aRows.size(); ++i) {
        if (aRows.at(i).m_strModel == strModel && aRows.at(i).m_strName == strName)
            return i;
    }
    return -1;
}

}  // namespace

bool SliderTextLess(const QString& a, const QString& b)
{
    QString x = a;
    QString y = b;
    x.replace(QLatin1Char('['), QLatin1Char(' '));
    y.replace(QLatin1Char('['), QLatin1Char(' '));
    return QStringView(x).compare(QStringView(y), Qt::CaseSensitive) < 0;
}

void BuildSliderPageEntries(const QList<SliderDefinitionRow>& aRows, const QString& strModel, QStringList& astrTitles,
                            QStringList& astrEntries)
{
    astrTitles.clear();
    astrEntries.clear();
    for (const SliderDefinitionRow& r : aRows) {
        if (r.m_strModel != strModel || r.m_strPanelCode.size() < 2)
            continue;
        const QString strTitle = r.m_strPanelCode.left(r.m_strPanelCode.size() - 2);
        if (!astrTitles.contains(strTitle))
            astrTitles << strTitle;
    }
    std::sort(astrTitles.begin(), astrTitles.end(), SliderTextLess);
    for (const SliderDefinitionRow& r : aRows) {
        if (r.m_strModel != strModel || r.m_strPanelCode.size() < 2)
            continue;
        const qsizetype nTitle = astrTitles.indexOf(r.m_strPanelCode.left(r.m_strPanelCode.size() - 2));
        astrEntries << QStringLiteral("%1-%2-%3").arg(nTitle).arg(r.m_strPanelCode.right(1), r.m_strName);
    }
    std::sort(astrEntries.begin(), astrEntries.end(), SliderTextLess);
}

QStringList EntriesOfPage(const QStringList& astrEntries, int nPage)
{
    const QString strPrefix = QString::number(nPage) + QLatin1Char('-');
    QStringList astrOut;
    for (const QString& s : astrEntries) {
        if (s.startsWith(strPrefix))
            astrOut << s.mid(strPrefix.size());
    }
    return astrOut;
}

QList<QStringList> ReadCustomPages(const QString& strModel)
{
    QList<QStringList> aPages;
    const int nCount = RigOptions::ReadInt(PagePrefix(strModel) + QStringLiteral(" - Count"), 0);
    for (int i = 0; i < nCount; ++i) {
        QStringList astrPage;
        ReadOptionStringArray(PagePrefix(strModel) + QStringLiteral(" - page %1").arg(i), astrPage);
        while (astrPage.size() < 7)
            astrPage << QString();
        aPages << astrPage.mid(0, 7);
    }
    return aPages;
}

void WriteCustomPages(const QString& strModel, const QList<QStringList>& aPages)
{
    RigOptions::WriteInt(PagePrefix(strModel) + QStringLiteral(" - Count"), static_cast<int>(aPages.size()));
    for (int i = 0; i < aPages.size(); ++i) {
        QStringList astrPage = aPages.at(i);
        while (astrPage.size() < 7)
            astrPage << QString();
        WriteOptionStringArray(PagePrefix(strModel) + QStringLiteral(" - page %1").arg(i), astrPage.mid(0, 7));
    }
}

void BuildSheetPages(const QList<SliderDefinitionRow>& aRows, const QString& strModel, QStringList& astrTitles,
                     QList<QStringList>& aPageEntries, int& nAutomaticPages)
{
    QStringList astrEntries;
    BuildSliderPageEntries(aRows, strModel, astrTitles, astrEntries);
    nAutomaticPages = static_cast<int>(astrTitles.size());
    aPageEntries.clear();
    for (int k = 0; k < nAutomaticPages; ++k)
        aPageEntries << EntriesOfPage(astrEntries, k);
    const QList<QStringList> aUser = ReadCustomPages(strModel);
    for (const QStringList& astrPage : aUser) {
        QStringList astrPageEntries;
        for (int j = 1; j <= 6; ++j) {
            if (!astrPage.at(j).isEmpty() && FindSlider(aRows, strModel, astrPage.at(j)) != -1)
                astrPageEntries << QStringLiteral("%1-%2").arg(j - 1).arg(astrPage.at(j));
        }
        astrTitles << astrPage.at(0);
        aPageEntries << astrPageEntries;
    }
}

QString RawSliderText(int nPos, int nMin, int nMax)
{
    return QStringLiteral("%1 (%2 to %3)").arg(nPos).arg(nMin).arg(nMax);
}
