#include "rig/requests/SliderTables.h"

#include "rig/requests/RadioTableRows.h"
#include "rig/requests/TableText.h"
#include "station/core/OwnStringArray.h"

#include <cmath>

namespace {

void SortAsText(QStringList& lst)
{
    COwnStringArray arr(lst);
    arr.Sort(true);
    lst = arr;
}

template <class Keep>
void AppendSliderNames(const QString& strModel, QStringList& lstNames, Keep keep)
{
    for (const SliderDefinition& row : SliderTable()) {
        if (TableEquals(row.model, strModel) && keep(row))
            lstNames.append(QString::fromUtf16(row.name));
    }
    SortAsText(lstNames);
}

bool IsOneOf(const QString& str, std::initializer_list<const char16_t*> lst)
{
    for (const char16_t* psz : lst) {
        if (str == QStringView(psz))
            return true;
    }
    return false;
}

// The labels that apply to the mode: a "Mode:" text holds groups "modes=labels" separated by
// ":"; a group matches when its key is "*" or holds the mode text anywhere.
QString ChooseModeLabels(const QString& strLabels, const QString& strMode)
{
    if (strMode.isEmpty())
        return {};
    for (const QString& strPart : strLabels.split(u':')) {
        const qsizetype nEquals = strPart.indexOf(u'=');
        if (nEquals <= 0)
            continue;
        const QString strKey = strPart.left(nEquals);
        if (strKey == u"*" || strKey.contains(strMode))
            return strPart.mid(nEquals + 1);
    }
    return {};
}

QString FormatNumber(const SliderDefinition& row, int nRaw)
{
    int n = nRaw + row.offset;
    if (row.valueKind == 5)
        n *= row.sign;
    const int nScale = row.scale;
    if (nScale < 0)
        return QString::number(n * -nScale);
    if (nScale == 0 || nScale == 1)
        return QString::number(n);
    if (nScale == 10)
        return QString::asprintf("%.1f", static_cast<double>(static_cast<float>(n) / 10.0f));
    if (nScale == 100)
        return QString::asprintf("%.2f", static_cast<double>(static_cast<float>(n) / 100.0f));
    return QString::number(n / nScale);
}

}  // namespace

const SliderDefinition* GetSliderDefinition(int nRow)
{
    const auto rows = SliderTable();
    if (nRow < 0 || static_cast<size_t>(nRow) >= rows.size())
        return nullptr;
    return &rows[static_cast<size_t>(nRow)];
}

bool SliderHasCommand(int nRow)
{
    const SliderDefinition* pRow = GetSliderDefinition(nRow);
    return pRow && pRow->command[0] != 0;
}

int FindSliderDefinition(const QString& strModel, const QString& strName)
{
    const auto rows = SliderTable();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (TableEquals(rows[i].model, strModel) && TableEquals(rows[i].name, strName))
            return static_cast<int>(i);
    }
    return -1;
}

void GetSliderValueLabels(int nRow, QStringList& lstLabels)
{
    lstLabels.clear();
    if (const SliderDefinition* pRow = GetSliderDefinition(nRow))
        lstLabels = SplitTableList(pRow->labels);
}

void GetSliderNames(const QString& strModel, QStringList& lstNames)
{
    AppendSliderNames(strModel, lstNames, [](const SliderDefinition&) { return true; });
}

void GetLevelSliderNames(const QString& strModel, QStringList& lstNames)
{
    AppendSliderNames(strModel, lstNames, [](const SliderDefinition& row) {
        return row.valueKind == 1 || row.valueKind == 3 || row.valueKind == 4 || row.valueKind == 5;
    });
}

void GetSliderGroups(const QString& strModel, QStringList& lstGroups, QStringList& lstEntries)
{
    lstGroups.clear();
    lstEntries.clear();
    COwnStringArray arrGroups;
    for (const SliderDefinition& row : SliderTable()) {
        const QString strSlot = QString::fromUtf16(row.panelSlot);
        if (!TableEquals(row.model, strModel) || strSlot.isEmpty())
            continue;
        const QString strGroup = strSlot.left(strSlot.size() - 2);
        if (!arrGroups.Contains(strGroup))
            arrGroups.append(strGroup);
    }
    arrGroups.Sort(true);
    COwnStringArray arrEntries;
    for (const SliderDefinition& row : SliderTable()) {
        const QString strSlot = QString::fromUtf16(row.panelSlot);
        if (!TableEquals(row.model, strModel) || strSlot.isEmpty())
            continue;
        const QString strGroup = strSlot.left(strSlot.size() - 2);
        arrEntries.append(QStringLiteral("%1-%2-%3")
                              .arg(arrGroups.Find(strGroup))
                              .arg(strSlot.right(1), QString::fromUtf16(row.name)));
    }
    arrEntries.Sort(true);
    lstGroups = arrGroups;
    lstEntries = arrEntries;
}

bool FormatSliderValue(int nRow, int nRaw, const QString& strMode, QString& strOut)
{
    strOut = QStringLiteral("Unknown (%1)").arg(static_cast<unsigned>(nRaw));
    const SliderDefinition* pRow = GetSliderDefinition(nRow);
    if (!pRow)
        return true;
    const SliderDefinition& row = *pRow;
    const QString strModel = QString::fromUtf16(row.model);
    const QString strCommand = QString::fromUtf16(row.command);

    if (row.displayKind == 1) {
        strOut = QStringLiteral("- ? -");
        return true;
    }
    if (row.displayKind == 3 || row.displayKind == 4) {
        int v;
        if (row.displayKind == 4)
            v = nRaw * 10 - 1000;
        else if (IsOneOf(strModel, {u"FTDX-9000", u"FTDX-5000"}))
            v = nRaw * 20 - 1000;
        else if (IsOneOf(strModel, {u"FT-2000", u"FT-450", u"FTDX-3000", u"FT-991", u"FT-991A", u"FT-891", u"FTDX-1200",
                                    u"FT-950", u"FTDX-101D-MP", u"FTDX-10"}))
            v = nRaw - 1000;
        else
            v = nRaw * 10 - 1100;
        strOut = QStringLiteral("%1%2 Hz").arg(v >= 1 ? QStringLiteral("+") : QString()).arg(v);
        return true;
    }
    if (IsOneOf(strModel, {u"K3", u"KX3", u"KX2"}) && strCommand.startsWith(u"PC-")) {
        if (QString::fromUtf16(row.name).indexOf(u"Low", 1) > 0)
            strOut = QStringLiteral("%1.%2").arg(nRaw / 10).arg(nRaw % 10);
        else
            strOut = QString::number(nRaw);
        return true;
    }
    if (nRaw < row.minimum || nRaw > row.maximum)
        return true;

    switch (row.valueKind) {
    case 0:
        strOut = nRaw != 0 ? QStringLiteral("On") : QStringLiteral("Off");
        return true;
    case 4: {
        const int nStep = row.scale;
        if (nStep == 0) {
            strOut = TableText(row.prefix) + QString::number(nRaw) + TableText(row.unit);
            return true;
        }
        int r = nRaw > 0 ? nRaw + nStep / 2 : nRaw - nStep / 2;
        r -= r % nStep;
        strOut = TableText(row.prefix) + QString::number(r) + TableText(row.unit);
        return true;
    }
    case 1:
    case 3:
    case 5:
        break;
    default:
        return true;
    }

    if (IsOneOf(strModel, {u"TT-OMNI VII (Remote)", u"TT-OMNI VII (Radio)"})) {
        if (strCommand == u"?C2J") {
            strOut = QString::number(static_cast<int>(nRaw * 2.283464566929134 + 10.0));
            return true;
        }
        if (strCommand == u"?C1H" || strCommand == u"?C1I") {
            double d;
            if (nRaw < 63)
                d = nRaw * 0.31746031746031744 - 20.0;
            else if (nRaw == 63)
                d = 0.0;
            else
                d = (nRaw - 63) * 0.3125;
            strOut = QString::asprintf("%.1fdB", d);
            return true;
        }
        if (strCommand == u"?C1M") {
            strOut = QStringLiteral("%1ms").arg(static_cast<int>(nRaw * 7.874015748031496));
            return true;
        }
        if (strCommand == u"?C1L") {
            strOut = QStringLiteral("%1Hz").arg(nRaw * 10);
            return true;
        }
    }

    if (QStringView(row.unit) == u"%") {
        // The range is not empty here: minimum <= raw <= maximum, and a one-value range
        // shows 0 rather than dividing by zero.
        const int nSpan = row.maximum - row.minimum;
        float p = nSpan == 0 ? 0.0f : static_cast<float>(nRaw - row.minimum) / static_cast<float>(nSpan) * 100.0f + 0.5f;
        p = std::clamp(p, 0.0f, 100.0f);
        strOut = QString::number(static_cast<int>(p));
        return true;
    }

    const QString strLabels = QString::fromUtf16(row.labels);
    const bool bModeLabels = strLabels.startsWith(u"Mode:");
    const QStringList lstLabels = SplitTableList(bModeLabels ? ChooseModeLabels(strLabels, strMode) : strLabels);
    const int i = nRaw - row.minimum;
    QString strText;
    if (i < lstLabels.size())
        strText = lstLabels.at(i);
    else if (bModeLabels && !lstLabels.isEmpty())
        strText = lstLabels.last();
    else
        strText = FormatNumber(row, nRaw);
    strOut = TableText(row.prefix) + strText + TableText(row.unit);
    return true;
}
