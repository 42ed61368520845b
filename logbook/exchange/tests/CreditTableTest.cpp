#include "logbook/exchange/CreditTable.h"

#include <gtest/gtest.h>

namespace {

QString BitmapWith(std::initializer_list<int> anIds)
{
    QString strBitmap(kCreditBitmapLength, QLatin1Char('0'));
    for (const int n : anIds)
        strBitmap[n] = QLatin1Char('1');
    return strBitmap;
}

TEST(CreditTable, BitmapToListMovesObsoleteCreditsAndCollapsesGroups)
{
    const struct {
        QString strBitmap;
        const char* pszList;
    } aCases[] = {
        {BitmapWith({91}), "DXCC_BAND"},                 // DXCC-20 collapses into its group
        {BitmapWith({13}), "DXCC"},                      // obsolete DXCC_MIXED* moves to DXCC
        {BitmapWith({11, 26}), "DXCC,WAS"},
        {BitmapWith({20}), "RDA"},                       // RDA* replaced by RDA
        {BitmapWith({4, 5}), "WAZ"},                     // CQ WAZ credits collapse into their group
        {QStringLiteral("1"), "CHALLENGE"},              // short bitmaps count as padded
        {QString(), ""},
        {QStringLiteral("x1"), "AJA"},                   // only "1" counts as set
    };
    for (const auto& c : aCases)
        EXPECT_EQ(CreditBitmapToList(c.strBitmap), QLatin1String(c.pszList)) << c.strBitmap.toStdString();
}

TEST(CreditTable, ListToBitmapFindsRowsByTitleThenName)
{
    const struct {
        const char* pszList;
        QString strBitmap;
    } aCases[] = {
        {"DXCC (Mixed),WAS", BitmapWith({11, 26})},
        {"Dxcc", BitmapWith({11})},                  // name, ignoring case
        {"DXCC, WAS", BitmapWith({11})},             // items are not trimmed: " WAS" matches nothing
        {"WAZ", BitmapWith({5})},                    // the replacement id
        {"DXCC-M", BitmapWith({13})},                // alias rows are found too
        {"NOSUCH", BitmapWith({})},
        {"", BitmapWith({})},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(CreditListToBitmap(QLatin1String(c.pszList)), c.strBitmap) << c.pszList;
}

TEST(CreditTable, DigitTextIsAlreadyABitmap)
{
    EXPECT_EQ(CreditListToBitmap(QStringLiteral("101")), QStringLiteral("101") + QString(90, QLatin1Char('0')));
    const QString strDigits = CreditListToBitmap(QStringLiteral("1 1"));
    EXPECT_TRUE(strDigits.startsWith(QStringLiteral("1 1")));
    EXPECT_EQ(strDigits.size(), 93);  // padded by eight to 91, then to 93
}

TEST(CreditTable, AccessorsAndTitles)
{
    EXPECT_EQ(GetCreditCount(), 97);
    EXPECT_EQ(GetCreditTitle(1), QStringLiteral("AJA"));
    EXPECT_EQ(GetCreditTitle(5), QStringLiteral("CQ WAZ (CW)"));
    EXPECT_EQ(GetCreditTitle(18), QStringLiteral("JCC"));
    EXPECT_EQ(GetCreditGroupId(0), 0);
    EXPECT_EQ(GetCreditGroupId(82), 58);
    EXPECT_EQ(GetCreditReplacementId(12), 11);
    EXPECT_EQ(FindCreditRowById(91), 82);
    EXPECT_EQ(FindCreditRowById(44), -1);
    EXPECT_EQ(FindCreditIdByName(QStringLiteral("dxcc (20m)")), 91);
    EXPECT_EQ(FindCreditIdByName(QStringLiteral("nothing")), 999);
    EXPECT_TRUE(IsCreditAlias(96));
}

}  // namespace
