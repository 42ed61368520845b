#include "rig/shell/TextCommandInterpreter.h"
#include "rig/shell/RigRegisteredMessages.h"
#include "rig/shell/tests/TextCommandTestViews.h"
#include "station/core/RegisteredMessage.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

enum class Radios { None, OneIc7300, TwoNoneActive, TwoSecondActive };

struct Case {
    Radios radios;
    const char16_t* pszRequest;
    const char16_t* pszReply;
    QStringList astrToRadio1;
    QStringList astrToRadio2;
};

}  // namespace

TEST(TextCommandInterpreter, AnswersItsOwnCommandsAndRoutesTheRest)
{
    const Case aCases[] = {
        {Radios::None, u" GET ID ", u"Zelvane", {}, {}},
        {Radios::OneIc7300, u"get id now", u"", {"get id now"}, {}},
        {Radios::TwoNoneActive, u"get radios", u"1:IC-7300,2:TS-890", {}, {}},
        {Radios::None, u"get radios", u"", {}, {}},
        {Radios::None, u"get version", u"v6.8.0.340 b340", {}, {}},
        {Radios::None, u"Get LogbookUpdates", u"0", {}, {}},
        {Radios::None, u"set password anything at all", u"OK", {}, {}},
        {Radios::None, u"set passwordxyz", u"OK", {}, {}},
        {Radios::None, u"get id\tget version", u"Zelvane\tv6.8.0.340 b340", {}, {}},
        {Radios::None, u"get id\t\tget id", u"Zelvane\t\tZelvane", {}, {}},
        {Radios::None, u"", u"", {}, {}},
        {Radios::TwoNoneActive, u"[2] get frequency", u"7074000", {}, {"get frequency"}},
        {Radios::TwoNoneActive, u"[+2]   Get Frequency  ", u"7074000", {}, {"Get Frequency"}},
        {Radios::TwoNoneActive, u"[3] get frequency", u"", {}, {}},
        {Radios::TwoNoneActive, u"[2]", u"", {}, {"[2]"}},
        {Radios::TwoNoneActive, u"[1] get frequency\t[2] get frequency", u"14074000\t7074000", {"get frequency"},
         {"get frequency"}},
        {Radios::TwoNoneActive, u"get frequency", u"", {}, {}},
        {Radios::TwoSecondActive, u"get frequency\t[1] get radio\tget radio", u"7074000\tIC-7300\tTS-890",
         {"get radio"}, {"get frequency", "get radio"}},
        {Radios::OneIc7300, u"get frequency", u"14074000", {"get frequency"}, {}},
        {Radios::OneIc7300, u"[1] set frequency-hz 14200000\t[1] get frequency", u"OK\t14200000",
         {"set frequency-hz 14200000", "get frequency"}, {}},
    };
    for (const Case& c : aCases) {
        CTestRadioView radio1(1, QStringLiteral("IC-7300"), 14074000);
        CTestRadioView radio2(2, QStringLiteral("TS-890"), 7074000);
        CTestRadioViews views;
        if (c.radios != Radios::None)
            views.m_apViews.push_back(&radio1);
        if (c.radios == Radios::TwoNoneActive || c.radios == Radios::TwoSecondActive)
            views.m_apViews.push_back(&radio2);
        if (c.radios == Radios::TwoSecondActive)
            views.m_pActive = &radio2;
        CTextCommandInterpreter interpreter(views);
        interpreter.SetProductInfo(QStringLiteral("Zelvane"), QStringLiteral("6.8.0.340"));
        const QString strRequest = QString::fromUtf16(c.pszRequest);
        TextCommandRequest request(strRequest);
        interpreter.TextCommandInterpreter(request);
        EXPECT_EQ(request.m_strReply, QString::fromUtf16(c.pszReply)) << strRequest.toStdString();
        EXPECT_EQ(request.m_strCommand, strRequest);
        EXPECT_EQ(radio1.m_astrReceived, c.astrToRadio1) << strRequest.toStdString();
        EXPECT_EQ(radio2.m_astrReceived, c.astrToRadio2) << strRequest.toStdString();
    }
}

TEST(TextCommandInterpreter, SetSplitGoesToTheFirstRadio)
{
    struct SplitCase {
        const char* pszCommand;
        bool bOn;
    };
    const SplitCase aCases[] = {
        {"set split on", true}, {"SET SPLIT ON", true}, {"set split   on", true},
        {"set split off", false}, {"set split 1", false}, {"set split", false}, {"[2] set split on", true},
    };
    for (const SplitCase& c : aCases) {
        CTestRadioView radio1(1, QStringLiteral("IC-7300"), 14074000);
        CTestRadioView radio2(2, QStringLiteral("TS-890"), 7074000);
        CTestRadioViews views;
        views.m_apViews = {&radio1, &radio2};
        views.m_pActive = &radio2;
        CTextCommandInterpreter interpreter(views);
        TextCommandRequest request(QString::fromLatin1(c.pszCommand));
        interpreter.TextCommandInterpreter(request);
        if (QByteArray(c.pszCommand).startsWith("[")) {
            // A prefixed command is not the frame's: the view named by the prefix gets it.
            EXPECT_TRUE(radio1.m_abSplit.empty());
            EXPECT_EQ(radio2.m_astrReceived, QStringList{"set split on"});
            continue;
        }
        EXPECT_EQ(request.m_strReply, QString()) << c.pszCommand;
        EXPECT_EQ(radio1.m_abSplit, std::vector<bool>{c.bOn}) << c.pszCommand;
        EXPECT_TRUE(radio2.m_abSplit.empty()) << c.pszCommand;
        EXPECT_TRUE(radio1.m_astrReceived.isEmpty() && radio2.m_astrReceived.isEmpty()) << c.pszCommand;
    }
    CTestRadioViews noViews;
    CTextCommandInterpreter interpreter(noViews);
    TextCommandRequest request(QStringLiteral("set split on"));
    interpreter.TextCommandInterpreter(request);
    EXPECT_EQ(request.m_strReply, QString());
}

TEST(TextCommandInterpreter, PostedRequestsAreCompletedAndAWaitingOneIsHandledFirst)
{
    CTestRadioView radio1(1, QStringLiteral("IC-7300"), 14074000);
    CTestRadioViews views;
    views.m_apViews = {&radio1};
    CTextCommandInterpreter interpreter(views);
    auto pFirst = std::make_shared<TextCommandRequest>(QStringLiteral("echo first"));
    auto pSecond = std::make_shared<TextCommandRequest>(QStringLiteral("echo second"));
    PostRegisteredMessage(&interpreter, RigMessage::nMsgListener, 0, 0, QVariant::fromValue(pFirst));
    PostRegisteredMessage(&interpreter, RigMessage::nMsgListener, 0, 0, QVariant::fromValue(pSecond));
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(pFirst->IsComplete());
    ASSERT_TRUE(pSecond->IsComplete());
    EXPECT_EQ(pFirst->m_strReply, QStringLiteral("first"));
    EXPECT_EQ(pSecond->m_strReply, QStringLiteral("second"));
    // The first handler dispatched the waiting second request before executing its own.
    EXPECT_EQ(radio1.m_astrReceived, (QStringList{"echo second", "echo first"}));
}

TEST(RigRegisteredMessages, NamesAreRegisteredInOrderWithOneNumberEach)
{
    const QStringList& astrNames = RigMessage::RigMessageNames();
    ASSERT_EQ(astrNames.size(), 94);
    EXPECT_EQ(astrNames.front(), QStringLiteral("RegisteredMessage::nMsgZLVConnected"));
    EXPECT_EQ(astrNames.back(), QStringLiteral("RegisteredMessage::nMsgValueChg"));
    EXPECT_EQ(RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgListener")), RigMessage::nMsgListener);
    EXPECT_EQ(RegisteredMessage::NameOf(RigMessage::nMsgSetSplit), QStringLiteral("RegisteredMessage::nMsgSetSplit"));
    QSet<unsigned int> numbers;
    for (const QString& strName : astrNames)
        numbers.insert(RegisteredMessage::Register(strName));
    EXPECT_EQ(numbers.size(), 94);
}
