#include "station/core/RegisteredMessage.h"
#include "station/core/RegisteredMessageList.h"
#include "station/core/StaticTables.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(RegisteredMessageList, EveryNameIsRegisteredUnderItsOwnNumber)
{
    const QStringList& aNames = RegisteredMessage::SharedMessageNames();
    QSet<unsigned int> setNumbers;
    for (const QString& strName : aNames) {
        ASSERT_TRUE(strName.startsWith("RegisteredMessage::n"));
        const unsigned int nMsg = RegisteredMessage::Register(strName);
        EXPECT_NE(nMsg, 0u);
        setNumbers.insert(nMsg);
    }
    EXPECT_EQ(setNumbers.size(), aNames.size());
    EXPECT_EQ(aNames.size(), 82);
    EXPECT_EQ(RegisteredMessage::NameOf(RegisteredMessage::nMsgZLVConnected), "RegisteredMessage::nMsgZLVConnected");
    EXPECT_EQ(RegisteredMessage::NameOf(RegisteredMessage::nMsgQueueSize), "RegisteredMessage::nMsgQueueSize");
    EXPECT_EQ(RegisteredMessage::NameOf(RegisteredMessage::nLibMsgQueueSize), "RegisteredMessage::nLibMsgQueueSize");
}

TEST(StaticTables, StateToDxcc)
{
    const auto& map = StateToDxccMap();
    EXPECT_EQ(map.size(), 56);
    EXPECT_EQ(map.value("PR"), 202);
    EXPECT_EQ(map.value("NY"), 291);
    EXPECT_EQ(map.value("AK"), 6);
    EXPECT_EQ(map.value("VI"), 285);
    EXPECT_FALSE(map.contains("XX"));
}

TEST(StaticTables, ConditionWordsCoverCodesZeroToElevenOnce)
{
    EXPECT_EQ(TextMatchWords().at(1), qMakePair(QString("Not contain"), 3));
    QList<int> aCodes;
    for (const auto& p : ComparisonOperatorWords())
        aCodes << p.second;
    for (const auto& p : TextMatchWords())
        aCodes << p.second;
    std::sort(aCodes.begin(), aCodes.end());
    QList<int> aExpected;
    for (int i = 0; i <= 11; ++i)
        aExpected << i;
    EXPECT_EQ(aCodes, aExpected);
    EXPECT_EQ(DateFilterWords().last(), qMakePair(QString("Between"), 8));
    EXPECT_EQ(LookupMethodIds(), (QList<int>{0, 2, 3, 4, 5, 6, 8, 9, 10, 20, 21}));
    EXPECT_EQ(MigrationRuleColumns().at(3).strDisplayName, "QSL Message");
    EXPECT_EQ(PrintQSLSettingNames()[5], "EditQSLVia");
}
