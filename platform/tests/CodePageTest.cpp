#include "platform/CodePage.h"

#include <gtest/gtest.h>

TEST(CodePage, AnsiRoundTripsWindows1252)
{
    struct Case {
        QByteArray abyAnsi;
        QString strText;
    };
    const Case aCases[] = {
        {"AT&T", "AT&T"},
        {"\x80 5", QString(QChar(0x20AC)) + " 5"},
        {"\xE9t\xE9", QString::fromUtf8("été")},
        {"\x9F", QString(QChar(0x0178))},
        {"\x81", QString(QChar(0x0081))},
    };
    for (const Case& c : aCases) {
        EXPECT_EQ(platform::AnsiToString(c.abyAnsi), c.strText);
        EXPECT_EQ(platform::StringToAnsi(c.strText), c.abyAnsi);
    }
}

TEST(CodePage, UnmappableCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(platform::StringToAnsi(QString::fromUtf8("日本")), QByteArray("??"));
    EXPECT_EQ(platform::StringToLatin1(QString(QChar(0x20AC))), QByteArray("?"));
}
