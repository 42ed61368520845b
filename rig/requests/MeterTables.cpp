#include "rig/requests/MeterTables.h"

#include "rig/requests/RadioTableRows.h"
#include "rig/requests/TableText.h"

namespace {

template <class Row>
void AppendMeterNames(std::span<const Row> rows, const QString& strModel, QStringList& lstNames)
{
    for (const Row& row : rows) {
        if (TableEquals(row.pszModel, strModel))
            lstNames.append(QString::fromUtf16(row.pszName));
    }
}

int OptionIndex(const QString& strModel, const char16_t* pszDropdown, const QString& strLabel)
{
    for (const DropdownRow& row : DropdownTable()) {
        if (TableEquals(row.pszModel, strModel) && QStringView(row.pszName) == QStringView(pszDropdown)) {
            const QStringList lstLabels = SplitTableList(row.pszLabels);
            for (qsizetype i = 0; i < lstLabels.size(); ++i) {
                if (lstLabels.at(i).compare(strLabel, Qt::CaseInsensitive) == 0)
                    return static_cast<int>(i);
            }
            return -1;
        }
    }
    return -1;
}

}  // namespace

void GetMeterNames(const QString& strModel, QStringList& lstNames)
{
    lstNames.clear();
    AppendMeterNames(IcomMeterTable(), strModel, lstNames);
    AppendMeterNames(ElecraftMeterTable(), strModel, lstNames);
    AppendMeterNames(YaesuBinaryMeterTable(), strModel, lstNames);
    AppendMeterNames(YaesuTextMeterTable(), strModel, lstNames);
    AppendMeterNames(TenTecMeterTable(), strModel, lstNames);
}

QString GenericFilterLabel(int nCode)
{
    switch (nCode) {
    case 0: return QStringLiteral("Nar");
    case 1: return QStringLiteral("None");
    case 2: return QStringLiteral("Wide");
    default: return QStringLiteral("Unk%1").arg(nCode);
    }
}

QString GenericAgcLabel(int nCode)
{
    switch (nCode) {
    case 0: return QStringLiteral("Auto");
    case 1: return QStringLiteral("Fast");
    case 2: return QStringLiteral("Slow");
    case 3: return QStringLiteral("Off");
    default: return QStringLiteral("Unk%1").arg(nCode);
    }
}

int GetFilterOptionIndex(const QString& strModel, int nCode)
{
    QString strLabel = GenericFilterLabel(nCode);
    if (strModel == u"K2")
        strLabel = strLabel == u"Nar" ? QStringLiteral("FL1") : QStringLiteral("FL4");
    return OptionIndex(strModel, u"Filter", strLabel);
}

int GetAgcOptionIndex(const QString& strModel, int nCode)
{
    QString strLabel = GenericAgcLabel(nCode);
    if (strModel == u"K2") {
        // One pass over the text, so "Fast" (now "Fast On") does not meet the "Off" rule.
        if (strLabel == u"Fast")
            strLabel = QStringLiteral("Fast On");
        else if (strLabel == u"Slow")
            strLabel = QStringLiteral("Slow On");
        else if (strLabel == u"Off")
            strLabel = QStringLiteral("Fast Off");
    }
    return OptionIndex(strModel, u"AGC", strLabel);
}
