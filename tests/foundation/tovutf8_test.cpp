#include <gtest/gtest.h>

#include <string>

#include "tovutf8.h"

TEST(TOVUtf8, RoundTripKeepsEveryUnit)
{
    const std::string utf8 = "K\xC3\xA9n \xE2\x82\xAC \xF0\x9F\x82\xA1";  // é, € and a playing card (a pair)
    TOVString text = TOVUtf8::ToTov(utf8);
    EXPECT_EQ(text.GetLength(), 8);
    EXPECT_EQ(text.GetBuffer()[6], 0xD83C);
    EXPECT_EQ(TOVUtf8::FromTov(text), utf8);
}

TEST(TOVUtf8, LongTextsAreNotCut)
{
    std::string utf8;
    for (int i = 0; i < 1500; ++i) utf8 += "\xE2\x82\xAC";  // three bytes each
    TOVString text = TOVUtf8::ToTov(utf8);
    EXPECT_EQ(text.GetLength(), 1500);
    EXPECT_EQ(TOVUtf8::FromTov(text), utf8);
}

TEST(TOVUtf8, CountsAsTheCountedConstructor)
{
    EXPECT_EQ(TOVUtf8::ToTov("").count, 1);
    EXPECT_EQ(TOVUtf8::FromTov(TOVString()), "");
    // A zero byte is converted: the text ends there, its count still covers every byte.
    TOVString zero = TOVUtf8::ToTov(std::string_view("ab\0cd", 5));
    EXPECT_EQ(zero.count, 6);
    EXPECT_TRUE(zero == u"ab");
}
