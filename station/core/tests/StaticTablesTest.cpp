#include "station/core/RegisteredMessage.h"
#include "station/core/RegisteredMessageList.h"
#include "station/core/StaticTables.h"

#include "testsupport/TestEnvironment.h"

#include <QFile>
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

// The whole shared list against the checked-in list of names that the other programs use:
// each variable holds the number registered for its own name, and the library's list
// names exactly those 82.
TEST(RegisteredMessageList, EveryVariableCarriesItsNameFromTheSharedList)
{
    QFile file(zlvtest::SourceDir() + "/station/core/tests/fixtures/registered-messages.txt");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList astrExpected;
    while (!file.atEnd()) {
        const QString strLine = QString::fromUtf8(file.readLine()).trimmed();
        if (!strLine.isEmpty() && !strLine.startsWith(u'#'))
            astrExpected << strLine;
    }
    ASSERT_EQ(astrExpected.size(), 82);

    struct Variable {
        const unsigned int* pnMsg;
        const char* pszName;
    };
#define V(name) Variable{&RegisteredMessage::name, "RegisteredMessage::" #name}
    const Variable aVariables[] = {
        V(nLibMsgCall), V(nLibMsgFrequencies), V(nLibMsgMode), V(nLibMsgNewOptions), V(nLibMsgQueueSize),
        V(nLibMsgSaveLayout), V(nLibMsgSelectItem), V(nLibMsgSubMode), V(nMsgAddLogfile), V(nMsgAleCallback),
        V(nMsgAleCallbackTOPS), V(nMsgAudioData), V(nMsgAudioStatus), V(nMsgBearing), V(nMsgCheckNewEntries),
        V(nMsgCountryData), V(nMsgCountryLookupCompleted), V(nMsgDDEValue), V(nMsgDXClusterData),
        V(nMsgDatabase), V(nMsgDebug), V(nMsgDelete), V(nMsgDisconnect), V(nMsgDockWindow), V(nMsgErrorCount),
        V(nMsgFavourite), V(nMsgFrequencies), V(nMsgFullScreen), V(nMsgGetRecordCount), V(nMsgZLVConnected),
        V(nMsgZLVDisconnected), V(nMsgZLVLogbookClose), V(nMsgZLVLogbookReady), V(nMsgZLVLogbookShowALE),
        V(nMsgZLVMessage), V(nMsgIPServerStatus), V(nMsgInitialize), V(nMsgInterfaceLogfile), V(nMsgLayout),
        V(nMsgMode), V(nMsgModify), V(nMsgNetworkCommand), V(nMsgNewAnalysisOptions), V(nMsgNewData),
        V(nMsgNewDatabase), V(nMsgNewFavourites), V(nMsgNewLogbookOptions), V(nMsgNewModes),
        V(nMsgNewSelection), V(nMsgNewSpotFilters), V(nMsgNewStyle), V(nMsgNewThemeOptions), V(nMsgNewWWV),
        V(nMsgProfile), V(nMsgQuery), V(nMsgQueueSize), V(nMsgROCREC), V(nMsgROCXMIT), V(nMsgRSSData),
        V(nMsgRefresh), V(nMsgReload), V(nMsgSelectBand), V(nMsgSelectCity), V(nMsgSelectIOTA),
        V(nMsgSelectState), V(nMsgSendChar), V(nMsgSendText), V(nMsgSetCallsign), V(nMsgSetFrequency),
        V(nMsgSetMode), V(nMsgSetSentExchange), V(nMsgSetSplit), V(nMsgSliderPosition), V(nMsgSoundData),
        V(nMsgSpeakText), V(nMsgStopGoogleEarth), V(nMsgSubMode), V(nMsgUpdateEntry), V(nMsgUpdatePaneTitle),
        V(nMsgWSIUpdated), V(nMsgWorkedStatus), V(nMsgXMLExport),
    };
#undef V
    QStringList astrVariables;
    for (const Variable& variable : aVariables) {
        EXPECT_EQ(RegisteredMessage::NameOf(*variable.pnMsg), QString::fromLatin1(variable.pszName));
        astrVariables << QString::fromLatin1(variable.pszName);
    }
    // Every listed name, registered again, gives the number one of the variables holds.
    QSet<unsigned int> setNumbers;
    for (const Variable& variable : aVariables)
        setNumbers.insert(*variable.pnMsg);
    for (const QString& strName : astrExpected)
        EXPECT_TRUE(setNumbers.contains(RegisteredMessage::Register(strName))) << strName.toStdString();

    QStringList astrLibrary = RegisteredMessage::SharedMessageNames();
    astrExpected.sort();
    astrVariables.sort();
    astrLibrary.sort();
    EXPECT_EQ(astrVariables, astrExpected);
    EXPECT_EQ(astrLibrary, astrExpected);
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
