#include "station/core/TextUtils.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(TextUtils, SplitTextPieces)
{
    struct Case {
        const char* pszText;
        char chSeparator;
        QStringList astrExpected;
    };
    const Case aCases[] = {
        {"a", ',', {"a"}},
        {"a,b,", ',', {"a", "b", ""}},
        {",", ',', {"", ""}},
        {"a,,b", ',', {"a", "", "b"}},
        {"one|two|three", '|', {"one", "two", "three"}},
        {"a,b", ';', {"a,b"}},
    };
    for (const Case& c : aCases) {
        QStringList astrOut = {"old", "entries", "here", "and", "more"};
        SplitText(QString::fromLatin1(c.pszText), QChar::fromLatin1(c.chSeparator), astrOut);
        EXPECT_EQ(astrOut, c.astrExpected) << c.pszText;
    }
}

TEST(TextUtils, SplitTextOfEmptyTextLeavesListUntouched)
{
    QStringList astrOut = {"kept", "as is"};
    SplitText(QString(), u',', astrOut);
    EXPECT_EQ(astrOut, QStringList({"kept", "as is"}));
}

TEST(TextUtils, GroupDigitsInText)
{
    const std::pair<const char*, const char*> aCases[] = {
        {"-1234.5", "-1,234.5"},
        {".5", ".5"},
        {"3000000000", "2,147,483,647"},
        {"1234567", "1,234,567"},
        {"999", "999"},
        {"+1000", "+1,000"},
        {"12abc.50x", "12.50x"},
        {"abc", "0"},
        {"  4096", "4,096"},
        {"", "0"},
        {"--5", "-4,294,967,291"},  // the remaining "-5" is read signed and written unsigned
    };
    for (auto [pszIn, pszOut] : aCases) {
        QString strText = pszIn;
        GroupDigitsInText(strText);
        EXPECT_EQ(strText, QString(pszOut)) << pszIn;
    }
}

TEST(TextUtils, FormatGroupedNumber)
{
    QString strResult;
    FormatGroupedNumber(strResult, 0, "");
    EXPECT_EQ(strResult, "0");
    FormatGroupedNumber(strResult, 1000, "Hz");
    EXPECT_EQ(strResult, "1,000Hz");
    FormatGroupedNumber(strResult, 4294967295u, "");
    EXPECT_EQ(strResult, "4,294,967,295");
    FormatGroupedNumberSep(strResult, 14074000, u'.', " Hz");
    EXPECT_EQ(strResult, "14.074.000 Hz");
    FormatGroupedNumberSep(strResult, 100, u'.', "");
    EXPECT_EQ(strResult, "100");
}

TEST(TextUtils, CopyToAnsiBufferTerminatesOnlyWhenShorter)
{
    char achBuffer[6];
    std::memset(achBuffer, 'x', sizeof(achBuffer));
    CopyToAnsiBuffer(QString::fromUtf8("D\u00e9j\u00e0"), achBuffer, sizeof(achBuffer));
    EXPECT_EQ(QByteArray(achBuffer, 6), QByteArray("D\xe9j\xe0\0\0", 6));

    std::memset(achBuffer, 'x', sizeof(achBuffer));
    CopyToAnsiBuffer("ABCDEFGH", achBuffer, 4);
    EXPECT_EQ(QByteArray(achBuffer, 6), QByteArray("ABCDxx", 6));
}

TEST(TextUtils, WideToAnsiAlloc)
{
    const QByteArray aby = WideToAnsiAlloc(QString::fromUtf8("\u20ac5 \u4e2d"));
    EXPECT_EQ(aby, QByteArray("\x80" "5 ?"));
    EXPECT_EQ(aby.constData()[aby.size()], '\0');
    const QByteArray abyEmpty = WideToAnsiAlloc(QString());
    ASSERT_NE(abyEmpty.constData(), nullptr);
    EXPECT_EQ(abyEmpty.constData()[0], '\0');
}

TEST(TextUtils, CountCharacter)
{
    EXPECT_EQ(CountCharacter("a,b,,c", u','), 3);
    EXPECT_EQ(CountCharacter("", u','), 0);
}

TEST(TextUtils, BstrToFloat)
{
    const std::pair<const char*, float> aCases[] = {
        {"14.074", 14.074f}, {"  -3.5e2kHz", -350.0f}, {"+.25", 0.25f}, {"7.", 7.0f},
        {"abc", 0.0f},       {"", 0.0f},              {".", 0.0f},      {"1e", 1.0f},
        {"2,5", 2.0f},       {"1e-400", 0.0f},
    };
    for (auto [pszText, fExpected] : aCases)
        EXPECT_FLOAT_EQ(BstrToFloat(pszText), fExpected) << pszText;
    EXPECT_TRUE(std::isinf(BstrToFloat("1e50")));
}

TEST(TextUtils, BandNameToIndex)
{
    const std::pair<const char*, int> aCases[] = {
        {"20M", 8}, {"2190m", 0}, {"1mm", 29}, {"1.25CM", 24}, {"70cm", 17}, {"11m", -1}, {"", -1}, {"20m ", -1},
    };
    for (auto [pszName, nIndex] : aCases)
        EXPECT_EQ(BandNameToIndex(pszName), nIndex) << pszName;
    EXPECT_EQ(BandNameToIndex(QString()), -1);
}
