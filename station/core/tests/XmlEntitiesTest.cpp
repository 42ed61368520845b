#include "station/core/XmlEntities.h"

#include <gtest/gtest.h>

#include <set>

TEST(XmlEntities, TableHasEveryLatin1CharacterOnceAndTheSwappedRows)
{
    std::set<char16_t> setCodes;
    for (const XmlEntity& entity : XmlEntityTable) {
        ASSERT_NE(entity.pszName, nullptr);
        EXPECT_TRUE(setCodes.insert(entity.chCode).second) << entity.pszName;
    }
    for (char16_t ch = 0xA0; ch <= 0xFF; ++ch)
        EXPECT_EQ(setCodes.count(ch), 1u) << int(ch);
    EXPECT_STREQ(XmlEntityTable[0].pszName, "&quot;");
    EXPECT_STREQ(XmlEntityTable[29].pszName, "&Yuml;");
    EXPECT_EQ(XmlEntityTable[30].chCode, 0x00A0);
    EXPECT_EQ(XmlEntityTable[125].chCode, 0x00FF);
    EXPECT_STREQ(XmlEntityTable[125].pszName, "&yuml;");
}

TEST(XmlEntities, EscapeText)
{
    const std::pair<QString, QString> aCases[] = {
        {"<<", "&lt;&lt;"},
        {QString(QChar(0xE9)), "&eacute;"},
        {QString(QChar(0xD7)), "&Oslash;"},
        {QString(QChar(0xD8)), "&Ugrave;"},
        {QString(QChar(0xDC)), "&times;"},
        {"\t", "&#9;"},
        {QString(QChar(0x263A)), "&#9786;"},
        {QString(QChar(0x85)), QString(QChar(0x85))},
        {"AT&T", "AT&amp;T"},
        {"&amp;", "&amp;"},
        {"&lt;", "&lt;"},
        {"&#65;", "&#65;"},
        {"a\"b'c>", "a&quot;b&apos;c&gt;"},
        {QString(QChar(0x20AC)) + "5", "&euro;5"},
        {"plain text 123 ~!", "plain text 123 ~!"},
        {"x & y", "x &amp; y"},
        {"&unknown;", "&amp;unknown;"},
        // The first ";" of the text at its start keeps table entities from counting.
        {";&lt;", ";&amp;lt;"},
        {"", ""},
    };
    for (const auto& [strIn, strExpected] : aCases) {
        QString strText = strIn;
        XmlEscapeText(strText);
        EXPECT_EQ(strText, strExpected) << strIn.toStdString();
    }
}

TEST(XmlEntities, UnescapeText)
{
    const std::pair<QString, QString> aCases[] = {
        {"&amp;amp;lt;", "&lt;"},
        {"&#65;", "A"},
        {"&#x41;", "A"},
        {"&Oslash;", QString(QChar(0xD7))},
        {"&times;", QString(QChar(0xDC))},
        {"&unknown;", "&unknown;"},
        {"a & b", "a & b"},
        {"&", "&"},
        {"&eacute;t&eacute;", QString(QChar(0xE9)) + "t" + QChar(0xE9)},
        {"&#9786;", QString(QChar(0x263A))},
        {"&#128512;", QString(QChar(static_cast<char16_t>(128512 & 0xFFFF)))},
        {"&LT;", "&LT;"},
        {"&amp;lt;", "&lt;"},
        {"&" + QString(40, 'a') + ";", "&" + QString(40, 'a') + ";"},
    };
    for (const auto& [strIn, strExpected] : aCases) {
        QString strText = strIn;
        XmlUnescapeText(strText);
        EXPECT_EQ(strText, strExpected) << strIn.toStdString();
    }
}

TEST(XmlEntities, EscapeThenUnescapeRestoresText)
{
    QString strOriginal = "AT&T <tab>\t" + QString(QChar(0xE9)) + QChar(0x263A) + QChar(0x2014) + "\"'";
    QString strText = strOriginal;
    XmlEscapeText(strText);
    for (QChar ch : strText)
        EXPECT_LT(ch.unicode(), 0x80);
    XmlUnescapeText(strText);
    EXPECT_EQ(strText, strOriginal);
}
