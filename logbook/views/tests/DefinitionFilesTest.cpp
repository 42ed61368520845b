// The query file and the layout file: writing, reading back, older and foreign files.

#include "logbook/views/LogbookLayouts.h"
#include "logbook/views/LogbookQueries.h"
#include "testsupport/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QString Path(const char* pszName)
{
    return zlvtest::TestRoot() + QLatin1Char('/') + QString::fromLatin1(pszName);
}

void WriteFile(const QString& strPath, const QByteArray& abyText)
{
    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(abyText);
}

QString Day(const CDateTimeValue& dt)
{
    return dt.Format(QStringLiteral("%Y-%m-%d %H:%M:%S"));
}

}  // namespace

TEST(QueryFile, EveryFieldSurvivesSaveAndLoad)
{
    CLogbookQueries queries;
    queries.AddDefaults(2024);
    CLogbookQuery q;
    q.Title = QStringLiteral("Mine");
    q.Comment = QStringLiteral("Tab\there & \"quotes\"");
    q.Maximum = 250;
    q.DistinctEnable = true;
    q.DistinctIgnore = false;
    q.Distinct = QStringLiteral("COL_CALL");
    q.LayoutEnable = true;
    q.Layout = {QStringLiteral("COL_CALL"), QStringLiteral("COL_MODE"), QStringLiteral("COL_BAND")};
    q.Field[5] = QStringLiteral("COL_NAME");
    q.Match[5] = QStringLiteral("O'Brien,50%");
    q.Enable[5] = true;
    q.Type[5] = 1;
    q.Logic[5] = 1;
    q.EnableDate[2] = true;
    q.DateMatchType[2] = 4;
    q.Field[2] = QStringLiteral("COL_TIME_ON");
    queries.AddCopy(q);
    queries.GetAt(14)->Date1[2] = CDateTimeValue::FromParts(2024, 3, 7, 14, 30, 0);  // On keeps its time
    queries.Save(Path("LogbookQueries.xml"));

    CLogbookQueries read;
    read.Load(Path("LogbookQueries.xml"));
    ASSERT_EQ(read.GetSize(), 15);
    for (int i = 0; i < 15; ++i) {
        const CLogbookQuery& a = *queries.GetAt(i);
        const CLogbookQuery& b = *read.GetAt(i);
        SCOPED_TRACE(a.Title.toStdString());
        EXPECT_EQ(b.Title, a.Title);
        EXPECT_EQ(b.Comment, a.Comment);
        EXPECT_EQ(b.Maximum, a.Maximum);
        EXPECT_EQ(b.Distinct, a.Distinct);
        EXPECT_EQ(b.DistinctEnable, a.DistinctEnable);
        EXPECT_EQ(b.DistinctIgnore, a.DistinctIgnore);
        EXPECT_EQ(b.LayoutEnable, a.LayoutEnable);
        EXPECT_EQ(b.Layout, a.Layout);
        for (int r = 0; r < kQueryRows; ++r) {
            EXPECT_EQ(b.Field[r], a.Field[r]);
            EXPECT_EQ(b.Match[r], a.Match[r]);
            EXPECT_EQ(b.Enable[r], a.Enable[r]);
            EXPECT_EQ(b.Type[r], a.Type[r]);
            EXPECT_EQ(b.Logic[r], a.Logic[r]);
            EXPECT_EQ(b.EnableDate[r], a.EnableDate[r]);
            if (a.EnableDate[r]) {
                EXPECT_EQ(b.DateMatchType[r], a.DateMatchType[r]);
                EXPECT_EQ(Day(b.Date1[r]), Day(a.Date1[r]));
            }
        }
        EXPECT_EQ(b.BuildWhere(3, false), a.BuildWhere(3, false));
    }
    EXPECT_EQ(Day(read.GetAt(14)->Date1[2]), QStringLiteral("2024-03-07 14:30:00"));
    EXPECT_EQ(read.FindByTitle(QStringLiteral("mine")), -1);
    EXPECT_EQ(read.FindByTitle(QStringLiteral("Mine")), 14);
}

TEST(QueryFile, OlderAndForeignFiles)
{
    // Version 1: one range on the QSO time goes into row 0, the Match elements follow.
    WriteFile(Path("v1.xml"),
              "<?xml version=\"1.0\"?><ZLV Description=\"Queries\">"
              "<Query Title=\"Range\" EnableFrom=\"1\" EnableTo=\"1\" From=\"45000.5\" To=\"45010.25\">"
              "<Match Field=\"COL_MODE\" Match=\"CW\" Enable=\"1\" Type=\"0\" Logic=\"0\"/></Query>"
              "<Query Title=\"Before\" EnableTo=\"1\" To=\"45010.75\"/>"
              "</ZLV>");
    CLogbookQueries queries;
    queries.Load(Path("v1.xml"));
    ASSERT_EQ(queries.GetSize(), 2);
    const CLogbookQuery& range = *queries.GetAt(0);
    EXPECT_EQ(range.DateMatchType[0], 8);
    EXPECT_TRUE(range.EnableDate[0]);
    EXPECT_EQ(range.Field[0], QStringLiteral("COL_TIME_ON"));
    EXPECT_EQ(Day(range.Date1[0]), QStringLiteral("2023-03-15 00:00:00"));
    EXPECT_EQ(Day(range.Date2[0]), QStringLiteral("2023-03-25 23:59:58"));
    EXPECT_EQ(range.Field[1], QStringLiteral("COL_MODE"));
    EXPECT_TRUE(range.Enable[1]);
    // Missing attributes override the defaults.
    EXPECT_TRUE(range.Distinct.isEmpty());
    EXPECT_FALSE(range.DistinctIgnore);
    const CLogbookQuery& before = *queries.GetAt(1);
    EXPECT_EQ(before.DateMatchType[0], 2);
    EXPECT_EQ(Day(before.Date1[0]), QStringLiteral("2023-03-25 18:00:00"));

    // Version 2 with five Match elements: row 5 keeps its defaults; extra elements beyond
    // row 5 are ignored.
    QByteArray abyMatches;
    for (int i = 0; i < 7; ++i)
        abyMatches += "<Match Field=\"COL_" + QByteArray::number(i) + "\" Enable=\"1\"/>";
    WriteFile(Path("v2.xml"), "<?xml version=\"1.0\"?><ZLV Version=\"2\"><Query Title=\"Many\">" + abyMatches +
                                  "</Query><Query Title=\"Five\">" + abyMatches.left(abyMatches.size() * 5 / 7) +
                                  "</Query></ZLV>");
    queries.Load(Path("v2.xml"));
    ASSERT_EQ(queries.GetSize(), 2);
    EXPECT_EQ(queries.GetAt(0)->Field[5], QStringLiteral("COL_5"));
    EXPECT_EQ(queries.GetAt(1)->Field[4], QStringLiteral("COL_4"));
    EXPECT_TRUE(queries.GetAt(1)->Field[5].isEmpty());
    EXPECT_FALSE(queries.GetAt(1)->Enable[5]);

    // A root in other letter case, or no file: no queries.
    WriteFile(Path("case.xml"), "<?xml version=\"1.0\"?><zlv Version=\"2\"><Query Title=\"X\"/></zlv>");
    queries.Load(Path("case.xml"));
    EXPECT_EQ(queries.GetSize(), 0);
    queries.Load(Path("missing.xml"));
    EXPECT_EQ(queries.GetSize(), 0);
}

TEST(QueryList, IndexedOperations)
{
    CLogbookQueries queries;
    for (const char* psz : {"A", "B", "C"}) {
        CLogbookQuery q;
        q.Title = QString::fromLatin1(psz);
        queries.AddCopy(q);
    }
    CLogbookQuery d;
    d.Title = QStringLiteral("D");
    queries.InsertCopyAt(3, d);
    queries.InsertCopyAt(0, d);
    queries.SwapItems(1, 2);
    queries.RemoveAt(4);
    QStringList astr;
    for (int i = 0; i < queries.GetSize(); ++i)
        astr << queries.GetAt(i)->Title;
    EXPECT_EQ(astr.join(QLatin1Char(',')), QStringLiteral("D,B,A,C"));
    EXPECT_THROW(queries.RemoveAt(4), std::out_of_range);
    EXPECT_THROW(queries.InsertCopyAt(6, d), std::out_of_range);
    EXPECT_EQ(queries.GetSize(), 4);
}

TEST(LayoutFile, LayoutsSurviveSaveAndLoad)
{
    CLogbookLayouts layouts;
    layouts.AddDefaults();
    ASSERT_EQ(layouts.GetSize(), 6);
    EXPECT_EQ(layouts.GetAt(0)->m_strTitle, QStringLiteral("Default"));
    EXPECT_EQ(layouts.GetAt(0)->m_astrFields.size(), 10);
    EXPECT_EQ(layouts.GetAt(2)->m_astrFields.at(7), QStringLiteral("COL_FREQ"));
    layouts.Add(QStringLiteral("Default"), {QStringLiteral("COL_CALL")}, {120}, {2});
    layouts.SetAt(0, QStringLiteral("Default"), {QStringLiteral("COL_CALL"), QStringLiteral("COL_NOT_CHECKED")},
                  {80, -5}, {1, 0});
    layouts.Save(Path("LogbookLayouts.xml"));

    CLogbookLayouts read;
    read.Load(Path("LogbookLayouts.xml"));
    ASSERT_EQ(read.GetSize(), 7);
    EXPECT_EQ(read.FindByTitle(QStringLiteral("Default")), 0);
    EXPECT_EQ(read.GetAt(0)->m_astrFields, QStringList({QStringLiteral("COL_CALL"), QStringLiteral("COL_NOT_CHECKED")}));
    EXPECT_EQ(read.GetAt(0)->m_anWidths, QList<int>({80, -5}));
    EXPECT_EQ(read.GetAt(0)->m_anAlignments, QList<int>({1, 0}));
    EXPECT_TRUE(read.GetAt(1)->m_anWidths.isEmpty());
    EXPECT_EQ(read.GetAt(6)->m_astrFields, QStringList({QStringLiteral("COL_CALL")}));
    EXPECT_EQ(read.GetAt(6)->m_anWidths, QList<int>({120}));

    CLogbookLayouts managed;
    managed.Assign(read);
    EXPECT_TRUE(managed.GetAt(0)->m_anWidths.isEmpty());
    EXPECT_EQ(managed.GetAt(0)->m_astrFields.size(), 2);
}

TEST(LayoutFile, ChangedColumnWidthsAreSavedIntoTheirLayout)
{
    CLogbookLayouts layouts;
    layouts.Add(QStringLiteral("Contest"), {QStringLiteral("COL_CALL"), QStringLiteral("COL_BAND")}, {100, 60}, {0, 2});
    layouts.Add(QStringLiteral("Fresh"), {QStringLiteral("COL_CALL")}, {}, {});
    const QString strPath = Path("LogbookLayouts.xml");
    const CLogbookLayout contest = *layouts.GetAt(0);
    QStringList astrAsked;
    bool bYes = true;
    auto ask = [&](const QString& strQuestion) {
        astrAsked << strQuestion;
        return bYes;
    };
    struct Case {
        QList<int> anWidths, anAlignments;
        bool bLastSized, bYes, bSaved;
        int nAsked;
    };
    const Case aCases[] = {
        {{100, 60}, {0, 2}, false, true, false, 0},  // unchanged
        {{100, 75}, {0, 2}, true, true, false, 0},   // the last width sized by the list
        {{100, 75}, {0, 1}, true, true, true, 1},    // its alignment is compared always
        {{90, 60}, {0, 2}, false, false, false, 1},  // No keeps the file as it is
        {{90, 60}, {0, 2}, false, true, true, 1},
        {{90, 60, 30}, {0, 2, 0}, false, true, true, 1},  // another column count
    };
    for (const Case& c : aCases) {
        astrAsked.clear();
        bYes = c.bYes;
        QFile::remove(strPath);
        EXPECT_EQ(layouts.SaveChangedColumnWidths(contest, c.anWidths, c.anAlignments, c.bLastSized, ask, strPath),
                  c.bSaved);
        EXPECT_EQ(astrAsked.size(), c.nAsked);
        EXPECT_EQ(QFile::exists(strPath), c.bSaved);
        if (c.bSaved) {
            CLogbookLayouts read;
            read.Load(strPath);
            EXPECT_EQ(read.GetAt(0)->m_anWidths, c.anWidths);
            EXPECT_EQ(read.GetAt(0)->m_anAlignments, c.anAlignments);
            EXPECT_EQ(read.GetAt(0)->m_astrFields, contest.m_astrFields);
        }
        layouts.SetAt(0, contest.m_strTitle, contest.m_astrFields, contest.m_anWidths, contest.m_anAlignments);
    }
    EXPECT_EQ(astrAsked.value(0),
              QStringLiteral("Column widths and/or alignments have changed. Save them to profile named \"Contest\"?"));

    // A layout without widths takes the list's without a question; a title that is gone
    // saves nothing.
    astrAsked.clear();
    EXPECT_TRUE(layouts.SaveChangedColumnWidths(*layouts.GetAt(1), {140}, {0}, false, ask, strPath));
    EXPECT_TRUE(astrAsked.isEmpty());
    CLogbookLayout gone = contest;
    gone.m_strTitle = QStringLiteral("Deleted meanwhile");
    QFile::remove(strPath);
    EXPECT_FALSE(layouts.SaveChangedColumnWidths(gone, {1, 2}, {0, 0}, false, ask, strPath));
    EXPECT_FALSE(QFile::exists(strPath));
}

TEST(LayoutFile, ASelectionWithItsOwnColumnsReplacesOnlyTheNames)
{
    CLogbookLayout layout;
    layout.m_strTitle = QStringLiteral("Default");
    layout.m_astrFields = {QStringLiteral("COL_CALL"), QStringLiteral("COL_BAND")};
    layout.m_anWidths = {100, 60};
    const std::tuple<bool, QStringList, bool, QStringList> aCases[] = {
        {false, {"COL_NAME"}, false, {"COL_CALL", "COL_BAND"}},          // not enabled
        {true, {}, false, {"COL_CALL", "COL_BAND"}},                     // no columns
        {true, {"COL_CALL", "COL_BAND"}, false, {"COL_CALL", "COL_BAND"}},  // the same
        {true, {"COL_CALL", "col_band"}, true, {"COL_CALL", "col_band"}},   // case counts
        {true, {"COL_NAME"}, true, {"COL_NAME"}},
    };
    for (const auto& [bEnable, astrColumns, bChanged, astrAfter] : aCases) {
        CLogbookLayout copy = layout;
        EXPECT_EQ(copy.TakeColumnsOf(bEnable, astrColumns), bChanged) << astrColumns.join(',').toStdString();
        EXPECT_EQ(copy.m_astrFields, astrAfter);
        EXPECT_EQ(copy.m_anWidths, layout.m_anWidths);
        EXPECT_EQ(copy.m_strTitle, layout.m_strTitle);
    }
}

TEST(LayoutFile, ForeignFilesReadAsTheyAre)
{
    WriteFile(Path("l.xml"), "<?xml version=\"1.0\"?><ZLV><Layout Title=\"One\" Fields=\"COL_CALL\" Widths=\"\" "
                             "Alignments=\"x,1\"/><layout Title=\"lower\"/><Layout/></ZLV>");
    CLogbookLayouts layouts;
    layouts.Load(Path("l.xml"));
    ASSERT_EQ(layouts.GetSize(), 2);
    EXPECT_EQ(layouts.GetAt(0)->m_astrFields, QStringList({QStringLiteral("COL_CALL")}));
    EXPECT_TRUE(layouts.GetAt(0)->m_anWidths.isEmpty());
    EXPECT_EQ(layouts.GetAt(0)->m_anAlignments, QList<int>({0}));
    EXPECT_TRUE(layouts.GetAt(1)->m_strTitle.isEmpty());
    WriteFile(Path("l.xml"), "<?xml version=\"1.0\"?><zlv><Layout Title=\"One\"/></zlv>");
    layouts.Load(Path("l.xml"));
    EXPECT_EQ(layouts.GetSize(), 0);
}
