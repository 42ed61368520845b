#include "protocol/YaesuFrame.h"
#include "testsupport/HexBytes.h"

#include <gtest/gtest.h>

using zlvtest::Hex;

namespace {

TEST(YaesuFrame, CommandBlockIsParametersThenOpcode)
{
    EXPECT_EQ(yaesu::BuildCommand(0x00, 0x55, 0x00, 0x00, 0xBB), Hex("00 55 00 00 BB"));
}

TEST(YaesuFrame, BcdInBothByteOrders)
{
    // 14,250,000 Hz in 10 Hz units.
    EXPECT_EQ(yaesu::EncodeBcd(1425000, true), Hex("01 42 50 00"));
    EXPECT_EQ(yaesu::EncodeBcd(1425000, false), Hex("00 50 42 01"));
    // 1,296,000,000 Hz loses its leading digit.
    EXPECT_EQ(yaesu::EncodeBcd(129600000, true), Hex("29 60 00 00"));
    EXPECT_EQ(yaesu::DecodeBcd(Hex("01 42 50 00 01"), 0, true), 1425000u);
    EXPECT_EQ(yaesu::DecodeBcd(Hex("00 50 42 01"), 0, false), 1425000u);
    // A nibble above 9 ends the number.
    EXPECT_EQ(yaesu::DecodeBcd(Hex("01 4F 50 00"), 0, true), 14u);
    EXPECT_EQ(yaesu::DecodeBcd(Hex("01 42"), 0, true), 142u);
}

TEST(YaesuFrame, AssemblerCutsFiveByteBlocks)
{
    CYaesuCommandAssembler a;
    EXPECT_TRUE(a.Push(Hex("00 00 00")).isEmpty());
    const QList<QByteArray> lst = a.Push(Hex("00 03 01 42 50 00 01 FF"));
    ASSERT_EQ(lst.size(), 2);
    EXPECT_EQ(lst.at(0), Hex("00 00 00 00 03"));
    EXPECT_EQ(lst.at(1), Hex("01 42 50 00 01"));
    EXPECT_EQ(a.PendingBytes(), 1);
    a.Reset();
    EXPECT_EQ(a.PendingBytes(), 0);
}

}  // namespace
