#include "protocol/CivFrame.h"
#include "testsupport/HexBytes.h"

#include <gtest/gtest.h>

using zlvtest::Hex;

TEST(CivFrame, BuildsFrameAroundBody)
{
    EXPECT_EQ(civ::BuildFrame(0x94, 0xE0, Hex("03")), Hex("FE FE 94 E0 03 FD"));
    EXPECT_EQ(civ::BuildFrame(0x94, 0xE0, Hex("07 D1")), Hex("FE FE 94 E0 07 D1 FD"));
    EXPECT_EQ(civ::BuildFrame(0xA2, 0xE0, QByteArray()), Hex("FE FE A2 E0 FD"));
}

TEST(CivFrame, FrequencyBcdIsLeastSignificantPairFirst)
{
    struct Case {
        uint64_t nHz;
        int nBytes;
        const char* pszHex;
    };
    const Case aCases[] = {
        {14250000, 5, "00 00 25 14 00"},
        {7074000, 5, "00 40 07 07 00"},
        {1296123456, 5, "56 34 12 96 12"},
        {0, 5, "00 00 00 00 00"},
        {9999999999ULL, 5, "99 99 99 99 99"},
        {14250000, 4, "00 00 25 14"},
        {432100000, 4, "00 00 10 32"},  // 9 digits in an 8-digit field: top digit dropped
    };
    for (const Case& c : aCases) {
        EXPECT_EQ(civ::EncodeFrequency(c.nHz, c.nBytes), Hex(c.pszHex)) << c.nHz;
        const QByteArray aby = Hex(c.pszHex);
        const uint64_t nExpected = c.nBytes == 4 ? c.nHz % 100000000ULL : c.nHz;
        EXPECT_EQ(civ::DecodeFrequency(aby.constData(), c.nBytes), nExpected) << c.nHz;
    }
}

TEST(CivFrame, BadBcdDigitsDecodeToNothing)
{
    EXPECT_FALSE(civ::DecodeFrequency(Hex("00 0A 25 14 00").constData(), 5).has_value());
    EXPECT_FALSE(civ::DecodeFrequency(Hex("00 00 25 14 F0").constData(), 5).has_value());
    EXPECT_FALSE(civ::DecodeFrequency(Hex("00 00 25"), 0, 5).has_value());  // too short
    EXPECT_EQ(civ::FromBcdByte(0x99), 99);
    EXPECT_EQ(civ::FromBcdByte(0x9A), -1);
    EXPECT_EQ(civ::ToBcdByte(42), 0x42);
}

TEST(CivFrame, LevelValuesAreMostSignificantPairFirst)
{
    EXPECT_EQ(civ::EncodeBcdValue(5), Hex("05"));
    EXPECT_EQ(civ::EncodeBcdValue(99), Hex("99"));
    EXPECT_EQ(civ::EncodeBcdValue(100), Hex("01 00"));
    EXPECT_EQ(civ::EncodeBcdValue(255), Hex("02 55"));
    EXPECT_EQ(civ::DecodeBcdValue(Hex("02 55")), 255u);
    EXPECT_EQ(civ::DecodeBcdValue(Hex("03 02")), 302u);
    EXPECT_EQ(civ::DecodeBcdValue(Hex("07")), 7u);
    EXPECT_FALSE(civ::DecodeBcdValue(Hex("0F")).has_value());
    EXPECT_FALSE(civ::DecodeBcdValue(QByteArray()).has_value());
}

TEST(CivFrame, FixedReplyFramesHaveTheirLengths)
{
    const QByteArray aby03 = civ::BuildFrequencyReply(0xE0, 0x94, 14250000);
    EXPECT_EQ(aby03, Hex("FE FE E0 94 03 00 00 25 14 00 FD"));
    EXPECT_EQ(aby03.size(), civ::kFrequencyReplyLength);
    EXPECT_EQ(civ::ParseFrequencyReply(aby03), 14250000u);

    // The VFO frequency answer is 12 bytes: FE FE to from 25 sub + 5 BCD bytes + FD.
    const QByteArray aby25 = civ::BuildVfoFrequencyReply(0xE0, 0x94, 0x01, 7074000);
    EXPECT_EQ(aby25, Hex("FE FE E0 94 25 01 00 40 07 07 00 FD"));
    EXPECT_EQ(aby25.size(), 12);
    EXPECT_EQ(civ::ParseVfoFrequencyReply(aby25, 1), 7074000u);
    EXPECT_FALSE(civ::ParseVfoFrequencyReply(aby25, 0).has_value());
    EXPECT_FALSE(civ::ParseVfoFrequencyReply(aby25 + Hex("FD")).has_value());

    const QByteArray abyMode = civ::BuildModeReply(0xE0, 0x94, 0x01, 0x02);
    EXPECT_EQ(abyMode, Hex("FE FE E0 94 04 01 02 FD"));
    const auto mode = civ::ParseModeReply(abyMode);
    ASSERT_TRUE(mode.has_value());
    EXPECT_EQ(mode->nMode, 0x01);
    EXPECT_EQ(mode->nFilter, 0x02);

    const QByteArray abyBroadcast = civ::BuildFrequencyReply(0x00, 0xA2, 145500000, civ::kCmdTransceiveFrequency);
    EXPECT_TRUE(civ::IsBroadcast(abyBroadcast));
    EXPECT_EQ(civ::ParseFrequencyReply(abyBroadcast), 145500000u);
    EXPECT_FALSE(civ::ParseFrequencyReply(abyMode).has_value());
}

TEST(CivFrame, FrameTests)
{
    EXPECT_TRUE(civ::IsAck(Hex("FE FE E0 94 FB FD")));
    EXPECT_FALSE(civ::IsNak(Hex("FE FE E0 94 FB FD")));
    EXPECT_TRUE(civ::IsNak(Hex("FE FE E0 94 FA FD")));
    EXPECT_FALSE(civ::IsAck(Hex("FB FD")));
    EXPECT_TRUE(civ::IsFrom(Hex("FE FE 94 E0 03 FD"), 0xE0));  // own echo
    EXPECT_TRUE(civ::ContainsJam(Hex("FE FE FC FC FC FD")));
    EXPECT_EQ(civ::Command(Hex("FE FE E0 94 03 FD")), 0x03);
    EXPECT_EQ(civ::SubCommand(Hex("FE FE E0 94 03 FD")), -1);
    EXPECT_EQ(civ::SubCommand(Hex("FE FE E0 94 07 D1 FD")), 0xD1);

    const auto frame = CCivFrame::Parse(Hex("FE FE E0 94 1A 06 01 FD"));
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->m_nTo, 0xE0);
    EXPECT_EQ(frame->m_nFrom, 0x94);
    EXPECT_EQ(frame->m_nCmd, 0x1A);
    EXPECT_EQ(frame->SubCommand(), 0x06);
    EXPECT_EQ(frame->m_abyData, Hex("06 01"));
    EXPECT_EQ(frame->ToBytes(), Hex("FE FE E0 94 1A 06 01 FD"));
    EXPECT_FALSE(CCivFrame::Parse(Hex("FE 94 E0 03 FD")).has_value());
    EXPECT_FALSE(CCivFrame::Parse(Hex("FE FE 94 E0 03")).has_value());
}

TEST(CivFrameAssembler, SplitsStreamWithEchoNoiseAndCutFrames)
{
    CCivFrameAssembler assembler;
    // Noise, own echo, a frame cut off by a new preamble, an extra preamble byte, then the reply.
    const QByteArray abyStream =
        Hex("00 13 FE FE 94 E0 03 FD  FE FE E0 94 03 00  FE FE FE E0 94 03 00 00 25 14 00 FD  77");
    const QList<QByteArray> lst = assembler.Push(abyStream);
    ASSERT_EQ(lst.size(), 2);
    EXPECT_EQ(lst[0], Hex("FE FE 94 E0 03 FD"));
    EXPECT_EQ(lst[1], Hex("FE FE E0 94 03 00 00 25 14 00 FD"));
    EXPECT_EQ(assembler.PendingBytes(), 0);
}

TEST(CivFrameAssembler, FrameSplitAcrossReadsAndOverlongFrameDropped)
{
    CCivFrameAssembler assembler;
    EXPECT_TRUE(assembler.Push(Hex("FE FE E0")).isEmpty());
    EXPECT_TRUE(assembler.Push(Hex("94 FB")).isEmpty());
    EXPECT_EQ(assembler.Push(Hex("FD")), QList<QByteArray>{Hex("FE FE E0 94 FB FD")});

    QByteArray abyLong = Hex("FE FE E0 94 27 00");
    abyLong.append(QByteArray(civ::kMaxFrameLength, '\x11'));
    abyLong.append(Hex("FD FE FE E0 94 FB FD"));
    const QList<QByteArray> lst = assembler.Push(abyLong);
    ASSERT_EQ(lst.size(), 1);
    EXPECT_EQ(lst[0], Hex("FE FE E0 94 FB FD"));
}
