// The DDE conversation frame: exact bytes at the documented offsets, round trips, partial
// input, and the checks that keep a server safe from a bad client.
#include "protocol/DdeFrame.h"
#include "testsupport/HexBytes.h"

#include <gtest/gtest.h>

using protocol::DdeFrame;
using zlvtest::Hex;

namespace {

TEST(DdeFrame, PokeBytesAreLittleEndianAtTheirOffsets)
{
    DdeFrame frame;
    frame.nType = DdeFrame::Poke;
    frame.nFormat = 1;
    frame.nTransaction = 0x01020304;
    frame.nStatus = 0;
    frame.strName = "AB";
    frame.abyData = QByteArray("x\0", 2);
    EXPECT_EQ(frame.Encode(), Hex("22 00 00 00 45 44 44 5A 03 00 01 00 04 03 02 01 00 00 00 00 02 00 00 00 "
                                  "02 00 00 00 41 00 42 00 78 00"));
}

TEST(DdeFrame, RoundTripKeepsEveryFieldAndNonLatinNames)
{
    DdeFrame frame;
    frame.nType = DdeFrame::Reply;
    frame.nFormat = 1;
    frame.nTransaction = 77;
    frame.nStatus = DdeFrame::kAck;
    frame.strName = QString::fromUtf8("ZLV_\u00e9\u4e2d");
    frame.abyData = QByteArray("14074000\0", 9);
    const QByteArray aby = frame.Encode() + "trailing";
    DdeFrame back;
    ASSERT_EQ(DdeFrame::Decode(aby, back), aby.size() - 8);
    EXPECT_EQ(back.nType, frame.nType);
    EXPECT_EQ(back.nFormat, 1);
    EXPECT_EQ(back.nTransaction, 77u);
    EXPECT_EQ(back.nStatus, DdeFrame::kAck);
    EXPECT_EQ(back.strName, frame.strName);
    EXPECT_EQ(back.abyData, frame.abyData);
}

TEST(DdeFrame, EveryPrefixOfAFrameIsIncomplete)
{
    DdeFrame frame;
    frame.nType = DdeFrame::Execute;
    frame.abyData = QByteArray("freq14074000\0", 13);
    const QByteArray aby = frame.Encode();
    for (qsizetype n = 0; n < aby.size(); ++n) {
        DdeFrame back;
        EXPECT_EQ(DdeFrame::Decode(aby.left(n), back), 0) << n;
    }
}

TEST(DdeFrame, InvalidHeadersAreRefused)
{
    DdeFrame good;
    good.nType = DdeFrame::Request;
    good.strName = "ZLV_HERTZ";
    const QByteArray abyGood = good.Encode();
    struct SCase {
        const char* pszWhat;
        int nOffset;
        QByteArray abyPatch;
    } const aCases[] = {
        {"magic", 4, Hex("45 44 44 5B")},
        {"type 0", 8, Hex("00 00")},
        {"type 9", 8, Hex("09 00")},
        {"length shorter than header", 0, Hex("1B 00 00 00")},
        {"length beyond the limit", 0, Hex("FF FF 7F 00")},
        {"length disagrees with parts", 0, Hex("2F 00 00 00")},
        {"name longer than 255", 20, Hex("00 01")},
        {"reserved field", 22, Hex("01 00")},
        {"data beyond 64 KiB", 24, Hex("01 00 01 00")},
    };
    for (const SCase& c : aCases) {
        QByteArray aby = abyGood;
        aby.replace(c.nOffset, c.abyPatch.size(), c.abyPatch);
        DdeFrame back;
        EXPECT_EQ(DdeFrame::Decode(aby, back), -1) << c.pszWhat;
    }
}

TEST(DdeFrame, OverLongNameAndDataAreCutToTheLimits)
{
    DdeFrame frame;
    frame.strName = QString(300, 'n');
    frame.abyData = QByteArray(DdeFrame::kMaxDataBytes + 10, 'd');
    DdeFrame back;
    const QByteArray aby = frame.Encode();
    ASSERT_EQ(DdeFrame::Decode(aby, back), aby.size());
    EXPECT_EQ(back.strName.size(), DdeFrame::kMaxNameChars);
    EXPECT_EQ(back.abyData.size(), DdeFrame::kMaxDataBytes);
}

}  // namespace
