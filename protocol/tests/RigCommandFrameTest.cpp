#include "protocol/RigCommandFrame.h"
#include "testsupport/HexBytes.h"

#include <gtest/gtest.h>

using zlvtest::Hex;

TEST(RigCommandFrame, BuildsHeaderTextAndThreeZeroUnits)
{
    EXPECT_EQ(rigcmd::BuildFrame(QStringLiteral("OK")),
              Hex("1A 00 00 00 CD AB 34 12 34 12 CD AB 00 00 00 00 4F 00 4B 00 00 00 00 00 00 00"));
    EXPECT_EQ(rigcmd::BuildFrame(QString()), Hex("16 00 00 00 CD AB 34 12 34 12 CD AB 00 00 00 00 00 00 00 00 00 00"));
    // A character outside the Basic Multilingual Plane travels as its two UTF-16 units.
    const QByteArray frame = rigcmd::BuildFrame(QString::fromUtf8("\xF0\x9F\x93\xBB"));
    EXPECT_EQ(frame.size(), 2 * 2 + 22);
    EXPECT_EQ(frame.mid(16, 4), Hex("3D D8 FB DC"));
}

TEST(RigCommandFrame, ReplyIsCutTo4095Units)
{
    const QByteArray frame = rigcmd::BuildReplyFrame(QString(5000, QLatin1Char('x')));
    EXPECT_EQ(frame.size(), 2 * 4095 + 22);
    QString strText;
    ASSERT_TRUE(rigcmd::DecodeText(frame.constData(), static_cast<size_t>(frame.size()), strText));
    EXPECT_EQ(strText, QString(4095, QLatin1Char('x')));
}

TEST(RigCommandFrame, HeaderChecks)
{
    struct Case {
        const char* pszHex;
        rigcmd::HeaderCheck expected;
        uint32_t nTotal;
    };
    const Case aCases[] = {
        {"16 00 00 00 CD AB 34 12 34 12 CD AB 00 00 00 00", rigcmd::HeaderCheck::Ok, 22},
        {"10 00 00 00 CD AB 34 12 34 12 CD AB 77 77 77 77", rigcmd::HeaderCheck::Ok, 16},  // word 12 ignored
        {"00 00 20 00 CD AB 34 12 34 12 CD AB 00 00 00 00", rigcmd::HeaderCheck::Ok, 2 * 1024 * 1024},
        {"01 00 20 00 CD AB 34 12 34 12 CD AB 00 00 00 00", rigcmd::HeaderCheck::TooLong, 0},
        {"FF FF FF FF CD AB 34 12 34 12 CD AB 00 00 00 00", rigcmd::HeaderCheck::TooLong, 0},
        {"0F 00 00 00 CD AB 34 12 34 12 CD AB 00 00 00 00", rigcmd::HeaderCheck::TooShort, 0},
        {"00 00 00 00 CD AB 34 12 34 12 CD AB 00 00 00 00", rigcmd::HeaderCheck::TooShort, 0},
        {"16 00 00 00 12 34 AB CD 34 12 CD AB 00 00 00 00", rigcmd::HeaderCheck::BadMagic, 0},
        {"16 00 00 00 CD AB 34 12 CD AB 34 12 00 00 00 00", rigcmd::HeaderCheck::BadMagic, 0},
        {"16 00 00 00 CD AB 34 12 34 12 CD", rigcmd::HeaderCheck::NeedMore, 0},
    };
    for (const Case& c : aCases) {
        const QByteArray bytes = Hex(c.pszHex);
        uint32_t nTotal = 0;
        EXPECT_EQ(rigcmd::CheckHeader(bytes.constData(), static_cast<size_t>(bytes.size()), nTotal), c.expected)
            << c.pszHex;
        EXPECT_EQ(nTotal, c.nTotal) << c.pszHex;
    }
}

TEST(RigCommandFrame, DecodesTextUpToFirstZeroUnitOrFrameEnd)
{
    struct Case {
        const char* pszHex;
        bool bValid;
        const char16_t* pszText;
    };
    const char* kHeader = "00 00 00 00 CD AB 34 12 34 12 CD AB 00 00 00 00 ";
    const Case aCases[] = {
        {"67 00 65 00 74 00 00 00 00 00 00 00", true, u"get"},
        {"67 00 65 00 74 00", true, u"get"},          // no terminator: up to the end
        {"67 00 65 00 74 00 78", true, u"get"},       // odd last byte ignored
        {"61 00 00 00 62 00", true, u"a"},            // text after the terminator ignored
        {"", true, u""},
        {"3D D8 FB DC 00 00", true, u"\U0001F4FB"},  // a surrogate pair
        {"3D D8 41 00 00 00", false, nullptr},        // high surrogate without its pair
        {"FB DC 00 00", false, nullptr},              // low surrogate alone
        {"41 00 3D D8", false, nullptr},              // pair cut by the frame's end
    };
    for (const Case& c : aCases) {
        const QByteArray frame = Hex((std::string(kHeader) + c.pszHex).c_str());
        QString strText;
        EXPECT_EQ(rigcmd::DecodeText(frame.constData(), static_cast<size_t>(frame.size()), strText), c.bValid)
            << c.pszHex;
        if (c.bValid) {
            EXPECT_EQ(strText, QString::fromUtf16(c.pszText)) << c.pszHex;
        }
    }
}
