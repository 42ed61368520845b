#include "rig/requests/RadioCapabilityListing.h"

#include "rig/cat/CIVStatusText.h"
#include "rig/cat/ICOMVFOInfo.h"
#include "rig/cat/KenwoodOnOffButton.h"
#include "rig/cat/RadioModelTable.h"
#include "rig/requests/PanelTables.h"
#include "rig/requests/RadioTableRows.h"
#include "rig/requests/TableText.h"

#include <QSet>

namespace {

// A byte of a table as two hexadecimal digits; "??" where the byte is not known.
QString Hex2(int n)
{
    return n < 0 ? QStringLiteral("??") : QString::asprintf("%02X", n & 0xFF);
}

QString ItemAt(const QStringList& lst, qsizetype i)
{
    return i < lst.size() ? lst.at(i) : QString();
}

// The display value of a slider bound, in single precision as the page shows it.
QString SliderBound(const SliderDefinition& row, int nValue)
{
    float f = static_cast<float>(nValue + row.offset);
    if (row.scale > 0)
        f *= 1.0f / static_cast<float>(row.scale);
    else if (row.scale < 0)
        f *= static_cast<float>(-row.scale);
    return QString::asprintf("%.2f", static_cast<double>(f));
}

class Listing {
public:
    Listing(QList<unsigned int>& lstFound, QStringList& lstSections, QStringList& lstItems, QStringList& lstDetails,
            QString strBase)
        : m_lstFound(lstFound), m_lstSections(lstSections), m_lstItems(lstItems), m_lstDetails(lstDetails),
          m_strBase(std::move(strBase))
    {
    }

    void Add(const QString& strSection, const QString& strItem, const QString& strDetails, unsigned nFound = 1)
    {
        m_lstSections.append(strSection);
        m_lstItems.append(strItem);
        m_lstDetails.append(strDetails);
        m_lstFound.append(nFound);
    }

    QString Tooltip(const QString& strItem) const { return LookupControlDescription(m_strBase, strItem); }
    bool Is(const char16_t* pszModel) const { return TableEquals(pszModel, m_strBase); }
    const QString& Base() const { return m_strBase; }

private:
    QList<unsigned int>& m_lstFound;
    QStringList& m_lstSections;
    QStringList& m_lstItems;
    QStringList& m_lstDetails;
    QString m_strBase;
};

void ListSliders(Listing& out)
{
    QSet<QString> setSliderNames;
    for (const SliderDefinition& row : SliderTable())
        setSliderNames.insert(QString::fromUtf16(row.name));
    for (const DefaultSliderLayoutRow& row : DefaultSliderLayoutTable()) {
        const QString strName = QString::fromUtf16(row.pszSlider);
        if (!out.Is(row.pszModel) || strName.isEmpty())
            continue;
        const bool bFound = setSliderNames.contains(strName);
        out.Add(QStringLiteral("Main Sliders"), QStringLiteral("[%1] %2").arg(row.nLayout).arg(strName),
                bFound ? QString() : QStringLiteral("Not found"), bFound ? 1 : 0);
    }
    for (const SliderDefinition& row : SliderTable()) {
        if (!out.Is(row.model))
            continue;
        out.Add(QStringLiteral("Advanced: ") + QString::fromUtf16(row.page), QString::fromUtf16(row.name),
                QStringLiteral("Cmd = %1,Min = %2,Max = %3,Prefix = %4,Suffix = %5")
                    .arg(QString::fromUtf16(row.command), SliderBound(row, row.minimum), SliderBound(row, row.maximum),
                         QString::fromUtf16(row.prefix), QString::fromUtf16(row.unit)));
    }
}

void ListDropdowns(Listing& out)
{
    for (const DropdownRow& row : DropdownTable()) {
        if (!out.Is(row.pszModel))
            continue;
        const QStringList lstLabels = SplitTableList(row.pszLabels);
        const QStringList lstCommands = SplitTableList(row.pszCommands);
        const QStringList lstReplies = SplitTableList(row.pszReplies);
        const QString strQuery = row.pszQuery && *row.pszQuery ? QString::fromUtf16(row.pszQuery) : QStringLiteral("Default");
        for (qsizetype i = 0; i < lstLabels.size(); ++i) {
            if (lstLabels.at(i).isEmpty())
                continue;
            QString strReply = ItemAt(lstReplies, i);
            if (strReply == u"FF")
                strReply += QStringLiteral(" (not supported)");
            out.Add(QStringLiteral("Dropdown: ") + QString::fromUtf16(row.pszName), lstLabels.at(i),
                    QStringLiteral("Set = %1,Get = %2,On = %3").arg(ItemAt(lstCommands, i), strQuery, strReply));
        }
    }
}

void ListMeters(Listing& out)
{
    const QString strSection = QStringLiteral("TX Meters");
    for (const QueryMeterRow& row : IcomMeterTable()) {
        if (out.Is(row.pszModel))
            out.Add(strSection, QString::fromUtf16(row.pszName),
                    QStringLiteral("Get = %1,Max = %2").arg(QString::fromUtf16(row.pszQuery)).arg(row.nFullScale));
    }
    for (const QueryMeterRow& row : ElecraftMeterTable()) {
        if (out.Is(row.pszModel))
            out.Add(strSection, QString::fromUtf16(row.pszName),
                    QStringLiteral("Get = %1,Max = %2").arg(QString::fromUtf16(row.pszQuery)).arg(row.nFullScale));
    }
    for (const YaesuBinaryMeterRow& row : YaesuBinaryMeterTable()) {
        if (out.Is(row.pszModel))
            out.Add(strSection, QString::fromUtf16(row.pszName),
                    QStringLiteral("Max = %1,Mask = 0x%2").arg(row.nFullScale).arg(Hex2(row.nMask)));
    }
    for (const TenTecMeterRow& row : TenTecMeterTable()) {
        if (out.Is(row.pszModel))
            out.Add(strSection, QString::fromUtf16(row.pszName), QStringLiteral("Max = %1").arg(row.nFullScale));
    }
}

void ListTextVfoRows(Listing& out, std::span<const TextVfoRow> rows)
{
    for (const TextVfoRow& row : rows) {
        if (!out.Is(row.pszModel))
            continue;
        const QString strName = QString::fromUtf16(row.pszName);
        out.Add(QStringLiteral("Buttons: VFO"), strName,
                QStringLiteral("Set = %1,Get = %2,On = %3,Tooltip = %4")
                    .arg(QString::fromUtf16(row.pszPress), QString::fromUtf16(row.pszQuery),
                         QString::fromUtf16(row.pszExpected), out.Tooltip(strName)));
    }
}

void ListVfoAndMemoryButtons(Listing& out)
{
    const QString strVfo = QStringLiteral("Buttons: VFO");
    for (const YaesuBinaryVfoRow& row : YaesuBinaryVfoTable()) {
        if (!out.Is(row.pszModel))
            continue;
        const QString strName = QString::fromUtf16(row.pszName);
        out.Add(strVfo, strName,
                QStringLiteral("Set = %1,Get flag = %2,Mask = 0x%3,Value = 0x%4,Tooltip = %5")
                    .arg(QString::fromUtf16(row.pszPress))
                    .arg(row.nStateIndex)
                    .arg(Hex2(row.nMaskValue & 0xFF), Hex2((row.nMaskValue >> 8) & 0xFF), out.Tooltip(strName)));
    }
    if (const VfoInfoGroup* pGroup = FindICOMVFOInfo(out.Base())) {
        for (const auto& pButton : pGroup->Items())
            out.Add(strVfo, pButton->Name(), pButton->Describe(out.Tooltip(pButton->Name())));
    }
    ListTextVfoRows(out, ElecraftVfoTable());
    ListTextVfoRows(out, TextVfoTable());
    ListTextVfoRows(out, TenTecVfoTable());

    for (const IcomMemoryButtonRow& row : IcomMemoryButtonTable()) {
        if (!out.Is(row.pszModel))
            continue;
        const QString strName = QString::fromUtf16(row.pszName);
        out.Add(QStringLiteral("Buttons: Memory"), strName,
                QStringLiteral("Set = %1-%2,Tooltip = %3").arg(Hex2(row.nCommand), Hex2(row.nSubCommand), out.Tooltip(strName)));
    }
}

void ListTextButtonRows(Listing& out, std::span<const TextButtonRow> rows)
{
    for (const TextButtonRow& row : rows) {
        if (!out.Is(row.pszModel))
            continue;
        const QString strName = QString::fromUtf16(row.pszName);
        out.Add(QStringLiteral("Buttons: On/Off"), strName,
                QStringLiteral("On = %1,Off = %2,Get = %3,On = %4,Tooltip = %5")
                    .arg(QString::fromUtf16(row.pszOn), QString::fromUtf16(row.pszOff), QString::fromUtf16(row.pszQuery),
                         QString::fromUtf16(row.pszExpected), out.Tooltip(strName)));
    }
}

void ListOnOffButtons(Listing& out)
{
    const QString strSection = QStringLiteral("Buttons: On/Off");
    for (const YaesuBinaryButtonRow& row : YaesuBinaryButtonTable()) {
        if (!out.Is(row.pszModel))
            continue;
        const QStringList lstNames = SplitTableList(row.pszNames);
        const QStringList lstOn = SplitTableList(row.pszOnCommands);
        const QStringList lstOff = SplitTableList(row.pszOffCommands);
        const QStringList lstSources = SplitTableList(row.pszSources);
        const QStringList lstMasks = SplitTableList(row.pszIndexMasks);
        const QStringList lstValues = SplitTableList(row.pszExpected);
        for (qsizetype i = 0; i < lstNames.size(); ++i) {
            out.Add(strSection, lstNames.at(i),
                    QStringLiteral("On = %1,Off = %2,Reg = %3,Mask = %4,Value = %5,Tooltip = %6")
                        .arg(ItemAt(lstOn, i), ItemAt(lstOff, i), ItemAt(lstSources, i), ItemAt(lstMasks, i),
                             ItemAt(lstValues, i), out.Tooltip(lstNames.at(i))));
        }
    }
    ListTextButtonRows(out, AlincoButtonTable());
    ListTextButtonRows(out, ElecraftButtonTable());
    ListTextButtonRows(out, SiennaButtonTable());
    ListTextButtonRows(out, TenTecButtonTable());
    if (const OnOffButtonGroup* pGroup = FindKenwoodOnOffModel(out.Base())) {
        for (const auto& pButton : pGroup->Items())
            out.Add(strSection, pButton->Name(), pButton->Describe(out.Tooltip(pButton->Name())));
    }
    ListTextButtonRows(out, Pcr1000ButtonTable());
    ListTextButtonRows(out, Nrd535ButtonTable());
    for (const IcomButtonRowA& row : IcomButtonTableA()) {
        if (!out.Is(row.pszModel))
            continue;
        const QString strName = QString::fromUtf16(row.pszName);
        out.Add(strSection, strName,
                QStringLiteral("Cmd = %1,On = %2,Off = %3,Readable = %4,Tooltip = %5")
                    .arg(Hex2(row.nCommand), Hex2(row.nSecond), Hex2(row.nThird),
                         row.bReadable ? QStringLiteral("Yes") : QStringLiteral("No"), out.Tooltip(strName)));
    }
    for (const IcomButtonRowB& row : IcomButtonTableB()) {
        if (!out.Is(row.pszModel))
            continue;
        const QString strName = QString::fromUtf16(row.pszName);
        if (strName == u"TX" && row.nCommand == 0 && row.nSubCommand == 0) {
            out.Add(strSection, strName, QStringLiteral("Cmd = COM Port"));
            continue;
        }
        // A button of this kind reads as on when the radio reports its expected byte and is
        // switched off with 00.
        out.Add(strSection, strName,
                QStringLiteral("Cmd = %1-%2,On = %3,Off = 00,Readable = Yes,Tooltip = %4")
                    .arg(Hex2(row.nCommand), Hex2(row.nSubCommand), Hex2(row.nExpected), out.Tooltip(strName)));
    }
    for (const IcomButtonRowC& row : IcomButtonTableC()) {
        if (!out.Is(row.pszModel))
            continue;
        const QString strName = QString::fromUtf16(row.pszName);
        out.Add(strSection, strName,
                QStringLiteral("Cmd = %1,On = %2,Off = %3,Readable = Yes,Tooltip = %4")
                    .arg(Hex2(row.nCommand), Hex2(row.nSecond), Hex2(row.nThird), out.Tooltip(strName)));
    }
}

// "Status" is the flag field that says whether the item is lit, "Value" the text field shown.
void ListElecraftStatus(Listing& out, std::span<const ElecraftStatusRow> rows)
{
    for (const ElecraftStatusRow& row : rows) {
        if (!out.Is(row.pszModel))
            continue;
        out.Add(QStringLiteral("Status"), QString::fromUtf16(row.pszLabel),
                QString::asprintf("Cmd = %s,Status (offset,length) = %2.2d %2.2d,Value (offset,length) = %2.2d %2.2d,Suffix = %s",
                                  qUtf8Printable(QString::fromUtf16(row.pszQuery)), row.nFlagOffset, row.nFlagWidth,
                                  row.nTextOffset, row.nTextWidth, qUtf8Printable(TableText(row.pszSuffix))));
    }
}

void ListStatus(Listing& out)
{
    const QString strSection = QStringLiteral("Status");
    for (const YaesuBinaryStatusRow& row : YaesuBinaryStatusTable()) {
        if (!out.Is(row.pszModel))
            continue;
        const QString strModes = QString::fromUtf16(row.pszModes);
        out.Add(strSection, QString::fromUtf16(row.pszLabel),
                QStringLiteral("Reg = %1,Offset = %2,Mask = %3,Value = %4,Modes = %5")
                    .arg(QString::fromUtf16(row.pszSource), Hex2(row.nByteIndex), Hex2(row.nMaskValue & 0xFF),
                         Hex2((row.nMaskValue >> 8) & 0xFF), strModes.isEmpty() ? QStringLiteral("All") : strModes));
    }
    ListElecraftStatus(out, ElecraftStatusTable());
    ListElecraftStatus(out, SiennaStatusTable());
    for (const TextStatusRow& row : TextStatusTable()) {
        if (!out.Is(row.pszModel))
            continue;
        out.Add(strSection, QString::fromUtf16(row.pszLabel),
                QStringLiteral("Cmd = %1,Status (offset,length) = %2,%3,Value (offset,length) = %4,%5,Insert = %6,\"%7\"")
                    .arg(QString::fromUtf16(row.pszQuery))
                    .arg(row.nFlagOffset)
                    .arg(row.nFlagWidth)
                    .arg(row.nTextOffset)
                    .arg(row.nTextWidth)
                    .arg(row.nInsertPosition)
                    .arg(QString::fromUtf16(row.pszExtra)));
    }
    if (const StatusTextGroup* pGroup = FindCIVStatusTexts(out.Base())) {
        for (const auto& pText : pGroup->Items())
            out.Add(strSection, pText->Name(), pText->Describe());
    }
    for (const TenTecStatusRow& row : TenTecStatusTable()) {
        if (out.Is(row.pszModel))
            out.Add(strSection, QString::fromUtf16(row.pszLabel), QStringLiteral("Cmd = ") + QString::fromUtf16(row.pszQuery));
    }
    for (const Pcr1000StatusRow& row : Pcr1000StatusTable()) {
        if (out.Is(row.pszModel))
            out.Add(strSection, QString::fromUtf16(row.pszLabel), QStringLiteral("Cmd = ") + QString::fromUtf16(row.pszQuery));
    }
}

}  // namespace

void ListRadioCapabilities(QList<unsigned int>& lstFound, const QString& strModel, QStringList& lstSections,
                           QStringList& lstItems, QStringList& lstDetails)
{
    lstFound.clear();
    lstSections.clear();
    lstItems.clear();
    lstDetails.clear();
    Listing out(lstFound, lstSections, lstItems, lstDetails, GetBaseModelName(strModel));
    ListSliders(out);
    ListDropdowns(out);
    ListMeters(out);
    ListVfoAndMemoryButtons(out);
    ListOnOffButtons(out);
    ListStatus(out);
    for (const CatReleaseRow& row : CatReleaseTable()) {
        if (out.Is(row.pszModel))
            out.Add(QStringLiteral("CAT: On/Off"), row.bOn ? QStringLiteral("On") : QStringLiteral("Off"),
                    QStringLiteral("Cmd = ") + QString::fromUtf16(row.pszCommand));
    }
}
