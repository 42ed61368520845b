#include "station/core/Buffer.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Buffer, ConstructAndSet)
{
    ifc::CBuffer empty(0);
    EXPECT_EQ(empty.GetSize(), 0);
    EXPECT_EQ(empty.GetData(), nullptr);
    ifc::CBuffer negative(-5);
    EXPECT_EQ(negative.GetSize(), 0);

    ifc::CBuffer buffer;
    buffer.Set("hello", 5);
    ASSERT_EQ(buffer.GetSize(), 5);
    EXPECT_EQ(std::memcmp(buffer.GetData(), "hello", 5), 0);
    buffer.GetData()[5] = '\0';  // the spare byte after the data is there
    EXPECT_STREQ(buffer.GetData(), "hello");
}

TEST(Buffer, SetSizeKeepsDataAndZeroFillsGrowth)
{
    ifc::CBuffer buffer;
    buffer.Set("abcd", 4);
    buffer.SetSize(4, true);  // same size: untouched
    EXPECT_EQ(std::memcmp(buffer.GetData(), "abcd", 4), 0);

    buffer.SetSize(8, true);
    ASSERT_EQ(buffer.GetSize(), 8);
    EXPECT_EQ(std::memcmp(buffer.GetData(), "abcd\0\0\0\0", 8), 0);

    buffer.SetSize(2, false);
    ASSERT_EQ(buffer.GetSize(), 2);
    EXPECT_EQ(std::memcmp(buffer.GetData(), "ab", 2), 0);

    buffer.SetSize(0, false);
    EXPECT_EQ(buffer.GetSize(), 0);
    EXPECT_EQ(buffer.GetData(), nullptr);
}
