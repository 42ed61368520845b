// Every definition table holds exactly the published rows, in order: the keys (model and
// name) are compared one by one with the checked-in key lists, so a row dropped, added,
// renamed or moved shows (requests carry row numbers, so order matters).

#include "rig/requests/ButtonTables.h"
#include "rig/requests/ModeTables.h"
#include "rig/requests/PanelTables.h"
#include "rig/requests/RadioTableRows.h"
#include "rig/requests/TableText.h"
#include "rig/requests/tests/KeyLists.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace keylists;

namespace {

template <class Row>
QStringList Keys(std::span<const Row> rows)
{
    QStringList lst;
    for (const Row& row : rows)
        lst.append(QString::fromUtf16(row.pszModel) + "|" + QString::fromUtf16(row.pszName));
    return lst;
}

// Reports the first difference rather than two 2000-line lists.
void ExpectSameKeys(const QStringList& lstTable, const QStringList& lstPublished, const char* pszTable)
{
    const qsizetype n = std::min(lstTable.size(), lstPublished.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (lstTable.at(i) != lstPublished.at(i)) {
            ADD_FAILURE() << pszTable << " row " << i << ": table has \"" << qPrintable(lstTable.at(i))
                          << "\", the list \"" << qPrintable(lstPublished.at(i)) << "\"";
            return;
        }
    }
    EXPECT_EQ(lstTable.size(), lstPublished.size()) << pszTable;
}

QSet<QString> Models(const QStringList& lstKeys)
{
    QSet<QString> set;
    for (const QString& strKey : lstKeys)
        set.insert(strKey.section(u'|', 0, 0));
    return set;
}

}  // namespace

TEST(TableKeys, SliderTableHasEveryPublishedRowInOrder)
{
    QStringList lstTable;
    for (const SliderDefinition& row : SliderTable())
        lstTable.append(QString::fromUtf16(row.model) + "|" + QString::fromUtf16(row.name));
    const QStringList lstPublished = SliderKeys();
    ASSERT_EQ(lstPublished.size(), 2482);
    ExpectSameKeys(lstTable, lstPublished, "SliderTable");
    EXPECT_EQ(Models(lstTable).size(), 73);
}

TEST(TableKeys, DropdownTableHasEveryPublishedRowInOrder)
{
    QString strLine = Line("DropdownKeys.txt", "Every row's key");
    strLine = strLine.mid(strLine.indexOf("(108 models): "));
    const QStringList lstPublished = Flatten(Pairs(strLine));
    ASSERT_EQ(lstPublished.size(), 451);
    ExpectSameKeys(Keys(DropdownTable()), lstPublished, "DropdownTable");
    EXPECT_EQ(Models(lstPublished).size(), 108);
}

TEST(TableKeys, ButtonVfoAndMemoryTablesHaveEveryPublishedRowInOrder)
{
    struct Case {
        const char* pszTable;
        QStringList lstTable;
        int nRows;
    };
    const Case aCases[] = {
        {"AlincoButtonTable", Keys(AlincoButtonTable()), 14},
        {"ElecraftButtonTable", Keys(ElecraftButtonTable()), 173},
        {"SiennaButtonTable", Keys(SiennaButtonTable()), 20},
        {"Pcr1000ButtonTable", Keys(Pcr1000ButtonTable()), 6},
        {"Nrd535ButtonTable", Keys(Nrd535ButtonTable()), 8},
        {"TenTecButtonTable", Keys(TenTecButtonTable()), 78},
        {"IcomButtonTableA", Keys(IcomButtonTableA()), 179},
        {"IcomButtonTableB", Keys(IcomButtonTableB()), 397},
        {"IcomButtonTableC", Keys(IcomButtonTableC()), 15},
        {"YaesuBinaryVfoTable", Keys(YaesuBinaryVfoTable()), 30},
        {"ElecraftVfoTable", Keys(ElecraftVfoTable()), 43},
        {"AlincoVfoTable", Keys(AlincoVfoTable()), 5},
        {"TextVfoTable", Keys(TextVfoTable()), 213},
        {"TenTecVfoTable", Keys(TenTecVfoTable()), 32},
        {"IcomMemoryButtonTable", Keys(IcomMemoryButtonTable()), 149},
    };
    for (const Case& c : aCases) {
        const QStringList lstPublished = Flatten(TableKeys("ButtonKeys.txt", c.pszTable));
        EXPECT_EQ(lstPublished.size(), c.nRows) << c.pszTable;
        ExpectSameKeys(c.lstTable, lstPublished, c.pszTable);
    }
}

TEST(TableKeys, YaesuBinaryButtonRowsListEveryPublishedName)
{
    // 29 rows; a row names several buttons, and the model's rows together give its names.
    const auto rows = YaesuBinaryButtonTable();
    EXPECT_EQ(rows.size(), 29u);
    QStringList lstTable;
    for (const YaesuBinaryButtonRow& row : rows) {
        for (const QString& strName : SplitTableList(row.pszNames))
            lstTable.append(QString::fromUtf16(row.pszModel) + "|" + strName);
        // The parallel lists have one item per name.
        const qsizetype nNames = SplitTableList(row.pszNames).size();
        for (const char16_t* psz : {row.pszOnCommands, row.pszOffCommands, row.pszSources, row.pszIndexMasks, row.pszExpected})
            EXPECT_EQ(QString::fromUtf16(psz).count(u',') + 1, nNames) << qPrintable(QString::fromUtf16(row.pszNames));
    }
    const QStringList lstPublished = Flatten(TableKeys("ButtonKeys.txt", "YaesuBinaryButtonTable", "Names by model: "));
    EXPECT_EQ(lstPublished.size(), 91);
    ExpectSameKeys(lstTable, lstPublished, "YaesuBinaryButtonTable");
}

TEST(TableKeys, MemoryChannelTableListsThePublishedModels)
{
    const QString strLine = Line("ButtonKeys.txt", "`MemoryChannelTable`");
    QStringList lstPublished;
    static const QRegularExpression re(QStringLiteral("\"([^\"]+)\""));
    for (auto it = re.globalMatch(strLine.mid(strLine.indexOf("for: "))); it.hasNext();)
        lstPublished.append(it.next().captured(1) + "|M-CH");
    ASSERT_EQ(lstPublished.size(), 27);
    QStringList lstTable;
    for (const MemoryChannelRow& row : MemoryChannelTable()) {
        lstTable.append(QString::fromUtf16(row.pszModel) + "|" + QString::fromUtf16(row.pszControl));
        EXPECT_EQ(row.nLowest, 1);
        EXPECT_EQ(row.nHighest, 99);
    }
    ExpectSameKeys(lstTable, lstPublished, "MemoryChannelTable");
}

TEST(TableKeys, StatusTablesHaveEveryPublishedRowInOrder)
{
    struct Case {
        const char* pszTable;
        QStringList lstTable;
        int nRows;
    };
    const auto Labels = [](auto rows) {
        QStringList lst;
        for (const auto& row : rows)
            lst.append(QString::fromUtf16(row.pszModel) + "|" + QString::fromUtf16(row.pszLabel));
        return lst;
    };
    const Case aCases[] = {
        {"Pcr1000StatusTable", Labels(Pcr1000StatusTable()), 7},
        {"YaesuBinaryStatusTable", Labels(YaesuBinaryStatusTable()), 72},
        {"ElecraftStatusTable", Labels(ElecraftStatusTable()), 12},
        {"SiennaStatusTable", Labels(SiennaStatusTable()), 5},
        {"TextStatusTable", Labels(TextStatusTable()), 131},
    };
    for (const Case& c : aCases) {
        const QStringList lstPublished = Flatten(TableKeys("StatusToneLayoutKeys.txt", c.pszTable));
        EXPECT_EQ(lstPublished.size(), c.nRows) << c.pszTable;
        ExpectSameKeys(c.lstTable, lstPublished, c.pszTable);
    }
    // The Ten-Tec list is prose: a labelled "?V" row per model and an unlabelled "?T" row for three.
    QStringList lstTenTec;
    for (const TenTecStatusRow& row : TenTecStatusTable())
        lstTenTec.append(QString::fromUtf16(row.pszModel) + "|" + QString::fromUtf16(row.pszLabel) + "|" +
                         QString::fromUtf16(row.pszQuery));
    EXPECT_EQ(lstTenTec, QStringList({"TT-OMNI VII (Remote)|V|?V", "TT-OMNI VII (Remote)||?T", "TT-Argonaut|V|?V",
                                      "TT-Jupiter|V|?V", "TT-OMNI VII (Radio)|V|?V", "TT-OMNI VII (Radio)||?T",
                                      "TT-RX-350|V|?V", "TT-RX-350||?T"}));
}

TEST(TableKeys, MeterTablesHaveThePublishedRows)
{
    // Icom: groups of models sharing one list of names; the four handhelds list "PWR" twice.
    QString strLine = Line("MeterKeys.txt", "`IcomMeterTable`");
    strLine = strLine.mid(strLine.indexOf("Keys in table order: ") + 21);
    QStringList lstPublished;
    for (const QString& strGroup : strLine.split(QStringLiteral("; "))) {
        const qsizetype nColon = strGroup.indexOf(QStringLiteral("\": "));
        static const QRegularExpression re(QStringLiteral("\"([^\"]+)\""));
        QStringList lstModels, lstNames;
        for (auto it = re.globalMatch(strGroup.left(nColon + 1)); it.hasNext();)
            lstModels.append(it.next().captured(1));
        const QString strNames = strGroup.mid(nColon + 2).section(QStringLiteral(" ("), 0, 0);
        for (auto it = re.globalMatch(strNames); it.hasNext();)
            lstNames.append(it.next().captured(1));
        if (strGroup.contains("two identical rows"))
            lstNames.append(lstNames);
        for (const QString& strModel : lstModels)
            for (const QString& strName : lstNames)
                lstPublished.append(strModel + "|" + strName);
    }
    ASSERT_EQ(lstPublished.size(), 73);
    ExpectSameKeys(Keys(IcomMeterTable()), lstPublished, "IcomMeterTable");
    EXPECT_EQ(ElecraftMeterTable().size(), 4u);
    EXPECT_EQ(YaesuBinaryMeterTable().size(), 21u);
    EXPECT_EQ(YaesuTextMeterTable().size(), 27u);
    EXPECT_EQ(TenTecMeterTable().size(), 11u);
    EXPECT_EQ(KenwoodMeterTable().size(), 11u);
}

TEST(TableKeys, ToneListsAreThePublishedLists)
{
    QMap<QString, QString> mapLists;  // list letter -> text
    static const QRegularExpression re(QStringLiteral("^- list (\\w) .*: \"([^\"]*)\"[;.]?$"));
    const QString strText = Line("StatusToneLayoutKeys.txt", "- list A") + "\n" + Line("StatusToneLayoutKeys.txt", "- list B") +
                            "\n" + Line("StatusToneLayoutKeys.txt", "- list C");
    for (const QString& strLine : strText.split(u'\n')) {
        const auto match = re.match(strLine);
        ASSERT_TRUE(match.hasMatch()) << qPrintable(strLine.left(40));
        mapLists[match.captured(1)] = match.captured(2);
    }
    struct Case {
        const char* pszModel;
        const char* pszList;
        bool bBurst;
    };
    const Case aCases[] = {{"TS-480", "A", true},  {"TS-590", "A", true},        {"TS-890", "B", true},
                           {"TS-990", "B", true},  {"TS-2000", "B", true},       {"FT-991", "C", false},
                           {"FT-991A", "C", false}, {"FT-891", "C", false},      {"FTDX-101D-MP", "C", false},
                           {"FTDX-10", "C", false}};
    EXPECT_EQ(ToneListTable().size(), std::size(aCases));
    for (const Case& c : aCases) {
        const QStringList lstList = mapLists.value(c.pszList).split(u',');
        QStringList lst;
        ASSERT_TRUE(GetToneList(c.pszModel, false, lst)) << c.pszModel;
        EXPECT_EQ(lst, lstList) << c.pszModel;
        ASSERT_TRUE(GetToneList(c.pszModel, true, lst));
        EXPECT_EQ(lst, c.bBurst ? lstList + QStringList{"1750"} : lstList) << c.pszModel;
    }
}

TEST(TableKeys, DefaultSliderLayoutsAreThePublishedLayouts)
{
    QString strLine = Line("StatusToneLayoutKeys.txt", "`DefaultSliderLayoutTable`");
    strLine = strLine.mid(strLine.indexOf(QStringLiteral("(layout: names): ")) + 17);
    strLine.chop(1);  // the closing "."
    QStringList lstPublished;
    static const QRegularExpression reModel(QStringLiteral("^\"([^\"]+)\" \\((.*)\\)$"));
    static const QRegularExpression reLayout(QStringLiteral("^layout (\\d+): (.*)$"));
    for (const QString& strPart : strLine.split(QStringLiteral(" | "))) {
        const auto match = reModel.match(strPart);
        ASSERT_TRUE(match.hasMatch()) << qPrintable(strPart.left(40));
        for (const QString& strGroup : match.captured(2).split(QStringLiteral("; "))) {
            const auto layout = reLayout.match(strGroup);
            ASSERT_TRUE(layout.hasMatch()) << qPrintable(strGroup.left(40));
            for (const QString& strName : layout.captured(2).split(QStringLiteral(", ")))
                lstPublished.append(match.captured(1) + "|" + layout.captured(1) + "|" + strName);
        }
    }
    ASSERT_EQ(lstPublished.size(), 1388);
    QStringList lstTable;
    for (const DefaultSliderLayoutRow& row : DefaultSliderLayoutTable())
        lstTable.append(QString::fromUtf16(row.pszModel) + "|" + QString::number(row.nLayout) + "|" +
                        QString::fromUtf16(row.pszSlider));
    ExpectSameKeys(lstTable, lstPublished, "DefaultSliderLayoutTable");
}

TEST(TableKeys, DescriptionTablesHaveThePublishedNames)
{
    QString strLine = Line("StatusToneLayoutKeys.txt", "`ControlDescriptionTables`");
    strLine = strLine.mid(strLine.indexOf("Keys: ") + 6);
    strLine = strLine.left(strLine.indexOf(". Telling pairs"));
    strLine.replace("Kenwood tables: ", "\"KENWOOD\": ").replace("; default: ", "; \"\x01\": ");
    const ModelNames published = Pairs(strLine);
    QMap<QString, QStringList> mapPublished;
    for (const auto& [strTable, lstNames] : published)
        mapPublished[strTable] = lstNames;
    QMap<QString, QStringList> mapTable;
    for (const ControlDescriptionRow& row : ControlDescriptionTable())
        mapTable[QString::fromUtf16(row.pszTable)].append(QString::fromUtf16(row.pszControl));
    EXPECT_EQ(mapTable.size(), 6);
    for (const char* pszModel : {"TS-2000", "TS-990", "TS-890"})
        EXPECT_EQ(mapTable.value(pszModel), mapPublished.value("KENWOOD")) << pszModel;
    EXPECT_EQ(mapTable.value("K3"), mapPublished.value("K3"));
    EXPECT_EQ(mapTable.value("TT-OMNI VII (Remote)"), mapPublished.value("TT-OMNI VII (Remote)"));
    EXPECT_EQ(mapTable.value(""), mapPublished.value("\x01"));
    EXPECT_EQ(mapTable.value("").size(), 368);
    EXPECT_EQ(mapTable.value("K3").size(), 50);
    EXPECT_EQ(mapTable.value("TS-890").size(), 57);
    EXPECT_EQ(mapTable.value("TT-OMNI VII (Remote)").size(), 36);
}

TEST(TableKeys, EveryPublishedModeAliasNamesItsMode)
{
    // "0 with an empty list; 1 "LSB"; ..."; a later row wins a name given twice.
    QString strLine = Line("ModeKeys.txt", "`ModeAliasTable`");
    strLine = strLine.mid(strLine.indexOf("in this order: ") + 15);
    static const QRegularExpression re(QStringLiteral("^(\\d+) (?:\"([^\"]*)\"|with an empty list)\\.?$"));
    QMap<QString, int> mapExpected;
    int nRows = 0;
    for (const QString& strRow : strLine.split(QStringLiteral("; "))) {
        const auto match = re.match(strRow);
        ASSERT_TRUE(match.hasMatch()) << qPrintable(strRow);
        ++nRows;
        for (const QString& strAlias : SplitTableList(match.captured(2)))
            mapExpected[strAlias] = match.captured(1).toInt();
    }
    EXPECT_EQ(nRows, 27);
    for (auto it = mapExpected.cbegin(); it != mapExpected.cend(); ++it)
        EXPECT_EQ(LookupModeCode(it.key()), it.value()) << qPrintable(it.key());
}

TEST(TableKeys, ModeFallbacksAreThePublishedOnes)
{
    QString strLine = Line("ModeKeys.txt", "`ModeFallbackTable`");
    strLine = strLine.mid(strLine.indexOf("mode: ") + 6);
    strLine = strLine.left(strLine.indexOf(". "));
    QMap<int, int> mapPublished;
    for (const QString& strPair : strLine.split(QStringLiteral(", "))) {
        const QStringList lst = strPair.split(QChar(0x2192));  // "4→3"
        ASSERT_EQ(lst.size(), 2) << qPrintable(strPair);
        mapPublished[lst.at(0).toInt()] = lst.at(1).toInt();
    }
    EXPECT_EQ(mapPublished.size(), 20);
    for (int nCode = -1; nCode <= 30; ++nCode)
        EXPECT_EQ(GetModeFallback(nCode), mapPublished.value(nCode, -1)) << nCode;
}
