// Every command in the definition tables is well formed for its family: CI-V commands are
// hexadecimal bytes, Yaesu binary commands five bytes (opcode first), text commands printable
// without the terminator the connection adds. The walk covers every row of every table; an
// empty command (not known) passes, since such a control is only shown.

#include "rig/cat/RadioModelTable.h"
#include "rig/requests/RadioTableRows.h"
#include "rig/requests/TableText.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

bool Matches(const char* pszPattern, const QString& str)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(QString::fromLatin1(pszPattern))).match(str).hasMatch();
}

bool IsCivBytes(const QString& str) { return Matches("[0-9A-F]{2}(-[0-9A-F]{2})*", str); }
bool IsYaesuFiveBytes(const QString& str) { return Matches("[0-9A-F]{2}(-[0-9A-F]{2}){4}", str); }
bool IsToken(const QString& str) { return Matches("(KW|TT|YS|ELECRAFT)_[A-Z_]+", str); }

// A text command: printable ASCII, no line ends; ";" only between commands or as the last
// character; each command begins with a letter or one of ? * ~ #.
bool IsTextCommand(const QString& str)
{
    if (str.isEmpty() || str.startsWith(u';'))
        return false;
    QStringList lstParts = str.split(u';');
    if (lstParts.size() > 1 && lstParts.last().isEmpty())
        lstParts.removeLast();
    for (const QString& strPart : lstParts) {
        if (!Matches("[A-Za-z?*~#][\\x20-\\x7E]*", strPart))
            return false;
    }
    return true;
}

bool IsTextFamily(int nFamily)
{
    switch (nFamily) {
    case FamilyElecraft:
    case FamilyKenwood:
    case FamilyTenTec:
    case FamilyPcr1000:
    case FamilyNrd535:
    case FamilyPowerSdr:
    case FamilyYaesuText:
    case FamilySdrRadio:
    case FamilySienna:
    case FamilyAlinco:
        return true;
    default:
        return false;
    }
}

bool IsCivFamily(int nFamily) { return nFamily == FamilyIcom || nFamily == FamilyPerseus; }

// The TT-OMNI VI is a Ten-Tec that speaks CI-V: its rows are written like the Icom ones.
int CommandFamily(const QString& strModel)
{
    return strModel == u"TT-OMNI VI" ? int(FamilyIcom) : GetRadioFamily(strModel);
}

class Walk {
public:
    void Check(bool bGood, const char* pszTable, const QString& strModel, const QString& strName, const QString& strCommand)
    {
        if (!bGood)
            m_lstFaults.append(QStringLiteral("%1: %2 / %3: \"%4\"").arg(pszTable, strModel, strName, strCommand));
    }
    const QStringList& Faults() const { return m_lstFaults; }

private:
    QStringList m_lstFaults;
};

// A press or set command of a button row by the model's family.
bool IsButtonCommand(int nFamily, const QString& str)
{
    if (str.isEmpty() || IsToken(str))
        return true;
    if (nFamily == FamilyYaesu)
        return IsYaesuFiveBytes(str);
    if (nFamily == FamilyTenTec && Matches("[0-9A-F]{2}", str))
        return true;  // RX-350 switches: a raw byte in hexadecimal
    return IsTextFamily(nFamily) && IsTextCommand(str);
}

bool IsSliderCommand(int nFamily, const QString& strModel, const QString& str)
{
    if (str.isEmpty())
        return true;
    switch (nFamily) {
    case FamilyIcom:
    case FamilyPerseus:
        return Matches("[0-9A-F]{2}(-[0-9A-F]{2})*(:[0-9A-F]{2}(-[0-9A-F]{2})*)?", str);
    case FamilyKenwood:
    case FamilyYaesuText:
    case FamilyPowerSdr:
    case FamilySdrRadio:
        return Matches("[A-Z]{2}[A-Z0-9$]*(-\\d{2}){1,3}(\\|[A-Z]{2}-\\d{2})?", str);
    case FamilyElecraft:
    case FamilySienna:
        return Matches("[A-Z]{2}\\$?(-\\d{2})?", str);
    case FamilyYaesu:
        return Matches("X-0[1-4](-[0-9A-F]{2}){5}", str);  // "X", the byte that takes the value, five bytes
    case FamilyTenTec:
        return Matches("\\?[A-Z0-9]+", str);
    case FamilyPcr1000:
        return Matches("J[0-9A-F]{2}", str);
    case FamilyNrd535:
        return Matches("[A-Z]", str);
    default:
        ADD_FAILURE() << "slider of a model without a family: " << qPrintable(strModel);
        return false;
    }
}

// One set-command item of a dropdown row.
bool IsDropdownItem(int nFamily, int nKind, const QString& str)
{
    if (IsCivFamily(nFamily))
        return nKind == 1 || nKind == 2 ? Matches("[0-9A-F]{2}", str) : IsCivBytes(str);
    if (nFamily == FamilyYaesu)  // one to five bytes (padded with 00), or an EEPROM write
        return Matches("[0-9A-F]{2}(-[0-9A-F]{2}){0,4}", str) || Matches("I-[0-9A-F]{4}-[0-9A-F]{2}-[0-9A-F]{2}", str);
    if (nKind == 3 || nKind == 4 || nKind == 5)  // Ten-Tec mode digit
        return Matches("\\d", str);
    return IsTextFamily(nFamily) && IsTextCommand(str);
}

}  // namespace

TEST(CommandForm, CheckerTellsGoodFromBadCommands)
{
    // The walk below is only as good as these rules.
    EXPECT_TRUE(IsCivBytes("1A-05-01-61"));
    EXPECT_FALSE(IsCivBytes("1A-5"));
    EXPECT_FALSE(IsCivBytes("1a-05"));
    EXPECT_TRUE(IsYaesuFiveBytes("05-00-00-00-01"));
    EXPECT_FALSE(IsYaesuFiveBytes("05-00-00-01"));
    EXPECT_FALSE(IsYaesuFiveBytes("05-00-00-00-01-02"));
    EXPECT_TRUE(IsTextCommand("GC0;GC3"));
    EXPECT_TRUE(IsTextCommand("FW;"));
    EXPECT_FALSE(IsTextCommand("MD1;;"));
    EXPECT_FALSE(IsTextCommand("MD1\r"));
    EXPECT_FALSE(IsTextCommand("-1"));
    EXPECT_TRUE(IsSliderCommand(FamilyIcom, "IC-7300", "14-07:14-08"));
    EXPECT_TRUE(IsSliderCommand(FamilyYaesu, "FT-1000MP MkV", "X-03-75-00-00-00-42"));
    EXPECT_FALSE(IsSliderCommand(FamilyYaesu, "FT-1000MP MkV", "X-03-75-00-00-42"));
    EXPECT_FALSE(IsSliderCommand(FamilyIcom, "IC-7300", "AG0-03"));
    EXPECT_TRUE(IsSliderCommand(FamilyKenwood, "TS-890", "MT-00-01|MT-01"));
    EXPECT_FALSE(IsSliderCommand(FamilyKenwood, "TS-480", "AG0"));
    EXPECT_TRUE(IsDropdownItem(FamilyYaesu, 0, "I-0058-03-00"));
    EXPECT_FALSE(IsDropdownItem(FamilyYaesu, 0, "07-00-00-00-00-00"));
    EXPECT_FALSE(IsDropdownItem(FamilyIcom, 1, "1A-06"));
}

TEST(CommandForm, EveryTableCommandIsWellFormedForItsFamily)
{
    Walk walk;
    const auto Family = [](const char16_t* pszModel) { return CommandFamily(QString::fromUtf16(pszModel)); };

    for (const SliderDefinition& row : SliderTable()) {
        const QString strModel = QString::fromUtf16(row.model);
        const int nFamily = GetRadioFamily(strModel);
        walk.Check(nFamily != FamilyUnknown && IsSliderCommand(nFamily, strModel, TableText(row.command)), "SliderTable",
                   strModel, TableText(row.name), TableText(row.command));
    }

    for (const DropdownRow& row : DropdownTable()) {
        const int nFamily = Family(row.pszModel);
        const QStringList lstLabels = SplitTableList(row.pszLabels);
        const QStringList lstCommands = SplitTableList(row.pszCommands);
        const QString strModel = TableText(row.pszModel), strName = TableText(row.pszName);
        // One set command per label; an empty label (a separator) may carry an empty item.
        walk.Check(lstCommands.isEmpty() || lstCommands.size() == lstLabels.size(), "DropdownTable commands", strModel,
                   strName, TableText(row.pszCommands));
        const QStringList lstReplies = SplitTableList(row.pszReplies);
        // Kind 18 maps raw replies to option indexes: its own count.
        walk.Check(lstReplies.isEmpty() || row.nKind == 18 || lstReplies.size() == lstLabels.size(), "DropdownTable replies", strModel, strName,
                   TableText(row.pszReplies));
        for (qsizetype i = 0; i < lstCommands.size(); ++i) {
            const QString& strItem = lstCommands.at(i);
            const bool bSeparator = lstLabels.value(i).isEmpty() && (strItem.isEmpty() || strItem == u"FF");
            walk.Check(bSeparator || IsDropdownItem(nFamily, row.nKind, strItem), "DropdownTable", strModel, strName, strItem);
        }
        const QString strQuery = TableText(row.pszQuery);
        if (!strQuery.isEmpty()) {
            const bool bGood = IsCivFamily(nFamily) ? IsCivBytes(strQuery)
                               : row.nKind == 9     ? Matches("IF-\\d{2}-\\d{2}", strQuery)
                                                    : IsTextFamily(nFamily) && IsTextCommand(strQuery);
            walk.Check(bGood, "DropdownTable query", strModel, strName, strQuery);
        }
        walk.Check(row.nKind >= 0 && row.nKind <= 18, "DropdownTable kind", strModel, strName, QString::number(row.nKind));
    }

    for (const YaesuBinaryButtonRow& row : YaesuBinaryButtonTable()) {
        walk.Check(Family(row.pszModel) == FamilyYaesu, "YaesuBinaryButtonTable family", TableText(row.pszModel), {}, {});
        for (const char16_t* psz : {row.pszOnCommands, row.pszOffCommands}) {
            for (const QString& strItem : TableText(psz).split(u','))
                walk.Check(strItem.isEmpty() || IsYaesuFiveBytes(strItem), "YaesuBinaryButtonTable", TableText(row.pszModel),
                           TableText(row.pszNames), strItem);
        }
        for (const QString& strItem : TableText(row.pszIndexMasks).split(u','))
            walk.Check(strItem.isEmpty() || Matches("[0-9A-F]{2}-[0-9A-F]{2}", strItem), "YaesuBinaryButtonTable index",
                       TableText(row.pszModel), TableText(row.pszNames), strItem);
    }
    for (const auto rows : {AlincoButtonTable(), ElecraftButtonTable(), SiennaButtonTable(), Pcr1000ButtonTable(),
                            Nrd535ButtonTable(), TenTecButtonTable()}) {
        for (const TextButtonRow& row : rows) {
            const int nFamily = Family(row.pszModel);
            for (const char16_t* psz : {row.pszOn, row.pszOff, row.pszQuery})
                walk.Check(IsButtonCommand(nFamily, TableText(psz)), "text button table", TableText(row.pszModel),
                           TableText(row.pszName), TableText(psz));
        }
    }
    const auto IsByte = [](int n) { return n >= -1 && n <= 0xFF; };  // -1: not known
    for (const IcomButtonRowA& row : IcomButtonTableA())
        walk.Check(IsCivFamily(Family(row.pszModel)) && IsByte(row.nCommand) && IsByte(row.nSecond) && IsByte(row.nThird),
                   "IcomButtonTableA", TableText(row.pszModel), TableText(row.pszName), QString::number(row.Packed(), 16));
    for (const IcomButtonRowB& row : IcomButtonTableB())
        walk.Check(IsCivFamily(Family(row.pszModel)), "IcomButtonTableB family", TableText(row.pszModel), TableText(row.pszName), {});
    for (const IcomButtonRowB& row : IcomButtonTableB())
        walk.Check(IsByte(row.nCommand) && IsByte(row.nSubCommand) && IsByte(row.nSubCommand2) && IsByte(row.nExpected),
                   "IcomButtonTableB", TableText(row.pszModel), TableText(row.pszName), QString::number(row.Packed(), 16));
    for (const IcomButtonRowC& row : IcomButtonTableC())
        walk.Check(IsByte(row.nCommand) && IsByte(row.nSecond) && IsByte(row.nThird) && row.nCommand >= 0, "IcomButtonTableC",
                   TableText(row.pszModel), TableText(row.pszName), {});
    for (const IcomMemoryButtonRow& row : IcomMemoryButtonTable())
        walk.Check(row.nCommand >= 0 && row.nCommand <= 0xFF && row.nSubCommand >= 0 && row.nSubCommand <= 0xFF,
                   "IcomMemoryButtonTable", TableText(row.pszModel), TableText(row.pszName), {});

    for (const YaesuBinaryVfoRow& row : YaesuBinaryVfoTable()) {
        const QString strPress = TableText(row.pszPress);
        walk.Check(strPress.isEmpty() || IsToken(strPress) || IsYaesuFiveBytes(strPress), "YaesuBinaryVfoTable",
                   TableText(row.pszModel), TableText(row.pszName), strPress);
    }
    for (const auto rows : {ElecraftVfoTable(), AlincoVfoTable(), TextVfoTable(), TenTecVfoTable()}) {
        for (const TextVfoRow& row : rows) {
            const int nFamily = Family(row.pszModel);
            for (const char16_t* psz : {row.pszPress, row.pszQuery})
                walk.Check(IsButtonCommand(nFamily, TableText(psz)), "VFO button table", TableText(row.pszModel),
                           TableText(row.pszName), TableText(psz));
        }
    }

    for (const QueryMeterRow& row : IcomMeterTable())
        walk.Check(IsCivBytes(TableText(row.pszQuery)), "IcomMeterTable", TableText(row.pszModel), TableText(row.pszName),
                   TableText(row.pszQuery));
    for (const auto rows : {ElecraftMeterTable(), YaesuTextMeterTable()})
        for (const QueryMeterRow& row : rows)
            walk.Check(IsTextCommand(TableText(row.pszQuery)), "text meter table", TableText(row.pszModel),
                       TableText(row.pszName), TableText(row.pszQuery));
    for (const KenwoodMeterRow& row : KenwoodMeterTable())
        walk.Check(IsTextCommand(TableText(row.pszQuery)), "KenwoodMeterTable", TableText(row.pszModel), {},
                   TableText(row.pszQuery));
    for (const TenTecMeterRow& row : TenTecMeterTable())
        walk.Check(IsButtonCommand(FamilyTenTec, TableText(row.pszQuery)), "TenTecMeterTable", TableText(row.pszModel),
                   TableText(row.pszName), TableText(row.pszQuery));

    for (const TextStatusRow& row : TextStatusTable())
        walk.Check(row.pszQuery[0] == 0 || IsTextCommand(TableText(row.pszQuery)), "TextStatusTable", TableText(row.pszModel),
                   TableText(row.pszLabel), TableText(row.pszQuery));
    for (const auto rows : {ElecraftStatusTable(), SiennaStatusTable()})
        for (const ElecraftStatusRow& row : rows)
            walk.Check(row.pszQuery[0] == 0 || IsTextCommand(TableText(row.pszQuery)), "Elecraft status table",
                       TableText(row.pszModel), TableText(row.pszLabel), TableText(row.pszQuery));
    for (const TenTecStatusRow& row : TenTecStatusTable())
        walk.Check(IsTextCommand(TableText(row.pszQuery)), "TenTecStatusTable", TableText(row.pszModel),
                   TableText(row.pszLabel), TableText(row.pszQuery));
    for (const Pcr1000StatusRow& row : Pcr1000StatusTable())
        walk.Check(row.pszQuery[0] == 0 || IsTextCommand(TableText(row.pszQuery)), "Pcr1000StatusTable",
                   TableText(row.pszModel), TableText(row.pszLabel), TableText(row.pszQuery));

    for (const CatReleaseRow& row : CatReleaseTable())
        walk.Check(Family(row.pszModel) == FamilyYaesu && IsYaesuFiveBytes(TableText(row.pszCommand)), "CatReleaseTable",
                   TableText(row.pszModel), {}, TableText(row.pszCommand));

    EXPECT_TRUE(walk.Faults().isEmpty()) << walk.Faults().size() << " faults, the first:\n"
                                         << qPrintable(walk.Faults().mid(0, 20).join(u'\n'));
}
