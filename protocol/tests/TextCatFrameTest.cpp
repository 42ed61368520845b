#include "protocol/TextCatFrame.h"

#include <gtest/gtest.h>

TEST(TextCatFrame, BuildCommandAddsOneTerminator)
{
    EXPECT_EQ(textcat::BuildCommand(QString("FA")), QByteArray("FA;"));
    EXPECT_EQ(textcat::BuildCommand(QString("FA;")), QByteArray("FA;"));
    EXPECT_EQ(textcat::BuildCommand(QString("AI0;K22;")), QByteArray("AI0;K22;"));
    EXPECT_EQ(textcat::BuildCommand(QString::fromUtf8("FA\u20AC")), QByteArray("FA?;"));
}

TEST(TextCatFrame, NumbersUseWidthAndPrecisionOfDigitCount)
{
    EXPECT_EQ(textcat::BuildNumberCommand("FA", 11, 14250000), QByteArray("FA00014250000;"));
    EXPECT_EQ(textcat::BuildNumberCommand("FB", 8, 7100000), QByteArray("FB07100000;"));
    EXPECT_EQ(textcat::BuildNumberCommand("MD", 1, 3), QByteArray("MD3;"));
    EXPECT_EQ(textcat::FormatNumber(8, 123456789), QByteArray("123456789"));  // longer keeps all digits
    EXPECT_EQ(textcat::FormatNumber(3, 0), QByteArray("000"));
}

TEST(TextCatFrame, SplitsCodeFromParameters)
{
    struct Case {
        const char* pszMessage;
        int nCodeLength;
        const char* pszCode;
        const char* pszParams;
    };
    const Case aCases[] = {
        {"FA00014250000;", -1, "FA", "00014250000"},
        {"FA;", -1, "FA", ""},
        {"ZZSM0123;", -1, "ZZSM", "0123"},
        {"SM00012;", 3, "SM0", "0012"},
        {"IF00014250000     +000000000020000000;", -1, "IF", "00014250000     +000000000020000000"},
        {"K;", -1, "K", ""},
        {"?;", -1, "?", ""},
    };
    for (const Case& c : aCases) {
        const CTextCatMessage msg = CTextCatMessage::Split(c.pszMessage, c.nCodeLength);
        EXPECT_EQ(msg.m_abyCode, QByteArray(c.pszCode)) << c.pszMessage;
        EXPECT_EQ(msg.m_abyParameters, QByteArray(c.pszParams)) << c.pszMessage;
    }
}

TEST(TextCatFrame, ErrorRepliesAndReplyParameters)
{
    EXPECT_TRUE(textcat::IsErrorReply("?;"));
    EXPECT_TRUE(textcat::IsErrorReply("E;"));
    EXPECT_TRUE(textcat::IsErrorReply("O;"));
    EXPECT_FALSE(textcat::IsErrorReply("FA?;"));
    EXPECT_EQ(textcat::ReplyParameters("FA00014250000;", "FA"), QByteArray("00014250000"));
    EXPECT_EQ(textcat::ReplyParameters("MD0;", "MD0"), QByteArray(""));
    EXPECT_FALSE(textcat::ReplyParameters("FB00014250000;", "FA").has_value());
    EXPECT_EQ(textcat::ParseNumber("00014250000"), 14250000u);
    EXPECT_EQ(textcat::ParseNumber(""), 0u);
    EXPECT_FALSE(textcat::ParseNumber("12a").has_value());
}

TEST(TextCatSplitter, SplitsStreamAtTerminator)
{
    CTextCatSplitter splitter;
    QList<QByteArray> lst = splitter.Push("FA000142");
    EXPECT_TRUE(lst.isEmpty());
    lst = splitter.Push("50000;\r\nMD2;?;DD4");
    ASSERT_EQ(lst.size(), 3);
    EXPECT_EQ(lst[0], QByteArray("FA00014250000;"));
    EXPECT_EQ(lst[1], QByteArray("MD2;"));
    EXPECT_EQ(lst[2], QByteArray("?;"));
    EXPECT_EQ(splitter.PendingBytes(), 3);

    splitter.Reset();
    QByteArray abyJunk(textcat::kMaxMessageLength, 'x');
    abyJunk.append("IF;");
    lst = splitter.Push(abyJunk);
    ASSERT_EQ(lst.size(), 1);
    EXPECT_EQ(lst[0], QByteArray("IF;"));
}
